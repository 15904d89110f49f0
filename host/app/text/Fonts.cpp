#include "text/Fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

#include "text/Utf.h"

namespace hostapp {

namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kLiberation = "/usr/share/fonts/truetype/liberation2/";

// One library serves all faces. It is made on the first call and not closed here, so faces
// released during static destruction still have it.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    FT_Init_FreeType(&made);
    return made;
  }();
  return library;
}

// Name table ids.
enum NameId { kFamily = 1, kSubfamily = 2, kFullName = 4, kPostScript = 6, kTypoFamily = 16, kTypoSubfamily = 17 };

// The name of that id, from the Windows English record when there is one,
// else from a Macintosh Roman record.
std::u16string SfntName(FT_Face face, unsigned id) {
  std::u16string mac;
  const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName name;
    if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id != id) continue;
    if (name.platform_id == TT_PLATFORM_MICROSOFT && name.language_id == TT_MS_LANGID_ENGLISH_UNITED_STATES) {
      std::u16string units;
      // Windows names are big-endian UTF-16: the bytes 0x00 0x41 make U+0041. The bound k + 1
      // drops an odd last byte instead of reading past the end.
      for (FT_UInt k = 0; k + 1 < name.string_len; k += 2) {
        units.push_back(static_cast<char16_t>((name.string[k] << 8) | name.string[k + 1]));
      }
      return units;
    }
    // A Macintosh name is only remembered, because a Windows record later in the table still takes
    // precedence.
    if (name.platform_id == TT_PLATFORM_MACINTOSH && mac.empty()) {
      mac.assign(name.string, name.string + name.string_len);
    }
  }
  return mac;
}

FontNames NamesOf(FT_Face face) {
  // The typographic family and style are preferred, since the older ids 1 and 2 can split a large
  // family into several. Each falls back on its own when its record is absent or empty.
  std::u16string family = SfntName(face, kTypoFamily);
  if (family.empty()) family = SfntName(face, kFamily);
  std::u16string style = SfntName(face, kTypoSubfamily);
  if (style.empty()) style = SfntName(face, kSubfamily);
  const std::u16string full = SfntName(face, kFullName);
  const std::u16string postScript = SfntName(face, kPostScript);
  FontNames names;
  names.fontName = names.fontNameNative = postScript;
  names.family = names.familyNative = family;
  names.style = names.styleNative = style;
  names.fullName = names.systemName = names.userUIName = Utf16ToUtf8(full);
  names.postScriptName = Utf16ToUtf8(postScript);
  names.familyUIName = Utf16ToUtf8(family);
  names.styleUIName = Utf16ToUtf8(style);
  return names;
}

// The configured files that fontconfig accepts, in configuration order.
std::vector<std::string> ListedFiles() {
  std::vector<std::string> files;
  // A fresh configuration holds none of the system's fonts, so the set read below contains only
  // files added here. A file fontconfig rejects is simply absent from it.
  FcConfig* config = FcConfigCreate();
  if (config == nullptr) return files;
  for (const std::string& file : FontCatalog::ConfiguredFiles()) {
    FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()));
  }
  if (FcFontSet* set = FcConfigGetFonts(config, FcSetApplication)) {
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* file = nullptr;
      // The string belongs to the pattern, and the pattern to the configuration, so it is copied
      // before FcConfigDestroy.
      if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
        files.emplace_back(reinterpret_cast<const char*>(file));
      }
    }
  }
  FcConfigDestroy(config);
  return files;
}

}  // namespace

struct Font::Face {
  FT_Face face = nullptr;
  ~Face() {
    if (face != nullptr) FT_Done_Face(face);
  }
};

Font::Font(std::string file, FontNames names) : file_(std::move(file)), names_(std::move(names)) {}
// Defined here, where Face is complete, because the owning pointer to it must be able to delete
// it.
Font::~Font() = default;

bool Font::Load() const {
  // An existing Face means loading was already tried, and a null face inside it means it failed. A
  // failure is thus remembered and not tried again.
  if (face_) return face_->face != nullptr;
  face_ = std::make_unique<Face>();
  if (FT_New_Face(Library(), file_.c_str(), 0, &face_->face) != 0) face_->face = nullptr;
  return face_->face != nullptr;
}

// Without a face the three metrics still agree: 800 above and 200 below the baseline fill an em of
// 1000.
double Font::UnitsPerEm() const { return Load() ? face_->face->units_per_EM : 1000; }
double Font::Ascender() const { return Load() ? face_->face->ascender : 800; }
// FreeType gives the descender as negative below the baseline; the sign is turned, so -200 becomes
// 200.
double Font::Descender() const { return Load() ? -face_->face->descender : 200; }

double Font::Advance(char32_t c) const {
  if (!Load()) return 500;
  // A character the font lacks maps to glyph 0 and gets that glyph's advance, whereas Outline
  // refuses it. FT_LOAD_NO_SCALE keeps the advance in font units.
  const FT_UInt glyph = FT_Get_Char_Index(face_->face, c);
  FT_Fixed advance = 0;
  if (FT_Get_Advance(face_->face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) return 0;
  return static_cast<double>(advance);
}

// Contours are emptied even when the call fails, but box is written only on success. A glyph
// without contours, such as a space, still succeeds with an empty list.
bool Font::Outline(char32_t c, std::vector<GlyphContour>& contours, GlyphBox& box) const {
  contours.clear();
  if (!Load()) return false;
  FT_Face face = face_->face;
  const FT_UInt glyph = FT_Get_Char_Index(face, c);
  if (glyph == 0 || FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return false;
  if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return false;
  const FT_Outline& outline = face->glyph->outline;
  int first = 0;
  for (int k = 0; k < outline.n_contours; ++k) {
    GlyphContour contour;
    // The contours array holds the index of each contour's last point, so the bound is inclusive:
    // ends of 3 and 7 give the points 0 to 3 and 4 to 7.
    for (int i = first; i <= outline.contours[k]; ++i) {
      // A point is on the curve, a cubic control point, or, with both flags false, a quadratic
      // control point.
      const char tag = FT_CURVE_TAG(outline.tags[i]);
      contour.push_back({static_cast<double>(outline.points[i].x), static_cast<double>(outline.points[i].y),
                         tag == FT_CURVE_TAG_ON, tag == FT_CURVE_TAG_CUBIC});
    }
    first = outline.contours[k] + 1;
    if (!contour.empty()) contours.push_back(std::move(contour));
  }
  FT_BBox cbox;
  // The control box encloses the control points as well, so it can be larger than the drawn shape.
  FT_Outline_Get_CBox(&face->glyph->outline, &cbox);
  box = {static_cast<double>(cbox.xMin), static_cast<double>(cbox.yMin), static_cast<double>(cbox.xMax),
         static_cast<double>(cbox.yMax)};
  return true;
}

// The order matters: the catalog keeps it, and AddTestFont measures with the first entry when it
// is given no file.
const std::vector<std::string>& FontCatalog::ConfiguredFiles() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> list;
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf",
                             "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf"}) {
      list.push_back(std::string(kDejaVu) + name);
    }
    for (const char* family : {"Sans", "Serif", "Mono"}) {
      for (const char* style : {"Regular", "Bold", "Italic", "BoldItalic"}) {
        list.push_back(std::string(kLiberation) + "Liberation" + family + "-" + style + ".ttf");
      }
    }
    return list;
  }();
  return files;
}

FontCatalog::FontCatalog() {
  for (const std::string& file : ListedFiles()) {
    FT_Face face = nullptr;
    if (FT_New_Face(Library(), file.c_str(), 0, &face) != 0) continue;
    fonts_.push_back(std::make_unique<Font>(file, NamesOf(face)));
    // The names were copied into the Font, so this face is no longer needed.
    FT_Done_Face(face);
  }
  // Marks where the configured fonts end, counting only those that opened.
  configured_ = fonts_.size();
}

FontCatalog::~FontCatalog() = default;

FontCatalog& FontCatalog::Installed() {
  static FontCatalog catalog;
  return catalog;
}

// Shrinking destroys the fonts added since construction, so pointers to them must not be used
// afterwards. Configured fonts keep their indices.
void FontCatalog::RemoveTestFonts() { fonts_.resize(configured_); }

Font* FontCatalog::At(size_t index) const { return index < fonts_.size() ? fonts_[index].get() : nullptr; }

int FontCatalog::IndexOf(const Font* font) const {
  for (size_t i = 0; i < fonts_.size(); ++i) {
    if (fonts_[i].get() == font) return static_cast<int>(i);
  }
  return -1;
}

// The name compared is the PostScript name, which NamesOf stores as fontName. Without that font
// the first in the catalog serves, and an empty catalog gives null.
Font* FontCatalog::DefaultFont() const {
  for (const auto& font : fonts_) {
    if (font->Names().fontName == u"LiberationSans") return font.get();
  }
  return fonts_.empty() ? nullptr : fonts_.front().get();
}

// The returned reference survives later additions, since the vector holds pointers and growth
// moves only those. The file is not opened here, so an unreadable one shows only when the font is
// measured.
Font& FontCatalog::AddTestFont(FontNames names, const std::string& file) {
  const std::string measured = file.empty() ? ConfiguredFiles().front() : file;
  fonts_.push_back(std::make_unique<Font>(measured, std::move(names)));
  return *fonts_.back();
}

}  // namespace hostapp
