#include "objects/SymbolCopies.h"

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Suites.h"
#include "objects/ArtTree.h"

namespace {

// An instance's symbols as the used-symbols query lists them: its own,
// and any its style shows. Instances with the same list expand alike.
using SymbolKey = std::vector<AIPatternHandle>;
using InstanceCounts = std::map<SymbolKey, double>;

constexpr ai_int16 kUsedSymbolsFlags = 79;

ai_int16 TypeOf(AIArtHandle art) {
  ai_int16 type = kUnknownArt;
  if (sAIArt->GetArtType(art, &type) != kNoErr) type = kUnknownArt;
  return type;
}

// The host expands nothing in a locked layer, nor in one inside it.
bool InEditableLayers(AIArtHandle art) {
  AILayerHandle layer = nullptr;
  if (sAIArt->GetLayerOfArt(art, &layer) != kNoErr || layer == nullptr) return false;
  while (layer != nullptr) {
    AIBoolean editable = false;
    if (sAILayer->GetLayerEditable(layer, &editable) != kNoErr || !editable) return false;
    if (sAILayer->GetLayerParent(layer, &layer) != kNoErr) return false;
  }
  return true;
}

SymbolKey KeyOf(AIArtHandle instance) {
  AIPatternHandle** list = nullptr;
  ai_int32 count = 0;
  SymbolKey key;
  if (sAISymbol->GetUsedPatterns(instance, kUsedSymbolsFlags, 0, 0, &list, &count, nullptr) != kNoErr) return key;
  if (list != nullptr) {
    key.assign(*list, *list + count);
    sAIMdMemory->MdMemoryDisposeHandle(list);
  }
  return key;
}

// What expanding one instance of a symbol makes: the art standing in its
// place with all it holds, and the instances among them.
struct Expansion {
  double made = 0;
  InstanceCounts instances;
};

// Measures each symbol once, on a copy of an instance of it expanded in a
// group of its own beside that instance; the groups go when it does.
class SymbolMeasures {
 public:
  SymbolMeasures(ai_int32 flags, ai_int32 steps) : flags_(flags), steps_(steps) {}
  SymbolMeasures(const SymbolMeasures&) = delete;
  SymbolMeasures& operator=(const SymbolMeasures&) = delete;
  ~SymbolMeasures() {
    // In the order made: a group inside an earlier one went with it.
    for (AIArtHandle holder : holders_) {
      if (sAIArt->ValidArt(holder, true)) sAIArt->DisposeArt(holder);
    }
  }

  void Offer(const SymbolKey& key, AIArtHandle instance) { samples_.try_emplace(key, instance); }

  // The art that `passes` expansions make out of one instance: each pass
  // expands every instance the one before made.
  double Made(const SymbolKey& key, int passes, double enough) {
    const auto memo = made_.find({key, passes});
    if (memo != made_.end()) return memo->second;
    double made = 0;
    InstanceCounts front{{key, 1}};
    for (int pass = 0; pass < passes && !front.empty() && made <= enough; ++pass) {
      InstanceCounts next;
      for (const auto& [symbol, count] : front) {
        const Expansion& one = Of(symbol);
        made += count * one.made;
        for (const auto& [inner, times] : one.instances) next[inner] += count * times;
      }
      front = std::move(next);
    }
    made_.emplace(std::make_pair(key, passes), made);
    return made;
  }

 private:
  const Expansion& Of(const SymbolKey& key) {
    if (const auto known = measured_.find(key); known != measured_.end()) return known->second;
    const auto sample = samples_.find(key);
    Expansion measured = sample != samples_.end() ? Measure(sample->second) : Expansion{};
    return measured_.emplace(key, std::move(measured)).first->second;
  }

  // A copy of the instance that could not be made or expanded stands for
  // an instance the host leaves as it is.
  Expansion Measure(AIArtHandle instance) {
    AIArtHandle holder = nullptr, copy = nullptr, result = nullptr;
    if (sAIArt->NewArt(kGroupArt, kPlaceAbove, instance, &holder) != kNoErr || holder == nullptr) return {};
    holders_.push_back(holder);
    if (sAIArt->DuplicateArt(instance, kPlaceInsideOnTop, holder, &copy) != kNoErr || copy == nullptr) return {};
    if (sAIExpand->Expand(copy, flags_, steps_) != kNoErr) return {};
    if (sAIArt->GetArtFirstChild(holder, &result) != kNoErr || result == nullptr) return {};
    if (TypeOf(result) == kSymbolArt) return {};  // nothing to expand: the instance stays
    Expansion expansion;
    const ArtList made = GetArtTree(result);
    expansion.made = static_cast<double>(made.size());
    for (AIArtHandle art : made) {
      if (art == result || TypeOf(art) != kSymbolArt) continue;
      SymbolKey key = KeyOf(art);
      Offer(key, art);
      expansion.instances[std::move(key)] += 1;
    }
    return expansion;
  }

  ai_int32 flags_;
  ai_int32 steps_;
  std::vector<AIArtHandle> holders_;
  std::map<SymbolKey, AIArtHandle> samples_;
  std::map<SymbolKey, Expansion> measured_;
  std::map<std::pair<SymbolKey, int>, double> made_;
};

// Art an expansion takes away, so that a later found art that was one of
// them is no longer there to expand.
bool ExpansionReplaces(AIArtHandle art, ai_int32 flags) {
  const ai_int16 type = TypeOf(art);
  AIArtHandle child = nullptr;
  const bool replaced = (type == kSymbolArt && (flags & kExpandSymbolInstances) != 0) ||
                        (type == kPluginArt && (flags & kExpandPluginArt) != 0 &&
                         sAIArt->GetArtFirstChild(art, &child) == kNoErr && child != nullptr);
  return replaced && InEditableLayers(art);
}

}  // namespace

double CountSymbolCopies(const ArtList& found, const ExpandRequest& expand, double enough) {
  if ((expand.flags & kExpandSymbolInstances) == 0) return 0;
  // Each pass over a found art expands every instance its tree holds at
  // that moment: the original instances and those an earlier pass made in
  // their place. So an instance is expanded once for every pass whose
  // tree holds it, save that a found art already expanded away is passed over.
  std::unordered_map<AIArtHandle, int> passesOver;
  std::vector<AIArtHandle> instances;
  for (AIArtHandle art : found) {
    if (passesOver.contains(art) && ExpansionReplaces(art, expand.flags)) continue;
    ArtList members{art};
    if (expand.object) {
      AIArtHandle styled = nullptr;
      if (sAIArtStyle->GetStyledArt(art, &styled) != kNoErr || styled == nullptr) continue;
      members = GetArtTree(styled);
    }
    for (AIArtHandle member : members) {
      if (++passesOver[member] == 1 && TypeOf(member) == kSymbolArt) instances.push_back(member);
    }
  }
  SymbolMeasures measures(expand.flags, expand.steps);
  std::vector<std::pair<SymbolKey, int>> expanded;
  for (AIArtHandle instance : instances) {
    if (!InEditableLayers(instance)) continue;
    SymbolKey key = KeyOf(instance);
    measures.Offer(key, instance);
    expanded.emplace_back(std::move(key), passesOver[instance]);
  }
  double total = 0;
  for (const auto& [key, times] : expanded) {
    total += measures.Made(key, times, enough);
    if (total > enough) break;
  }
  return total;
}
