/*
 * Derives and edits art styles, which are shared and immutable, so every change copies the style,
 * edits the copy and wraps it in a new shared pointer. The focus functions pick the one fill and
 * one stroke that stand for the whole paint stack. PathStyleOf reads a simple view through them,
 * and PathStyled writes such a view back, keeping the stored focus stroke index in step as fields
 * come and go.
 */
#include "model/ArtStyle.h"

#include <algorithm>

#include "suites/ArtTypes.h"

namespace hostapp {
namespace {

bool Painted(const Color& color) { return color.kind != ColorKind::None; }

}  // namespace

int ArtStyle::FocusFillIndex() const {
  for (size_t i = 0; i < paintFields.size(); ++i) {
    if (paintFields[i].IsFill() && paintFields[i].visible) return static_cast<int>(i);
  }
  return -1;
}

int ArtStyle::FocusStrokeIndex() const {
  // The stored index counts only while it is in range and names a stroke. It is then taken even if
  // that stroke is hidden, whereas the search below accepts visible strokes only.
  if (focusStroke >= 0 && static_cast<size_t>(focusStroke) < paintFields.size() &&
      paintFields[focusStroke].IsStroke()) {
    return focusStroke;
  }
  for (size_t i = 0; i < paintFields.size(); ++i) {
    if (paintFields[i].IsStroke() && paintFields[i].visible) return static_cast<int>(i);
  }
  return -1;
}

const PaintField* ArtStyle::FocusFill() const {
  const int i = FocusFillIndex();
  return i < 0 ? nullptr : &paintFields[i];
}

const PaintField* ArtStyle::FocusStroke() const {
  const int i = FocusStrokeIndex();
  return i < 0 ? nullptr : &paintFields[i];
}

Color BlackOf(int16_t colorModel) {
  return colorModel == 2 ? Color{ColorKind::Four, {0, 0, 0, 1}} : Color{ColorKind::Three, {0, 0, 0, 0}};
}

// Every call hands out the same object, built on the first call.
StyleRef EmptyArtStyle() {
  static const StyleRef empty = std::make_shared<const ArtStyle>();
  return empty;
}

StyleRef DefaultArtStyle(int32_t artType, int16_t colorModel) {
  if (artType != kPathArt && artType != kCompoundPathArt && artType != kTextFrameArt) return EmptyArtStyle();
  // A black fill and the style's own blend entry (no transparency set yet).
  auto blackFill = [](int16_t model) {
    ArtStyle style;
    PaintField fill;
    fill.fill.color = BlackOf(model);
    style.paintFields.push_back(fill);
    style.blend = BlendField{};
    return std::make_shared<const ArtStyle>(style);
  };
  // Both styles are built once and then shared by all new art of their colour model; any model
  // other than 2 gets the RGB one.
  static const StyleRef rgb = blackFill(1);
  static const StyleRef cmyk = blackFill(2);
  return colorModel == 2 ? cmyk : rgb;
}

PathStyle PathStyleOf(const ArtStyle& style) {
  PathStyle view;
  const PaintField* fill = style.FocusFill();
  const PaintField* stroke = style.FocusStroke();
  // A visible fill whose colour is None counts as no fill.
  view.fill = fill != nullptr && Painted(fill->fill.color);
  // The fill rule is the fill's; a style without a fill keeps it on its strokes.
  const PaintField* ruled = fill != nullptr ? fill : (stroke != nullptr ? stroke : nullptr);
  view.evenOdd = ruled != nullptr && ruled->evenOdd;
  // The visibility test is needed here because a stored focus stroke may be hidden.
  view.stroke = stroke != nullptr && stroke->visible && Painted(stroke->stroke.color);
  view.strokeWidth = stroke != nullptr ? stroke->stroke.width : 1;
  return view;
}

ArtStyle PathStyled(const ArtStyle& style, const PathStyle& view, int16_t colorModel) {
  ArtStyle out = style;
  auto& fields = out.paintFields;
  int fillIndex = out.FocusFillIndex();
  if (view.fill && fillIndex < 0) {
    PaintField fill;
    fill.fill.color = BlackOf(colorModel);
    fields.insert(fields.begin(), fill);
    // The new fill goes in at index 0 and pushes every field up by one, so a focus stroke at 0
    // must become 1 to name the same stroke. A value of -1 names none and stays.
    if (out.focusStroke >= 0) ++out.focusStroke;
  } else if (!view.fill && fillIndex >= 0) {
    fields.erase(fields.begin() + fillIndex);
    // Only a stroke behind the removed fill moves: with the fill at 0 and the focus stroke at 2,
    // the stroke ends up at 1.
    if (out.focusStroke > fillIndex) --out.focusStroke;
  } else if (view.fill && !Painted(fields[fillIndex].fill.color)) {
    // A fill with colour None would still read back as unfilled, so it gets a real colour.
    fields[fillIndex].fill.color = BlackOf(colorModel);
  }
  // Looked up only after the fill edit, since that may have shifted the strokes.
  int strokeIndex = out.FocusStrokeIndex();
  if (view.stroke && strokeIndex < 0) {
    PaintField stroke;
    stroke.kind = PaintKind::Stroke;
    stroke.stroke.color = BlackOf(colorModel);
    fields.push_back(stroke);
    strokeIndex = static_cast<int>(fields.size() - 1);
  } else if (!view.stroke && strokeIndex >= 0) {
    fields.erase(fields.begin() + strokeIndex);
    // The index would otherwise name whatever field moved into the removed stroke's place.
    out.focusStroke = -1;
    strokeIndex = -1;
  }
  if (strokeIndex >= 0) {
    PaintField& stroke = fields[strokeIndex];
    stroke.stroke.width = view.strokeWidth;
    if (!Painted(stroke.stroke.color)) stroke.stroke.color = BlackOf(colorModel);
  }
  // Written to every field because PathStyleOf reads the rule from the fill if there is one and
  // from the stroke otherwise.
  for (PaintField& field : fields) field.evenOdd = view.evenOdd;
  return out;
}

StyleRef WithPathStyle(const ArtStyle& style, const PathStyle& view, int16_t colorModel) {
  return std::make_shared<const ArtStyle>(PathStyled(style, view, colorModel));
}

// Fields are compared pairwise in stack order, so the same paints in another order differ.
// Effects, transparency and paintData are not looked at.
bool SamePaint(const ArtStyle& a, const ArtStyle& b) {
  if (&a == &b) return true;
  if (a.paintFields.size() != b.paintFields.size()) return false;
  for (size_t i = 0; i < a.paintFields.size(); ++i) {
    const PaintField& x = a.paintFields[i];
    const PaintField& y = b.paintFields[i];
    if (x.kind != y.kind || x.visible != y.visible || x.evenOdd != y.evenOdd || !(x.fill == y.fill) ||
        !(x.stroke == y.stroke)) {
      return false;
    }
  }
  return true;
}

double WidestStroke(const ArtStyle& style) {
  double widest = 0;
  for (const PaintField& field : style.paintFields) {
    if (field.IsStroke() && field.visible && Painted(field.stroke.color)) widest = std::max(widest, field.stroke.width);
  }
  return widest;
}

StyleRef WithScaledStrokes(const ArtStyle& style, double factor) {
  ArtStyle out = style;
  for (PaintField& field : out.paintFields) {
    // Hidden and unpainted strokes are scaled too, so they keep their proportion to the others if
    // they are shown later.
    if (field.IsStroke()) field.stroke.width *= factor;
  }
  return std::make_shared<const ArtStyle>(std::move(out));
}

}  // namespace hostapp
