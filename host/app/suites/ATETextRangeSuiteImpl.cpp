/*
 * Implements text ranges: moving their ends, reading and editing the text, and querying or
 * changing character and paragraph attributes. Each call resolves its handle with LiveRange and
 * works on the story the range points to, using half-open positions. Queries gather attributes
 * over the range and resolve them against the document's styles, or read only the local ones.
 * Character changes go through RewriteChars, while paragraph changes write to each touched
 * paragraph between BeforeStoryEdit and Changed.
 */
#include "suites/ATETextRangeSuite.h"

#include <map>

#include "model/Document.h"
#include "suites/TextSuiteSupport.h"
#include "text/Utf.h"

namespace hostapp {
namespace {

const TextResources& ResourcesOf(const Story& story) {
  // Stands in for a story that belongs to no document. It is static because the function returns a
  // reference.
  static const TextResources none;
  const Document* document = DocumentOfStory(story);
  return document != nullptr ? document->textResources : none;
}

// The paragraphs a range touches: an empty one the paragraph it lies in.
std::vector<size_t> TouchedParagraphs(const Story& story, size_t start, size_t end) {
  const size_t first = story.ParagraphAt(start);
  // The end is exclusive, so the last character is at end - 1. For a range 0 to 3 covering two
  // letters and a paragraph break, this asks about position 2, the break itself, and not about
  // position 3, where the next paragraph begins.
  const size_t last = end > start ? story.ParagraphAt(end - 1) : first;
  std::vector<size_t> list;
  for (size_t p = first; p <= last && p < story.paragraphs.size(); ++p) list.push_back(p);
  return list;
}

// The characters whose features a range reports: an empty range reports
// the character before it (the first one at the start).
void FeatureSpan(const Story& story, size_t start, size_t end, size_t& from, size_t& to) {
  from = start;
  to = end;
  // An empty range at 5 becomes 4 to 5, and one at 0 becomes 0 to 1. In an empty story from and to
  // stay equal, which callers have to handle.
  if (from == to && story.Size() > 0) {
    from = start > 0 ? start - 1 : 0;
    to = from + 1;
  }
}

// Copies units up to the terminating zero; null gives an empty string. InsertAfter uses it for
// text as well as names.
std::u16string NameFrom(const uint16_t* name) {
  std::u16string units;
  if (name == nullptr) return units;
  for (const uint16_t* p = name; *p != 0; ++p) units.push_back(static_cast<char16_t>(*p));
  return units;
}

AIErr CopyName(const std::string& utf8, uint16_t* name, ai_int32 capacity, ai_int32* length) {
  if (name == nullptr || capacity <= 0) return kBadParameterErr;
  const std::u16string units = Utf8ToUtf16(utf8);
  // One unit of the capacity is kept for the terminating zero. With a capacity of 5, a name of 8
  // units is cut to 4 plus the zero, and length reports 4, the units copied and not the full size.
  const size_t copied = std::min(units.size(), static_cast<size_t>(capacity - 1));
  for (size_t i = 0; i < copied; ++i) name[i] = units[i];
  name[copied] = 0;
  if (length != nullptr) *length = static_cast<ai_int32>(copied);
  return kNoErr;
}

// Rewrites every character of the range through `change`, sharing the
// rewritten attributes between characters that looked alike.
template <typename Change>
void RewriteChars(Story& story, size_t start, size_t end, Change change) {
  // Maps each attribute object met so far to its rewritten version. The change runs once per
  // distinct object, so 100 characters sharing two objects cost two calls. It follows that a
  // change may depend only on the attributes, not on the character's position.
  std::map<const CharAttributes*, std::shared_ptr<const CharAttributes>> done;
  bool changed = false;
  for (size_t i = start; i < end; ++i) {
    auto& slot = story.chars[i];
    auto it = done.find(slot.get());
    if (it == done.end()) {
      CharAttributes next = *slot;
      change(next);
      // If the change made no difference, the original pointer is kept, so the comparison below
      // sees nothing to write.
      auto made = next == *slot ? slot : std::make_shared<const CharAttributes>(std::move(next));
      it = done.emplace(slot.get(), made).first;
    }
    if (slot != it->second) {
      // The slot is a reference into story.chars and is written right after this call, so
      // BeforeStoryEdit must not reallocate that vector.
      if (!changed) BeforeStoryEdit(story);  // recorded for undo before the first change
      slot = it->second;
      changed = true;
    }
  }
  // A rewrite that alters nothing records no edit and does not mark the story as changed.
  if (changed) story.Changed();
}

// Declares the resolved range in the caller's scope and returns from the calling function on
// failure. It expands to two statements, so it cannot be the body of an if without braces, and it
// fits only functions that return AIErr.
#define RANGE_OR_FAIL(name, handle)              \
  RangeObject* name = LiveRange(handle);         \
  if (name == nullptr) return kStaleHandleErr

AIErr AddRef(ATETextRangeRef range) {
  HOST_FAULT(kATETextRangeSuite, "AddRef");
  return Engine().ranges.AddRef(range) ? kNoErr : kStaleHandleErr;
}

AIErr Release(ATETextRangeRef range) {
  HOST_FAULT(kATETextRangeSuite, "Release");
  return Engine().ranges.Release(range) ? kNoErr : kStaleHandleErr;
}

// The copy is a separate range object with its own ends, so moving one with SetStart or SetEnd
// leaves the other alone.
AIErr Clone(ATETextRangeRef range, ATETextRangeRef* copy) {
  HOST_FAULT(kATETextRangeSuite, "Clone");
  RANGE_OR_FAIL(r, range);
  if (copy == nullptr) return kBadParameterErr;
  *copy = NewRange(r->story, r->start, r->end);
  return kNoErr;
}

AIErr GetStart(ATETextRangeRef range, ai_int32* start) {
  HOST_FAULT(kATETextRangeSuite, "GetStart");
  RANGE_OR_FAIL(r, range);
  if (start == nullptr) return kBadParameterErr;
  *start = static_cast<ai_int32>(r->start);
  return kNoErr;
}

AIErr GetEnd(ATETextRangeRef range, ai_int32* end) {
  HOST_FAULT(kATETextRangeSuite, "GetEnd");
  RANGE_OR_FAIL(r, range);
  if (end == nullptr) return kBadParameterErr;
  *end = static_cast<ai_int32>(r->end);
  return kNoErr;
}

AIErr GetSize(ATETextRangeRef range, ai_int32* size) {
  HOST_FAULT(kATETextRangeSuite, "GetSize");
  RANGE_OR_FAIL(r, range);
  if (size == nullptr) return kBadParameterErr;
  *size = static_cast<ai_int32>(r->end - r->start);
  return kNoErr;
}

// Limits a position to 0 through the story's size. The negative case is tested before the cast,
// which would otherwise turn it into a huge number and place it at the end of the story.
size_t Clamp(const Story& story, ai_int32 position) {
  return position < 0 ? 0 : std::min(static_cast<size_t>(position), story.Size());
}

AIErr SetStart(ATETextRangeRef range, ai_int32 start) {
  HOST_FAULT(kATETextRangeSuite, "SetStart");
  RANGE_OR_FAIL(r, range);
  r->start = Clamp(*r->story, start);
  // Keeps start no greater than end by pushing the end along: in a story of 20 units, setting the
  // start of 2 to 5 to 8 gives 8 to 8.
  r->end = std::max(r->end, r->start);
  return kNoErr;
}

AIErr SetEnd(ATETextRangeRef range, ai_int32 end) {
  HOST_FAULT(kATETextRangeSuite, "SetEnd");
  RANGE_OR_FAIL(r, range);
  r->end = Clamp(*r->story, end);
  // The mirror case: setting the end of 2 to 5 to 1 pulls the start back and gives 1 to 1.
  r->start = std::min(r->start, r->end);
  return kNoErr;
}

AIErr GetContents(ATETextRangeRef range, uint16_t* units, ai_int32 capacity, ai_int32* count) {
  HOST_FAULT(kATETextRangeSuite, "GetContents");
  RANGE_OR_FAIL(r, range);
  if (units == nullptr || capacity < 0) return kBadParameterErr;
  // No terminating zero is written, unlike in CopyName, so callers need the count to know where
  // the text stops. A capacity of 0 is allowed and copies nothing.
  const size_t copied = std::min(r->end - r->start, static_cast<size_t>(capacity));
  for (size_t i = 0; i < copied; ++i) units[i] = r->story->text[r->start + i];
  if (count != nullptr) *count = static_cast<ai_int32>(copied);
  return kNoErr;
}

AIErr InsertAfter(ATETextRangeRef range, const uint16_t* text) {
  HOST_FAULT(kATETextRangeSuite, "InsertAfter");
  RANGE_OR_FAIL(r, range);
  if (text == nullptr) return kBadParameterErr;
  r->story->Insert(r->end, NameFrom(text));
  return kNoErr;
}

// The source's text with the look of each of its characters and
// paragraphs goes in after the range.
AIErr InsertRangeAfter(ATETextRangeRef range, ATETextRangeRef source) {
  HOST_FAULT(kATETextRangeSuite, "InsertRangeAfter");
  RANGE_OR_FAIL(r, range);
  RANGE_OR_FAIL(s, source);
  // The text, looks and paragraph attributes are all copied before the insert, because source and
  // target may lie in the same story, where inserting would shift or change what is being read.
  const std::u16string units = s->story->text.substr(s->start, s->end - s->start);
  std::vector<std::shared_ptr<const CharAttributes>> looks(s->story->chars.begin() + s->start,
                                                           s->story->chars.begin() + s->end);
  std::vector<ParaAttributes> paragraphs;
  if (units.find(kParagraphBreak) != std::u16string::npos) {
    size_t sourceParagraph = s->story->ParagraphAt(s->start);
    for (const char16_t unit : units) {
      // Each break in the source starts another paragraph, and the attributes taken are those of
      // the paragraph after the break. For a letter, a break and a letter, one entry is saved: the
      // look of the source's second paragraph.
      if (unit == kParagraphBreak) paragraphs.push_back(s->story->paragraphs[++sourceParagraph]);
    }
  }
  const size_t at = r->end;
  BeforeStoryEdit(*r->story);
  r->story->Insert(at, units);
  // Overwrites the attributes that Insert gave the new characters. This relies on one entry in
  // chars per text unit, so that looks and units have the same length.
  std::copy(looks.begin(), looks.end(), r->story->chars.begin() + at);
  size_t paragraph = r->story->ParagraphAt(at);
  // The paragraph at the insertion point keeps its own look; the saved ones go to the paragraphs
  // that the inserted breaks created after it.
  for (const ParaAttributes& look : paragraphs) r->story->paragraphs[++paragraph] = look;
  // Called after the attribute writes, which happen outside Insert.
  r->story->Changed();
  return kNoErr;
}

AIErr Remove(ATETextRangeRef range) {
  HOST_FAULT(kATETextRangeSuite, "Remove");
  RANGE_OR_FAIL(r, range);
  r->story->Remove(r->start, r->end);
  r->end = r->start;
  // The range's ends were just set by hand, so it is marked as up to date with the story's edits,
  // this removal included.
  r->synced = r->story->edits.size();
  return kNoErr;
}

AIErr GetStory(ATETextRangeRef range, ATEStoryRef* story) {
  HOST_FAULT(kATETextRangeSuite, "GetStory");
  RANGE_OR_FAIL(r, range);
  if (story == nullptr) return kBadParameterErr;
  *story = NewStoryRef(r->story);
  return kNoErr;
}

// The list of paragraph indexes is built once, here, and the iterator starts at its first entry.
AIErr GetParagraphs(ATETextRangeRef range, ATEParagraphsIteratorRef* paragraphs) {
  HOST_FAULT(kATETextRangeSuite, "GetParagraphs");
  RANGE_OR_FAIL(r, range);
  if (paragraphs == nullptr) return kBadParameterErr;
  *paragraphs = Engine().paragraphIterators.Add(
      ParagraphsObject{r->story, TouchedParagraphs(*r->story, r->start, r->end), 0});
  return kNoErr;
}

// The frames that show some of the range.
std::vector<Art*> FramesOf(RangeObject& r) {
  std::vector<Art*> frames;
  const StoryLayout& layout = LayoutOf(*r.story);
  // Both sizes are checked because the layout and the story's frame list can differ in length.
  for (size_t f = 0; f < layout.frames.size() && f < r.story->frames.size(); ++f) {
    const FrameLayout& laid = layout.frames[f];
    // Frames are half-open, so with frames 0 to 10 and 10 to 20 an empty range at 10 belongs to
    // the second only. An empty frame is treated as one position wide, otherwise no empty range
    // could match it. A range with content needs a real overlap: 5 to 10 matches just the first
    // frame.
    const bool shows = r.start == r.end ? laid.start <= r.start && r.start < std::max<size_t>(laid.end, laid.start + 1)
                                        : laid.start < r.end && r.start < laid.end;
    if (shows) frames.push_back(r.story->frames[f]);
  }
  return frames;
}

AIErr CountTextFrames(ATETextRangeRef range, ai_int32* count) {
  HOST_FAULT(kATETextRangeSuite, "CountTextFrames");
  RANGE_OR_FAIL(r, range);
  if (count == nullptr) return kBadParameterErr;
  *count = static_cast<ai_int32>(FramesOf(*r).size());
  return kNoErr;
}

AIErr GetTextFrame(ATETextRangeRef range, ai_int32 index, ATETextFrameRef* frame) {
  HOST_FAULT(kATETextRangeSuite, "GetTextFrame");
  RANGE_OR_FAIL(r, range);
  if (frame == nullptr) return kBadParameterErr;
  // The list is worked out afresh on each call, so an index checked against CountTextFrames holds
  // only while text and layout stay the same.
  const std::vector<Art*> frames = FramesOf(*r);
  if (index < 0 || static_cast<size_t>(index) >= frames.size()) return kNotFoundErr;
  *frame = NewFrameRef(frames[static_cast<size_t>(index)]);
  return kNoErr;
}

// Collects the features common to the characters of the range. With localOnly, only features set
// directly on the characters count; otherwise they are resolved through the styles and the
// paragraph.
CharFeatures UniqueChar(const RangeObject& r, bool localOnly) {
  const Story& story = *r.story;
  const TextResources& resources = ResourcesOf(story);
  size_t from = 0, to = 0;
  FeatureSpan(story, r.start, r.end, from, to);
  // Reached only when the story has no characters. The story must still have one paragraph, whose
  // attributes supply the resolved features.
  if (from == to) return localOnly ? CharFeatures{} : resources.ResolveChar(CharAttributes{}, story.paragraphs[0]);
  CharFeatures unique;
  const CharAttributes* last = nullptr;
  // Local features need no paragraph, and finding it costs a count.
  size_t paragraph = localOnly ? 0 : story.ParagraphAt(from);
  for (size_t i = from; i < to; ++i) {
    // A break belongs to the paragraph it ends, so the paragraph number moves on at the character
    // after it.
    if (i > from && story.text[i - 1] == kParagraphBreak) ++paragraph;
    // Neighbours sharing an attribute object would give the same features again and are skipped.
    // The first character of a paragraph is not skipped, since the same attributes can resolve
    // differently there.
    if (story.chars[i].get() == last && !(i > from && story.text[i - 1] == kParagraphBreak)) continue;
    last = story.chars[i].get();
    const CharFeatures f = localOnly ? last->local : resources.ResolveChar(*last, story.paragraphs[paragraph]);
    // The first set is taken as it is, because intersecting with an empty set would leave nothing.
    if (i == from) {
      unique = f;
    } else {
      unique.Intersect(f);
    }
  }
  return unique;
}

// The paragraph counterpart of UniqueChar. An empty range still covers the paragraph it lies in,
// so it reports that paragraph's features.
ParaFeatures UniquePara(const RangeObject& r, bool localOnly) {
  const Story& story = *r.story;
  const TextResources& resources = ResourcesOf(story);
  ParaFeatures unique;
  bool first = true;
  for (size_t p : TouchedParagraphs(story, r.start, r.end)) {
    const ParaFeatures f = localOnly ? story.paragraphs[p].local : resources.ResolvePara(story.paragraphs[p]);
    if (first) {
      unique = f;
      first = false;
    } else {
      unique.Intersect(f);
    }
  }
  return unique;
}

AIErr GetUniqueCharFeatures(ATETextRangeRef range, ATECharFeaturesRef* features) {
  HOST_FAULT(kATETextRangeSuite, "GetUniqueCharFeatures");
  RANGE_OR_FAIL(r, range);
  if (features == nullptr) return kBadParameterErr;
  *features = Engine().charFeatures.Add(CharFeaturesObject{UniqueChar(*r, false)});
  return kNoErr;
}

// Only paragraph features are gathered; the character part of the new object stays empty.
AIErr GetUniqueParaFeatures(ATETextRangeRef range, ATEParaFeaturesRef* features) {
  HOST_FAULT(kATETextRangeSuite, "GetUniqueParaFeatures");
  RANGE_OR_FAIL(r, range);
  if (features == nullptr) return kBadParameterErr;
  *features = Engine().paraFeatures.Add(ParaFeaturesObject{UniquePara(*r, false), {}});
  return kNoErr;
}

AIErr GetUniqueLocalCharFeatures(ATETextRangeRef range, ATECharFeaturesRef* features) {
  HOST_FAULT(kATETextRangeSuite, "GetUniqueLocalCharFeatures");
  RANGE_OR_FAIL(r, range);
  if (features == nullptr) return kBadParameterErr;
  *features = Engine().charFeatures.Add(CharFeaturesObject{UniqueChar(*r, true)});
  return kNoErr;
}

AIErr GetUniqueLocalParaFeatures(ATETextRangeRef range, ATEParaFeaturesRef* features) {
  HOST_FAULT(kATETextRangeSuite, "GetUniqueLocalParaFeatures");
  RANGE_OR_FAIL(r, range);
  if (features == nullptr) return kBadParameterErr;
  *features = Engine().paraFeatures.Add(ParaFeaturesObject{UniquePara(*r, true), {}});
  return kNoErr;
}

AIErr ReplaceOrAddLocalCharFeatures(ATETextRangeRef range, ATECharFeaturesRef features) {
  HOST_FAULT(kATETextRangeSuite, "ReplaceOrAddLocalCharFeatures");
  RANGE_OR_FAIL(r, range);
  CharFeaturesObject* f = Engine().charFeatures.Resolve(features);
  if (f == nullptr) return kStaleHandleErr;
  const CharFeatures merged = f->features;
  // Merging keeps local features that the caller did not give. An empty range has no characters to
  // rewrite, so nothing happens.
  RewriteChars(*r->story, r->start, r->end, [&](CharAttributes& a) { a.local.Merge(merged); });
  return kNoErr;
}

AIErr SetLocalParaFeatures(ATETextRangeRef range, ATEParaFeaturesRef features) {
  HOST_FAULT(kATETextRangeSuite, "SetLocalParaFeatures");
  RANGE_OR_FAIL(r, range);
  ParaFeaturesObject* f = Engine().paraFeatures.Resolve(features);
  if (f == nullptr) return kStaleHandleErr;
  BeforeStoryEdit(*r->story);
  // Replaces the local features entirely instead of merging them. An empty range still changes the
  // paragraph it lies in, unlike the character calls.
  for (size_t p : TouchedParagraphs(*r->story, r->start, r->end)) r->story->paragraphs[p].local = f->features;
  r->story->Changed();
  return kNoErr;
}

AIErr ClearLocalCharFeatures(ATETextRangeRef range) {
  HOST_FAULT(kATETextRangeSuite, "ClearLocalCharFeatures");
  RANGE_OR_FAIL(r, range);
  // Only local features are cleared; the character style name stays, so the text falls back to
  // that style.
  RewriteChars(*r->story, r->start, r->end, [](CharAttributes& a) { a.local = CharFeatures{}; });
  return kNoErr;
}

AIErr ClearLocalParaFeatures(ATETextRangeRef range) {
  HOST_FAULT(kATETextRangeSuite, "ClearLocalParaFeatures");
  RANGE_OR_FAIL(r, range);
  BeforeStoryEdit(*r->story);
  for (size_t p : TouchedParagraphs(*r->story, r->start, r->end)) r->story->paragraphs[p].local = ParaFeatures{};
  r->story->Changed();
  return kNoErr;
}

AIErr GetCharStyleName(ATETextRangeRef range, uint16_t* name, ai_int32 capacity, ai_int32* length) {
  HOST_FAULT(kATETextRangeSuite, "GetCharStyleName");
  RANGE_OR_FAIL(r, range);
  size_t from = 0, to = 0;
  FeatureSpan(*r->story, r->start, r->end, from, to);
  // Only the first character of the span is consulted, so the name says nothing about whether the
  // rest of the range shares it. In an empty story the name stays empty and is reported as the
  // normal style.
  const std::string style = from < to ? r->story->chars[from]->charStyle : std::string();
  return CopyName(style.empty() ? kNormalCharStyle : style, name, capacity, length);
}

AIErr GetParaStyleName(ATETextRangeRef range, uint16_t* name, ai_int32 capacity, ai_int32* length) {
  HOST_FAULT(kATETextRangeSuite, "GetParaStyleName");
  RANGE_OR_FAIL(r, range);
  // Takes the paragraph at the start of the range, even if the range reaches into others with a
  // different style.
  const std::string& style = r->story->paragraphs[r->story->ParagraphAt(r->start)].paraStyle;
  return CopyName(style.empty() ? kNormalParaStyle : style, name, capacity, length);
}

// The stored form of a style name: the normal style is no name at all.
AIErr StyleName(const RangeObject& r, const uint16_t* name, bool character, std::string& stored) {
  if (name == nullptr) return kBadParameterErr;
  stored = Utf16ToUtf8(NameFrom(name));
  const TextResources& resources = ResourcesOf(*r.story);
  const bool known = character ? resources.FindCharStyle(stored) != nullptr : resources.FindParaStyle(stored) != nullptr;
  // Lookup can accept the empty name as the normal style, so it is refused explicitly. This has to
  // come before the clearing below, or the normal style itself would be rejected.
  if (!known || stored.empty()) return kNotFoundErr;
  if (stored == (character ? kNormalCharStyle : kNormalParaStyle)) stored.clear();
  return kNoErr;
}

AIErr SetNamedCharStyle(ATETextRangeRef range, const uint16_t* name) {
  HOST_FAULT(kATETextRangeSuite, "SetNamedCharStyle");
  RANGE_OR_FAIL(r, range);
  std::string stored;
  // Any non-zero code counts as failure here, so this depends on kNoErr being zero. Nothing has
  // been changed yet at this point.
  if (AIErr error = StyleName(*r, name, true, stored)) return error;
  // Only the style name is replaced; local features remain on the characters and still apply on
  // top of the new style.
  RewriteChars(*r->story, r->start, r->end, [&](CharAttributes& a) { a.charStyle = stored; });
  return kNoErr;
}

AIErr SetNamedParaStyle(ATETextRangeRef range, const uint16_t* name) {
  HOST_FAULT(kATETextRangeSuite, "SetNamedParaStyle");
  RANGE_OR_FAIL(r, range);
  std::string stored;
  if (AIErr error = StyleName(*r, name, false, stored)) return error;
  BeforeStoryEdit(*r->story);
  for (size_t p : TouchedParagraphs(*r->story, r->start, r->end)) r->story->paragraphs[p].paraStyle = stored;
  r->story->Changed();
  return kNoErr;
}

// C++ requires designated initializers to follow the order in which the struct declares its
// members, so a new entry goes where the struct has it.
const ATETextRangeSuite kSuite = {
    .AddRef = AddRef,
    .Release = Release,
    .Clone = Clone,
    .GetStart = GetStart,
    .GetEnd = GetEnd,
    .GetSize = GetSize,
    .SetStart = SetStart,
    .SetEnd = SetEnd,
    .GetContents = GetContents,
    .InsertAfter = InsertAfter,
    .Remove = Remove,
    .GetStory = GetStory,
    .GetParagraphs = GetParagraphs,
    .CountTextFrames = CountTextFrames,
    .GetTextFrame = GetTextFrame,
    .GetUniqueCharFeatures = GetUniqueCharFeatures,
    .GetUniqueParaFeatures = GetUniqueParaFeatures,
    .GetUniqueLocalCharFeatures = GetUniqueLocalCharFeatures,
    .GetUniqueLocalParaFeatures = GetUniqueLocalParaFeatures,
    .ReplaceOrAddLocalCharFeatures = ReplaceOrAddLocalCharFeatures,
    .SetLocalParaFeatures = SetLocalParaFeatures,
    .ClearLocalCharFeatures = ClearLocalCharFeatures,
    .ClearLocalParaFeatures = ClearLocalParaFeatures,
    .GetCharStyleName = GetCharStyleName,
    .GetParaStyleName = GetParaStyleName,
    .SetNamedCharStyle = SetNamedCharStyle,
    .SetNamedParaStyle = SetNamedParaStyle,
    .InsertRangeAfter = InsertRangeAfter,
};

}  // namespace

void PublishATETextRangeSuite(SuiteRegistry& registry) {
  registry.Publish(kATETextRangeSuite, kATETextRangeSuiteVersion, &kSuite);
}

}  // namespace hostapp
