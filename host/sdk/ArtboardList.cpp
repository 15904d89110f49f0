/*
 * Wraps the artboard suite's handles in objects that release them. ArtboardProperties owns one
 * properties handle, and copying it clones that handle; ArtboardList owns a list handle, which a
 * move passes on. A caller builds a list, reads properties by index, changes them and hands them
 * back through Update or AddNew. A handle that could not be obtained is held as null, while the
 * accessors return the suite's AIErr. sAIArtboard must be set before these objects are created.
 */
#include "sdk/ArtboardList.h"

#include <utility>

namespace ai {
namespace {

// Null in gives null out, and a failed clone also gives null, so a copy can be invalid although
// its source was valid.
AIArtboardPropertiesRef Clone(AIArtboardPropertiesRef source) {
  AIArtboardPropertiesRef copy = nullptr;
  if (source != nullptr && sAIArtboard->CloneArtboardProperties(source, &copy) != kNoErr) copy = nullptr;
  return copy;
}

}  // namespace

ArtboardProperties::ArtboardProperties() {
  if (sAIArtboard->NewArtboardProperties(&ref_) != kNoErr) ref_ = nullptr;
}

ArtboardProperties::ArtboardProperties(const ArtboardProperties& other) : ref_(Clone(other.ref_)) {}

ArtboardProperties& ArtboardProperties::operator=(const ArtboardProperties& other) {
  // The clone lives in a temporary whose handle the move assignment below swaps in; the temporary
  // then disposes of the old handle. If cloning fails, this object ends up holding null.
  if (this != &other) *this = ArtboardProperties(Clone(other.ref_));
  return *this;
}

ArtboardProperties::ArtboardProperties(ArtboardProperties&& other) noexcept : ref_(std::exchange(other.ref_, nullptr)) {}

ArtboardProperties& ArtboardProperties::operator=(ArtboardProperties&& other) noexcept {
  // Swapping leaves the old handle with other, whose destructor disposes of it, so neither handle
  // is lost or disposed of twice.
  std::swap(ref_, other.ref_);
  return *this;
}

ArtboardProperties::~ArtboardProperties() {
  // The suite pointer is tested too, since an object can outlive the release of the suites.
  if (ref_ != nullptr && sAIArtboard != nullptr) sAIArtboard->DisposeArtboardProperties(ref_);
}

bool ArtboardProperties::IsValid() const { return ref_ != nullptr && sAIArtboard->IsValid(ref_); }

AIErr ArtboardProperties::GetPosition(AIRealRect& bounds) const { return sAIArtboard->GetPosition(ref_, &bounds); }
AIErr ArtboardProperties::SetPosition(const AIRealRect& bounds) { return sAIArtboard->SetPosition(ref_, &bounds); }

AIErr ArtboardProperties::GetPixelAspectRatio(AIReal& ratio) const {
  return sAIArtboard->GetPixelAspectRatio(ref_, &ratio);
}
AIErr ArtboardProperties::SetPixelAspectRatio(AIReal ratio) { return sAIArtboard->SetPixelAspectRatio(ref_, ratio); }

AIErr ArtboardProperties::GetShowDisplayMark(ai_int32 mark, bool& show) const {
  AIBoolean shown = false;
  const AIErr error = sAIArtboard->GetShowDisplayMark(ref_, mark, &shown);
  // On an error the caller's show keeps its old value.
  if (error == kNoErr) show = shown != 0;
  return error;
}
AIErr ArtboardProperties::SetShowDisplayMark(ai_int32 mark, bool show) {
  return sAIArtboard->SetShowDisplayMark(ref_, mark, show);
}

AIErr ArtboardProperties::GetName(UnicodeString& name) const { return sAIArtboard->GetName(ref_, name.Ref()); }
AIErr ArtboardProperties::SetName(const UnicodeString& name) { return sAIArtboard->SetName(ref_, name.Ref()); }

AIErr ArtboardProperties::GetRulerOrigin(AIRealPoint& origin) const {
  return sAIArtboard->GetRulerOrigin(ref_, &origin);
}
AIErr ArtboardProperties::SetRulerOrigin(const AIRealPoint& origin) {
  return sAIArtboard->SetRulerOrigin(ref_, &origin);
}

ArtboardList::ArtboardList() {
  if (sAIArtboard->GetArtboardList(&ref_) != kNoErr) ref_ = nullptr;
}

ArtboardList::ArtboardList(ArtboardList&& other) noexcept : ref_(std::exchange(other.ref_, nullptr)) {}

ArtboardList& ArtboardList::operator=(ArtboardList&& other) noexcept {
  std::swap(ref_, other.ref_);
  return *this;
}

ArtboardList::~ArtboardList() {
  if (ref_ != nullptr && sAIArtboard != nullptr) sAIArtboard->ReleaseArtboardList(ref_);
}

AIErr ArtboardList::GetCount(ai_int32& count) const { return sAIArtboard->GetCount(ref_, &count); }
AIErr ArtboardList::GetActive(ai_int32& index) const { return sAIArtboard->GetActive(ref_, &index); }
AIErr ArtboardList::SetActive(ai_int32 index) { return sAIArtboard->SetActive(ref_, index); }

ArtboardProperties ArtboardList::GetArtboardProperties(ai_int32 index) const {
  AIArtboardPropertiesRef properties = nullptr;
  // A missing list or a failed read gives an object holding null, so test IsValid before use.
  // Otherwise the returned object owns the handle and disposes of it.
  if (ref_ == nullptr || sAIArtboard->GetArtboardProperties(ref_, index, &properties) != kNoErr) properties = nullptr;
  return ArtboardProperties(properties);
}

AIErr ArtboardList::AddNew(const ArtboardProperties& properties, ai_int32& index) {
  return sAIArtboard->AddNew(ref_, properties.Ref(), &index);
}

AIErr ArtboardList::Update(ai_int32 index, const ArtboardProperties& properties) {
  return sAIArtboard->Update(ref_, index, properties.Ref());
}

AIErr ArtboardList::Delete(ai_int32 index) { return sAIArtboard->Delete(ref_, index); }

}  // namespace ai
