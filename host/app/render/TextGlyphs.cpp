#include "render/TextGlyphs.h"

#include <cairo-ft.h>

#include <cmath>
#include <map>
#include <mutex>
#include <string>

#include "text/Fonts.h"

namespace hostapp::render {
namespace {

// One cairo face per font file, kept for the process: cairo's faces and
// the FreeType faces under them live as long as any surface may use them.
class FaceCache {
 public:
  cairo_font_face_t* FaceOf(const std::string& file) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto [at, added] = faces_.try_emplace(file, nullptr);
    if (added) at->second = Load(file);
    return at->second;
  }

 private:
  cairo_font_face_t* Load(const std::string& file) {
    if (library_ == nullptr && FT_Init_FreeType(&library_) != 0) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library_, file.c_str(), 0, &face) != 0) return nullptr;
    // Unhinted, so the glyphs keep the outlines' shapes and advances.
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
    if (cairo_font_face_status(cairoFace) != CAIRO_STATUS_SUCCESS) {
      cairo_font_face_destroy(cairoFace);
      FT_Done_Face(face);
      return nullptr;
    }
    return cairoFace;
  }

  std::mutex mutex_;
  FT_Library library_ = nullptr;
  std::map<std::string, cairo_font_face_t*> faces_;
};

FaceCache& Faces() {
  static FaceCache* cache = new FaceCache;  // never destroyed: faces outlive static surfaces
  return *cache;
}

void SetUnhinted(cairo_t* cr) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

}  // namespace

bool PrepareGlyph(cairo_t* cr, const LaidGlyph& laid, cairo_glyph_t& glyph) {
  const GlyphPlace& g = *laid.place;
  if (g.font == nullptr || laid.code < 0x20 || laid.code == 0x2028 || laid.code == 0x2029) return false;
  cairo_font_face_t* face = Faces().FaceOf(g.font->File());
  if (face == nullptr) return false;
  // Glyph space is an em with y down; the layout scales the em, turns it by
  // the baseline's angle and the character's rotation, and shifts it off
  // the baseline.
  const double turn = g.angle + g.rotation * M_PI / 180;
  const double c = std::cos(turn), s = std::sin(turn);
  const double across = g.size * g.horizontalScale;
  const double up = -g.size * g.verticalScale;
  // Then the frame's own scale, shear and turn.
  const geometry::Matrix& f = g.frame;
  cairo_matrix_t matrix;
  cairo_matrix_init(&matrix, f.a * c * across + f.c * s * across, f.b * c * across + f.d * s * across,
                    f.a * -s * up + f.c * c * up, f.b * -s * up + f.d * c * up, 0, 0);
  const double determinant = matrix.xx * matrix.yy - matrix.xy * matrix.yx;
  if (!std::isfinite(determinant) || std::fabs(determinant) < 1e-12) return false;
  cairo_set_font_face(cr, face);
  cairo_set_font_matrix(cr, &matrix);
  SetUnhinted(cr);
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  FT_Face ftFace = cairo_ft_scaled_font_lock_face(font);
  if (ftFace == nullptr) return false;
  const FT_UInt index = FT_Get_Char_Index(ftFace, laid.code);
  cairo_ft_scaled_font_unlock_face(font);
  if (index == 0) return false;
  const double ca = std::cos(g.angle), sa = std::sin(g.angle);
  const geometry::Point shift = geometry::ApplyToVector(g.frame, {-sa * g.baselineShift, ca * g.baselineShift});
  glyph.index = index;
  glyph.x = g.x + shift.x;
  glyph.y = g.y + shift.y;
  return true;
}

}  // namespace hostapp::render
