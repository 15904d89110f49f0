#pragma once
// Scope owners of the host objects style code creates: a style parser, a
// dictionary reference, a dictionary iterator. Each is freed on every path
// out of the scope.
#include "core/Suites.h"

// A new style parser, disposed when the owner goes (unless disposed before).
class OwnedStyleParser {
 public:
  OwnedStyleParser() {
    if (sAIArtStyleParser->NewParser(&parser_) != kNoErr) parser_ = nullptr;
  }
  OwnedStyleParser(const OwnedStyleParser&) = delete;
  OwnedStyleParser& operator=(const OwnedStyleParser&) = delete;
  ~OwnedStyleParser() { Dispose(); }

  AIStyleParser get() const { return parser_; }
  explicit operator bool() const { return parser_ != nullptr; }
  // Parses the style and checks that the parser can use it.
  bool Parse(AIArtStyleHandle style) const {
    return parser_ != nullptr && sAIArtStyleParser->ParseStyle(parser_, style) == kNoErr &&
           sAIArtStyleParser->IsStyleParseable(parser_) != 0;
  }
  // Disposes now, answering the host's error code.
  AIErr Dispose() {
    if (parser_ == nullptr) return kNoErr;
    const AIErr error = sAIArtStyleParser->DisposeParser(parser_);
    parser_ = nullptr;
    return error;
  }

 private:
  AIStyleParser parser_ = nullptr;
};

// A dictionary reference the code holds: a new dictionary, or one a host
// call handed over with a reference; released when the owner goes.
class OwnedDictionary {
 public:
  OwnedDictionary() = default;
  explicit OwnedDictionary(AIDictionaryRef dictionary) : dictionary_(dictionary) {}
  OwnedDictionary(const OwnedDictionary&) = delete;
  OwnedDictionary& operator=(const OwnedDictionary&) = delete;
  ~OwnedDictionary() {
    if (dictionary_ != nullptr) sAIDictionary->Release(dictionary_);
  }
  static OwnedDictionary New() {
    AIDictionaryRef made = nullptr;
    if (sAIDictionary->CreateDictionary(&made) != kNoErr) made = nullptr;
    return OwnedDictionary(made);
  }
  OwnedDictionary(OwnedDictionary&& other) noexcept : dictionary_(other.dictionary_) { other.dictionary_ = nullptr; }

  AIDictionaryRef get() const { return dictionary_; }
  AIDictionaryRef* out() { return &dictionary_; }
  explicit operator bool() const { return dictionary_ != nullptr; }

 private:
  AIDictionaryRef dictionary_ = nullptr;
};

// An iterator over a dictionary's entries, released when the owner goes.
class OwnedDictionaryIterator {
 public:
  explicit OwnedDictionaryIterator(AIDictionaryRef dictionary) {
    if (sAIDictionary->Begin(dictionary, &iterator_) != kNoErr) iterator_ = nullptr;
  }
  OwnedDictionaryIterator(const OwnedDictionaryIterator&) = delete;
  OwnedDictionaryIterator& operator=(const OwnedDictionaryIterator&) = delete;
  ~OwnedDictionaryIterator() {
    if (iterator_ != nullptr) sAIDictionaryIterator->Release(iterator_);
  }
  AIDictionaryIterator get() const { return iterator_; }
  explicit operator bool() const { return iterator_ != nullptr; }

 private:
  AIDictionaryIterator iterator_ = nullptr;
};
