/*
 * Manages sets of art handles for plug-ins, with the sets themselves owned by the artSets table of
 * App().Documents(). Art must be live when it is added, but it is not checked again when members
 * are counted, read or removed. The set handle is checked before the other arguments in the calls
 * that use an existing set, so a stale set is reported ahead of a bad pointer.
 */
#include "suites/ArtSetSuite.h"

#include <iterator>

#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

OwningHandleTable<AIArtSetHandle, ArtSet>& Sets() { return App().Documents().Handles().artSets; }
ArtSet* Get(AIArtSetHandle set) { return Sets().Resolve(set); }
bool IsLive(AIArtHandle art) { return App().Documents().LiveArt(art) != nullptr; }

AIErr NewArtSet(AIArtSetHandle* set) {
  HOST_FAULT(kAIArtSetSuite, "NewArtSet");
  if (set == nullptr) return kBadParameterErr;
  *set = Sets().Add(std::make_unique<ArtSet>());
  return kNoErr;
}

AIErr DisposeArtSet(AIArtSetHandle* set) {
  HOST_FAULT(kAIArtSetSuite, "DisposeArtSet");
  if (set == nullptr) return kBadParameterErr;
  // The caller passes the address of its handle so that it can be cleared afterwards. On a stale
  // handle the variable keeps its value.
  if (!Sets().Dispose(*set)) return kStaleHandleErr;
  *set = nullptr;
  return kNoErr;
}

AIErr CountArtSet(AIArtSetHandle set, size_t* count) {
  HOST_FAULT(kAIArtSetSuite, "CountArtSet");
  ArtSet* s = Get(set);
  if (s == nullptr) return kStaleHandleErr;
  if (count == nullptr) return kBadParameterErr;
  *count = s->members.size();
  return kNoErr;
}

AIErr IndexArtSet(AIArtSetHandle set, size_t index, AIArtHandle* art) {
  HOST_FAULT(kAIArtSetSuite, "IndexArtSet");
  ArtSet* s = Get(set);
  if (s == nullptr) return kStaleHandleErr;
  if (art == nullptr) return kBadParameterErr;
  // Valid positions run from 0 to size minus 1. A position follows the iteration order of members,
  // and the iterator is stepped there from the start on each call.
  if (index >= s->members.size()) return kNotFoundErr;
  *art = *std::next(s->members.begin(), static_cast<std::ptrdiff_t>(index));
  return kNoErr;
}

AIErr ArrayArtSet(AIArtSetHandle set, const AIArtHandle* art, size_t count) {
  HOST_FAULT(kAIArtSetSuite, "ArrayArtSet");
  ArtSet* s = Get(set);
  if (s == nullptr) return kStaleHandleErr;
  // A null pointer is allowed when count is 0; the loop and the insert then see an empty range.
  if (art == nullptr && count > 0) return kBadParameterErr;
  // All handles are checked before any is inserted. If the third of three is dead, the first two
  // are not added either.
  for (size_t i = 0; i < count; ++i) {
    if (!IsLive(art[i])) return kStaleHandleErr;
  }
  s->members.insert(art, art + count);
  return kNoErr;
}

AIErr AddArtToArtSet(AIArtSetHandle set, AIArtHandle art) {
  HOST_FAULT(kAIArtSetSuite, "AddArtToArtSet");
  ArtSet* s = Get(set);
  if (s == nullptr || !IsLive(art)) return kStaleHandleErr;
  s->members.insert(art);
  return kNoErr;
}

AIErr RemoveArtFromArtSet(AIArtSetHandle set, AIArtHandle art) {
  HOST_FAULT(kAIArtSetSuite, "RemoveArtFromArtSet");
  ArtSet* s = Get(set);
  if (s == nullptr) return kStaleHandleErr;
  // The art is looked up by handle only, without asking whether it is live, so a member whose art
  // is gone can still be taken out.
  return s->members.erase(art) > 0 ? kNoErr : kNotFoundErr;
}

const AIArtSetSuite kSuite = {
    .NewArtSet = NewArtSet,
    .DisposeArtSet = DisposeArtSet,
    .CountArtSet = CountArtSet,
    .IndexArtSet = IndexArtSet,
    .ArrayArtSet = ArrayArtSet,
    .AddArtToArtSet = AddArtToArtSet,
    .RemoveArtFromArtSet = RemoveArtFromArtSet,
};

}  // namespace

void PublishArtSetSuite(SuiteRegistry& registry) { registry.Publish(kAIArtSetSuite, kAIArtSetSuiteVersion, &kSuite); }

}  // namespace hostapp
