#include "suites/TagSuite.h"

#include <cstdint>

#include "model/ArtTags.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

Art* Live(AIArtHandle art) { return App().Documents().LiveArt(art); }

struct __attribute__((packed, may_alias)) UnalignedWord {
  uint64_t value;
};

// Eight bytes from `bytes`, which may run past a shorter text's NUL within
// its page, as a string search reads: the sanitizer is told not to check
// the load, so this is never forced inline into a function it checks.
__attribute__((no_sanitize_address)) inline uint64_t WordInPage(const char* bytes) {
  return reinterpret_cast<const UnalignedWord*>(bytes)->value;
}

// The stored type against the caller's C string. A type is short
// ("string"), kept in place with zeros after it, and compared as one word:
// its bytes and the NUL after them against as many bytes of `other`, read
// at once where they lie within one page. Inlined into GetTag.
[[gnu::always_inline]] inline bool SameType(const CompactText& type, const char* other) {
  constexpr uintptr_t kPage = 4096;
  const size_t size = type.size();
  if (size < 8 && (reinterpret_cast<uintptr_t>(other) & (kPage - 1)) <= kPage - 8) {
    const uint64_t stored = reinterpret_cast<const UnalignedWord*>(type.data())->value;  // in place: 16 bytes are there
    const size_t compared = size + 1;
    const uint64_t mask = ((uint64_t{1} << (4 * compared)) << (4 * compared)) - 1;
    return ((stored ^ WordInPage(other)) & mask) == 0;
  }
  for (size_t i = 0; i < size; ++i) {
    if (type[i] != other[i]) return false;
  }
  return other[size] == '\0';
}

// The tag named `name`. A name that GetNthTag handed out points into the
// art's own tag list and is found without comparing text.
const ArtTag* TagByAddress(const Art& art, const char* name) {
  const auto first = reinterpret_cast<uintptr_t>(art.tags.data());
  const auto offset = reinterpret_cast<uintptr_t>(name) - first;  // wraps for an address below the list
  if (offset >= art.tags.size() * sizeof(ArtTag)) return nullptr;
  const ArtTag& tag = art.tags[offset / sizeof(ArtTag)];
  return tag.name.c_str() == name ? &tag : nullptr;
}

size_t TagPosition(const Art& art, const char* name) {
  if (const ArtTag* tag = TagByAddress(art, name)) return static_cast<size_t>(tag - art.tags.data());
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

[[gnu::noinline]] AIErr ReadTagSlowly(AIArtHandle art, const char* name, const char* type, AIUnicodeStringRef value) {
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  if (name == nullptr || type == nullptr) return kBadParameterErr;
  const size_t position = TagPosition(*a, name);
  if (position == std::string::npos) return kNotFoundErr;
  const ArtTag& tag = a->tags[position];
  if (!SameType(tag.type, type)) return kBadParameterErr;
  const bool assigned =
      tag.value.IsValidUtf8() ? App().AssignValidString(value, tag.value) : App().AssignString(value, tag.value);
  return assigned ? kNoErr : kBadParameterErr;
}

// A search reads every tag of every art: the usual case (a name GetNthTag
// handed out, a short valid value) calls nothing and keeps no registers;
// anything else goes the whole way. Inlined into GetTag.
[[gnu::always_inline]] inline AIErr ReadTag(AIArtHandle art, const char* name, const char* type,
                                            AIUnicodeStringRef value) {
  const Art* a = Live(art);
  if (a == nullptr || name == nullptr || type == nullptr) [[unlikely]] return ReadTagSlowly(art, name, type, value);
  const ArtTag* tag = TagByAddress(*a, name);
  HostString* string = App().Strings().Resolve(value);
  static_assert(CompactText::kRoom == HostString::kShortRoom);
  if (tag == nullptr || string == nullptr || !tag->value.InPlace() || !tag->value.IsValidUtf8()) [[unlikely]] {
    return ReadTagSlowly(art, name, type, value);
  }
  if (!SameType(tag->type, type)) return kBadParameterErr;
  SetShortValidHostString(*string, tag->value.data(), tag->value.size());
  return kNoErr;
}

AIErr GetTag(AIArtHandle art, const char* name, const char* type, AIUnicodeStringRef value) {
  return FaultChecked<ReadTag>(kAITagSuite, "GetTag", art, name, type, value);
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

AIErr TagCount(AIArtHandle art, ai_int32* count) {
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  if (count == nullptr) return kBadParameterErr;
  *count = static_cast<ai_int32>(a->tags.size());
  return kNoErr;
}

AIErr NthTagName(AIArtHandle art, ai_int32 n, const char** name) {
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  if (name == nullptr) return kBadParameterErr;
  if (n < 0 || static_cast<size_t>(n) >= a->tags.size()) return kNotFoundErr;
  *name = a->tags[static_cast<size_t>(n)].name.c_str();
  return kNoErr;
}

AIErr CountTags(AIArtHandle art, ai_int32* count) {
  return FaultChecked<TagCount>(kAITagSuite, "CountTags", art, count);
}

AIErr GetNthTag(AIArtHandle art, ai_int32 n, const char** name) {
  return FaultChecked<NthTagName>(kAITagSuite, "GetNthTag", art, n, name);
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
