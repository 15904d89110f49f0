/*
 * Draws art into a cairo context for one colour pass. The entry points at the end walk the tree
 * from back to front and pick a step by the kind of art; containers recurse into the same walk.
 * Shapes put their outline into cairo's current path, which the painting steps keep for each fill
 * and stroke in turn and then drop, so a step must start with an empty path. Symbols and placed
 * art draw other art through a matrix, with a depth count in the context that stops endless
 * references.
 */
#include "render/DrawArt.h"

#include <cmath>
#include <memory>
#include <vector>

#include "model/ArtTree.h"
#include "model/ContentReferences.h"
#include "model/Document.h"
#include "model/Layer.h"
#include "model/RasterPixels.h"
#include "render/TextGlyphs.h"
#include "text/Outlines.h"
#include "text/Utf.h"

namespace hostapp::render {
namespace {

// The one instance that getter and setter share, made on first use. It has no lock.
PlacedContent& PlacedHook() {
  static PlacedContent hook;
  return hook;
}

// Restores the cairo state on every exit of a drawing step.
class SavedState {
 public:
  explicit SavedState(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
  ~SavedState() { cairo_restore(cr_); }
  // A copy would restore the state a second time and unbalance cairo's stack.
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

 private:
  cairo_t* cr_;
};

void AddPath(cairo_t* cr, const PathData& path) {
  const auto& s = path.segments;
  if (s.empty()) return;
  cairo_move_to(cr, s[0].anchor.h, s[0].anchor.v);
  // A closed path has one more side, from the last point back to the first: four points give four
  // curves closed and three open.
  const size_t sides = path.closed ? s.size() : s.size() - 1;
  for (size_t i = 0; i < sides; ++i) {
    const PathSegment& from = s[i];
    const PathSegment& to = s[(i + 1) % s.size()];
    cairo_curve_to(cr, from.out.h, from.out.v, to.in.h, to.in.v, to.anchor.h, to.anchor.v);
  }
  if (path.closed) cairo_close_path(cr);
}

// The outline of art that can shape or clip: paths, compound paths and
// groups of them, text as its glyphs.
void AddOutline(cairo_t* cr, const Art& art) {
  // Art of other kinds, such as rasters and symbols, adds nothing to the outline.
  if (const auto* path = art.As<PathData>()) {
    AddPath(cr, *path);
  } else if (art.As<TextFrameData>() != nullptr) {
    for (const GlyphOutline& glyph : GlyphOutlines(art)) {
      for (const PathData& contour : glyph.contours) AddPath(cr, contour);
    }
  } else if (art.type == kCompoundPathArt || art.type == kGroupArt) {
    for (const auto& child : art.children) AddOutline(cr, *child);
  }
}

cairo_matrix_t CairoMatrix(const AIRealMatrix& m) {
  cairo_matrix_t out;
  cairo_matrix_init(&out, m.a, m.b, m.c, m.d, m.tx, m.ty);
  return out;
}

// When the pass has no colour for this paint, `painted` is false and cairo keeps its earlier
// source, so the caller must skip the painting or it would use the wrong colour.
void SetSource(const DrawContext& context, const Color& color, bool& painted) {
  const DocumentPaint* paint = context.document != nullptr ? &context.document->paint : nullptr;
  const std::optional<PassRgb> rgb = PassColorOf(color, paint, context.pass);
  painted = rgb.has_value();
  if (painted) cairo_set_source_rgb(context.cr, rgb->r, rgb->g, rgb->b);
}

constexpr cairo_line_cap_t kCaps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE};
constexpr cairo_line_join_t kJoins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND, CAIRO_LINE_JOIN_BEVEL};

void Stroke(const DrawContext& context, const StrokeStyle& stroke) {
  cairo_t* cr = context.cr;
  bool painted = false;
  SetSource(context, stroke.color, painted);
  // Written as a negation so that a NaN width is turned away too.
  if (!painted || !(stroke.width > 0)) return;
  cairo_set_line_width(cr, stroke.width);
  // The remainder keeps the index inside the table whatever the stored value.
  cairo_set_line_cap(cr, kCaps[static_cast<size_t>(stroke.cap) % 3]);
  cairo_set_line_join(cr, kJoins[static_cast<size_t>(stroke.join) % 3]);
  cairo_set_miter_limit(cr, stroke.miterLimit);
  double total = 0;
  for (double d : stroke.dash) total += d > 0 ? d : 0;
  if (total > 0) {
    cairo_set_dash(cr, stroke.dash.data(), static_cast<int>(stroke.dash.size()), stroke.dashOffset);
  } else {
    // Cairo takes a list of zeros as an error, so such a stroke is drawn solid. The reset also
    // clears the dashes of a stroke drawn before.
    cairo_set_dash(cr, nullptr, 0, 0);
  }
  // The path stays for the next field of the style.
  cairo_stroke_preserve(cr);
}

// Fills and strokes of the style over the current path, the first field of
// the list at the bottom.
void PaintStyle(const DrawContext& context, const ArtStyle& style) {
  cairo_t* cr = context.cr;
  for (const PaintField& field : style.paintFields) {
    if (!field.visible) continue;
    if (field.IsFill()) {
      bool painted = false;
      SetSource(context, field.fill.color, painted);
      if (!painted) continue;
      cairo_set_fill_rule(cr, field.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
      cairo_fill_preserve(cr);
    } else if (field.IsStroke()) {
      Stroke(context, field.stroke);
    }
  }
  // Fills and strokes above all kept the path; without this it would join the next shape's.
  cairo_new_path(cr);
}

// A compound path paints as its frontmost path does (its paths share one
// style); a path paints as itself.
const ArtStyle& CompoundStyle(const Art& art) {
  const ArtStyle* found = nullptr;
  WalkSubtree(art, [&](const Art& a) {
    if (found == nullptr && a.As<PathData>() != nullptr) found = a.style.get();
  });
  // Without any path inside, the art's own style serves.
  return found != nullptr ? *found : *art.style;
}

void DrawGlyphs(const DrawContext& context, const Art& frame) {
  const int16_t model = context.document != nullptr ? context.document->colorModel : 0;
  for (const GlyphOutline& glyph : GlyphOutlines(frame)) {
    // All contours of a glyph go into one path before it is painted, so that the fill rule can
    // leave its holes open.
    for (const PathData& contour : glyph.contours) AddPath(context.cr, contour);
    PaintStyle(context, *GlyphStyle(glyph.look, *DefaultArtStyle(kPathArt, model), model));
  }
}

std::u16string CodeUnits(char32_t code) {
  if (code < 0x10000) return std::u16string(1, static_cast<char16_t>(code));
  // Beyond the 16-bit range a code becomes a surrogate pair: 0x1F600 leaves 0xF600, whose upper
  // bits 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00.
  const char32_t v = code - 0x10000;
  return {static_cast<char16_t>(0xD800 + (v >> 10)), static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
}

// Fills show the glyph as text; strokes go round its outline.
void ShowGlyphs(const DrawContext& context, const Art& frame) {
  cairo_t* cr = context.cr;
  SavedState saved(cr);
  const int16_t model = context.document != nullptr ? context.document->colorModel : 0;
  const ArtStyle& base = *DefaultArtStyle(kPathArt, model);
  for (const LaidGlyph& laid : LaidGlyphs(frame)) {
    cairo_glyph_t glyph;
    if (!PrepareGlyph(cr, laid, glyph)) continue;
    const std::string utf8 = Utf16ToUtf8(CodeUnits(laid.code));
    // One cluster ties all the bytes of the character to its one glyph, as cairo wants the
    // clusters to cover the whole text: U+00E9 is two bytes, so the cluster is {2, 1}.
    const cairo_text_cluster_t cluster{static_cast<int>(utf8.size()), 1};
    const StyleRef style = GlyphStyle(laid.look, base, model);
    for (const PaintField& field : style->paintFields) {
      if (!field.visible) continue;
      if (field.IsFill()) {
        bool painted = false;
        SetSource(context, field.fill.color, painted);
        if (painted) cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), &glyph, 1, &cluster, 1, cairo_text_cluster_flags_t{});
      } else if (field.IsStroke()) {
        cairo_glyph_path(cr, &glyph, 1);
        Stroke(context, field.stroke);
        // The stroke kept the glyph's path; the next field or glyph must not add to it.
        cairo_new_path(cr);
      }
    }
  }
}

// The raster's pixels as this pass sees them, premultiplied for cairo.
cairo_surface_t* PassImage(const RasterData& raster, const Pass& pass) {
  const int width = raster.pixelWidth;
  const int height = raster.pixelHeight;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // The failed surface is returned as it is: the caller checks its status and destroys it in
  // either case.
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return image;
  const PixelBytes pixels = RasterPixelsOrZeros(raster);
  const int channels = RasterChannels(raster.colorSpace);
  const bool alpha = RasterHasAlpha(raster.colorSpace);
  const int base = raster.colorSpace & ~kRasterAlphaFlag;
  // Cairo requires a flush before its pixels are written directly, and the mark as dirty
  // afterwards.
  cairo_surface_flush(image);
  unsigned char* out = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(out + static_cast<ptrdiff_t>(y) * stride);
    // Widened before multiplying, so that the offset of a large image does not overflow an int.
    const uint8_t* in = pixels->data() + static_cast<size_t>(y) * width * channels;
    for (int x = 0; x < width; ++x, in += channels) {
      // With alpha, a pixel's first byte is its alpha and the colour follows it.
      const uint32_t a = alpha ? in[0] : 255;
      const PassRgb v = PassPixelOf(alpha ? in + 1 : in, base, pass);
      // The format wants each component already scaled by alpha: 0.5 at alpha 128 rounds to 128,
      // then 128 * 128 / 255 gives 64.
      auto premultiplied = [a](double c) { return static_cast<uint32_t>(std::lround(c * 255) * a / 255); };
      row[x] = (a << 24) | (premultiplied(v.r) << 16) | (premultiplied(v.g) << 8) | premultiplied(v.b);
    }
  }
  cairo_surface_mark_dirty(image);
  return image;
}

void DrawRaster(const DrawContext& context, const RasterData& raster) {
  if (raster.pixelWidth <= 0 || raster.pixelHeight <= 0 || !RasterHasBytePixels(raster)) return;
  const double boxWidth = raster.box.right - raster.box.left;
  const double boxHeight = raster.box.top - raster.box.bottom;
  // A zero side would make the scale below singular, which puts the cairo context into an error
  // state.
  if (boxWidth == 0 || boxHeight == 0) return;
  cairo_surface_t* image = PassImage(raster, context.pass);
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    cairo_t* cr = context.cr;
    SavedState saved(cr);
    const cairo_matrix_t m = CairoMatrix(raster.matrix);
    cairo_transform(cr, &m);
    cairo_translate(cr, raster.box.left, raster.box.top);
    // From here one unit is one pixel, counted from the top left corner. The height is negated as
    // rows run down while the box's top is its larger value: 50 rows in a box 100 high scale by
    // -2.
    cairo_scale(cr, boxWidth / raster.pixelWidth, -boxHeight / raster.pixelHeight);
    cairo_rectangle(cr, 0, 0, raster.pixelWidth, raster.pixelHeight);
    // Keeps filtering at the image's border from painting outside its box.
    cairo_clip(cr);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), context.antialias ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
  }
  // The context holds its own reference while the image is its source, so this only drops ours.
  cairo_surface_destroy(image);
}

void DrawChildren(const DrawContext& context, const Art& container, bool skipClipMasks) {
  std::vector<const Art*> children;
  for (const auto& child : container.children) children.push_back(child.get());
  // Children are stored frontmost first, so they are drawn in reverse for the front ones to cover
  // the rest.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (skipClipMasks && (*it)->Has(kArtIsClipMask)) continue;
    DrawArtTree(context, **it);
  }
}

void DrawClipGroup(const DrawContext& context, const Art& group) {
  cairo_t* cr = context.cr;
  SavedState saved(cr);
  bool clipped = false;
  for (const auto& child : group.children) {
    if (!child->Has(kArtIsClipMask)) continue;
    cairo_new_path(cr);
    AddOutline(cr, *child);
    const PaintField* fill = CompoundStyle(*child).FocusFill();
    const bool evenOdd = fill != nullptr && fill->evenOdd;
    cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    // Each clip intersects the one before, so two clipping paths show only their overlap. It also
    // empties the current path, and lasts until the saved state is restored.
    cairo_clip(cr);
    clipped = true;
  }
  // A clip group without its clipping path shows nothing, as it clips to nothing.
  if (!clipped) return;
  DrawChildren(context, group, true);
}

// Content shown through a reference, one level deeper; content that
// refers to itself ends at the depth limit.
void DrawReferenced(const DrawContext& context, const Art& content, const AIRealMatrix& matrix) {
  SavedState saved(context.cr);
  const cairo_matrix_t m = CairoMatrix(matrix);
  cairo_transform(context.cr, &m);
  // The depth is raised in a copy, so siblings drawn later with the caller's context are not
  // affected.
  DrawContext inner = context;
  inner.referenceDepth += 1;
  DrawArtTree(inner, content);
}

void DrawSymbol(const DrawContext& context, const SymbolData& symbol) {
  if (context.document == nullptr || context.referenceDepth >= kMaxReferenceDepth) return;
  for (const Symbol* s : context.document->symbols) {
    // A symbol of that name without a definition is passed over and the search goes on; the first
    // with one is drawn.
    if (s->name != symbol.symbol || !s->definition) continue;
    DrawReferenced(context, *s->definition, symbol.matrix);
    return;
  }
}

void DrawPlaced(const DrawContext& context, const Art& art, const PlacedData& placed) {
  const PlacedContent& hook = PlacedHook();
  if (!hook || context.referenceDepth >= kMaxReferenceDepth) return;
  // Held here so that the content lives until it is drawn.
  const std::shared_ptr<const Art> content = hook(art);
  if (!content) return;
  DrawReferenced(context, *content, placed.matrix);
}

}  // namespace

const PlacedContent& CurrentPlacedContent() { return PlacedHook(); }

void SetPlacedContent(PlacedContent content) { PlacedHook() = std::move(content); }

void DrawArtTree(const DrawContext& context, const Art& art) {
  // Returning here leaves out the whole subtree, not just this art.
  if (art.Has(kArtHidden)) return;
  if (art.layer != nullptr && !LayerVisible(*art.layer)) return;
  cairo_t* cr = context.cr;
  if (const auto* path = art.As<PathData>()) {
    // A guide is left out before it adds anything to the path.
    if (path->guide) return;
    AddPath(cr, *path);
    PaintStyle(context, *art.style);
  } else if (art.type == kCompoundPathArt) {
    AddOutline(cr, art);
    PaintStyle(context, CompoundStyle(art));
  } else if (const auto* group = art.As<GroupData>()) {
    if (group->clipped) {
      DrawClipGroup(context, art);
    } else {
      DrawChildren(context, art, false);
    }
  } else if (const auto* raster = art.As<RasterData>()) {
    DrawRaster(context, *raster);
  } else if (art.As<TextFrameData>() != nullptr) {
    if (context.textAsGlyphs) {
      ShowGlyphs(context, art);
    } else {
      DrawGlyphs(context, art);
    }
  } else if (const auto* symbol = art.As<SymbolData>()) {
    DrawSymbol(context, *symbol);
  } else if (const auto* placed = art.As<PlacedData>()) {
    DrawPlaced(context, art, *placed);
  } else {
    // Art of any other kind is treated as a plain container.
    DrawChildren(context, art, false);
  }
}

// Each top-level child goes through the ordinary walk, so hidden layers drop out there.
void DrawDocumentLayers(const DrawContext& context, const Document& document) {
  std::vector<const Art*> layers;
  for (const auto& layerGroup : document.root->children) layers.push_back(layerGroup.get());
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) DrawArtTree(context, **it);
}

}  // namespace hostapp::render
