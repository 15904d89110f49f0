/*
 * Dissolves groups and clip groups by duplicating their children next to the container and then
 * disposing the container with the originals in it. ReleaseContainer and UngroupArt share one
 * copying loop, while RemoveClipMaskOfGroup deletes the mask first and then chooses between
 * replacing the group and unclipping it. Handles to the old children are dead after a release, so
 * callers go on with the copies.
 */
#include "objects/Containers.h"

#include "core/Suites.h"

namespace {

// Each copy lands directly above the container and so under the copies made
// before it: the first child's copy ends on top.
void CopyChildrenAbove(AIArtHandle container, AIArtHandle firstChild, ArtList& copies) {
  for (AIArtHandle child = firstChild; child != nullptr; child = NextSiblingOf(child)) {
    AIArtHandle copy = nullptr;
    if (sAIArt->DuplicateArt(child, kPlaceAbove, container, &copy) == kNoErr && copy != nullptr) {
      copies.push_back(copy);
    }
  }
}

}  // namespace

bool ReleaseContainer(AIArtHandle container, ArtList& released) {
  AIArtHandle first = nullptr;
  if (sAIArt->GetArtFirstChild(container, &first) != kNoErr || first == nullptr) return false;
  CopyChildrenAbove(container, first, released);
  sAIArt->DisposeArt(container);
  return true;
}

bool UngroupArt(AIArtHandle group, AIArtHandle& single) {
  single = nullptr;
  AIArtHandle first = nullptr;
  if (sAIArt->GetArtFirstChild(group, &first) != kNoErr || first == nullptr) return false;
  ArtList copies;
  CopyChildrenAbove(group, first, copies);
  // Has to run before the group is disposed, because it asks `first` for its sibling. The size
  // test covers an only child the host refused to copy, where `copies` is empty.
  if (NextSiblingOf(first) == nullptr && copies.size() == 1) single = copies.front();
  sAIArt->DisposeArt(group);
  return true;
}

AIArtHandle RemoveClipMaskOfGroup(AIArtHandle art) {
  if (art == nullptr) return nullptr;
  ai_int16 type = kUnknownArt;
  // A failed type query is treated like art that is not a group: the art comes back, not null.
  if (sAIArt->GetArtType(art, &type) != kNoErr || type != kGroupArt) return art;
  AIBoolean clipped = false;
  if (sAIGroup->GetGroupClipped(art, &clipped) != kNoErr || !clipped) return nullptr;
  AIArtHandle first = nullptr;
  if (sAIArt->GetArtFirstChild(art, &first) != kNoErr || first == nullptr) return nullptr;

  int count = 0;
  AIArtHandle mask = nullptr;
  for (AIArtHandle child = first; child != nullptr; child = NextSiblingOf(child)) {
    ++count;
    ai_int32 attr = 0;
    if (sAIArt->GetArtUserAttr(child, kArtIsClipMask, &attr) == kNoErr && (attr & kArtIsClipMask) != 0) mask = child;
  }
  // A group holding only its mask is left alone, since removing the mask would empty it.
  if (mask == nullptr || count < 2) return nullptr;
  if (sAIArt->DisposeArt(mask) != kNoErr) return nullptr;

  // `count` was taken with the mask still in place, so 2 means one art is left.
  if (count == 2) {
    AIArtHandle remaining = nullptr;
    if (sAIArt->GetArtFirstChild(art, &remaining) != kNoErr || remaining == nullptr) return nullptr;
    AIArtHandle copy = nullptr;
    if (sAIArt->DuplicateArt(remaining, kPlaceAbove, art, &copy) != kNoErr || copy == nullptr) return nullptr;
    if (sAIArt->DisposeArt(art) != kNoErr) return nullptr;
    return copy;
  }
  if (sAIGroup->SetGroupClipped(art, false) != kNoErr) return nullptr;
  return art;
}

bool IsPlainGroup(AIArtHandle art) {
  ai_int16 type = kUnknownArt;
  if (sAIArt->GetArtType(art, &type) != kNoErr || type != kGroupArt) return false;
  AIBoolean clipped = true;
  return sAIGroup->GetGroupClipped(art, &clipped) == kNoErr && !clipped;
}
