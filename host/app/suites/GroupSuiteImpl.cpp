/*
 * Reads and sets the clipped flag of a group through its art handle. Both functions go through
 * Group, which tells a dead handle, kStaleHandleErr, from live art that is no group,
 * kBadParameterErr.
 */
#include "suites/GroupSuite.h"

#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

// Layer groups are groups too: a layer may clip its art.
AIErr Group(AIArtHandle art, GroupData*& group) {
  Art* a = App().Documents().LiveArt(art);
  if (a == nullptr) return kStaleHandleErr;
  group = a->As<GroupData>();
  return group != nullptr ? kNoErr : kBadParameterErr;
}

AIErr GetGroupClipped(AIArtHandle art, AIBoolean* clipped) {
  HOST_FAULT(kAIGroupSuite, "GetGroupClipped");
  GroupData* group = nullptr;
  if (AIErr error = Group(art, group)) return error;
  if (clipped == nullptr) return kBadParameterErr;
  *clipped = group->clipped;
  return kNoErr;
}

AIErr SetGroupClipped(AIArtHandle art, AIBoolean clipped) {
  HOST_FAULT(kAIGroupSuite, "SetGroupClipped");
  GroupData* group = nullptr;
  if (AIErr error = Group(art, group)) return error;
  // Called once the art is known to be a group, so a refused call doesn't announce an edit, and
  // before the flag changes, while the group still has its old state.
  BeforeEdit(art);
  group->clipped = clipped != 0;
  return kNoErr;
}

const AIGroupSuite kSuite = {
    .GetGroupClipped = GetGroupClipped,
    .SetGroupClipped = SetGroupClipped,
};

}  // namespace

void PublishGroupSuite(SuiteRegistry& registry) { registry.Publish(kAIGroupSuite, kAIGroupSuiteVersion, &kSuite); }

}  // namespace hostapp
