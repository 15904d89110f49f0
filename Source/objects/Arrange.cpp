// "arrange": restacks chosen art among its siblings, or a whole layer
// among the layers.
#include <array>
#include <set>
#include <string_view>

#include "common/Layers.h"
#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"
#include "tags/TagSearch.h"

namespace {

// One member of a sibling list and whether the request chose it; SiblingListsOf sets the mark.
struct SiblingMember {
  AIArtHandle art = nullptr;
  bool chosen = false;
};
using SiblingList = std::vector<SiblingMember>;

// How one order word walks a sibling list: from which end, and whether
// every unchosen member becomes the anchor in turn or only the first met.
struct ArrangeOrder {
  std::string_view word;
  bool fromBack;
  bool everyUnchosenAnchors;
  ai_int16 paintOrder;  // relative to the anchor
};

constexpr std::array<ArrangeOrder, 4> kArrangeOrders = {{
    {"moveToFront", false, false, kPlaceAbove},
    {"moveToBack", true, false, kPlaceBelow},
    {"moveForward", false, true, kPlaceAbove},
    {"moveBackward", true, true, kPlaceBelow},
}};

// Matches exactly; null for an unknown word, which Arrange reports as an error.
const ArrangeOrder* FindOrder(const std::string& word) {
  for (const ArrangeOrder& order : kArrangeOrders) {
    if (order.word == word) return &order;
  }
  return nullptr;
}

// Copied into a list because Restack changes the sibling chain that this loop follows.
SiblingList Children(AIArtHandle parent) {
  SiblingList children;
  for (AIArtHandle child = FirstChildOf(parent); child != nullptr; child = NextSiblingOf(child)) {
    children.push_back({child});
  }
  return children;
}

SiblingList LayerGroups() {
  SiblingList groups;
  ai_int32 count = 0;
  if (sAILayer->CountLayers(&count) != kNoErr) return groups;
  for (ai_int32 index = 0; index < count; ++index) {
    AILayerHandle layer = nullptr;
    if (sAILayer->GetNthLayer(index, &layer) != kNoErr) continue;
    if (AIArtHandle group = GetLayerGroup(layer)) groups.push_back({group});
  }
  return groups;
}

// Every list of siblings holding chosen art, taken before anything moves.
std::vector<SiblingList> SiblingListsOf(const ArtList& chosen, bool layers) {
  std::vector<SiblingList> lists;
  if (layers) lists.push_back(LayerGroups());
  for (AIArtHandle art : GetAllArt(true)) {
    ai_int16 type = kUnknownArt;
    if (sAIArt->GetArtType(art, &type) != kNoErr || type != kGroupArt) continue;
    if (SiblingList children = Children(art); !children.empty()) lists.push_back(std::move(children));
  }
  const std::set<AIArtHandle> wanted(chosen.begin(), chosen.end());
  // The predicate also marks the chosen members, so it has to visit the whole list and not stop at
  // the first hit.
  std::erase_if(lists, [&](SiblingList& list) {
    bool any = false;
    for (SiblingMember& member : list) {
      member.chosen = wanted.count(member.art) != 0;
      any = any || member.chosen;
    }
    return !any;
  });
  return lists;
}

// Take a, B, c, D from front to back with B and D chosen. For "moveToFront" the anchor stays a,
// and placing B and then D directly above it gives B, D, a, c. For "moveForward" c becomes the
// next anchor, so D passes only c: B, a, D, c. Chosen art met before any unchosen art already lies
// at that end and stays.
void Restack(const SiblingList& list, const ArrangeOrder& order) {
  AIArtHandle anchor = nullptr;
  auto visit = [&](const SiblingMember& member) {
    if (!member.chosen) {
      if (anchor == nullptr || order.everyUnchosenAnchors) anchor = member.art;
    } else if (anchor != nullptr) {
      sAIArt->ReorderArt(member.art, order.paintOrder, anchor);
    }
  };
  // Walking from the back keeps the chosen art in order when it is placed below the anchor: a, B,
  // C, d becomes a, d, B, C.
  if (order.fromBack) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) visit(*it);
  } else {
    for (const SiblingMember& member : list) visit(member);
  }
}

}  // namespace

std::string TeskUtilsPlugin::Arrange(std::string payload) {
  const json request = ParsePayload(payload);
  const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  const std::string layerName = ReadStrictString(request, "layerName").value_or("");
  const ai_int32 layerNumber = ReadStrictInt(request, "layerNumber").value_or(-1);
  const std::string orderWord = ReadStrictString(request, "order").value_or("");
  json reply = NewReply("arrange", request);
  reply["layerName"] = layerName;
  if (layerNumber != -1) reply["layerNumber"] = layerNumber;
  reply["tagSearch"] = tagSearch;

  // A layer takes precedence: when one is named, the tag search is echoed but not run.
  const bool layerNamed = layerNumber != -1 || !layerName.empty();
  const ArrangeOrder* order = FindOrder(orderWord);
  ArtList chosen;
  // The first failing check gives the error, so a request without a target says so even when its
  // order is unknown too.
  if (tagSearch.empty() && !layerNamed) {
    reply["error"] = "No artwork found";
  } else if (order == nullptr) {
    reply["error"] = "Order not found";
  } else if (!layerNamed) {
    chosen = FindArtByTagSearch(tagSearch);
    if (chosen.empty()) reply["error"] = "No artwork found";
  } else if (AIArtHandle group = GetLayerGroup(FindLayer(layerNumber, layerName))) {
    chosen = {group};
  } else {
    reply["error"] = "Layer not found";
  }
  // Art is chosen only in branches behind the null check of order, so order can be dereferenced
  // here.
  if (!chosen.empty()) {
    for (const SiblingList& list : SiblingListsOf(chosen, layerNamed)) Restack(list, *order);
  }
  return DumpReply(reply);
}
