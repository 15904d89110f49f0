#pragma once
// A host art set for the length of one scope.
#include "core/Suites.h"

// Disposes the art set on every exit.
class ArtSetScope {
 public:
  ArtSetScope() {
    if (sAIArtSet->NewArtSet(&set_) != kNoErr) set_ = nullptr;
  }
  ~ArtSetScope() {
    if (set_ != nullptr) sAIArtSet->DisposeArtSet(&set_);
  }
  ArtSetScope(const ArtSetScope&) = delete;
  ArtSetScope& operator=(const ArtSetScope&) = delete;
  AIArtSetHandle get() const { return set_; }
  // Disposes now, answering whether the host could.
  bool Dispose() {
    const AIErr error = sAIArtSet->DisposeArtSet(&set_);
    set_ = nullptr;
    return error == kNoErr;
  }

 private:
  AIArtSetHandle set_ = nullptr;
};
