#pragma once
// A host art-style parser for the length of one operation: disposed when
// the holder goes, or earlier by Dispose, which reports the host's answer
// for operations that count a failed disposal as their own failure.
#include "paint/StyleSuites.h"

class StyleParser {
 public:
  StyleParser() {
    if (sAIArtStyleParser->NewParser(&parser_) != kNoErr) parser_ = nullptr;
  }
  ~StyleParser() { Dispose(); }
  StyleParser(const StyleParser&) = delete;
  StyleParser& operator=(const StyleParser&) = delete;

  explicit operator bool() const { return parser_ != nullptr; }
  AIStyleParser Get() const { return parser_; }

  // True when the parser went without an error (or was never made).
  bool Dispose() {
    if (parser_ == nullptr) return true;
    const AIErr error = sAIArtStyleParser->DisposeParser(parser_);
    parser_ = nullptr;
    return error == kNoErr;
  }

 private:
  AIStyleParser parser_ = nullptr;
};

// Parses the art's current style into the parser and checks that it can
// be read; false on any failure.
bool ParseArtStyle(AIArtHandle art, const StyleParser& parser);
// Builds a style from the parser and gives it to the art.
bool SetArtStyleFromParser(AIArtHandle art, const StyleParser& parser);
