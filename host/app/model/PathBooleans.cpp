#include "model/PathBooleans.h"

#include <algorithm>

#include "model/ArtAreas.h"
#include "model/ArtBounds.h"
#include "model/ArtTree.h"
#include "model/Document.h"

namespace hostapp {
namespace {

using geometry::Region;

struct Operand {
  Art* art = nullptr;
  Region area;
  StyleRef paint;
};

// A piece of a result and the paint it takes.
struct Face {
  Region area;
  StyleRef paint;
};

bool IsShapeMode(PathfinderOperation operation) {
  switch (operation) {
    case PathfinderOperation::Unite:
    case PathfinderOperation::Intersect:
    case PathfinderOperation::Exclude:
    case PathfinderOperation::MinusFront:
    case PathfinderOperation::MinusBack:
      return true;
    default:
      return false;
  }
}

// Live art of one document, each once, without art inside other operands,
// front to back.
std::vector<Art*> StackingOrder(std::vector<Art*> operands) {
  std::erase_if(operands, [](Art* art) { return art == nullptr || !art->alive || art->document == nullptr; });
  if (operands.empty()) return {};
  Document* document = operands.front()->document;
  if (std::any_of(operands.begin(), operands.end(), [&](Art* art) { return art->document != document; })) return {};
  // One walk in document order over the part of the tree that holds the
  // operands hands them out front to back, each once. The art inside an
  // operand comes right after it, before any art outside it, so an operand
  // is nested exactly when it lies inside the last one kept.
  std::sort(operands.begin(), operands.end());
  std::vector<Art*> outer;
  auto keep = [&](Art& art) {
    if (!std::binary_search(operands.begin(), operands.end(), &art)) return;
    if (!outer.empty() && IsWithin(art, *outer.back())) return;
    outer.push_back(&art);
  };
  if (Art* holder = CommonAncestor(std::span<Art* const>(operands))) {
    ForEachInSubtree(*holder, keep);
  } else {
    for (const auto& layerGroup : document->root->children) ForEachInSubtree(*layerGroup, keep);
  }
  return outer;
}

Region UnionOf(const std::vector<Operand>& operands, size_t from, size_t to) {
  std::vector<Region> areas;
  for (size_t i = from; i < to && i < operands.size(); ++i) areas.push_back(operands[i].area);
  return geometry::Unite(areas);
}

Region ShapeResult(std::vector<Operand>& operands, PathfinderOperation operation) {
  // One operand united is its own area (clean already): no copies of it.
  if (operation == PathfinderOperation::Unite && operands.size() == 1) return std::move(operands.front().area);
  std::vector<Region> areas;
  areas.reserve(operands.size());
  for (const Operand& operand : operands) areas.push_back(operand.area);
  switch (operation) {
    case PathfinderOperation::Unite:
      return geometry::Unite(areas);
    case PathfinderOperation::Intersect: {
      Region common = areas.front();
      for (size_t i = 1; i < areas.size(); ++i) common = geometry::Intersect(common, areas[i]);
      return common;
    }
    case PathfinderOperation::Exclude:
      return geometry::Exclude(areas);
    case PathfinderOperation::MinusFront:
      return geometry::Subtract(areas.back(), UnionOf(operands, 0, operands.size() - 1));
    default:  // minus back
      return geometry::Subtract(areas.front(), UnionOf(operands, 1, operands.size()));
  }
}

// The faces of the overlay, each painted by the frontmost operand over it.
std::vector<Face> Divide(const std::vector<Operand>& operands) {
  std::vector<Face> faces;
  Region covered;
  for (auto it = operands.rbegin(); it != operands.rend(); ++it) {
    std::vector<Face> next;
    for (Face& face : faces) {
      Region inside = geometry::Intersect(face.area, it->area);
      Region outside = geometry::Subtract(face.area, it->area);
      if (!inside.Empty()) next.push_back({std::move(inside), it->paint});
      if (!outside.Empty()) next.push_back({std::move(outside), face.paint});
    }
    Region fresh = geometry::Subtract(it->area, covered);
    if (!fresh.Empty()) next.push_back({std::move(fresh), it->paint});
    const Region parts[] = {covered, it->area};
    covered = geometry::Unite(parts);
    faces = std::move(next);
  }
  return faces;
}

// What shows of each operand: it minus everything in front of it.
std::vector<Face> Trim(const std::vector<Operand>& operands) {
  std::vector<Face> faces;
  Region front;
  for (const Operand& operand : operands) {
    Region visible = geometry::Subtract(operand.area, front);
    if (!visible.Empty()) faces.push_back({std::move(visible), operand.paint});
    const Region parts[] = {front, operand.area};
    front = geometry::Unite(parts);
  }
  return faces;
}

// Trimmed faces of equal paint united.
std::vector<Face> Merge(const std::vector<Operand>& operands) {
  std::vector<Face> merged;
  for (Face& face : Trim(operands)) {
    auto same = std::find_if(merged.begin(), merged.end(), [&](const Face& f) { return SamePaint(*f.paint, *face.paint); });
    if (same == merged.end()) {
      merged.push_back(std::move(face));
    } else {
      const Region parts[] = {same->area, face.area};
      same->area = geometry::Unite(parts);
    }
  }
  return merged;
}

// What shows of the operands behind the frontmost, within it.
std::vector<Face> Crop(const std::vector<Operand>& operands) {
  std::vector<Face> faces;
  const std::vector<Operand> behind(operands.begin() + 1, operands.end());
  for (Face& face : Trim(behind)) {
    Region inside = geometry::Intersect(face.area, operands.front().area);
    if (!inside.Empty()) faces.push_back({std::move(inside), face.paint});
  }
  return faces;
}

std::vector<Face> SplitIntoPieces(std::vector<Face> faces) {
  std::vector<Face> pieces;
  for (Face& face : faces) {
    for (Region& piece : geometry::Pieces(face.area)) pieces.push_back({std::move(piece), face.paint});
  }
  return pieces;
}

std::vector<Face> DivisionFaces(const std::vector<Operand>& operands, PathfinderOperation operation) {
  switch (operation) {
    case PathfinderOperation::Divide:
    case PathfinderOperation::Outline:
      return SplitIntoPieces(Divide(operands));
    case PathfinderOperation::Trim:
      return Trim(operands);
    case PathfinderOperation::Merge:
      return SplitIntoPieces(Merge(operands));
    default:  // crop
      return Crop(operands);
  }
}

// Outline: every contour of every face as an open path stroked with the
// face's fill.
void AddOutlines(Document& document, Art& group, const std::vector<Face>& faces) {
  for (const Face& face : faces) {
    for (const auto& contour : geometry::Contours(face.area)) {
      Art& path = document.NewArt(kPathArt, AtBack(group));
      PathData& data = path.data.emplace<PathData>();
      path.style = WithPathStyle(*path.style, PathStyle{false, true, 1, false}, document.colorModel);
      for (const geometry::Point& p : contour) data.segments.push_back(FromGeometry(geometry::CornerAt(p)));
      data.segments.push_back(data.segments.front());
    }
  }
}

// In front of the topmost operand; out of a compound path, which holds
// paths only.
Place ResultPlace(Art& topmost) {
  Art* before = &topmost;
  while (before->parent != nullptr && before->parent->type == kCompoundPathArt) before = before->parent;
  return Place{before->parent, before};
}

bool SelectTree(Document& document, Art& art) {
  bool changed = false;
  WalkSubtree(art, [&](Art& a) { changed = document.SetAttributes(a, kArtSelected, kArtSelected) || changed; });
  return changed;
}

}  // namespace

PathfinderResult RunPathfinder(std::vector<Art*> given, PathfinderOperation operation) {
  PathfinderResult result;
  const std::vector<Art*> order = StackingOrder(std::move(given));
  if (order.empty()) {
    result.error = PathfinderError::NoOperands;
    return result;
  }
  std::vector<Operand> operands;
  for (Art* art : order) {
    if (InLockedLayer(*art)) {
      result.error = PathfinderError::Locked;
      return result;
    }
    std::optional<Region> area = AreaOfArt(*art);
    if (!area) {
      result.error = PathfinderError::NoArea;
      return result;
    }
    operands.push_back({art, std::move(*area), PaintOfArt(*art)});
  }

  Document& document = *order.front()->document;
  const Place place = ResultPlace(*order.front());
  if (IsShapeMode(operation)) {
    const Region area = ShapeResult(operands, operation);
    if (area.Empty()) {
      result.error = PathfinderError::EmptyResult;
      return result;
    }
    const StyleRef& paint = operation == PathfinderOperation::MinusFront ? operands.back().paint : operands.front().paint;
    result.art = NewArtOfRegion(document, area, paint, place);
  } else {
    const std::vector<Face> faces = DivisionFaces(operands, operation);
    if (faces.empty()) {
      result.error = PathfinderError::EmptyResult;
      return result;
    }
    Art& group = document.NewArt(kGroupArt, place);
    if (operation == PathfinderOperation::Outline) {
      AddOutlines(document, group, faces);
    } else {
      for (const Face& face : faces) NewArtOfRegion(document, face.area, face.paint, AtBack(group));
    }
    result.art = &group;
  }
  // The result, with everything in it, becomes the selection.
  for (Art* art : order) result.selectionChanged = document.Dispose(*art) || result.selectionChanged;
  result.selectionChanged = document.DeselectAll() || result.selectionChanged;
  result.selectionChanged = SelectTree(document, *result.art) || result.selectionChanged;
  return result;
}

}  // namespace hostapp
