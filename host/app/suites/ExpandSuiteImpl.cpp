/*
 * Expands a piece of art through ExpandArt, after refusing dead handles and locked art.
 */
#include "suites/ExpandSuite.h"

#include <cstdio>

#include "model/Document.h"
#include "model/Expansion.h"
#include "model/Placement.h"
#include "suites/ArtSuite.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

AIErr Expand(AIArtHandle art, ai_int32 flags, ai_int32 steps) {
  HOST_FAULT(kAIExpandSuite, "Expand");
  char entry[64];
  // Logged ahead of the checks, so refused calls appear too. Flags 3 with 10 steps reads "Expand
  // 0x3 10".
  std::snprintf(entry, sizeof entry, "Expand 0x%X %d", static_cast<unsigned>(flags), static_cast<int>(steps));
  App().Log(entry);
  Art* a = App().Documents().LiveArt(art);
  if (a == nullptr) return kStaleHandleErr;
  // The parent is tested first because the next test dereferences it. Art without a parent gets
  // the same code as art in a locked layer.
  if (a->parent == nullptr || InLockedLayer(*a->parent)) return kArtLockedErr;
  ExpandArt(*a->document, *a, flags);
  return kNoErr;
}

const AIExpandSuite kSuite = {
    .Expand = Expand,
};

}  // namespace

void PublishExpandSuite(SuiteRegistry& registry) { registry.Publish(kAIExpandSuite, kAIExpandSuiteVersion, &kSuite); }

}  // namespace hostapp
