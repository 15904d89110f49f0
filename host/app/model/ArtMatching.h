#pragma once
// Which art a matching query lists, in document order.
#include <functional>
#include <vector>

#include "model/Art.h"

namespace hostapp {

// Art matches when its type is `type` (or kAnyArt) and
// (attributes & whichAttr) == attr. A layer group counts as selected while
// it holds selected art.
struct MatchSpec {
  AIArtType type = kAnyArt;
  int32_t whichAttr = 0;
  int32_t attr = 0;
};

bool MatchesAny(const Art& art, const std::vector<MatchSpec>& specs);

// The document's matching art, layer groups included, each handed to
// `visit` in document order (most as the walk reaches them). While a group
// is isolated or a pattern is edited, the query lists that group's layer
// group and the group first, whatever the specifications, then the
// matching art inside the group.
void VisitDocumentMatches(const Document& document, const std::vector<MatchSpec>& specs,
                          const std::function<void(Art&)>& visit);
// The art itself (when it matches) and its matching subtree.
std::vector<Art*> MatchSubtree(Art& art, const std::vector<MatchSpec>& specs);

}  // namespace hostapp
