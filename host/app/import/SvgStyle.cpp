/*
 * Turns the text of SVG attributes into matrices, colours and lengths, and a finished paint into a
 * host art style. The parsers cut string views into pieces, leave the digits to NumberScanner and
 * keep no state between calls. Each reports unreadable text in its own way: an identity matrix,
 * false or an empty optional. StyleOfPaint comes last, taking colours that are already parsed and
 * a width factor of the kind Affine::Scale gives.
 */
#include "import/SvgStyle.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <utility>

#include "import/SvgPathData.h"

namespace hostapp::import {

AIRealPoint Affine::Apply(AIRealPoint p) const {
  return {static_cast<AIReal>(a * p.h + c * p.v + e), static_cast<AIReal>(b * p.h + d * p.v + f)};
}

// A stretch of 2 by 8 has the determinant 16, so widths grow by 4. The absolute value is for
// mirroring matrices, whose determinant is negative and has no real root.
double Affine::Scale() const { return std::sqrt(std::abs(a * d - b * c)); }

Affine operator*(const Affine& m, const Affine& n) {
  // The inner translation runs through the outer matrix's linear part before the outer translation
  // is added, which is why the order of the operands matters.
  return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b, m.a * n.c + m.c * n.d,
          m.b * n.c + m.d * n.d, m.a * n.e + m.c * n.f + m.e, m.b * n.e + m.d * n.f + m.f};
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

Affine ParseTransform(std::string_view text) {
  Affine m;
  size_t at = 0;
  while (at < text.size()) {
    const size_t open = text.find('(', at), close = text.find(')', at);
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) break;
    // The name is all the text since the last closing bracket, so a comma between two functions
    // ends up at its front and is stripped along with the spaces.
    std::string_view name = Trim(text.substr(at, open - at));
    while (!name.empty() && name.front() == ',') name = Trim(name.substr(1));
    NumberScanner scan(text.substr(open + 1, close - open - 1));
    double v[6] = {};
    // n is the count of numbers actually read; the branches below use it to tell short forms from
    // full ones.
    int n = 0;
    while (n < 6 && scan.Next(v[n])) ++n;
    const double rad = v[0] * std::numbers::pi / 180;
    Affine t;
    if (name == "matrix" && n == 6) {
      t = {v[0], v[1], v[2], v[3], v[4], v[5]};
    } else if (name == "translate" && n >= 1) {
      t.e = v[0], t.f = n > 1 ? v[1] : 0;
    } else if (name == "scale" && n >= 1) {
      // A single number scales both axes. Taking the missing second one as 0, as translate does,
      // would flatten the art to a line.
      t.a = v[0], t.d = n > 1 ? v[1] : v[0];
    } else if (name == "rotate" && n >= 1) {
      const Affine r{std::cos(rad), std::sin(rad), -std::sin(rad), std::cos(rad), 0, 0};
      // With a centre, the point is moved to the origin, turned and moved back: rotate(90 5 5)
      // takes (5, 0) to (0, -5), then (5, 0), then (10, 5).
      t = n == 3 ? Affine{1, 0, 0, 1, v[1], v[2]} * r * Affine{1, 0, 0, 1, -v[1], -v[2]} : r;
    } else if (name == "skewX" && n == 1) {
      t.c = std::tan(rad);
    } else if (name == "skewY" && n == 1) {
      t.b = std::tan(rad);
    } else {
      // An unknown name or a wrong count of numbers discards the whole list, including the
      // functions already multiplied into m.
      return Affine{};
    }
    // Each function is multiplied on the right, so the last one in the text acts first:
    // "translate(10) scale(2)" takes x = 1 to 2 and then to 12.
    m = m * t;
    at = close + 1;
  }
  return m;
}

namespace {

Color Rgb(double r, double g, double b) { return Color{ColorKind::Three, {r, g, b, 0}}; }

struct NamedColor {
  std::string_view name;
  uint32_t rgb;
};
constexpr NamedColor kNamedColors[] = {
    {"black", 0x000000}, {"white", 0xffffff},  {"red", 0xff0000},    {"lime", 0x00ff00},   {"green", 0x008000},
    {"blue", 0x0000ff},  {"yellow", 0xffff00}, {"cyan", 0x00ffff},   {"aqua", 0x00ffff},   {"magenta", 0xff00ff},
    {"fuchsia", 0xff00ff}, {"gray", 0x808080}, {"grey", 0x808080},   {"silver", 0xc0c0c0}, {"maroon", 0x800000},
    {"olive", 0x808000}, {"navy", 0x000080},   {"purple", 0x800080}, {"teal", 0x008080},   {"orange", 0xffa500},
};

// 0xffa500 splits into 255, 165 and 0, which become 1, about 0.647 and 0.
Color FromHex(uint32_t rgb) { return Rgb((rgb >> 16 & 255) / 255.0, (rgb >> 8 & 255) / 255.0, (rgb & 255) / 255.0); }

}  // namespace

// Writes `color` only when it returns true, so a caller's earlier paint survives a text that can't
// be read. An empty `color` with true is a real answer: no paint.
bool ParseSvgColor(std::string_view text, std::optional<Color>& color, const std::optional<Color>& reference) {
  text = Trim(text);
  if (text == "none" || text == "transparent") {
    color.reset();
    return true;
  }
  if (text.starts_with("url(")) {
    color = reference ? *reference : Rgb(0.5, 0.5, 0.5);
    return true;
  }
  if (text == "currentColor") {
    color = Rgb(0, 0, 0);
    return true;
  }
  if (text.starts_with('#')) {
    std::string hex(text.substr(1));
    // Each digit is doubled, so "f80" becomes "ff8800" and a single f still reaches the full 255.
    if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    if (hex.size() != 6 || !std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(c); })) {
      return false;
    }
    // The check above leaves exactly six hex digits, so stoul has a number to read and the result
    // fits in 24 bits.
    color = FromHex(static_cast<uint32_t>(std::stoul(hex, nullptr, 16)));
    return true;
  }
  if (text.starts_with("rgb(") && text.ends_with(')')) {
    std::string_view inner = text.substr(4, text.size() - 5);
    double v[3];
    size_t at = 0;
    for (double& channel : v) {
      const size_t comma = inner.find(',', at);
      std::string_view part = Trim(inner.substr(at, comma == std::string_view::npos ? inner.size() - at : comma - at));
      const bool percent = part.ends_with('%');
      if (percent) part.remove_suffix(1);
      NumberScanner scan(part);
      if (!scan.Next(channel)) return false;
      // "50%" gives 0.5 and "51" gives 0.2; values out of range are pulled in, so "300" counts as
      // 1.
      channel = std::clamp(percent ? channel / 100 : channel / 255, 0.0, 1.0);
      // The text ran out before the third channel, as in "rgb(1,2)".
      if (comma == std::string_view::npos && &channel != &v[2]) return false;
      // After the last channel comma may be npos and the sum wraps to 0, but the loop is over and
      // `at` is not read again.
      at = comma + 1;
    }
    color = Rgb(v[0], v[1], v[2]);
    return true;
  }
  for (const NamedColor& named : kNamedColors) {
    if (text == named.name) {
      color = FromHex(named.rgb);
      return true;
    }
  }
  return false;
}

std::optional<double> ParseLength(std::string_view text) {
  struct Unit {
    std::string_view suffix;
    double points;
  };
  // Points per unit, from 72 points to the inch: "2.54cm" comes to 72. A bare number matches no
  // suffix and keeps the factor 1.
  static constexpr Unit kUnits[] = {{"px", 1}, {"pt", 1}, {"pc", 12}, {"in", 72}, {"cm", 72 / 2.54}, {"mm", 72 / 25.4}};
  text = Trim(text);
  double scale = 1;
  for (const Unit& unit : kUnits) {
    if (text.ends_with(unit.suffix)) {
      scale = unit.points;
      text.remove_suffix(unit.suffix.size());
      break;
    }
  }
  // A percentage needs a base length, which is not known here.
  if (text.ends_with('%')) return std::nullopt;
  NumberScanner scan(text);
  double value = 0;
  // Text left over after the number, such as a unit missing from the table, refuses the whole
  // length.
  if (!scan.Next(value) || !scan.AtEnd()) return std::nullopt;
  return value * scale;
}

StyleRef StyleOfPaint(const SvgPaint& paint, double scale, double opacity) {
  ArtStyle style;
  if (paint.fill) {
    PaintField fill;
    fill.fill.color = *paint.fill;
    fill.evenOdd = paint.evenOdd;
    style.paintFields.push_back(fill);
  }
  // A stroke of no width adds no field at all, even when it has a colour.
  if (paint.stroke && paint.strokeWidth > 0) {
    PaintField stroke;
    stroke.kind = PaintKind::Stroke;
    stroke.stroke.color = *paint.stroke;
    stroke.stroke.width = paint.strokeWidth * scale;
    stroke.evenOdd = paint.evenOdd;
    style.paintFields.push_back(stroke);
  }
  // Full opacity leaves the blend field at its default and creates no dictionary. The clamp
  // therefore matters only for negative values.
  if (opacity < 1) {
    auto transparency = std::make_shared<Dictionary>();
    transparency->entries["Opacity"] = std::clamp(opacity, 0.0, 1.0);
    style.blend = BlendField{true, std::move(transparency)};
  }
  return std::make_shared<const ArtStyle>(std::move(style));
}

}  // namespace hostapp::import
