#pragma once
// Make locked or hidden art editable for the length of a command and put
// the document back when the command's scope ends, also on early returns.
// Only what a guard changed is changed back.
#include <vector>

#include "suites/ArtTypes.h"

// Unlocks every locked layer and shows every hidden layer of the current
// document.
class ArtStateGuard {
 public:
  ArtStateGuard();
  ArtStateGuard(const ArtStateGuard&) = delete;
  ArtStateGuard& operator=(const ArtStateGuard&) = delete;
  ~ArtStateGuard();

  std::vector<AILayerHandle> unlockedLayers;
  std::vector<AILayerHandle> shownLayers;
};

// Unlocks every locked layer and every locked art object.
class ArtUnlockGuard {
 public:
  ArtUnlockGuard();
  ArtUnlockGuard(const ArtUnlockGuard&) = delete;
  ArtUnlockGuard& operator=(const ArtUnlockGuard&) = delete;
  ~ArtUnlockGuard();

  std::vector<AILayerHandle> unlockedLayers;
  std::vector<AIArtHandle> unlockedArt;
};
