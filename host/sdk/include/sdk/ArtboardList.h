#pragma once
// The current document's artboards and copies of their properties, owned by
// the plug-in. Both wrappers answer the host's error codes instead of
// throwing, because callers branch on them; a properties object for an
// index out of range is invalid rather than an error.
//
// The plug-in defines and acquires sAIArtboard (its import list).
#include "sdk/UnicodeString.h"
#include "suites/ArtboardSuite.h"

extern "C" {
extern const AIArtboardSuite* sAIArtboard;
}

namespace ai {

class ArtboardProperties {
 public:
  // New default properties (612 x 792 at the origin, no name).
  ArtboardProperties();
  // Takes ownership of properties the host made.
  explicit ArtboardProperties(AIArtboardPropertiesRef adopted) : ref_(adopted) {}
  ArtboardProperties(const ArtboardProperties& other);
  ArtboardProperties& operator=(const ArtboardProperties& other);
  ArtboardProperties(ArtboardProperties&& other) noexcept;
  ArtboardProperties& operator=(ArtboardProperties&& other) noexcept;
  ~ArtboardProperties();

  bool IsValid() const;
  AIErr GetPosition(AIRealRect& bounds) const;
  AIErr SetPosition(const AIRealRect& bounds);
  AIErr GetPixelAspectRatio(AIReal& ratio) const;
  AIErr SetPixelAspectRatio(AIReal ratio);
  AIErr GetShowDisplayMark(ai_int32 mark, bool& show) const;
  AIErr SetShowDisplayMark(ai_int32 mark, bool show);
  AIErr GetName(UnicodeString& name) const;
  AIErr SetName(const UnicodeString& name);
  AIErr GetRulerOrigin(AIRealPoint& origin) const;
  AIErr SetRulerOrigin(const AIRealPoint& origin);

  AIArtboardPropertiesRef Ref() const { return ref_; }

 private:
  AIArtboardPropertiesRef ref_ = nullptr;
};

class ArtboardList {
 public:
  // The current document's list; not valid when there is no document.
  ArtboardList();
  ArtboardList(const ArtboardList&) = delete;
  ArtboardList& operator=(const ArtboardList&) = delete;
  ArtboardList(ArtboardList&& other) noexcept;
  ArtboardList& operator=(ArtboardList&& other) noexcept;
  ~ArtboardList();

  bool IsValid() const { return ref_ != nullptr; }
  AIErr GetCount(ai_int32& count) const;
  AIErr GetActive(ai_int32& index) const;
  AIErr SetActive(ai_int32 index);
  // A copy of artboard `index`'s properties: invalid out of range or
  // without a list.
  ArtboardProperties GetArtboardProperties(ai_int32 index) const;
  // `index` is where the artboard should go (-1: at the end), and
  // afterwards where it went.
  AIErr AddNew(const ArtboardProperties& properties, ai_int32& index);
  AIErr Update(ai_int32 index, const ArtboardProperties& properties);
  AIErr Delete(ai_int32 index);

 private:
  AIArtboardListRef ref_ = nullptr;
};

}  // namespace ai
