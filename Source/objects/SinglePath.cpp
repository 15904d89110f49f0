/*
 * Reduces art to one path through the host's pathfinder, then clears what the union left over. The
 * layer's children are counted before and after the call, and the difference tells the trimming
 * how far to go.
 */
#include "objects/SinglePath.h"

#include "core/Suites.h"
#include "objects/ArtTree.h"
#include "objects/Pathfinder.h"

bool TrimGroupChildren(AIArtHandle group, int32_t from, int32_t to) {
  if (from < 0 || from > to) return false;
  ArtList doomed;
  AIArtHandle child = nullptr;
  if (sAIArt->GetArtFirstChild(group, &child) != kNoErr) return false;
  // Handles are gathered first and disposed after the walk, since a disposed child could not lead
  // to its sibling. A range past the last child just ends there: 1 to 5 of 3 children picks 1 and
  // 2.
  for (int32_t index = 0; child != nullptr && index <= to; ++index) {
    if (index >= from) doomed.push_back(child);
    if (sAIArt->GetArtSibling(child, &child) != kNoErr) return false;
  }
  for (AIArtHandle art : doomed) sAIArt->DisposeArt(art);
  return true;
}

AIArtHandle MergeIntoSinglePath(AIArtHandle art) {
  ai_int16 type = kUnknownArt;
  if (sAIArt->GetArtType(art, &type) != kNoErr) return nullptr;
  if (type == kPathArt) return art;
  AILayerHandle layer = nullptr;
  AIArtHandle layerGroup = nullptr;
  if (sAIArt->GetLayerOfArt(art, &layer) != kNoErr || layer == nullptr) return nullptr;
  if (sAIArt->GetFirstArtOfLayer(layer, &layerGroup) != kNoErr || layerGroup == nullptr) return nullptr;
  const int32_t before = CountChildren(layerGroup);
  sAIArt->SetArtUserAttr(art, kArtSelected, kArtSelected);

  AIArtHandle operands[] = {art};
  AIPathfinderData data;
  data.fSelectedArt = operands;
  data.fSelectedArtCount = 1;
  AIPathfinderMessage message{PathfinderOptions(0, 0, 0, 0), nullptr, nullptr};
  const AIErr error = sAIPathfinder->DoUniteEffect(&data, &message);
  const int32_t added = CountChildren(layerGroup) - before;
  if (error != kNoErr) {
    // With 2 added, indexes 0 and 1 go.
    if (added > 0) TrimGroupChildren(layerGroup, 0, added - 1);
    return nullptr;
  }
  AIArtHandle result = nullptr;
  if (sAIArt->GetArtFirstChild(layerGroup, &result) != kNoErr || result == nullptr) return nullptr;
  if (added >= 1) TrimGroupChildren(layerGroup, 1, added);
  return result;
}
