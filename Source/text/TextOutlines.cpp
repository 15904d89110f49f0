/*
 * Replaces text frames with outlines across an art tree, or across a list of arts one by one,
 * working from a member list taken before the first frame is converted.
 */
#include "text/TextOutlines.h"

#include "core/Suites.h"
#include "tags/TagStorage.h"

AIArtHandle OutlineTextFrames(AIArtHandle art) {
  if (art == nullptr) return nullptr;
  // A path holds no text: no need to list its tree.
  ai_int16 artType = kUnknownArt;
  if (sAIArt->GetArtType(art, &artType) == kNoErr && artType == kPathArt) return art;
  AIArtHandle lastOutline = nullptr;
  for (AIArtHandle member : CollectArtTree(art)) {
    ai_int16 type = kUnknownArt;
    if (sAIArt->GetArtType(member, &type) != kNoErr || type != kTextFrameArt) continue;
    // The tags are read while the frame still exists, because it is disposed of before its outline
    // receives them.
    const TagSet tags = ReadArtTags(member);
    AIArtHandle outline = nullptr;
    if (sAITextFrame->CreateOutline(member, &outline) == kNoErr && outline != nullptr) {
      sAIArt->DisposeArt(member);
      AddTagsToArt(outline, tags);
      lastOutline = outline;
    } else {
      lastOutline = nullptr;
    }
  }
  // When the art was itself a converted frame its handle is no longer valid, so the outline stands
  // in for it.
  return sAIArt->ValidArt(art, false) ? art : lastOutline;
}

ArtList OutlineTextOfArtList(const ArtList& list) {
  ArtList outlined;
  outlined.reserve(list.size());
  for (AIArtHandle art : list) outlined.push_back(OutlineTextFrames(art));
  return outlined;
}
