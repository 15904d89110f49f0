#include "text/Story.h"

#include "model/UndoHistory.h"

#include <algorithm>

namespace hostapp {

std::shared_ptr<const CharAttributes> PlainCharAttributes() {
  static const auto plain = std::make_shared<const CharAttributes>();
  return plain;
}

size_t Story::ParagraphAt(size_t position) const {
  position = std::min(position, text.size());
  return static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(position),
                                        kParagraphBreak));
}

void Story::ParagraphSpan(size_t paragraph, size_t& start, size_t& end) const {
  start = 0;
  size_t found = 0;
  for (size_t i = 0; i < text.size() && found < paragraph; ++i) {
    if (text[i] == kParagraphBreak) {
      ++found;
      start = i + 1;
    }
  }
  if (found < paragraph) start = text.size();
  end = start;
  while (end < text.size() && text[end] != kParagraphBreak) ++end;
  if (end < text.size()) ++end;
}

void Story::Insert(size_t position, const std::u16string& units) {
  BeforeStoryEdit(*this);
  if (units.empty()) return;
  position = std::min(position, text.size());
  std::shared_ptr<const CharAttributes> look = PlainCharAttributes();
  if (position > 0) {
    look = chars[position - 1];
  } else if (!chars.empty()) {
    look = chars.front();
  }
  const size_t paragraph = ParagraphAt(position);
  const auto breaks = static_cast<size_t>(std::count(units.begin(), units.end(), kParagraphBreak));
  text.insert(position, units);
  chars.insert(chars.begin() + static_cast<std::ptrdiff_t>(position), units.size(), look);
  paragraphs.insert(paragraphs.begin() + static_cast<std::ptrdiff_t>(paragraph) + 1, breaks, paragraphs[paragraph]);
  Changed();
}

void Story::Remove(size_t start, size_t end) {
  BeforeStoryEdit(*this);
  end = std::min(end, text.size());
  if (start >= end) return;
  const size_t first = ParagraphAt(start);
  const auto breaks = static_cast<size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(start),
                                                     text.begin() + static_cast<std::ptrdiff_t>(end), kParagraphBreak));
  text.erase(start, end - start);
  chars.erase(chars.begin() + static_cast<std::ptrdiff_t>(start), chars.begin() + static_cast<std::ptrdiff_t>(end));
  paragraphs.erase(paragraphs.begin() + static_cast<std::ptrdiff_t>(first) + 1,
                   paragraphs.begin() + static_cast<std::ptrdiff_t>(first + breaks) + 1);
  Changed();
}

void Story::SetChar(size_t position, CharAttributes attributes) {
  BeforeStoryEdit(*this);
  if (position >= chars.size() || *chars[position] == attributes) return;
  if (position > 0 && *chars[position - 1] == attributes) {
    chars[position] = chars[position - 1];
  } else {
    chars[position] = std::make_shared<const CharAttributes>(std::move(attributes));
  }
  Changed();
}

}  // namespace hostapp
