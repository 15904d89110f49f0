// The second half of "place": each target becomes a container (its
// outline as one path, or its bounds), and a fitted copy of the source, or
// text, goes into it where the target stood.
#include <algorithm>
#include <cmath>

#include "core/Suites.h"
#include "objects/ArtTree.h"
#include "objects/Fitting.h"
#include "objects/FrameArt.h"
#include "objects/PlaceJob.h"
#include "objects/SinglePath.h"
#include "paint/PaintServices.h"
#include "tags/TagStorage.h"
#include "text/StoryRanges.h"
#include "text/TextOutlines.h"

namespace {

// A failed read gives kUnknownArt, which matches none of the types the callers test for, so
// unreadable art falls through their checks.
ai_int16 TypeOf(AIArtHandle art) {
  ai_int16 type = kUnknownArt;
  return sAIArt->GetArtType(art, &type) == kNoErr ? type : static_cast<ai_int16>(kUnknownArt);
}

// Strokes are left out, so a thick outline doesn't shift the left and top edges by which text
// frames are ordered.
bool GeometricBounds(AIArtHandle art, AIRealRect& bounds) {
  return sAIArt->GetArtBounds(art, nullptr, kNoStrokeBounds, &bounds) == kNoErr;
}

bool IsClippedGroup(AIArtHandle art) {
  AIBoolean clipped = false;
  return TypeOf(art) == kGroupArt && sAIGroup->GetGroupClipped(art, &clipped) == kNoErr && clipped;
}

bool IsClipMask(AIArtHandle art) {
  ai_int32 attributes = 0;
  return sAIArt->GetArtUserAttr(art, kArtIsClipMask, &attributes) == kNoErr && attributes != 0;
}

// Art made for one container; what is still there goes when the
// container is skipped.
class Temporaries {
 public:
  void Add(AIArtHandle art) {
    // Null is ignored, so callers can add a handle before they test it.
    if (art != nullptr) made_.push_back(art);
  }
  // There is no destructor: a return that skips the container has to call this itself, while a
  // return with a result lets the list go and leaves the art in the document.
  void DisposeAll() {
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
      // The same handle may be listed twice, and listed art may have gone with its parent or been
      // used up by a later step, so each entry is checked first.
      if (sAIArt->ValidArt(*it, true)) sAIArt->DisposeArt(*it);
    }
    made_.clear();
  }

 private:
  ArtList made_;
};

// Text frames become copies of their outlines, art of other kinds a
// rectangle of its bounds; each loses its paint.
AIArtHandle ReplaceForContainer(AIArtHandle art, ai_int16 type) {
  AIArtHandle replacement = nullptr;
  if (type == kTextFrameArt) {
    AIArtHandle outline = nullptr;
    if (sAITextFrame->CreateOutline(art, &outline) != kNoErr || outline == nullptr) return nullptr;
    if (sAIArt->DuplicateArt(outline, kPlaceAbove, art, &replacement) != kNoErr || replacement == nullptr) return nullptr;
  } else {
    replacement = MakeBoundsRectangle(art, false);
    if (replacement == nullptr) return nullptr;
    if (sAIArt->ReorderArt(replacement, kPlaceAbove, art) != kNoErr) {
      sAIArt->DisposeArt(replacement);
      return nullptr;
    }
  }
  // The old art marks the place in the stacking order, so it goes only once the replacement stands
  // above it.
  sAIArt->DisposeArt(art);
  ReduceToBasicAppearance(replacement, false);
  return replacement;
}

}  // namespace

// Uses up the art it is given: the work is done on a duplicate, the original is disposed, and the
// reference then names the prepared art, or null when nothing is left. Hand in a copy, not a
// target that must survive.
bool PrepareContainerArt(AIArtHandle& art) {
  AIArtHandle copy = nullptr;
  if (sAIArt->DuplicateArt(art, kPlaceAbove, art, &copy) != kNoErr || copy == nullptr) return false;
  ArtList tree = CollectArtTree(copy);
  if (tree.empty()) return false;
  // The list was taken before the tree changes, so a nested member may have gone with a clipped
  // group disposed earlier in this loop; ValidArt keeps such handles from being used.
  for (AIArtHandle member : tree) {
    if (!sAIArt->ValidArt(member, true) || !IsClippedGroup(member)) continue;
    for (AIArtHandle child = FirstChildOf(member); child != nullptr; child = NextSiblingOf(child)) {
      if (!IsClipMask(child)) continue;
      // The mask has to leave the group before the group is disposed, or it would go with the
      // clipped content. With its mask attribute cleared it counts as an ordinary path from here
      // on.
      if (sAIArt->ReorderArt(child, kPlaceAbove, member) == kNoErr) sAIArt->SetArtUserAttr(child, kArtIsClipMask, 0);
      break;
    }
    sAIArt->DisposeArt(member);
  }
  // Collected again, because the old list still holds handles of the groups disposed above.
  tree = sAIArt->ValidArt(copy, true) ? CollectArtTree(copy) : ArtList{};
  sAIArt->DisposeArt(art);
  if (tree.empty()) {
    art = nullptr;
    return false;
  }
  // Taken by reference, so that a replacement moves into the old handle's slot.
  for (AIArtHandle& member : tree) {
    ai_int16 type = kUnknownArt;
    if (sAIArt->GetArtType(member, &type) != kNoErr) {
      sAIArt->DisposeArt(member);
      continue;
    }
    if (type == kGroupArt || type == kPathArt || type == kCompoundPathArt) continue;
    if (AIArtHandle replacement = ReplaceForContainer(member, type)) member = replacement;
  }
  // For a lone text frame the list has one entry, which now holds the replacement, while `copy`
  // names the disposed frame. With more entries the copied root still holds the parts.
  art = tree.size() == 1 ? tree.front() : copy;
  return true;
}

AIArtHandle CompoundPathFromGroup(AIArtHandle art) {
  const ai_int16 type = TypeOf(art);
  // Paths and compound paths are duplicated as well, so an answer is new art for the caller to own
  // and the input stays in place.
  if (type == kPathArt || type == kCompoundPathArt) {
    AIArtHandle copy = nullptr;
    return sAIArt->DuplicateArt(art, kPlaceAbove, art, &copy) == kNoErr ? copy : nullptr;
  }
  if (type != kGroupArt) return nullptr;
  AIArtHandle child = nullptr;
  if (sAIArt->GetArtFirstChild(art, &child) != kNoErr || child == nullptr) return nullptr;
  AIArtHandle compound = nullptr;
  if (sAIArt->NewArt(kCompoundPathArt, kPlaceAboveAll, nullptr, &compound) != kNoErr || compound == nullptr) {
    return nullptr;
  }
  while (child != nullptr) {
    AIArtHandle copy = nullptr;
    sAIArt->DuplicateArt(child, kPlaceInsideOnTop, compound, &copy);
    // Walks the source's children, whose order the copies don't touch; a null sibling without an
    // error ends the loop.
    if (sAIArt->GetArtSibling(child, &child) != kNoErr) {
      sAIArt->DisposeArt(compound);
      return nullptr;
    }
  }
  return compound;
}

AIArtHandle UniteArtList(const ArtList& list) {
  AIArtHandle group = nullptr;
  if (sAIArt->NewArt(kGroupArt, kPlaceAboveAll, nullptr, &group) != kNoErr || group == nullptr) return nullptr;
  size_t counted = 0;
  for (AIArtHandle art : list) {
    AIArtHandle copy = nullptr;
    if (sAIArt->DuplicateArt(art, kPlaceInsideOnTop, group, &copy) != kNoErr || copy == nullptr) continue;
    // The copy is swapped for a duplicate made directly above it, which keeps the prepared art
    // inside the group.
    PrepareContainerArt(copy);
    ++counted;
  }
  if (counted == 0) {
    sAIArt->DisposeArt(group);
    return nullptr;
  }
  return sAIArt->ValidArt(group, true) ? group : nullptr;
}

ArtList CollectTextContainers(const ArtList& list, std::initializer_list<ai_int16> types) {
  ArtList kept;
  for (AIArtHandle art : list) {
    if (ArtTreeHasOnlyTypes(art, types)) kept.push_back(art);
  }
  return kept;
}

bool CompareArtLeftToRight(AIArtHandle a, AIArtHandle b) {
  AIRealRect ra, rb;
  if (!GeometricBounds(a, ra) || !GeometricBounds(b, rb)) return false;
  // Strict, so of two equal left edges neither comes first and the stable sort keeps their child
  // order.
  return rb.left > ra.left;
}

bool CompareArtTopToBottom(AIArtHandle a, AIArtHandle b) {
  AIRealRect ra, rb;
  if (!GeometricBounds(a, ra) || !GeometricBounds(b, rb)) return false;
  // The larger top comes first, so a column fills from its highest path downwards.
  return ra.top > rb.top;
}

AIArtHandle MakeTextFrameInContainer(AIArtHandle container, ATE::ITextRange& range) {
  ai_int16 type = kUnknownArt;
  if (sAIArt->GetArtType(container, &type) != kNoErr) return nullptr;
  // A single path becomes one frame, which is itself the answer. A group gets a frame for each
  // child and remains the answer, while `last` tracks the newest frame.
  AIArtHandle answer = nullptr, last = nullptr;
  if (type == kPathArt) {
    if (sAITextFrame->NewInPathText(kPlaceAbove, container, kHorizontalTextOrientation, container, nullptr, true,
                                    &last) != kNoErr) {
      return nullptr;
    }
    answer = last;
  } else if (type == kGroupArt) {
    ArtList children;
    for (AIArtHandle child = FirstChildOf(container); child != nullptr; child = NextSiblingOf(child)) {
      children.push_back(child);
    }
    if (children.empty()) return nullptr;
    // This order has to come first: the scan below compares a child only with the current column,
    // so members of one column must be neighbours in the list.
    std::stable_sort(children.begin(), children.end(), CompareArtLeftToRight);
    // Columns, left to right: a child stays in the column while the mean
    // left edge, the child counted, lies within a tenth of the mean width.
    ArtList ordered{children.front()};
    AIRealRect first;
    if (!GeometricBounds(children.front(), first)) return nullptr;
    size_t start = 0;
    double L = first.left, W = std::abs(first.right - first.left);
    auto sortColumn = [&](size_t from, size_t to) {
      std::stable_sort(ordered.begin() + static_cast<std::ptrdiff_t>(from),
                       ordered.begin() + static_cast<std::ptrdiff_t>(to), CompareArtTopToBottom);
    };
    for (size_t i = 1; i < children.size(); ++i) {
      AIRealRect b;
      if (!GeometricBounds(children[i], b)) return nullptr;
      ordered.push_back(children[i]);
      L += b.left;
      W += std::abs(b.right - b.left);
      const double k = static_cast<double>(i - start + 1);
      // With left edges 0, 4 and 100 and widths of 50, the second child lies 2 from the mean edge
      // 2, within the limit of 5, and stays. The third moves the mean to about 34.7, which is 65.3
      // away, so it opens a new column.
      if (std::abs(L / k - b.left) > 0.1 * W / k) {
        // The new child already sits at index i, so the finished column ends just before it; the
        // sums then restart from that child alone.
        sortColumn(start, i);
        start = i;
        L = b.left;
        W = std::abs(b.right - b.left);
      }
    }
    // No later child closes the last column, so it is sorted here.
    sortColumn(start, ordered.size());
    for (AIArtHandle path : ordered) {
      AIArtHandle frame = nullptr;
      // The previous frame is passed as the base, which threads the frames into one story: text
      // that overflows one path runs on in the next. The first pass hands over null and starts the
      // story.
      if (sAITextFrame->NewInPathText(kPlaceAbove, path, kHorizontalTextOrientation, path, last, true, &frame) !=
              kNoErr ||
          frame == nullptr) {
        return nullptr;
      }
      last = frame;
    }
    answer = container;
  } else {
    return nullptr;
  }
  uint32_t storyId = 0;
  // The frames share one story, so the last one is enough to reach the range the caller fills.
  if (last == nullptr || !GetArtStoryRange(last, range, storyId)) return nullptr;
  return answer;
}

namespace {

// The text of one container; null when it is skipped.
AIArtHandle FlowText(PlaceJob& job, AIArtHandle container) {
  const PlaceOptions& o = job.options;
  ATE::ITextRange range;
  AIArtHandle result = MakeTextFrameInContainer(container, range);
  if (result == nullptr) return nullptr;
  if (!o.textToPlace.empty()) {
    // The named string keeps the buffer alive during the insertion, and c_str supplies the closing
    // zero, needed because no length is passed.
    const std::u16string units = ai::UnicodeString(o.textToPlace).utf16();
    range.InsertAfter(reinterpret_cast<const uint16_t*>(units.c_str()));
  } else {
    ATE::ITextRange source;
    uint32_t storyId = 0;
    if (!GetArtStoryRange(job.source, source, storyId)) {
      sAIArt->DisposeArt(result);
      return nullptr;
    }
    range.InsertAfter(source);
    // Cleared after the insertion, as the local formatting arrives with the source text, and
    // before the text features below, which would otherwise be wiped too.
    if (o.plainText) {
      range.ClearLocalParaFeatures();
      range.ClearLocalCharFeatures();
    }
  }
  if (o.textFeatures.HasAny()) ApplyTextFeatures(o.textFeatures, range);
  // Outlining follows the text features, which need live text. A null answer skips the rotation
  // and makes the caller treat the container as skipped.
  if (o.outlineText) result = OutlineTextFrames(result);
  if (result != nullptr && o.rotation != 0) RotateArtAboutCenter(result, o.rotation, o.usePreviewBounds);
  return result;
}

struct Served {
  AIArtHandle result = nullptr;
  // Null sends the result above all art instead of above the target.
  AIArtHandle anchor = nullptr;
};

// One container: its result and the art above which the result goes; a
// null result when the container was skipped (what was made for it is gone).
Served ServeContainer(PlaceJob& job, AIArtHandle c) {
  const PlaceOptions& o = job.options;
  Temporaries made;
  Served served{nullptr, c};
  AIArtHandle container = nullptr;
  if (job.mode == PlaceMode::kBounds) {
    container = MakeBoundsRectangle(c, false);
    made.Add(container);
  } else {
    AIArtHandle copy = nullptr;
    if (sAIArt->DuplicateArt(c, kPlaceAboveAll, nullptr, &copy) != kNoErr || copy == nullptr) return served;
    made.Add(copy);
    PrepareContainerArt(copy);
    // Preparing may have changed the handle, so it is listed again; the earlier entry covers a
    // failure that left it as it was.
    made.Add(copy);
    AIArtHandle merged = copy != nullptr ? MergeIntoSinglePath(copy) : nullptr;
    made.Add(merged);
    if (merged == nullptr) {
      made.DisposeAll();
      return served;
    }
    // Text takes the merged art itself, since a compound path is refused below. Placed art gets a
    // new compound path built from copies, which leaves the merged art surplus, so it is disposed.
    if (job.placeText) {
      container = merged;
    } else {
      container = CompoundPathFromGroup(merged);
      made.Add(container);
      if (container == nullptr || sAIArt->DisposeArt(merged) != kNoErr) {
        made.DisposeAll();
        return served;
      }
    }
  }
  if (container == nullptr) {
    made.DisposeAll();
    return served;
  }

  if (job.placeText) {
    if (!ArtTreeHasOnlyTypes(container, {kGroupArt, kPathArt, kTextFrameArt})) {
      made.DisposeAll();
      job.warning = "Text container must be a non-compound path or a text frame.";
      return served;
    }
    try {
      served.result = FlowText(job, container);
    } catch (...) {
      served.result = nullptr;  // the text engine refused: the container is skipped
    }
    if (served.result == nullptr) made.DisposeAll();
    return served;
  }

  AIArtHandle copy = nullptr;
  if (sAIArt->DuplicateArt(job.source, kPlaceAboveAll, nullptr, &copy) != kNoErr || copy == nullptr) {
    made.DisposeAll();
    job.warning = "Can't duplicate a container art";
    return served;
  }
  made.Add(copy);
  // The fit is measured against the container, so it runs before the container becomes the clip
  // path or is disposed.
  if (!FitArtIntoArt(copy, container, o.autoRotate, o.rotation, o.fittingMethod, o.alignment, o.usePreviewBounds)) {
    made.DisposeAll();
    return served;
  }
  constexpr bool kKeepBackground = false;
  if (o.clipping) {
    ReduceToBasicAppearance(container, kKeepBackground);
    served.result = ClipArtWithPath(copy, container);
    if (served.result == nullptr) made.DisposeAll();
  } else {
    if (sAIArt->ReorderArt(copy, kPlaceAbove, container) != kNoErr) {
      made.DisposeAll();
      return served;
    }
    served.result = copy;
    sAIArt->DisposeArt(container);
    served.anchor = nullptr;
  }
  return served;
}

}  // namespace

std::string PlaceIntoContainers(PlaceJob& job) {
  const PlaceOptions& o = job.options;
  ArtList containers = job.targets;
  bool united = false;
  if (o.unite && job.targets.size() >= 2) {
    AIArtHandle union_ = UniteArtList(job.targets);
    if (union_ == nullptr) return "Can't unite the targets";
    // The union stands in for the targets and takes on their tags; the loop below reads them back
    // from it and hands them to the result.
    AddTagsToArt(union_, ReadTagsOfArtList(job.targets));
    AddTagsToArt(union_, o.tags.tags);
    if (!o.tags.seriesTag.empty()) AddTagsToArt(union_, {SeriesTagOf(o.tags.seriesTag, job.seriesNumber)});
    containers = {union_};
    united = true;
  }

  ArtList results, servedContainers;
  for (AIArtHandle c : containers) {
    const TagSet tags = ReadArtTags(c);
    const Served served = ServeContainer(job, c);
    if (served.result == nullptr) continue;
    AddTagsToArt(served.result, tags);
    AddTagsToArt(served.result, o.tags.tags);
    results.push_back(served.result);
    servedContainers.push_back(c);
    // The target is still in the document and marks the place for the result. Without an anchor,
    // or where the host allows no insertion above it, the result goes on top.
    if (served.anchor != nullptr && sAIArt->CheckInsertion(kGroupArt, kPlaceAbove, served.anchor) == kNoErr) {
      sAIArt->ReorderArt(served.result, kPlaceAbove, served.anchor);
    } else {
      sAIArt->ReorderArt(served.result, kPlaceAboveAll, nullptr);
    }
  }
  if (!o.tags.seriesTag.empty()) TagArtSeries(results, o.tags.seriesTag, job.seriesNumber);

  // Only what gave a result goes: a skipped target stays as it was.
  if (united && !servedContainers.empty()) {
    for (AIArtHandle target : job.targets) sAIArt->DisposeArt(target);
  }
  // Each container duplicates the source, so it can go only after the loop.
  if (job.source != nullptr) sAIArt->DisposeArt(job.source);
  // If two of three separate targets gave a result, those two go here and the third stays. For a
  // union the list holds just the union, whose targets went above.
  for (AIArtHandle c : servedContainers) sAIArt->DisposeArt(c);
  // A union that gave no result was only a helper: it goes and the targets remain.
  if (united && servedContainers.empty()) sAIArt->DisposeArt(containers.front());
  return {};
}
