#include "common/ScopeGuards.h"

#include "common/ArtCollection.h"
#include "common/DocumentScope.h"
#include "core/Suites.h"

namespace {

AILayerHandle LayerOfLayerGroup(AIArtHandle art) {
  AIBoolean isLayerGroup = false;
  if (sAIArt->IsArtLayerGroup(art, &isLayerGroup) != kNoErr || !isLayerGroup) return nullptr;
  AILayerHandle layer = nullptr;
  return sAIArt->GetLayerOfArt(art, &layer) == kNoErr ? layer : nullptr;
}

// Makes the layer editable when it is not; true when it did.
bool UnlockLayer(AILayerHandle layer) {
  AIBoolean editable = true;
  if (sAILayer->GetLayerEditable(layer, &editable) != kNoErr || editable) return false;
  sAILayer->SetLayerEditable(layer, true);
  return true;
}

bool ShowLayer(AILayerHandle layer) {
  AIBoolean visible = true;
  if (sAILayer->GetLayerVisible(layer, &visible) != kNoErr || visible) return false;
  sAILayer->SetLayerVisible(layer, true);
  return true;
}

}  // namespace

ArtStateGuard::ArtStateGuard() {
  const auto take = [this](AILayerHandle layer) {
    if (UnlockLayer(layer)) unlockedLayers.push_back(layer);
    if (ShowLayer(layer)) shownLayers.push_back(layer);
  };
  // The layers in the order the document's art meets their layer groups.
  // The layer list gives that without visiting every art (a command in a
  // long batch would slow down as the document fills); an editing mode
  // narrows the document to one group, which only the art query knows.
  if (!InEditingMode()) {
    AILayerHandle layer = nullptr;
    if (sAILayer->GetFirstLayer(&layer) != kNoErr) return;
    while (layer != nullptr) {
      take(layer);
      if (sAILayer->GetNextPreorderLayer(layer, &layer) != kNoErr) return;
    }
    return;
  }
  MatchedArt all;
  all.QueryDocument(kAnyArtSpec);
  for (AIArtHandle art : all.Art()) {
    if (AILayerHandle layer = LayerOfLayerGroup(art)) take(layer);
  }
}

ArtStateGuard::~ArtStateGuard() {
  for (AILayerHandle layer : unlockedLayers) sAILayer->SetLayerEditable(layer, false);
  for (AILayerHandle layer : shownLayers) sAILayer->SetLayerVisible(layer, false);
}

ArtUnlockGuard::ArtUnlockGuard() {
  MatchedArt all;
  all.QueryDocument(kAnyArtSpec);
  for (AIArtHandle art : all.Art()) {
    AIBoolean isLayerGroup = false;
    if (sAIArt->IsArtLayerGroup(art, &isLayerGroup) == kNoErr && isLayerGroup) {
      AILayerHandle layer = nullptr;
      if (sAIArt->GetLayerOfArt(art, &layer) == kNoErr && layer != nullptr && UnlockLayer(layer)) {
        unlockedLayers.push_back(layer);
      }
      continue;
    }
    ai_int32 locked = 0;
    if (sAIArt->GetArtUserAttr(art, kArtLocked, &locked) != kNoErr || locked == 0) continue;
    sAIArt->SetArtUserAttr(art, kArtLocked, 0);
    unlockedArt.push_back(art);
  }
}

ArtUnlockGuard::~ArtUnlockGuard() {
  for (AILayerHandle layer : unlockedLayers) sAILayer->SetLayerEditable(layer, false);
  // Art the command disposed is not handed to the host again.
  for (AIArtHandle art : unlockedArt) {
    if (sAIArt->ValidArt(art, true)) sAIArt->SetArtUserAttr(art, kArtLocked, kArtLocked);
  }
}
