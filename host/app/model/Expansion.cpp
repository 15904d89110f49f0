#include "model/Expansion.h"

#include "model/ArtAreas.h"
#include "model/ArtBounds.h"
#include "model/ArtTransform.h"
#include "model/ArtTree.h"
#include "model/Document.h"
#include "suites/ExpandSuite.h"

namespace hostapp {
namespace {

geometry::StrokeShape StrokeOf(const PathStyle& style) {
  geometry::StrokeShape stroke;
  stroke.width = style.strokeWidth;
  return stroke;
}

// The stroke's area: of every path the art paints with its stroke.
geometry::Region StrokeArea(const Art& art) {
  std::vector<geometry::Region> outlines;
  auto add = [&](const Art& owner, const PathData& path) {
    if (!path.guide) outlines.push_back(geometry::StrokeOutline(FlattenPath(path), StrokeOf(PathStyleOf(*owner.style))));
  };
  if (const PathData* path = art.As<PathData>()) add(art, *path);
  for (const auto& child : art.children) {
    if (const PathData* path = child->As<PathData>()) add(*child, *path);
  }
  return geometry::Unite(outlines);
}

bool Stroked(const Art& art) {
  if (art.type != kPathArt && art.type != kCompoundPathArt) return false;
  const PathStyle paint = PathStyleOf(*PaintOfArt(art));
  return paint.stroke && paint.strokeWidth > 0;
}

void SetPaint(Art& art, const PathStyle& style) {
  if (art.As<PathData>() != nullptr) art.style = WithPathStyle(*art.style, style, art.document->colorModel);
  for (auto& child : art.children) SetPaint(*child, style);
}

// A stroked path or compound path: the outline, painted with the stroke,
// above the shape's fill in a group; without a fill the outline alone.
Art& ExpandStroke(Document& document, Art& art) {
  const StyleRef look = PaintOfArt(art);
  const PathStyle paint = PathStyleOf(*look);
  const geometry::Region outline = StrokeArea(art);
  // The outline is filled with the stroke's colour.
  ArtStyle filled;
  PaintField fill;
  const PaintField* stroke = look->FocusStroke();
  fill.fill.color = stroke != nullptr ? stroke->stroke.color : BlackOf(document.colorModel);
  filled.paintFields.push_back(fill);
  const StyleRef outlineStyle = std::make_shared<const ArtStyle>(std::move(filled));
  const Place place{art.parent, &art};
  if (!paint.fill) {
    Art* result = NewArtOfRegion(document, outline, outlineStyle, place);
    if (result == nullptr) return art;
    document.Dispose(art);
    return *result;
  }
  Art& group = document.NewArt(kGroupArt, place);
  NewArtOfRegion(document, outline, outlineStyle, AtFront(group));
  PathStyle fillOnly = paint;
  fillOnly.stroke = false;
  SetPaint(art, fillOnly);
  document.Move(art, AtBack(group));
  return group;
}

// Plug-in art and envelopes: what they hold takes their place, in order
// (an envelope's contents is its first child).
Art& ExpandPluginArt(Document& document, Art& art) {
  const PluginData* plugin = art.As<PluginData>();
  if (plugin == nullptr || art.children.empty()) return art;
  std::vector<Art*> held;
  if (plugin->envelope) {
    held.push_back(art.children.front().get());
  } else {
    for (auto& child : art.children) held.push_back(child.get());
  }
  for (Art* child : held) document.Move(*child, Place{art.parent, &art});
  Art& first = *held.front();
  document.Dispose(art);
  return first;
}

// A symbol instance: a copy of its definition's art through the instance's
// matrix, as a group.
Art& ExpandSymbolInstance(Document& document, Art& art) {
  const SymbolData* instance = art.As<SymbolData>();
  if (instance == nullptr) return art;
  const Symbol* symbol = nullptr;
  for (const auto& s : document.symbols) {
    if (s->name == instance->symbol) symbol = s;
  }
  if (symbol == nullptr || !symbol->definition) return art;
  const AIRealMatrix matrix = instance->matrix;
  Art& group = document.NewArt(kGroupArt, Place{art.parent, &art});
  Art& copy = document.InsertCopy(*symbol->definition, AtBack(group));
  TransformArt(copy, matrix, TransformOptions{});
  document.Dispose(art);
  return group;
}

}  // namespace

Art& ExpandArt(Document& document, Art& art, int32_t flags) {
  if (art.IsLayerGroup()) return art;
  if ((flags & kExpandSymbolInstances) != 0 && art.type == kSymbolArt) return ExpandSymbolInstance(document, art);
  if ((flags & kExpandPluginArt) != 0 && art.type == kPluginArt) return ExpandPluginArt(document, art);
  if ((flags & kExpandStroke) != 0 && Stroked(art)) return ExpandStroke(document, art);
  return art;
}

}  // namespace hostapp
