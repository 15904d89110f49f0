/*
 * Turns the content read from a file into art and puts it into a document, either as new art or in
 * the place of existing art. Both ways insert first through InsertContent, which picks a text
 * frame, linked art or an embedded copy, and then measure the inserted art with ArtBounds to move
 * or scale it. Coordinates run upwards, so a height is top minus bottom. When art is replaced, the
 * target stays in the tree until the end, because it marks the stacking place and supplies the box
 * and matrix to fit.
 */
#include "import/PlaceRequest.h"

#include <algorithm>
#include <cmath>

#include "import/RasterArt.h"
#include "model/ArtBounds.h"
#include "model/ArtCopy.h"
#include "model/ArtTransform.h"
#include "model/PathShapes.h"
#include "text/Story.h"
#include "text/Utf.h"

namespace hostapp::import {
namespace {

constexpr int32_t kOwnTransformation = 4;  // the placement method that keeps the target's matrix

AIRealMatrix Translation(double dx, double dy) {
  return {1, 0, 0, 1, static_cast<AIReal>(dx), static_cast<AIReal>(dy)};
}

// A clip group holding the art, clipped by a rectangle of `clip`.
std::unique_ptr<Art> ClippedBy(std::unique_ptr<Art> art, const AIRealRect& clip) {
  // The mask is appended before the art and carries the clip attribute; EmbeddedArt relies on the
  // art being the last child.
  auto group = NewDetachedArt(kGroupArt);
  group->As<GroupData>()->clipped = true;
  auto mask = NewDetachedArt(kPathArt);
  mask->data = RectanglePath(clip);
  mask->attributes |= kArtIsClipMask;
  AppendChild(*group, std::move(mask));
  AppendChild(*group, std::move(art));
  return group;
}

// Linked art holds just the path and the natural box. Embedded, the result is null for text, so
// InsertContent deals with text before it calls this.
std::unique_ptr<Art> DetachedContent(const PlacedContent& content, const std::string& native, bool link) {
  if (!link) return EmbeddedArt(content);
  auto placed = NewDetachedArt(kPlacedArt);
  PlacedData& data = *placed->As<PlacedData>();
  data.file = native;
  data.box = NaturalBox(content);
  return placed;
}

Art* InsertContent(Document& document, const PlacedContent& content, const std::string& native, bool link,
                   const Place& place) {
  // Text becomes a text frame whether or not `link` is set.
  if (const auto* text = std::get_if<TextFile>(&content.content)) {
    Art& frame = document.NewArt(kTextFrameArt, place);
    frame.As<TextFrameData>()->story->Insert(0, Utf8ToUtf16(text->text));
    return &frame;
  }
  return &document.InsertCopy(*DetachedContent(content, native, link), place);
}

void MoveBy(Art& art, double dx, double dy) {
  if (dx != 0 || dy != 0) TransformArt(art, Translation(dx, dy), {});
}

// The offset that puts `a` on `frame` by an alignment code.
AIRealPoint AlignmentOffset(const AIRealRect& a, const AIRealRect& frame, int32_t alignment) {
  // Codes count down the columns: 5 is column 1, row 2, the middle of the bottom edge. A code
  // outside 0 to 8 moves nothing.
  if (alignment < 0 || alignment > 8) return {0, 0};
  const int column = alignment / 3, row = alignment % 3;
  // Centring art that spans 0 to 10 on a frame from 100 to 140 gives 120 - 5 = 115.
  const double dx = column == 0 ? frame.left - a.left
                    : column == 1 ? (frame.left + frame.right) / 2 - (a.left + a.right) / 2
                                  : frame.right - a.right;
  const double dy = row == 0 ? frame.top - a.top
                    : row == 1 ? (frame.top + frame.bottom) / 2 - (a.top + a.bottom) / 2
                               : frame.bottom - a.bottom;
  return {static_cast<AIReal>(dx), static_cast<AIReal>(dy)};
}

// Null for art that is neither placed nor raster. ReplaceWithContent uses the result unchecked, so
// its target has to be one of the two.
const PlaceOptions* OptionsOf(const Art& art) {
  if (const auto* placed = art.As<PlacedData>()) return &placed->options;
  if (const auto* raster = art.As<RasterData>()) return &raster->options;
  return nullptr;
}

const AIRealMatrix* MatrixOf(const Art& art) {
  if (const auto* placed = art.As<PlacedData>()) return &placed->matrix;
  if (const auto* raster = art.As<RasterData>()) return &raster->matrix;
  return nullptr;
}

const AIRealRect* BoxOf(const Art& art) {
  if (const auto* placed = art.As<PlacedData>()) return &placed->box;
  if (const auto* raster = art.As<RasterData>()) return &raster->box;
  return nullptr;
}

// The slack keeps a tiny rounding difference from counting as sticking out and adding a clip
// group.
bool Contains(const AIRealRect& outer, const AIRealRect& inner) {
  constexpr double kSlack = 1e-6;
  return inner.left >= outer.left - kSlack && inner.right <= outer.right + kSlack &&
         inner.top <= outer.top + kSlack && inner.bottom >= outer.bottom - kSlack;
}

}  // namespace

std::unique_ptr<Art> EmbeddedArt(const PlacedContent& content) {
  if (const auto* image = std::get_if<DecodedImage>(&content.content)) {
    return NewRasterArt(*image, NaturalImageMatrix(*image, 0, 0));
  }
  const auto* vector = std::get_if<VectorContent>(&content.content);
  if (vector == nullptr) return nullptr;
  // Works on a copy, so the content stays as it was read.
  auto art = DetachedCopy(*vector->art);
  const AIRealRect& box = vector->box;
  // Brings the box's top left corner to the origin: a box with left 10, top 800, right 610 and
  // bottom 0 then spans 0 to 600 across and 0 down to -800, the rectangle clipped to below.
  TransformArt(*art, Translation(-box.left, -box.top), {});
  if (!content.clippedToPage) return art;
  // The page's elements themselves go into the clip group, under its mask.
  auto clip = ClippedBy(NewDetachedArt(kGroupArt), {0, 0, box.right - box.left, box.bottom - box.top});
  // Drops the empty group that only filled ClippedBy's art argument, leaving the mask alone. The
  // loop after it takes the children from the front, so they keep their order.
  clip->children.Release(*clip->children.back());
  while (!art->children.empty()) AppendChild(*clip, art->children.Release(*art->children.front()));
  auto outer = NewDetachedArt(kGroupArt);
  AppendChild(*outer, std::move(clip));
  return outer;
}

Art* PlaceAsNewArt(Document& document, const PlacedContent& content, const std::string& native, bool link) {
  Place place;
  const Placing placing{link ? kPlacedArt : kGroupArt, false, nullptr};
  // Fills `place`; a refusal returns before anything is inserted.
  if (InsertionPlace(document, placing, place) != PlaceError::None) return nullptr;
  Art* art = InsertContent(document, content, native, link, place);
  if (document.artboards.empty()) return art;
  // An active index past the end falls back to the last artboard: 5 with two artboards uses index
  // 1. The list is known not to be empty here, so size() - 1 can't wrap.
  const AIRealRect& board = document.artboards[std::min(document.activeArtboard, document.artboards.size() - 1)].bounds;
  // Art without bounds has no centre to move and stays where it was inserted.
  if (std::optional<AIRealRect> bounds = ArtBounds(*art, nullptr)) {
    MoveBy(*art, (board.left + board.right) / 2 - (bounds->left + bounds->right) / 2,
           (board.top + board.bottom) / 2 - (bounds->top + bounds->bottom) / 2);
  }
  return art;
}

Art* ReplaceWithContent(Document& document, Art& target, const PlacedContent& content, const std::string& native,
                        bool link) {
  const PlaceOptions options = *OptionsOf(target);
  const std::optional<AIRealRect> frame = ArtBounds(target, nullptr);
  // Returns before the insertion, so the document is unchanged when the target has no bounds.
  if (!frame) return nullptr;
  Art* art = InsertContent(document, content, native, link, Place{target.parent, &target});
  std::optional<AIRealRect> a = ArtBounds(*art, nullptr);
  // The new art is taken out again and the target kept, so a failed replacement leaves the target
  // in its place.
  if (!a) {
    document.Dispose(*art);
    return nullptr;
  }
  const double fw = frame->right - frame->left, fh = frame->top - frame->bottom;
  const double aw = a->right - a->left, ah = a->top - a->bottom;
  if (options.method == kOwnTransformation) {
    // The content's top left corner on the target box's, then the target's matrix.
    const AIRealRect& box = *BoxOf(target);
    // The shift comes first because the target's matrix applies to box coordinates. For a box
    // corner at (0, 0) and content whose corner is at (50, 700) it is (-50, -700). Scaling and
    // alignment are not used in this case, but clipping below still is.
    const AIRealMatrix toBox = Translation(box.left - a->left, box.top - a->top);
    TransformArt(*art, ConcatMatrices(toBox, *MatrixOf(target)), {});
  } else {
    double sx = 1, sy = 1;
    // For a 200 × 100 frame and 100 × 100 content the factors are 2 and 1. Method 1 takes 2 for
    // both and covers the frame, method 2 takes 1 for both and stays inside it, and method 3 keeps
    // them apart and fills it exactly. Other methods don't scale, and a side of no length keeps
    // factor 1.
    if (options.method >= 1 && options.method <= 3) {
      sx = aw != 0 ? fw / aw : 1;
      sy = ah != 0 ? fh / ah : 1;
      if (options.method == 1) sx = sy = std::max(sx, sy);
      if (options.method == 2) sx = sy = std::min(sx, sy);
    }
    if (sx != 1 || sy != 1) {
      // Scales about the content's top left corner: move it to the origin, scale, move it back.
      const AIRealMatrix scale = ConcatMatrices(Translation(-a->left, -a->top),
                                                ConcatMatrices({static_cast<AIReal>(sx), 0, 0, static_cast<AIReal>(sy), 0, 0},
                                                               Translation(a->left, a->top)));
      // The last value is one factor standing for both axes, their geometric mean: 4 and 1 give 2.
      TransformArt(*art, scale, {true, true, std::sqrt(std::abs(sx * sy))});
    }
    // Measured again, since the alignment has to work on the bounds after scaling.
    if (std::optional<AIRealRect> scaled = ArtBounds(*art, nullptr)) {
      const AIRealPoint offset = AlignmentOffset(*scaled, *frame, options.alignment);
      MoveBy(*art, offset.h, offset.v);
    }
  }
  std::optional<AIRealRect> fitted = ArtBounds(*art, nullptr);
  if (options.clip && fitted && !Contains(*frame, *fitted)) {
    // Clips to the target's old bounds, and only when the fitted art sticks out of them. The clip
    // group takes a copy, so the unclipped art is disposed of and `art` moved to the new group
    // before it is returned.
    auto detached = ClippedBy(DetachedCopy(*art), *frame);
    Art& clipped = document.InsertCopy(*detached, Place{target.parent, &target});
    document.Dispose(*art);
    art = &clipped;
  }
  // Comes last: until here the target gives the stacking place for both insertions, and its box
  // and matrix are read in place.
  document.Dispose(target);
  return art;
}

}  // namespace hostapp::import
