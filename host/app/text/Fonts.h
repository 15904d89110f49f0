#pragma once
// The installed fonts: a fixed list of font files read through fontconfig
// with a configuration of the host's own, so every machine lists the same
// fonts in the same order. Each font carries the twelve names the Font suite
// reports and the metrics and glyph outlines the text engine uses.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hostapp {

// The twelve names of a font. Unicode names are UTF-16; the 8-bit names are
// bytes as the host hands them out (normally UTF-8, test fonts may carry
// anything).
struct FontNames {
  std::u16string fontName, fontNameNative;
  std::u16string family, familyNative;
  std::u16string style, styleNative;
  std::string fullName, systemName, postScriptName;
  std::string familyUIName, styleUIName, userUIName;
};

// One contour point of a glyph outline in font units; `onCurve` false is a
// quadratic control point (TrueType) and `cubic` marks cubic controls.
struct OutlinePoint {
  double x = 0, y = 0;
  bool onCurve = true;
  bool cubic = false;
};
using GlyphContour = std::vector<OutlinePoint>;

struct GlyphBox {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // font units
};

class Font {
 public:
  Font(std::string file, FontNames names);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& File() const { return file_; }
  const FontNames& Names() const { return names_; }
  // Metrics in font units.
  double UnitsPerEm() const;
  double Ascender() const;   // above the baseline, positive
  double Descender() const;  // below the baseline, positive
  double Advance(char32_t c) const;
  // The glyph's contours and control box; false when the font has no glyph.
  bool Outline(char32_t c, std::vector<GlyphContour>& contours, GlyphBox& box) const;

 private:
  struct Face;
  bool Load() const;
  std::string file_;
  FontNames names_;
  mutable std::unique_ptr<Face> face_;
};

class FontCatalog {
 public:
  // The fonts installed on this machine, loaded at first use.
  static FontCatalog& Installed();
  FontCatalog();
  ~FontCatalog();

  size_t Count() const { return fonts_.size(); }
  // Null for an index out of range.
  Font* At(size_t index) const;
  // The index of a font, or -1.
  int IndexOf(const Font* font) const;
  // Liberation Sans Regular: what the normal styles resolve to.
  Font* DefaultFont() const;
  // Tests: a font with the names given, measured from an installed file.
  Font& AddTestFont(FontNames names, const std::string& file = {});
  // Back to the configured fonts (an application that ends does this).
  void RemoveTestFonts();
  // The files of the host's configuration, in listing order.
  static const std::vector<std::string>& ConfiguredFiles();

 private:
  std::vector<std::unique_ptr<Font>> fonts_;
  size_t configured_ = 0;
};

}  // namespace hostapp
