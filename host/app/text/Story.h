#pragma once
// A story: the UTF-16 text of one or more threaded text frames, paragraphs
// ending in U+000D, with the attributes of every character and paragraph.
// Frames share their story; every edit bumps `version`, so the layout of
// exactly the stories that changed is made again when next asked for.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "text/Layout.h"
#include "text/TextAttributes.h"

namespace hostapp {

struct Art;

constexpr char16_t kParagraphBreak = u'\r';

struct Story {
  std::u16string text;
  // One entry per code unit; attributes are immutable values shared
  // between characters that look alike.
  std::vector<std::shared_ptr<const CharAttributes>> chars;
  // One entry per paragraph: the number of breaks plus one.
  std::vector<ParaAttributes> paragraphs{ParaAttributes{}};
  std::vector<Art*> frames;  // threaded frames in story order

  // Every insertion (length > 0) and removal (length < 0) of text in order,
  // so that ranges handed out move with the text.
  struct Edit {
    size_t position = 0;
    int64_t length = 0;
  };
  std::vector<Edit> edits;

  uint64_t version = 0;
  int reflowSuspended = 0;
  StoryLayout layout;

  size_t Size() const { return text.size(); }
  // The paragraph holding the unit at `position` (the last one at the end).
  size_t ParagraphAt(size_t position) const;
  // [start, end) of a paragraph, its break included.
  void ParagraphSpan(size_t paragraph, size_t& start, size_t& end) const;

  // Inserted text takes the attributes of the character before it (the
  // first character's for text inserted at the start; plain text in an
  // empty story); its breaks start paragraphs like the one it went into.
  void Insert(size_t position, const std::u16string& units);
  // Paragraphs joined by a removed break keep the first one's attributes.
  void Remove(size_t start, size_t end);
  void SetChar(size_t position, CharAttributes attributes);
  void Changed() { ++version; }
  // Moves [start, end) over the edits from `synced` on: text inserted at or
  // inside the range's end joins it, text before it shifts it.
  void Follow(size_t& synced, size_t& start, size_t& end) const;
};

// The attributes object shared by plain characters.
std::shared_ptr<const CharAttributes> PlainCharAttributes();

}  // namespace hostapp
