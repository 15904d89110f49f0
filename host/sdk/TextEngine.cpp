/*
 * Turns calls on C++ text objects into calls on the text engine's C suites. A wrapper passes on
 * the handle it gives through GetRef; results come back through an out-parameter and are returned
 * as a plain value or wrapped in another object. Callers can go from a frame or story to a range,
 * and from a range to its contents, paragraphs, style names and features. Suite errors go to
 * check_ai_error instead of being returned. The suite pointers are global and must be set before
 * the methods that use them are called.
 */
#include "sdk/TextEngine.h"

extern "C" {
// These start as null and the methods below use them without a test, so calling a wrapper before
// its suite is filled in dereferences null.
const ATETextRangeSuite* sATETextRange = nullptr;
const ATEStorySuite* sATEStory = nullptr;
const ATETextFrameSuite* sATETextFrame = nullptr;
const ATEParagraphSuite* sATEParagraph = nullptr;
const ATEParagraphsIteratorSuite* sATEParagraphsIterator = nullptr;
const ATECharFeaturesSuite* sATECharFeatures = nullptr;
const ATEApplicationPaintSuite* sATEApplicationPaint = nullptr;
const ATEDocumentTextResourcesSuite* sATEDocumentTextResources = nullptr;
const ATECharStyleSuite* sATECharStyle = nullptr;
const ATEParaStyleSuite* sATEParaStyle = nullptr;
const ATEParaFeaturesSuite* sATEParaFeatures = nullptr;
}

namespace ATE {

using ai::check_ai_error;

// The suite makes a second handle and the result wraps that one, so the clone's bounds can be set
// without going through this object's handle.
ITextRange ITextRange::Clone() const {
  ATETextRangeRef copy = nullptr;
  check_ai_error(sATETextRange->Clone(GetRef(), &copy));
  return ITextRange(copy);
}

ai_int32 ITextRange::GetStart() const {
  ai_int32 value = 0;
  check_ai_error(sATETextRange->GetStart(GetRef(), &value));
  return value;
}

ai_int32 ITextRange::GetEnd() const {
  ai_int32 value = 0;
  check_ai_error(sATETextRange->GetEnd(GetRef(), &value));
  return value;
}

ai_int32 ITextRange::GetSize() const {
  ai_int32 value = 0;
  check_ai_error(sATETextRange->GetSize(GetRef(), &value));
  return value;
}

// SetStart and SetEnd act on the handle held here. Take a Clone first when the old bounds are
// still needed.
void ITextRange::SetStart(ai_int32 start) { check_ai_error(sATETextRange->SetStart(GetRef(), start)); }
void ITextRange::SetEnd(ai_int32 end) { check_ai_error(sATETextRange->SetEnd(GetRef(), end)); }

// The caller supplies the buffer, and capacity counts 16-bit units, not bytes. The result is the
// count the suite reports, which is what tells how much of the buffer to use.
ai_int32 ITextRange::GetContents(uint16_t* units, ai_int32 capacity) const {
  ai_int32 count = 0;
  check_ai_error(sATETextRange->GetContents(GetRef(), units, capacity, &count));
  return count;
}

// Sizes the string from GetSize, lets the overload above fill it, then cuts it to the count
// reported. If GetSize gives 12 and the suite reports 11 units, the string is created with 12 zero
// units and ends with 11. An empty range gives a capacity of 0 and an empty string when the suite
// reports 0.
std::u16string ITextRange::GetContents() const {
  std::u16string units(static_cast<size_t>(GetSize()), u'\0');
  const ai_int32 count =
      GetContents(reinterpret_cast<uint16_t*>(units.data()), static_cast<ai_int32>(units.size()));
  units.resize(static_cast<size_t>(count));
  return units;
}

// No length goes with the units, so this overload has no way to limit how much of text is
// inserted.
void ITextRange::InsertAfter(const uint16_t* text) { check_ai_error(sATETextRange->InsertAfter(GetRef(), text)); }
// Takes its text from another range and uses a separate suite call, so the contents needn't be
// copied out into a buffer first.
void ITextRange::InsertAfter(const ITextRange& source) {
  check_ai_error(sATETextRange->InsertRangeAfter(GetRef(), source.GetRef()));
}
void ITextRange::Remove() { check_ai_error(sATETextRange->Remove(GetRef())); }

IStory ITextRange::GetStory() const {
  ATEStoryRef story = nullptr;
  check_ai_error(sATETextRange->GetStory(GetRef(), &story));
  return IStory(story);
}

ai_int32 ITextRange::CountTextFrames() const {
  ai_int32 count = 0;
  check_ai_error(sATETextRange->CountTextFrames(GetRef(), &count));
  return count;
}

// The index starts at 0, as the loop in GetTextFramesIterator shows, and isn't checked here
// against CountTextFrames.
ITextFrame ITextRange::GetTextFrame(ai_int32 index) const {
  ATETextFrameRef frame = nullptr;
  check_ai_error(sATETextRange->GetTextFrame(GetRef(), index, &frame));
  return ITextFrame(frame);
}

// Collects the frames into a vector before returning, so the iterator walks a list fixed at this
// moment. With a count of 3 it fetches indices 0, 1 and 2; with 0 the iterator gets an empty list.
// Call it again after an edit that may change the number of frames.
ITextFramesIterator ITextRange::GetTextFramesIterator() const {
  std::vector<ITextFrame> frames;
  const ai_int32 count = CountTextFrames();
  for (ai_int32 i = 0; i < count; ++i) frames.push_back(GetTextFrame(i));
  // Moving hands the vector's storage over instead of copying the wrappers.
  return ITextFramesIterator(std::move(frames));
}

void ITextRange::ClearLocalCharFeatures() { check_ai_error(sATETextRange->ClearLocalCharFeatures(GetRef())); }
void ITextRange::ClearLocalParaFeatures() { check_ai_error(sATETextRange->ClearLocalParaFeatures(GetRef())); }
void ITextRange::SetNamedCharStyle(const uint16_t* name) {
  check_ai_error(sATETextRange->SetNamedCharStyle(GetRef(), name));
}
void ITextRange::SetNamedParaStyle(const uint16_t* name) {
  check_ai_error(sATETextRange->SetNamedParaStyle(GetRef(), name));
}

// Works like the raw GetContents: the caller owns the buffer, capacity is in 16-bit units, and the
// length returned is the one the suite reports.
ai_int32 ITextRange::GetCharStyleName(uint16_t* name, ai_int32 capacity) const {
  ai_int32 length = 0;
  check_ai_error(sATETextRange->GetCharStyleName(GetRef(), name, capacity, &length));
  return length;
}

ai_int32 ITextRange::GetParaStyleName(uint16_t* name, ai_int32 capacity) const {
  ai_int32 length = 0;
  check_ai_error(sATETextRange->GetParaStyleName(GetRef(), name, capacity, &length));
  return length;
}

// Forms the whole body of a method that returns a wrapped handle. The call argument must write its
// result to &made, the variable declared by the macro. Since the macro ends in a return, nothing
// placed after it would run, and a second use in the same scope would declare made twice. The
// final semicolon comes from the place of use.
#define ATE_MAKE(Type, Ref, call) \
  Ref made = nullptr;              \
  check_ai_error(call);            \
  return Type(made)

// Expands to a null ATEParagraphsIteratorRef named made, the checked suite call that fills it, and
// the return of an IParagraphsIterator around it.
IParagraphsIterator ITextRange::GetParagraphsIterator() const {
  ATE_MAKE(IParagraphsIterator, ATEParagraphsIteratorRef, sATETextRange->GetParagraphs(GetRef(), &made));
}
ICharFeatures ITextRange::GetUniqueCharFeatures() const {
  ATE_MAKE(ICharFeatures, ATECharFeaturesRef, sATETextRange->GetUniqueCharFeatures(GetRef(), &made));
}
IParaFeatures ITextRange::GetUniqueParaFeatures() const {
  ATE_MAKE(IParaFeatures, ATEParaFeaturesRef, sATETextRange->GetUniqueParaFeatures(GetRef(), &made));
}
ICharFeatures ITextRange::GetUniqueLocalCharFeatures() const {
  ATE_MAKE(ICharFeatures, ATECharFeaturesRef, sATETextRange->GetUniqueLocalCharFeatures(GetRef(), &made));
}
IParaFeatures ITextRange::GetUniqueLocalParaFeatures() const {
  ATE_MAKE(IParaFeatures, ATEParaFeaturesRef, sATETextRange->GetUniqueLocalParaFeatures(GetRef(), &made));
}
// Hands over the features object's handle as it is; the object itself stays with the caller. The
// same holds for the paragraph version below.
void ITextRange::ReplaceOrAddLocalCharFeatures(const ICharFeatures& features) {
  check_ai_error(sATETextRange->ReplaceOrAddLocalCharFeatures(GetRef(), features.GetRef()));
}
void ITextRange::SetLocalParaFeatures(const IParaFeatures& features) {
  check_ai_error(sATETextRange->SetLocalParaFeatures(GetRef(), features.GetRef()));
}

// Both features objects share their getters and setters.
#define ATE_FEATURE_ACCESSORS(Class, Feature, suite)                                              \
  AIReal Class::GetReal(Feature feature, bool* assigned) const {                                  \
    AIReal value = 0;                                                                              \
    AIBoolean is = false;                                                                          \
    check_ai_error(suite->GetReal(GetRef(), feature, &value, &is));                                \
    if (assigned != nullptr) *assigned = is;                                                       \
    return value;                                                                                  \
  }                                                                                                \
  void Class::SetReal(Feature feature, AIReal value) { check_ai_error(suite->SetReal(GetRef(), feature, value)); } \
  ai_int32 Class::GetInteger(Feature feature, bool* assigned) const {                             \
    ai_int32 value = 0;                                                                            \
    AIBoolean is = false;                                                                          \
    check_ai_error(suite->GetInteger(GetRef(), feature, &value, &is));                             \
    if (assigned != nullptr) *assigned = is;                                                       \
    return value;                                                                                  \
  }                                                                                                \
  void Class::SetInteger(Feature feature, ai_int32 value) {                                       \
    check_ai_error(suite->SetInteger(GetRef(), feature, value));                                   \
  }                                                                                                \
  bool Class::GetBoolean(Feature feature, bool* assigned) const {                                 \
    AIBoolean value = false;                                                                       \
    AIBoolean is = false;                                                                          \
    check_ai_error(suite->GetBoolean(GetRef(), feature, &value, &is));                             \
    if (assigned != nullptr) *assigned = is;                                                       \
    return value != 0;                                                                             \
  }                                                                                                \
  void Class::SetBoolean(Feature feature, bool value) {                                           \
    check_ai_error(suite->SetBoolean(GetRef(), feature, value));                                   \
  }

// Each use defines three getters and three setters for one class, bound to that class's feature
// type and suite. The assigned pointer is optional, but without it a real 0 or false can't be told
// from an unset feature: if the suite leaves both outputs alone, GetReal returns 0 and sets
// *assigned to false. A new value type has to be added in the macro to reach both classes.
ATE_FEATURE_ACCESSORS(ICharFeatures, ATECharFeature, sATECharFeatures)
ATE_FEATURE_ACCESSORS(IParaFeatures, ATEParaFeature, sATEParaFeatures)

ICharFeatures ICharFeatures::New() { ATE_MAKE(ICharFeatures, ATECharFeaturesRef, sATECharFeatures->New(&made)); }
// Goes through the suite to get a new handle, whereas New starts from no existing features object.
ICharFeatures ICharFeatures::Clone() const {
  ATE_MAKE(ICharFeatures, ATECharFeaturesRef, sATECharFeatures->Clone(GetRef(), &made));
}
void ICharFeatures::Clear(ATECharFeature feature) { check_ai_error(sATECharFeatures->Clear(GetRef(), feature)); }
// Returns the plain font handle, not a wrapper, and returns it as the suite left it even when
// assigned is false. The colour getters below differ by forcing null in that case.
ATEFontRef ICharFeatures::GetFont(bool* assigned) const {
  ATEFontRef font = nullptr;
  AIBoolean is = false;
  check_ai_error(sATECharFeatures->GetFont(GetRef(), &font, &is));
  if (assigned != nullptr) *assigned = is;
  return font;
}
void ICharFeatures::SetFont(ATEFontRef font) { check_ai_error(sATECharFeatures->SetFont(GetRef(), font)); }
// When the suite says the colour isn't assigned, the result wraps null whatever was written to
// made. Check assigned, or the wrapped handle, before using the paint.
IApplicationPaint ICharFeatures::GetFillColor(bool* assigned) const {
  ATEApplicationPaintRef made = nullptr;
  AIBoolean is = false;
  check_ai_error(sATECharFeatures->GetFillColor(GetRef(), &made, &is));
  if (assigned != nullptr) *assigned = is;
  return IApplicationPaint(is ? made : nullptr);
}
// A paint that GetFillColor returned as unassigned wraps null, and that null would be passed on
// here. When copying a colour between features objects, test assigned first.
void ICharFeatures::SetFillColor(const IApplicationPaint& paint) {
  check_ai_error(sATECharFeatures->SetFillColor(GetRef(), paint.GetRef()));
}
// Follows the same rule as GetFillColor: unassigned gives a wrapper around null.
IApplicationPaint ICharFeatures::GetStrokeColor(bool* assigned) const {
  ATEApplicationPaintRef made = nullptr;
  AIBoolean is = false;
  check_ai_error(sATECharFeatures->GetStrokeColor(GetRef(), &made, &is));
  if (assigned != nullptr) *assigned = is;
  return IApplicationPaint(is ? made : nullptr);
}
void ICharFeatures::SetStrokeColor(const IApplicationPaint& paint) {
  check_ai_error(sATECharFeatures->SetStrokeColor(GetRef(), paint.GetRef()));
}

IParaFeatures IParaFeatures::New() { ATE_MAKE(IParaFeatures, ATEParaFeaturesRef, sATEParaFeatures->New(&made)); }
IParaFeatures IParaFeatures::Clone() const {
  ATE_MAKE(IParaFeatures, ATEParaFeaturesRef, sATEParaFeatures->Clone(GetRef(), &made));
}
// Links the two kinds of features: the character features are passed by handle into this paragraph
// features object.
void IParaFeatures::SetDefaultCharFeatures(const ICharFeatures& features) {
  check_ai_error(sATEParaFeatures->SetDefaultCharFeatures(GetRef(), features.GetRef()));
}

ITextRange IParagraph::GetTextRange() const {
  ATE_MAKE(ITextRange, ATETextRangeRef, sATEParagraph->GetTextRange(GetRef(), &made));
}

// The starting value is true here and false in IsNotDone, so an output the suite leaves unwritten
// reads as nothing to visit and a loop stops.
bool IParagraphsIterator::IsEmpty() const {
  AIBoolean empty = true;
  check_ai_error(sATEParagraphsIterator->IsEmpty(GetRef(), &empty));
  return empty != 0;
}
bool IParagraphsIterator::IsNotDone() const {
  AIBoolean notDone = false;
  check_ai_error(sATEParagraphsIterator->IsNotDone(GetRef(), &notDone));
  return notDone != 0;
}
// Moves the suite's own iterator, so the position belongs to the handle. Item doesn't call Next,
// so a loop tests IsNotDone, reads Item and then calls Next; leaving out the last step would give
// the same paragraph again.
void IParagraphsIterator::Next() { check_ai_error(sATEParagraphsIterator->Next(GetRef())); }
IParagraph IParagraphsIterator::Item() const {
  ATE_MAKE(IParagraph, ATEParagraphRef, sATEParagraphsIterator->Item(GetRef(), &made));
}

ITextRange IStory::GetTextRange() const {
  ATETextRangeRef range = nullptr;
  check_ai_error(sATEStory->GetTextRange(GetRef(), &range));
  return ITextRange(range);
}

// Uses a different suite call from the overload without arguments. start and end go on unchanged,
// with no check here of their order or limits.
ITextRange IStory::GetTextRange(ai_int32 start, ai_int32 end) const {
  ATETextRangeRef range = nullptr;
  check_ai_error(sATEStory->GetTextRangeAt(GetRef(), start, end, &range));
  return ITextRange(range);
}

ai_int32 IStory::CountFrames() const {
  ai_int32 count = 0;
  check_ai_error(sATEStory->CountFrames(GetRef(), &count));
  return count;
}

ITextFrame IStory::GetFrame(ai_int32 index) const {
  ATETextFrameRef frame = nullptr;
  check_ai_error(sATEStory->GetFrame(GetRef(), index, &frame));
  return ITextFrame(frame);
}

// Built like the range version, but from the story's own count and frames: a count of 2 fetches
// indices 0 and 1. The count is read once, so frames added during the loop are not picked up.
ITextFramesIterator IStory::GetTextFramesIterator() const {
  std::vector<ITextFrame> frames;
  const ai_int32 count = CountFrames();
  for (ai_int32 i = 0; i < count; ++i) frames.push_back(GetFrame(i));
  return ITextFramesIterator(std::move(frames));
}

// Nothing here resumes reflow by itself at the end of a scope, so a caller that suspends it has to
// reach ResumeReflow on its error paths as well.
void IStory::SuspendReflow() { check_ai_error(sATEStory->SuspendReflow(GetRef())); }
void IStory::ResumeReflow() { check_ai_error(sATEStory->ResumeReflow(GetRef())); }

IStory ITextFrame::GetStory() const {
  ATEStoryRef story = nullptr;
  check_ai_error(sATETextFrame->GetStory(GetRef(), &story));
  return IStory(story);
}

// The flag goes straight to the suite, so whether overflow text is included is decided by each
// call and isn't remembered by the frame.
ITextRange ITextFrame::GetTextRange(bool includeOverflow) const {
  ATETextRangeRef range = nullptr;
  check_ai_error(sATETextFrame->GetTextRange(GetRef(), includeOverflow, &range));
  return ITextRange(range);
}

ai_int32 ITextFrame::CountLines() const {
  ai_int32 count = 0;
  check_ai_error(sATETextFrame->CountLines(GetRef(), &count));
  return count;
}

// Lines are counted from 0, and the index isn't compared with CountLines here.
ITextRange ITextFrame::GetLineRange(ai_int32 index) const {
  ATETextRangeRef range = nullptr;
  check_ai_error(sATETextFrame->GetLineRange(GetRef(), index, &range));
  return ITextRange(range);
}

// Builds an ITextLine from each line's range and returns a fixed list. The line count is read
// once, before the loop, so fetch a new iterator after changes that can alter the line breaks.
ITextLinesIterator ITextFrame::GetTextLinesIterator() const {
  std::vector<ITextLine> lines;
  const ai_int32 count = CountLines();
  for (ai_int32 i = 0; i < count; ++i) lines.emplace_back(GetLineRange(i));
  return ITextLinesIterator(std::move(lines));
}

// The direction is passed as a plain integer both ways; SetStoryDirection doesn't check its range.
ai_int32 ITextFrame::GetStoryDirection() const {
  ai_int32 direction = 0;
  check_ai_error(sATETextFrame->GetStoryDirection(GetRef(), &direction));
  return direction;
}

void ITextFrame::SetStoryDirection(ai_int32 direction) {
  check_ai_error(sATETextFrame->SetStoryDirection(GetRef(), direction));
}

ICharFeatures ICharStyle::GetFeatures() const {
  ATE_MAKE(ICharFeatures, ATECharFeaturesRef, sATECharStyle->GetFeatures(GetRef(), &made));
}
// SetFeatures and ReplaceOrAddFeatures lead to separate suite operations, so one shouldn't be
// swapped for the other. The paragraph style methods keep the same split.
void ICharStyle::SetFeatures(const ICharFeatures& features) {
  check_ai_error(sATECharStyle->SetFeatures(GetRef(), features.GetRef()));
}
void ICharStyle::ReplaceOrAddFeatures(const ICharFeatures& features) {
  check_ai_error(sATECharStyle->ReplaceOrAddFeatures(GetRef(), features.GetRef()));
}
IParaFeatures IParaStyle::GetFeatures() const {
  ATE_MAKE(IParaFeatures, ATEParaFeaturesRef, sATEParaStyle->GetFeatures(GetRef(), &made));
}
void IParaStyle::SetFeatures(const IParaFeatures& features) {
  check_ai_error(sATEParaStyle->SetFeatures(GetRef(), features.GetRef()));
}
void IParaStyle::ReplaceOrAddFeatures(const IParaFeatures& features) {
  check_ai_error(sATEParaStyle->ReplaceOrAddFeatures(GetRef(), features.GetRef()));
}
// If the suite reports no error but leaves the output unwritten, the result wraps null, so test it
// before use when the name may be unknown.
ICharStyle IDocumentTextResources::GetCharStyle(const uint16_t* name) const {
  ATE_MAKE(ICharStyle, ATECharStyleRef, sATEDocumentTextResources->GetCharStyle(GetRef(), name, &made));
}
IParaStyle IDocumentTextResources::GetParaStyle(const uint16_t* name) const {
  ATE_MAKE(IParaStyle, ATEParaStyleRef, sATEDocumentTextResources->GetParaStyle(GetRef(), name, &made));
}
// The commas in the suite call sit inside its own parentheses, so the macro still receives three
// arguments. The new style's features come from the handle in features, and the result wraps the
// style handle the suite returns.
ICharStyle IDocumentTextResources::CreateCharStyleWithFeatures(const uint16_t* name, const ICharFeatures& features) {
  ATE_MAKE(ICharStyle, ATECharStyleRef,
           sATEDocumentTextResources->CreateCharStyleWithFeatures(GetRef(), name, features.GetRef(), &made));
}
IParaStyle IDocumentTextResources::CreateParaStyleWithFeatures(const uint16_t* name, const IParaFeatures& features) {
  ATE_MAKE(IParaStyle, ATEParaStyleRef,
           sATEDocumentTextResources->CreateParaStyleWithFeatures(GetRef(), name, features.GetRef(), &made));
}

}  // namespace ATE
