#include "suites/TagSuite.h"

#include "model/ArtTags.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

Art* Live(AIArtHandle art) { return App().Documents().LiveArt(art); }

bool SameText(std::string_view text, const char* other) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != other[i]) return false;
  }
  return other[text.size()] == '\0';
}

// The tag named `name`. A name that GetNthTag handed out points into the
// art's own tag list and is found without comparing text.
size_t TagPosition(const Art& art, const char* name) {
  const auto* first = reinterpret_cast<const char*>(art.tags.data());
  const auto* last = reinterpret_cast<const char*>(art.tags.data() + art.tags.size());
  const auto address = reinterpret_cast<uintptr_t>(name);
  if (address >= reinterpret_cast<uintptr_t>(first) && address < reinterpret_cast<uintptr_t>(last)) {
    const size_t position = (address - reinterpret_cast<uintptr_t>(first)) / sizeof(ArtTag);
    if (art.tags[position].name.c_str() == name) return position;
  }
  return FindArtTag(art, name);
}

AIErr SetTag(AIArtHandle art, const char* name, const char* type, const char* value) {
  HOST_FAULT(kAITagSuite, "SetTag");
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  if (name == nullptr || *name == '\0' || type == nullptr || value == nullptr) return kBadParameterErr;
  SetArtTag(*a, name, type, value);
  return kNoErr;
}

AIErr GetTag(AIArtHandle art, const char* name, const char* type, AIUnicodeStringRef value) {
  HOST_FAULT(kAITagSuite, "GetTag");
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  if (name == nullptr || type == nullptr) return kBadParameterErr;
  const size_t position = TagPosition(*a, name);
  if (position == std::string::npos) return kNotFoundErr;
  const ArtTag& tag = a->tags[position];
  if (!SameText(tag.type, type)) return kBadParameterErr;
  return App().AssignString(value, tag.value) ? kNoErr : kBadParameterErr;
}

AIErr RemoveTag(AIArtHandle art, const char* name) {
  HOST_FAULT(kAITagSuite, "RemoveTag");
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  if (name == nullptr) return kBadParameterErr;
  const size_t position = TagPosition(*a, name);
  if (position == std::string::npos) return kNotFoundErr;
  RemoveArtTagAt(*a, position);
  return kNoErr;
}

AIErr CountTags(AIArtHandle art, ai_int32* count) {
  HOST_FAULT(kAITagSuite, "CountTags");
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  if (count == nullptr) return kBadParameterErr;
  *count = static_cast<ai_int32>(a->tags.size());
  return kNoErr;
}

AIErr GetNthTag(AIArtHandle art, ai_int32 n, const char** name) {
  HOST_FAULT(kAITagSuite, "GetNthTag");
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  if (name == nullptr) return kBadParameterErr;
  if (n < 0 || static_cast<size_t>(n) >= a->tags.size()) return kNotFoundErr;
  *name = a->tags[static_cast<size_t>(n)].name.c_str();
  return kNoErr;
}

const AITagSuite kSuite = {
    .SetTag = SetTag,
    .GetTag = GetTag,
    .RemoveTag = RemoveTag,
    .CountTags = CountTags,
    .GetNthTag = GetNthTag,
};

}  // namespace

void PublishTagSuite(SuiteRegistry& registry) { registry.Publish(kAITagSuite, kAITagSuiteVersion, &kSuite); }

}  // namespace hostapp
