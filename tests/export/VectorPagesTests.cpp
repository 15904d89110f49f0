// What the PDF, EPS and SVG copies draw, read back by real readers: the
// visible art of each artboard in its colours, text that stays text and
// lands where its outlines do.
#include <cmath>

#include <tinyxml2.h>

#include "ExportRoad.h"
#include "color/ColorConversion.h"
#include "model/Art.h"
#include "render/Renderer.h"
#include "text/Fonts.h"

namespace export_test {
namespace {

using hostapp::Color;
using hostapp::ColorKind;

// Exports a document to PDF, EPS and SVG and has outside tools turn the files back into pixels,
// text and font lists, so the checks rest on what other readers see. RasterizePage and ReadPpm
// turn a tool's output into a PageImage, whose pixels the tests compare with the positions and
// colours of the art. Art coordinates grow upwards and pixel rows downwards, so on a page 792
// points high the art at height y is found in row 792 - y. The tests need pdftoppm, pdftotext,
// pdffonts, gs, rsvg-convert and convert to be installed.
struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// Lets a failed comparison print the two colours instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A page rasterized by pdftoppm, at 72 ppi one pixel a point.
struct PageImage {
  int width = 0, height = 0;
  std::string bytes;
  // Rows start at the top with three bytes a pixel. The position is not checked, so a test asserts
  // the size of the page first. The casts matter where char is signed: a full channel would
  // otherwise read as -1 instead of 255.
  Rgb At(int x, int y) const {
    const size_t at = (static_cast<size_t>(y) * width + x) * 3;
    return {static_cast<unsigned char>(bytes[at]), static_cast<unsigned char>(bytes[at + 1]),
            static_cast<unsigned char>(bytes[at + 2])};
  }
  // Looks at red only, which is enough for black on white; pure red would count as light.
  bool Dark(int x, int y) const { return At(x, y).r < 128; }
};

Color Rgb3(double r, double g, double b) { return {ColorKind::Three, {r, g, b, 0}}; }

class VectorPages : public ExportRoad {
 protected:
  static PageImage RasterizePage(const std::string& pdf, int page, int resolution = 72) {
    const std::string n = std::to_string(page);
    // Given no output name, pdftoppm writes the image to its standard output. The path stands in
    // single quotes and so must not contain one itself.
    return ReadPpm(Run("pdftoppm -r " + std::to_string(resolution) + " -f " + n + " -l " + n + " '" + pdf + "'"));
  }
  // A binary PPM; ghostscript puts a comment line in its header.
  static PageImage ReadPpm(const std::string& ppm) {
    PageImage image;
    std::istringstream header(ppm);
    std::string magic;
    int maximum = 0;
    const auto number = [&header](int& value) {
      // A comment may stand before any of the header's numbers, so it is skipped each time a
      // number is read.
      for (std::string comment; (header >> std::ws).peek() == '#';) std::getline(header, comment);
      header >> value;
    };
    header >> magic;
    number(image.width);
    number(image.height);
    number(maximum);
    if (magic != "P6" || maximum != 255) return {};
    // Exactly one whitespace byte separates the maximum from the pixels. Skipping whitespace in
    // general would swallow pixels whose values happen to look like it.
    const auto start = static_cast<size_t>(header.tellg()) + 1;
    image.bytes = ppm.substr(start);
    // Cut-off data gives an empty image, so the tests' width checks fail before a pixel is read.
    if (image.bytes.size() < static_cast<size_t>(image.width) * image.height * 3) return {};
    return image;
  }

  hostapp::Font* Font(const std::u16string& name) {
    const hostapp::FontCatalog& fonts = hostapp::FontCatalog::Installed();
    for (size_t i = 0; i < fonts.Count(); ++i) {
      if (fonts.At(i)->Names().fontName == name) return fonts.At(i);
    }
    // A font that is not installed gives null, which AddText passes on as the font.
    return nullptr;
  }
  AIArtHandle AddText(const std::string& text, AIRealPoint at, double size) {
    AIArtHandle frame = doc->AddTextFrame(doc->FirstLayer(), text, at);
    hostapp::CharFeatures features;
    features.font = Font(u"LiberationSans");
    features.values[kATEFontSize] = size;
    // The size counts bytes, which equals the number of characters only for plain ASCII texts like
    // those used here.
    doc->StyleText(frame, 0, text.size(), features);
    return frame;
  }
};

TEST_F(VectorPages, PdfPagesShowTheVisibleArtOfTheirArtboardInItsColours) {
  doc->FillColor(a, Rgb3(1, 0, 0)).FillColor(b, Rgb3(0, 0, 1));
  // Nothing hidden or guiding shows: hidden art, a guide, a hidden layer.
  const Color green = Rgb3(0, 1, 0);
  // The three green shapes all cover heights 200 to 300, so row 542, which is height 250, crosses
  // the middle of each at 250, 370 and 490.
  doc->FillColor(doc->AddRect(doc->FirstLayer(), {200, 300, 300, 200}, "hidden"), green);
  doc->Hide(doc->Find("hidden"));
  AIArtHandle guide = doc->AddRect(doc->FirstLayer(), {320, 300, 420, 200}, "guide");
  doc->FillColor(guide, green);
  doc->Model(guide).As<hostapp::PathData>()->guide = true;
  AILayerHandle off = doc->AddLayer("off");
  doc->FillColor(doc->AddRect(off, {440, 300, 540, 200}, "off art"), green);
  doc->HideLayer(off);
  // Art reaching past its artboard is cut at the page's edge.
  doc->FillColor(doc->AddRect(doc->FirstLayer(), {600, 160, 720, 140}, "across"), Rgb3(0, 0, 0));

  ASSERT_EQ(Export({{"formats", {"pdf"}}, {"artboardRange", "1-2"}})["Results"][0]["exportSuccessful"], true);
  const PageImage first = RasterizePage(OutPath("name.pdf"), 1);
  ASSERT_EQ(first.width, 612);
  ASSERT_EQ(first.height, 792);
  const Rgb white{255, 255, 255};
  EXPECT_EQ(first.At(60, 732), (Rgb{255, 0, 0}));  // "a": 10…110 across, 10…110 up
  for (int x : {250, 370, 490}) EXPECT_EQ(first.At(x, 542), white) << x;
  // "across" runs from 600 to 720 at heights 140 to 160. Page one ends at 612, so only a strip 12
  // points wide is left, and 606 is its middle.
  EXPECT_EQ(first.At(606, 642), (Rgb{0, 0, 0}));

  const PageImage second = RasterizePage(OutPath("name.pdf"), 2);
  ASSERT_EQ(second.width, 612);
  // The second artboard starts at 700, so "b" lies at 10 to 60 on its page, and 35 is its centre.
  EXPECT_EQ(second.At(35, 757), (Rgb{0, 0, 255}));  // "b" at 710…760, 10…60
  EXPECT_EQ(second.At(10, 642), (Rgb{0, 0, 0}));     // "across" from 700 on
  EXPECT_EQ(second.At(30, 642), white);
}

TEST_F(VectorPages, CmykColoursReachThePageAsTheHostConvertsThemToRgb) {
  doc->SetColorModel(2);
  const Color cmyk{ColorKind::Four, {0.1, 0.9, 0.8, 0.05}};
  doc->FillColor(a, cmyk);
  ASSERT_EQ(Export({{"formats", {"pdf"}}, {"artboardRange", "1"}})["Results"][0]["exportSuccessful"], true);
  // The expected colour comes from the host's own conversion, so the test follows that conversion
  // and does not fix its numbers.
  const auto rgb = hostapp::color::Convert(hostapp::color::Space::CMYK, cmyk.values, hostapp::color::Space::RGB);
  const Rgb expected{static_cast<int>(std::lround(rgb[0] * 255)), static_cast<int>(std::lround(rgb[1] * 255)),
                     static_cast<int>(std::lround(rgb[2] * 255))};
  const Rgb drawn = RasterizePage(OutPath("name.pdf"), 1).At(60, 732);
  // The three differences are added up, which leaves room for one step of rounding in each
  // channel.
  EXPECT_LE(std::abs(drawn.r - expected.r) + std::abs(drawn.g - expected.g) + std::abs(drawn.b - expected.b), 3)
      << drawn << " for " << expected;
}

TEST_F(VectorPages, TextStaysTextThatReadersExtract) {
  AddText("Hello export", {20, 700}, 24);
  AIArtHandle turned = AddText("Turned words", {300, 400}, 18);
  // A quarter turn: the text runs upwards from 300, 400, and the words must still come out whole.
  doc->SetMatrix(turned, {0, 1, -1, 0, 300, 400});
  ASSERT_EQ(Export({{"formats", {"pdf"}}, {"artboardRange", "1"}})["Results"][0]["exportSuccessful"], true);
  const std::string text = Run("pdftotext -f 1 -l 1 '" + OutPath("name.pdf") + "' -");
  EXPECT_NE(text.find("Hello export"), std::string::npos) << text;
  EXPECT_NE(text.find("Turned words"), std::string::npos) << text;
  const std::string fonts = Run("pdffonts '" + OutPath("name.pdf") + "'");
  // Embedded subsets carry a prefix before the font's name, so the name is searched for and not
  // compared.
  EXPECT_NE(fonts.find("LiberationSans"), std::string::npos) << fonts;
}

// The glyphs the file draws cover what the host's own outlines cover.
// Rasterizers put a glyph's origin on a whole pixel, so the two differ at
// the edges by up to half a pixel (and their smoothing differs): compared
// at 216 ppi, where a glyph a point off would differ on a tenth of its ink.
TEST_F(VectorPages, GlyphsLandWhereTheirOutlinesDo) {
  AddText("Hxg", {60, 600}, 120);
  AIArtHandle turned = AddText("Ab", {350, 300}, 90);
  const double c = std::cos(0.5), s = std::sin(0.5);
  // Stretches the text to 1.3 times its width and turns it by 0.5 radians, so that an error in
  // scale, angle or their order moves the glyphs visibly.
  doc->SetMatrix(turned, {1.3 * c, 1.3 * s, -s, c, 350, 300});
  ASSERT_EQ(Export({{"formats", {"pdf"}}, {"artboardRange", "1"}})["Results"][0]["exportSuccessful"], true);
  constexpr int kResolution = 216;
  const PageImage page = RasterizePage(OutPath("name.pdf"), 1, kResolution);
  ASSERT_EQ(page.width, 612 * 3);

  hostapp::render::RenderSettings settings;
  // Rendering just the first artboard at the page's resolution puts both images on the same pixel
  // grid, which the comparison by index depends on.
  settings.area = doc->Doc().artboards[0].bounds;
  settings.resolution = kResolution;
  hostapp::render::PixelImage outlines;
  ASSERT_EQ(hostapp::render::RenderDocument(doc->Doc(), settings, outlines), hostapp::render::RenderError::None);
  ASSERT_EQ(outlines.width, page.width);
  int dark = 0, differing = 0;
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      const bool outlineDark = outlines.data[(static_cast<size_t>(y) * outlines.width + x) * 3] < 128;
      dark += outlineDark ? 1 : 0;
      differing += outlineDark != page.Dark(x, y) ? 1 : 0;
    }
  }
  // A floor for the ink, so that nearly blank images cannot pass for agreement.
  EXPECT_GT(dark, 100000);
  // At most one pixel may differ for every fifty dark ones, well below the tenth that a shift of
  // one point would cause.
  EXPECT_LT(differing, dark / 50) << dark << " dark pixels";
}

TEST_F(VectorPages, SvgAndEpsDrawTheArtOfTheFirstArtboard) {
  doc->FillColor(a, Rgb3(1, 0, 0));
  AddText("Hi", {20, 700}, 24);
  json reply = Export({{"formats", {"svg", "eps"}}, {"artboardRange", "1"}});
  for (const json& result : reply["Results"]) ASSERT_EQ(result["exportSuccessful"], true) << reply.dump();

  tinyxml2::XMLDocument svg;
  ASSERT_EQ(svg.LoadFile(OutPath("name.svg").c_str()), tinyxml2::XML_SUCCESS);
  EXPECT_STREQ(svg.RootElement()->Attribute("viewBox"), "0 0 612 792");
  int red = 0, glyphs = 0;
  std::vector<const tinyxml2::XMLElement*> open{svg.RootElement()};
  // Walks all elements with a stack of its own; their order does not matter, as they are only
  // counted.
  while (!open.empty()) {
    const tinyxml2::XMLElement* e = open.back();
    open.pop_back();
    const char* style = e->Attribute("style");
    if (std::string(e->Name()) == "path" && style != nullptr &&
        std::string(style).find("fill:rgb(100%,0%,0%)") != std::string::npos) {
      ++red;
    }
    if (std::string(e->Name()) == "use") ++glyphs;
    for (auto* child = e->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
      open.push_back(child);
    }
  }
  // Only "a" is filled red, and each letter of "Hi" is drawn by one "use" element, hence 1 and 2.
  EXPECT_EQ(red, 1);
  EXPECT_EQ(glyphs, 2);

  const std::string eps = Contents(OutPath("name.eps"));
  // Searching backwards from position 0 can match only at the very start of the file.
  EXPECT_EQ(eps.rfind("%!PS-Adobe-3.0 EPSF-3.0", 0), 0u);
  EXPECT_NE(eps.find("%%BoundingBox: 0 0 612 792\n"), std::string::npos);
  EXPECT_NE(eps.find("1 0 0 rg"), std::string::npos) << "the red fill";
  EXPECT_NE(eps.find("LiberationSans"), std::string::npos) << "the font of the text";
}

TEST_F(VectorPages, SvgAndEpsHoldEveryArtboardOfTheirRangeOnOnePage) {
  // Artboards 1 and 2 lie side by side, 0 to 612 and 700 to 1312 across.
  doc->FillColor(a, Rgb3(1, 0, 0)).FillColor(b, Rgb3(0, 0, 1));
  doc->FillColor(doc->AddRect(doc->FirstLayer(), {600, 160, 720, 140}, "across"), Rgb3(0, 0, 0));
  const json reply = Export({{"formats", {"eps", "svg"}}, {"artboardRange", "1-2"}, {"exportAsMultiPage", true}});
  ASSERT_EQ(reply["Results"].size(), 2u) << reply.dump();
  for (const json& result : reply["Results"]) ASSERT_EQ(result["exportSuccessful"], true) << reply.dump();

  const std::string eps = OutPath("name.eps");
  // The box joins both artboards, from 0 to 1312, including the gap from 612 to 700.
  EXPECT_NE(Contents(eps).find("%%BoundingBox: 0 0 1312 792\n"), std::string::npos);
  tinyxml2::XMLDocument svg;
  ASSERT_EQ(svg.LoadFile(OutPath("name.svg").c_str()), tinyxml2::XML_SUCCESS);
  EXPECT_STREQ(svg.RootElement()->Attribute("viewBox"), "0 0 1312 792");

  // EPSCrop makes ghostscript take the bounding box as its page. The SVG is rendered with a
  // transparent background, so it is flattened onto white before the pixels are compared.
  const PageImage pages[] = {
      ReadPpm(Run("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -r72 -sDEVICE=ppmraw -sOutputFile=- '" + eps + "'")),
      ReadPpm(Run("rsvg-convert -d 72 -p 72 -f png '" + OutPath("name.svg") + "' | convert png:- -background white -flatten ppm:-")),
  };
  for (const PageImage& page : pages) {
    ASSERT_EQ(page.width, 1312);
    ASSERT_EQ(page.height, 792);
    EXPECT_EQ(page.At(60, 732), (Rgb{255, 0, 0}));   // "a" on the first artboard
    EXPECT_EQ(page.At(735, 757), (Rgb{0, 0, 255}));  // "b" on the second
    // The bar from 600 to 720 must be cut to each artboard: black at 605 and 710, white at 650 in
    // the gap, although the art itself passes through there.
    EXPECT_EQ(page.At(605, 642), (Rgb{0, 0, 0}));    // "across", on both but not between
    EXPECT_EQ(page.At(650, 642), (Rgb{255, 255, 255}));
    EXPECT_EQ(page.At(710, 642), (Rgb{0, 0, 0}));
  }
}

}  // namespace
}  // namespace export_test
