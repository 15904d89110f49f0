#include "suites/TagSuite.h"

#include <algorithm>
#include <cstring>

#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

Art* Live(AIArtHandle art) { return App().Documents().LiveArt(art); }

std::vector<ArtTag>::iterator FindTag(Art& art, const char* name) {
  return std::find_if(art.tags.begin(), art.tags.end(), [&](const ArtTag& tag) { return tag.name == name; });
}

AIErr SetTag(AIArtHandle art, const char* name, const char* type, const char* value) {
  HOST_FAULT(kAITagSuite, "SetTag");
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  if (name == nullptr || *name == '\0' || type == nullptr || value == nullptr) return kBadParameterErr;
  auto it = FindTag(*a, name);
  if (it != a->tags.end()) {
    it->type = type;
    it->value = value;
  } else {
    a->tags.push_back(ArtTag{name, type, value});
  }
  return kNoErr;
}

AIErr GetTag(AIArtHandle art, const char* name, const char* type, AIUnicodeStringRef value) {
  HOST_FAULT(kAITagSuite, "GetTag");
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  if (name == nullptr || type == nullptr) return kBadParameterErr;
  auto it = FindTag(*a, name);
  if (it == a->tags.end()) return kNotFoundErr;
  if (it->type != type) return kBadParameterErr;
  return App().AssignString(value, it->value) ? kNoErr : kBadParameterErr;
}

AIErr RemoveTag(AIArtHandle art, const char* name) {
  HOST_FAULT(kAITagSuite, "RemoveTag");
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  if (name == nullptr) return kBadParameterErr;
  auto it = FindTag(*a, name);
  if (it == a->tags.end()) return kNotFoundErr;
  a->tags.erase(it);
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

const AITagSuite kSuite = {SetTag, GetTag, RemoveTag, CountTags, GetNthTag};

}  // namespace

void PublishTagSuite(SuiteRegistry& registry) { registry.Publish(kAITagSuite, kAITagSuiteVersion, &kSuite); }

}  // namespace hostapp
