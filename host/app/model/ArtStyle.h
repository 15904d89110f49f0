#pragma once
// The appearance of an art object: an immutable value shared between art.
// Effects applied before the paint, an ordered stack of paint fields
// (fills and strokes, each with its colour, stroke options, effects and
// transparency), where the art's own contents sit among them, effects
// applied after the paint, and the transparency of the whole. Edits make a
// new value (through a style parser, or the path-style view below).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HandleTable.h"
#include "model/Colors.h"
#include "model/Dictionary.h"
#include "model/PaintStyles.h"

namespace hostapp {

// Dictionaries inside a style are owned by it and never changed in place.
using StyleDictionary = std::shared_ptr<const Dictionary>;

struct LiveEffectEntry {
  std::string name;  // an installed live effect
  bool visible = true;
  StyleDictionary parameters;  // may be null: no parameters
};

enum class PaintKind : uint8_t { Fill, Stroke, Neither };

struct PaintField {
  PaintKind kind = PaintKind::Fill;
  FillStyle fill;      // for fills
  StrokeStyle stroke;  // for strokes
  // Eight values of paint placement the host keeps for a fill or stroke.
  std::array<double, 8> paintData{};
  bool evenOdd = false;
  bool visible = true;
  bool opacityEnabled = true;
  StyleDictionary transparency;  // "Mode", "Opacity", "Knockout", …
  std::vector<LiveEffectEntry> effects;
  // Effect information: a stroke's options ("StrokeOffsetInside",
  // "DisplayString", brush and arrowhead parameters).
  std::string infoEffect;
  StyleDictionary infoParameters;

  bool IsFill() const { return kind == PaintKind::Fill; }
  bool IsStroke() const { return kind == PaintKind::Stroke; }
};

struct BlendField {
  bool opacityEnabled = true;
  StyleDictionary transparency;
};

struct ArtStyle {
  std::vector<LiveEffectEntry> preEffects;
  std::vector<PaintField> paintFields;  // index 0 first in the host's list
  int32_t contentsPosition = 0;
  std::vector<LiveEffectEntry> postEffects;
  std::optional<BlendField> blend;
  int32_t focusStroke = -1;  // the stroke art-level calls address; -1: the first stroke
  // The style's handle number once the host handed one out (a style is
  // shared and immutable, so the number is no part of its value).
  mutable HandleNumber handleId;

  // The fill and stroke the path-style view shows: the first visible
  // ones (the focus stroke when it is set and a stroke).
  const PaintField* FocusFill() const;
  const PaintField* FocusStroke() const;
  int FocusStrokeIndex() const;
  int FocusFillIndex() const;
};

using StyleRef = std::shared_ptr<const ArtStyle>;

// A style of the document's graphic styles panel.
struct NamedStyle {
  std::string name;
  StyleRef style;
  bool defaultName = false;  // a name the host gave, not the user
};

// What new art starts with: paths, compound paths and text frames one black
// fill of the document's model and a blend entry; other art no paint at all.
StyleRef DefaultArtStyle(int32_t artType, int16_t colorModel);
StyleRef EmptyArtStyle();

// The path-style view of an art style: fill and stroke presence, the
// stroke's width and the fill rule of the focus fill and stroke.
struct PathStyle {
  bool fill = true;
  bool stroke = false;
  double strokeWidth = 1;  // points; counts only while stroked
  bool evenOdd = false;    // fill rule: even-odd instead of non-zero winding
  bool operator==(const PathStyle&) const = default;
};

PathStyle PathStyleOf(const ArtStyle& style);
// A style with the view's fill and stroke presence, width and fill rule:
// a missing focus fill or stroke is made (black, of the document's model),
// an unwanted one hidden away (removed).
StyleRef WithPathStyle(const ArtStyle& style, const PathStyle& view, int16_t colorModel);
// The same as a value, to change further before it is shared.
ArtStyle PathStyled(const ArtStyle& style, const PathStyle& view, int16_t colorModel);

// The same fills and strokes: kinds, colours, widths and fill rules.
bool SamePaint(const ArtStyle& a, const ArtStyle& b);

// The widest visible painted stroke, 0 when there is none.
double WidestStroke(const ArtStyle& style);
// Every stroke width times `factor`.
StyleRef WithScaledStrokes(const ArtStyle& style, double factor);

// Black of a colour model: RGB (0, 0, 0) or CMYK (0, 0, 0, 1).
Color BlackOf(int16_t colorModel);

}  // namespace hostapp
