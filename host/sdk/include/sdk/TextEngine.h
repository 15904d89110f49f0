#pragma once
// The kit's wrappers of the text engine: ranges, stories and frames as
// value objects that hold one reference each. Engine errors throw
// ai::Error.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sdk/Error.h"
#include "suites/ATEFeaturesSuite.h"
#include "suites/ATEPaintSuite.h"
#include "suites/ATEStyleSuites.h"
#include "suites/ATEParagraphSuite.h"
#include "suites/ATEStorySuite.h"
#include "suites/ATETextFrameSuite.h"
#include "suites/ATETextRangeSuite.h"

extern "C" {
extern const ATETextRangeSuite* sATETextRange;
extern const ATEStorySuite* sATEStory;
extern const ATETextFrameSuite* sATETextFrame;
extern const ATEParagraphSuite* sATEParagraph;
extern const ATEParagraphsIteratorSuite* sATEParagraphsIterator;
extern const ATECharFeaturesSuite* sATECharFeatures;
extern const ATEParaFeaturesSuite* sATEParaFeatures;
extern const ATEApplicationPaintSuite* sATEApplicationPaint;
extern const ATEDocumentTextResourcesSuite* sATEDocumentTextResources;
extern const ATECharStyleSuite* sATECharStyle;
extern const ATEParaStyleSuite* sATEParaStyle;
}

namespace ATE {

class IStory;
class ITextFrame;
class ICharFeatures;
class IParaFeatures;
class IParagraphsIterator;
class ITextFramesIterator;
class ITextLinesIterator;

// A reference-holding handle: copying takes a reference, destruction
// releases it.
template <typename Ref, const auto& Suite>
class Held {
 public:
  Held() = default;
  explicit Held(Ref ref) : ref_(ref) {}  // takes over a reference
  Held(const Held& other) : ref_(other.ref_) {
    if (ref_ != nullptr) Suite->AddRef(ref_);
  }
  Held& operator=(const Held& other) {
    Held copy(other);
    std::swap(ref_, copy.ref_);
    return *this;
  }
  Held(Held&& other) noexcept : ref_(other.ref_) { other.ref_ = nullptr; }
  Held& operator=(Held&& other) noexcept {
    std::swap(ref_, other.ref_);
    return *this;
  }
  ~Held() {
    if (ref_ != nullptr) Suite->Release(ref_);
  }
  Ref GetRef() const { return ref_; }
  bool IsNull() const { return ref_ == nullptr; }

 private:
  Ref ref_ = nullptr;
};

class ITextRange : public Held<ATETextRangeRef, sATETextRange> {
 public:
  using Held::Held;
  ITextRange Clone() const;
  ai_int32 GetStart() const;
  ai_int32 GetEnd() const;
  ai_int32 GetSize() const;
  void SetStart(ai_int32 start);
  void SetEnd(ai_int32 end);
  // Copies at most `capacity` units; answers how many.
  ai_int32 GetContents(uint16_t* units, ai_int32 capacity) const;
  std::u16string GetContents() const;
  void InsertAfter(const uint16_t* text);
  // The source's text with its looks.
  void InsertAfter(const ITextRange& source);
  void Remove();
  IStory GetStory() const;
  ai_int32 CountTextFrames() const;
  ITextFrame GetTextFrame(ai_int32 index) const;
  // The frames that show some of the range, in thread order; empty when
  // none of it is laid out.
  ITextFramesIterator GetTextFramesIterator() const;
  void ClearLocalCharFeatures();
  void ClearLocalParaFeatures();
  void SetNamedCharStyle(const uint16_t* name);
  void SetNamedParaStyle(const uint16_t* name);
  // The first character's (paragraph's) style name, at most `capacity`
  // units with a NUL; answers its length.
  ai_int32 GetCharStyleName(uint16_t* name, ai_int32 capacity) const;
  ai_int32 GetParaStyleName(uint16_t* name, ai_int32 capacity) const;
  IParagraphsIterator GetParagraphsIterator() const;
  ICharFeatures GetUniqueCharFeatures() const;
  IParaFeatures GetUniqueParaFeatures() const;
  ICharFeatures GetUniqueLocalCharFeatures() const;
  IParaFeatures GetUniqueLocalParaFeatures() const;
  void ReplaceOrAddLocalCharFeatures(const ICharFeatures& features);
  void SetLocalParaFeatures(const IParaFeatures& features);
};

// A text colour; AIATE Paint Suite makes one from a host colour and reads
// it back.
class IApplicationPaint : public Held<ATEApplicationPaintRef, sATEApplicationPaint> {
 public:
  using Held::Held;
};

// Features with an assigned flag each; the getters answer the value and
// set `assigned`.
class ICharFeatures : public Held<ATECharFeaturesRef, sATECharFeatures> {
 public:
  using Held::Held;
  // A new object with nothing assigned.
  static ICharFeatures New();
  ICharFeatures Clone() const;
  AIReal GetReal(ATECharFeature feature, bool* assigned) const;
  void SetReal(ATECharFeature feature, AIReal value);
  ai_int32 GetInteger(ATECharFeature feature, bool* assigned) const;
  void SetInteger(ATECharFeature feature, ai_int32 value);
  bool GetBoolean(ATECharFeature feature, bool* assigned) const;
  void SetBoolean(ATECharFeature feature, bool value);
  void Clear(ATECharFeature feature);
  ATEFontRef GetFont(bool* assigned) const;
  void SetFont(ATEFontRef font);
  // Null when unassigned.
  IApplicationPaint GetFillColor(bool* assigned) const;
  void SetFillColor(const IApplicationPaint& paint);
  IApplicationPaint GetStrokeColor(bool* assigned) const;
  void SetStrokeColor(const IApplicationPaint& paint);
};

class IParaFeatures : public Held<ATEParaFeaturesRef, sATEParaFeatures> {
 public:
  using Held::Held;
  static IParaFeatures New();
  IParaFeatures Clone() const;
  AIReal GetReal(ATEParaFeature feature, bool* assigned) const;
  void SetReal(ATEParaFeature feature, AIReal value);
  ai_int32 GetInteger(ATEParaFeature feature, bool* assigned) const;
  void SetInteger(ATEParaFeature feature, ai_int32 value);
  bool GetBoolean(ATEParaFeature feature, bool* assigned) const;
  void SetBoolean(ATEParaFeature feature, bool value);
  void SetDefaultCharFeatures(const ICharFeatures& features);
};

class IParagraph : public Held<ATEParagraphRef, sATEParagraph> {
 public:
  using Held::Held;
  ITextRange GetTextRange() const;
};

class IParagraphsIterator : public Held<ATEParagraphsIteratorRef, sATEParagraphsIterator> {
 public:
  using Held::Held;
  bool IsEmpty() const;
  bool IsNotDone() const;
  void Next();
  IParagraph Item() const;
};

class IStory : public Held<ATEStoryRef, sATEStory> {
 public:
  using Held::Held;
  ITextRange GetTextRange() const;
  ITextRange GetTextRange(ai_int32 start, ai_int32 end) const;
  ai_int32 CountFrames() const;
  ITextFrame GetFrame(ai_int32 index) const;
  // Every threaded frame of the story, in thread order.
  ITextFramesIterator GetTextFramesIterator() const;
  void SuspendReflow();
  void ResumeReflow();
};

class ITextFrame : public Held<ATETextFrameRef, sATETextFrame> {
 public:
  using Held::Held;
  IStory GetStory() const;
  // The frame's text; with `includeOverflow` the last frame of its story
  // also holds what is not laid out.
  ITextRange GetTextRange(bool includeOverflow = true) const;
  ai_int32 CountLines() const;
  ITextRange GetLineRange(ai_int32 index) const;
  // The frame's lines in order.
  ITextLinesIterator GetTextLinesIterator() const;
  ai_int32 GetStoryDirection() const;
  void SetStoryDirection(ai_int32 direction);
};

// One laid-out line of a frame: its range holds the paragraph break of the
// paragraph's last line.
class ITextLine {
 public:
  ITextLine() = default;
  explicit ITextLine(ITextRange range) : range_(std::move(range)) {}
  ITextRange GetTextRange() const { return range_; }
  bool IsNull() const { return range_.IsNull(); }

 private:
  ITextRange range_;
};

// Walks a list taken when the iterator was made: IsNotDone, Item, Next.
template <typename Element>
class ListIterator {
 public:
  ListIterator() = default;
  explicit ListIterator(std::vector<Element> items) : items_(std::move(items)) {}
  bool IsEmpty() const { return items_.empty(); }
  bool IsNotDone() const { return next_ < items_.size(); }
  void Next() {
    if (next_ < items_.size()) ++next_;
  }
  // The current item; a null one when done.
  Element Item() const { return next_ < items_.size() ? items_[next_] : Element(); }

 private:
  std::vector<Element> items_;
  size_t next_ = 0;
};

class ITextFramesIterator : public ListIterator<ITextFrame> {
 public:
  using ListIterator::ListIterator;
};

class ITextLinesIterator : public ListIterator<ITextLine> {
 public:
  using ListIterator::ListIterator;
};

// A named character style of a document's text resources.
class ICharStyle : public Held<ATECharStyleRef, sATECharStyle> {
 public:
  using Held::Held;
  ICharFeatures GetFeatures() const;
  // The style's features become exactly these.
  void SetFeatures(const ICharFeatures& features);
  // These replace or join the style's features.
  void ReplaceOrAddFeatures(const ICharFeatures& features);
};

class IParaStyle : public Held<ATEParaStyleRef, sATEParaStyle> {
 public:
  using Held::Held;
  IParaFeatures GetFeatures() const;
  void SetFeatures(const IParaFeatures& features);
  void ReplaceOrAddFeatures(const IParaFeatures& features);
};

// A document's named styles; AI Document Suite's GetDocumentTextResources
// hands them out. A style the document lacks comes back null.
class IDocumentTextResources : public Held<ATETextResourcesRef, sATEDocumentTextResources> {
 public:
  using Held::Held;
  ICharStyle GetCharStyle(const uint16_t* name) const;
  IParaStyle GetParaStyle(const uint16_t* name) const;
  ICharStyle CreateCharStyleWithFeatures(const uint16_t* name, const ICharFeatures& features);
  IParaStyle CreateParaStyleWithFeatures(const uint16_t* name, const IParaFeatures& features);
};

}  // namespace ATE
