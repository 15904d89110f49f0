/*
 * Edits a story's text while keeping its parallel lists in step: `chars` has one entry per code
 * unit, and `paragraphs` has one more entry than there are breaks. Insert and Remove also append
 * to `edits`, which Follow replays so that a range held elsewhere keeps to its text. The edits
 * call BeforeStoryEdit before touching anything and Changed once the lists agree again.
 */
#include "text/Story.h"

#include "model/UndoHistory.h"

#include <algorithm>

namespace hostapp {

std::shared_ptr<const CharAttributes> PlainCharAttributes() {
  static const auto plain = std::make_shared<const CharAttributes>();
  return plain;
}

// A break counts to the paragraph it ends. For three paragraphs of one letter each, position 4 is
// past the middle, has no break after it and gives 3 - 1 - 0 = 2.
size_t Story::ParagraphAt(size_t position) const {
  position = std::min(position, text.size());
  const auto at = text.begin() + static_cast<std::ptrdiff_t>(position);
  // Counted from the nearer end, so edits at the end of a long story stay
  // cheap; there is one paragraph more than breaks.
  if (position > text.size() / 2) {
    return paragraphs.size() - 1 - static_cast<size_t>(std::count(at, text.end(), kParagraphBreak));
  }
  return static_cast<size_t>(std::count(text.begin(), at, kParagraphBreak));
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
  // A paragraph past the last one gives an empty span at the end of the text.
  if (found < paragraph) start = text.size();
  end = start;
  while (end < text.size() && text[end] != kParagraphBreak) ++end;
  if (end < text.size()) ++end;
}

void Story::Insert(size_t position, const std::u16string& units) {
  BeforeStoryEdit(*this);
  if (units.empty()) return;
  position = std::min(position, text.size());
  // New text looks like the unit before it, at the very start like the first unit, and in an empty
  // story like plain text.
  std::shared_ptr<const CharAttributes> look = PlainCharAttributes();
  if (position > 0) {
    look = chars[position - 1];
  } else if (!chars.empty()) {
    look = chars.front();
  }
  // Must be found before the text changes, as it counts the breaks.
  const size_t paragraph = ParagraphAt(position);
  const auto breaks = static_cast<size_t>(std::count(units.begin(), units.end(), kParagraphBreak));
  edits.push_back({position, static_cast<int64_t>(units.size())});
  text.insert(position, units);
  chars.insert(chars.begin() + static_cast<std::ptrdiff_t>(position), units.size(), look);
  paragraphs.insert(paragraphs.begin() + static_cast<std::ptrdiff_t>(paragraph) + 1, breaks, paragraphs[paragraph]);
  Changed();
}

void Story::Remove(size_t start, size_t end) {
  BeforeStoryEdit(*this);
  end = std::min(end, text.size());
  if (start >= end) return;
  // Removed breaks merge their paragraphs into the first one, whose attributes stay: taking out
  // two breaks from paragraph 0 erases entries 1 and 2.
  const size_t first = ParagraphAt(start);
  const auto breaks = static_cast<size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(start),
                                                     text.begin() + static_cast<std::ptrdiff_t>(end), kParagraphBreak));
  edits.push_back({start, -static_cast<int64_t>(end - start)});
  text.erase(start, end - start);
  chars.erase(chars.begin() + static_cast<std::ptrdiff_t>(start), chars.begin() + static_cast<std::ptrdiff_t>(end));
  paragraphs.erase(paragraphs.begin() + static_cast<std::ptrdiff_t>(first) + 1,
                   paragraphs.begin() + static_cast<std::ptrdiff_t>(first + breaks) + 1);
  Changed();
}

void Story::SetChar(size_t position, CharAttributes attributes) {
  BeforeStoryEdit(*this);
  if (position >= chars.size() || *chars[position] == attributes) return;
  // Sharing the neighbour's object keeps runs on one pointer, which Measure relies on to skip
  // lookups.
  if (position > 0 && *chars[position - 1] == attributes) {
    chars[position] = chars[position - 1];
  } else {
    chars[position] = std::make_shared<const CharAttributes>(std::move(attributes));
  }
  Changed();
}

}  // namespace hostapp

namespace hostapp {

void Story::Follow(size_t& synced, size_t& start, size_t& end) const {
  for (; synced < edits.size(); ++synced) {
    const Edit& edit = edits[synced];
    if (edit.length > 0) {
      const auto n = static_cast<size_t>(edit.length);
      // Text inserted at either edge joins the range: 3 units at position 2 or 5 turn 2..5 into
      // 2..8.
      if (start > edit.position) start += n;
      if (end >= edit.position) end += n;
    } else {
      const size_t from = edit.position, to = edit.position + static_cast<size_t>(-edit.length);
      // Points inside the removed part fall to its start: removing 2..6 turns 4..9 into 2..5.
      auto shift = [&](size_t& p) { p = p <= from ? p : (p >= to ? p - (to - from) : from); };
      shift(start);
      shift(end);
    }
  }
}

}  // namespace hostapp
