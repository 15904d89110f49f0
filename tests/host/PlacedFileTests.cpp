// Readers of placed files: images, SVG, PDF and text, and their refusals.
#include <cairo-pdf.h>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "import/PlacedFiles.h"
#include "import/TextContent.h"
#include "model/ArtStyle.h"

namespace {

using namespace hostapp;
using namespace hostapp::import;

// Ends in a slash so that file names can be appended directly; used on its own, it serves as the
// folder that must be refused.
const std::string kFixtures = std::string(HOST_FIXTURES_DIR) + "/place/";

// Lets a caller leave out the failure reason, which ReadPlacedFile itself requires. When asked
// for, the reason is copied out on success too.
std::optional<PlacedContent> Read(const std::string& path, ReadFailure* failure = nullptr) {
  ReadFailure f = ReadFailure::None;
  auto content = ReadPlacedFile(path, f);
  if (failure != nullptr) *failure = f;
  return content;
}

// The process id in the folder name keeps test processes running at the same time from overwriting
// each other's files. Within one process the same name gives the same path again.
std::filesystem::path TempFile(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("placed-file-tests-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return dir / name;
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Red 60·column, green 100·row, blue 200: the pixels of the 4 × 3 fixtures.
std::vector<uint8_t> FixturePixels() {
  // Rows run from the top and pixels from the left, three bytes each with no padding: 36 bytes,
  // the last pixel being (180, 200, 200).
  std::vector<uint8_t> pixels;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c) pixels.insert(pixels.end(), {uint8_t(60 * c), uint8_t(100 * r), 200});
  }
  return pixels;
}

TEST(PlacedImages, PngAndTiffGiveTheirPixelsAtTheirResolution) {
  // Both files hold the same picture, so the two decoders must agree on channel order and row
  // order.
  for (const char* name : {"pixels-4x3.png", "pixels-4x3.tif"}) {
    auto content = Read(kFixtures + name);
    ASSERT_TRUE(content) << name;
    const auto& image = std::get<DecodedImage>(content->content);
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 3);
    EXPECT_EQ(image.space, PixelSpace::Rgb);
    EXPECT_FALSE(image.alpha);
    // The tolerance is needed because PNG stores its resolution in whole pixels per metre: 2835
    // per metre is about 72.009 per inch.
    EXPECT_NEAR(image.ppiX, 72, 0.01) << name;
    EXPECT_EQ(*image.pixels, FixturePixels()) << name;
    // At 72 pixels per inch a pixel is one point. The box starts at the top left with v growing
    // upwards, so a height of 3 puts the bottom at -3.
    const AIRealRect box = NaturalBox(*content);
    EXPECT_NEAR(box.right, 4, 0.01);
    EXPECT_NEAR(box.bottom, -3, 0.01);
  }
  // Twice the resolution halves the size: 4 pixels × 72 / 144 = 2 points.
  auto dense = Read(kFixtures + "pixels-4x3-144ppi.png");
  ASSERT_TRUE(dense);
  EXPECT_NEAR(std::get<DecodedImage>(dense->content).WidthPoints(), 2, 0.01);
}

TEST(PlacedImages, JpegDecodesItsSizeAndDensity) {
  const auto path = TempFile("red.jpg");
  {
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    FILE* out = std::fopen(path.c_str(), "wb");
    jpeg_stdio_dest(&info, out);
    info.image_width = 8;
    info.image_height = 6;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Needs the input colour space set beforehand, and resets the density, so the density has to
    // be set after it.
    jpeg_set_defaults(&info);
    // Unit 1 means dots per inch; at 144 the 8 pixels are 4 points wide.
    info.density_unit = 1;
    info.X_density = info.Y_density = 144;
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(8 * 3, 0);
    for (size_t i = 0; i < row.size(); i += 3) row[i] = 255;
    // jpeg_write_scanlines advances next_scanline itself, which is what ends the loop. The same
    // red row is written six times.
    while (info.next_scanline < info.image_height) {
      JSAMPROW rows[1] = {row.data()};
      jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // libjpeg does not close the stream it writes to. Closing it here flushes the file before Read
    // opens it.
    std::fclose(out);
  }
  auto content = Read(path);
  ASSERT_TRUE(content);
  const auto& image = std::get<DecodedImage>(content->content);
  EXPECT_EQ(image.width, 8);
  EXPECT_EQ(image.height, 6);
  EXPECT_NEAR(image.WidthPoints(), 4, 0.01);
  // JPEG is lossy, so red is only expected to be close to 255.
  EXPECT_GT((*image.pixels)[0], 240);
}

// The 4 × 3 fixture pixels as the frame at (1, 1) of a 6 × 4 screen,
// interlaced, with pixel (3, 2) of the frame transparent.
void WriteGif(const std::filesystem::path& path) {
  // The first index after the twelve fixture colours, 0 to 11. The map has 16 entries because the
  // size of a GIF colour map must be a power of two.
  constexpr int kClear = 12;
  ColorMapObject* map = GifMakeMapObject(16, nullptr);
  // Index i stands for the pixel in row i / 4 and column i % 4, giving the same colours as
  // FixturePixels: index 9 is row 2, column 1, or (60, 200, 200).
  for (int i = 0; i < 12; ++i) map->Colors[i] = {GifByteType(60 * (i % 4)), GifByteType(100 * (i / 4)), 200};
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  // A fatal check leaves only this helper; the calling test goes on and then fails at its own
  // read.
  ASSERT_NE(gif, nullptr);
  // Transparency needs the graphics control extension, which belongs to the GIF89a version.
  EGifSetGifVersion(gif, true);
  EXPECT_EQ(EGifPutScreenDesc(gif, 6, 4, 8, 0, map), GIF_OK);
  // The control block applies to the image that follows it, so it must be written before the image
  // descriptor.
  GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, kClear};
  GifByteType extension[4];
  const size_t length = EGifGCBToExtension(&control, extension);
  EXPECT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension), GIF_OK);
  // The interlace flag only marks the frame. The library writes lines in the order they are handed
  // over, so the loop below has to supply them interlaced.
  EXPECT_EQ(EGifPutImageDesc(gif, 1, 1, 4, 3, true, nullptr), GIF_OK);
  for (const int row : {0, 2, 1}) {  // the interlaced order of three rows
    GifPixelType line[4];
    for (int c = 0; c < 4; ++c) line[c] = GifPixelType(row == 2 && c == 3 ? kClear : row * 4 + c);
    EXPECT_EQ(EGifPutLine(gif, line, 4), GIF_OK);
  }
  // Closing writes the end of the file and frees gif. The screen descriptor took a copy of the
  // map, so the map is still ours to free.
  EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
  GifFreeMapObject(map);
}

TEST(PlacedImages, GifGivesItsFirstFrameOnTheScreenWithTransparency) {
  const auto path = TempFile("frame.gif");
  WriteGif(path);
  auto content = Read(path);
  ASSERT_TRUE(content);
  const auto& image = std::get<DecodedImage>(content->content);
  EXPECT_EQ(image.width, 6);
  EXPECT_EQ(image.height, 4);
  EXPECT_TRUE(image.alpha);
  // Four bytes a pixel in rows of six: (3, 2) starts at byte (2 × 6 + 3) × 4 = 60. Coordinates are
  // the screen's, one more each way than the frame's.
  auto pixel = [&](int x, int y) {
    const auto at = image.pixels->begin() + (y * 6 + x) * 4;
    return std::vector<int>(at, at + 4);
  };
  EXPECT_EQ(pixel(0, 0), (std::vector<int>{0, 0, 0, 0}));          // the screen outside the frame
  EXPECT_EQ(pixel(1, 1), (std::vector<int>{0, 0, 200, 255}));      // the frame's row 0, column 0
  EXPECT_EQ(pixel(3, 2), (std::vector<int>{120, 100, 200, 255}));  // row 1 after row 2 in the file
  EXPECT_EQ(pixel(3, 3), (std::vector<int>{120, 200, 200, 255}));
  EXPECT_EQ(pixel(4, 3)[3], 0);  // the transparent index
  // The natural size is that of the whole screen at one point a pixel, not the 4-pixel width of
  // the frame.
  EXPECT_NEAR(NaturalBox(*content).right, 6, 1e-6);

  // Cut short, or a screen past the size limit, it is refused.
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  const auto cut = TempFile("cut.gif");
  // The temporary stream closes at the end of the statement, so the file is complete when Read
  // opens it.
  std::ofstream(cut, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size() - 8));
  EXPECT_FALSE(Read(cut));
  // Bytes 6 to 9, after the six-byte signature, are the screen's width and height. The frame is
  // still 4 × 3, so the refusal has to come from the screen size alone.
  bytes[6] = bytes[7] = bytes[8] = bytes[9] = char(0xff);  // 65535 × 65535
  const auto huge = TempFile("huge.gif");
  std::ofstream(huge, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  EXPECT_FALSE(Read(huge));
}

TEST(PlacedImages, BadAndOversizedFilesAreRefused) {
  struct Case {
    std::string path;
    ReadFailure failure;
  };
  // The folder exists, so it counts as unreadable, not as missing.
  const Case cases[] = {
      {kFixtures + "truncated.png", ReadFailure::Unreadable},
      {kFixtures + "bomb.png", ReadFailure::Unreadable},  // 10^10 pixels: refused from its header
      {kFixtures + "not-a-pdf.pdf", ReadFailure::Unreadable},
      {kFixtures, ReadFailure::Unreadable},  // a folder
      {kFixtures + "none.png", ReadFailure::Missing},
      {kFixtures + "note.docx", ReadFailure::Missing},
  };
  for (const Case& c : cases) {
    ReadFailure failure = ReadFailure::None;
    EXPECT_FALSE(Read(c.path, &failure)) << c.path;
    EXPECT_EQ(failure, c.failure) << c.path;
  }
  // The bytes are ordinary text that would do for a text file; the ending is what leaves it
  // without a reader.
  std::ofstream(TempFile("letter.doc")) << "text";
  EXPECT_FALSE(Read(TempFile("letter.doc")));  // no reader for the kind
}

// The art must have a style. Callers use the result without a null check, so a missing fill would
// crash the test instead of failing it.
const PaintField* FillOf(const Art& art) { return art.style->FocusFill(); }

TEST(PlacedSvg, ShapesGroupsUsesAndClipsBecomeArtWithYUp) {
  auto content = Read(kFixtures + "shapes.svg");
  ASSERT_TRUE(content);
  const auto& svg = std::get<VectorContent>(content->content);
  // SVG counts y downwards from the top left, while the art has v growing upwards, so each y
  // changes sign: a height of 100 gives a bottom of -100.
  EXPECT_EQ(svg.box.right, 200);
  EXPECT_EQ(svg.box.bottom, -100);
  const Art& root = *svg.art;
  // rect, g, use, clipped ellipse; the linked image and the text stay out.
  ASSERT_EQ(root.children.size(), 4u);
  const Art& rect = *root.children[0];
  ASSERT_EQ(rect.type, kPathArt);
  const auto& corners = rect.As<PathData>()->segments;
  ASSERT_EQ(corners.size(), 4u);
  // The corners start at the top left, and the third is the one diagonally opposite: v from -10 to
  // -40 makes the rectangle 30 high.
  EXPECT_EQ(corners[0].anchor.h, 10);
  EXPECT_EQ(corners[0].anchor.v, -10);
  EXPECT_EQ(corners[2].anchor.v, -40);
  // Colour components run from 0 to 1 in the order red, green, blue, so the fill is checked for
  // red and the stroke for blue.
  EXPECT_EQ(FillOf(rect)->fill.color.values[0], 1);
  ASSERT_NE(rect.style->FocusStroke(), nullptr);
  EXPECT_EQ(rect.style->FocusStroke()->stroke.width, 2);
  EXPECT_EQ(rect.style->FocusStroke()->stroke.color.values[2], 1);

  const Art& group = *root.children[1];
  ASSERT_EQ(group.type, kGroupArt);
  // One path element with two subpaths becomes a compound path with a child for each. The fill and
  // its even-odd rule are read from the compound, not from the children.
  const Art& compound = *group.children[0];
  ASSERT_EQ(compound.type, kCompoundPathArt);
  EXPECT_EQ(compound.children.size(), 2u);
  EXPECT_TRUE(FillOf(compound)->evenOdd);
  EXPECT_EQ(FillOf(compound)->fill.color.values[2], 1);  // inherited from the group's style
  EXPECT_EQ(compound.children[0]->As<PathData>()->segments[0].anchor.h, 100);

  // A use element becomes a group of its own around the art it refers to.
  const Art& used = *root.children[2];
  ASSERT_EQ(used.type, kGroupArt);
  ASSERT_EQ(used.children.size(), 1u);
  EXPECT_EQ(FillOf(*used.children[0])->fill.color.values[1], 1);

  const Art& clip = *root.children[3];
  ASSERT_EQ(clip.type, kGroupArt);
  // In a clip group the mask is the first child and the art it clips comes after it; the blend
  // stays on the clipped art.
  EXPECT_TRUE(clip.As<GroupData>()->clipped);
  EXPECT_TRUE(clip.children[0]->Has(kArtIsClipMask));
  ASSERT_TRUE(clip.children[1]->style->blend);
}

TEST(PlacedSvg, PathDataCoversCurvesArcsAndRelativeCommands) {
  // The anchors in SVG coordinates are (10,10), (30,20), (50,10), (60,10), (70,10), then the arc's
  // middle (80,0) and end (90,10), then (90,90), (10,90) and (10,50). Lower-case commands count
  // from the current point, and "s10-10 20-10" shows that a minus sign also separates numbers.
  const std::string svg =
      R"(<svg width="100" height="100"><path d="M10,10 c10,0 10,10 20,10 s10-10 20-10 q5 5 10 0 t10 0 )"
      R"(a10 10 0 0 1 20 0 L90 90 H10 V50z"/></svg>)";
  auto content = ReadSvg(Bytes(svg));
  ASSERT_TRUE(content);
  const auto& path = *content->art->children[0]->As<PathData>();
  EXPECT_TRUE(path.closed);
  // M, c, s, q, t, a (two quarter turns), L, H, V; the close returns to the start.
  ASSERT_EQ(path.segments.size(), 10u);
  EXPECT_NEAR(path.segments[6].anchor.h, 90, 1e-4);   // the arc ends 20 to the right
  EXPECT_NEAR(path.segments[5].anchor.h, 80, 1e-4);  // half way, 10 above its chord (y up)
  EXPECT_NEAR(path.segments[5].anchor.v, 0, 1e-4);
  EXPECT_NEAR(path.segments[9].anchor.v, -50, 1e-4);
}

TEST(PlacedSvg, MalformedNestedOrCyclicFilesAreRefusedOrCut) {
  // Refused in turn: a file that breaks off inside a tag, a root element other than svg, and a
  // width beyond the size limit.
  EXPECT_FALSE(ReadSvg(Bytes("<svg><rect")));
  EXPECT_FALSE(ReadSvg(Bytes("<html/>")));
  EXPECT_FALSE(ReadSvg(Bytes(R"(<svg width="1e9" height="10"/>)")));
  // Well-formed, but a hundred groups deep, so the refusal comes from the nesting bound.
  std::string deep = "<svg>";
  for (int i = 0; i < 100; ++i) deep += "<g>";
  for (int i = 0; i < 100; ++i) deep += "</g>";
  EXPECT_FALSE(ReadSvg(Bytes(deep + "</svg>")));
  // Uses that refer to each other end; a use of a use of a use doubles nothing forever.
  auto cyclic = ReadSvg(Bytes(R"(<svg><use id="a" href="#b"/><use id="b" href="#a"/></svg>)"));
  // A cycle is cut and the rest of the file is still read; it does not refuse the file.
  ASSERT_TRUE(cyclic);
  // Each group uses the one before it twice, so the rectangles double at every level: two in l1,
  // four in l2 and 2^29, over 500 million, in l29. The text stays short, so its length cannot be
  // what stops the expansion.
  std::string laughs = R"(<svg><defs><rect id="l0" width="1" height="1"/>)";
  for (int i = 1; i < 30; ++i) {
    laughs += "<g id=\"l" + std::to_string(i) + "\"><use href=\"#l" + std::to_string(i - 1) + "\"/><use href=\"#l" +
              std::to_string(i - 1) + "\"/></g>";
  }
  EXPECT_FALSE(ReadSvg(Bytes(laughs + R"(</defs><use href="#l29"/></svg>)")));
}

TEST(PlacedSvg, SvgzIsInflatedWithinItsLimit) {
  const auto path = TempFile("box.svgz");
  gzFile out = gzopen(path.c_str(), "wb");
  const std::string svg = R"(<svg width="10" height="10"><rect width="5" height="5"/></svg>)";
  gzwrite(out, svg.data(), static_cast<unsigned>(svg.size()));
  // Flushes the last compressed data; the file is incomplete until this returns.
  gzclose(out);
  auto content = Read(path);
  ASSERT_TRUE(content);
  EXPECT_EQ(std::get<VectorContent>(content->content).art->children.size(), 1u);
}

TEST(PlacedPdf, PageOneArrivesAsArtOfThePageSize) {
  const auto path = TempFile("page.pdf");
  // Cairo measures a PDF page in points, so the expected box is 100 × 50 without any scaling.
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 100, 50);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_rectangle(cr, 10, 10, 30, 20);
  cairo_fill(cr);
  // The context holds a reference to the surface. The PDF is finished when the last reference
  // goes, so both must be released before the file is read.
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  auto content = Read(path);
  ASSERT_TRUE(content);
  EXPECT_TRUE(content->clippedToPage);
  const auto& page = std::get<VectorContent>(content->content);
  EXPECT_NEAR(page.box.right, 100, 0.01);
  EXPECT_NEAR(page.box.bottom, -50, 0.01);
  // Only the presence of art is checked, not how the page's single rectangle is grouped.
  EXPECT_FALSE(page.art->children.empty());
}

TEST(PlacedText, PlainUtf16AndRtfGiveTheirText) {
  struct Case {
    const char* file;
    std::string text;
  };
  // Whatever the source encoding, the text arrives as UTF-8 with "\r" ending each line, and the
  // line end that closes note.txt is kept.
  const Case cases[] = {
      {"note.txt", "First line\rSecond line\r"},
      {"utf16.txt", "H\xC3\xA9llo"},
      {"note.rtf", "Caf\xC3\xA9 one\rtwo\tend"},
  };
  for (const Case& c : cases) {
    auto content = Read(kFixtures + c.file);
    ASSERT_TRUE(content) << c.file;
    EXPECT_EQ(std::get<TextFile>(content->content).text, c.text) << c.file;
  }
  // 0xC3 opens a two-byte sequence and 0x28 cannot continue it. The text is refused as a whole,
  // not patched with a replacement character.
  EXPECT_FALSE(ReadPlainText({0xC3, 0x28}));  // invalid UTF-8
}

// "\u" takes a signed 16-bit value (negatives count from 65536) and skips
// the one fallback character after it; a value outside -32768 to 65535 is
// the replacement character, not a wrapped one.
TEST(PlacedText, RtfUnicodeValuesOutOfRangeAreTheReplacementCharacter) {
  struct Case {
    const char* escape;
    std::string text;
  };
  // For -4 the code is 65536 - 4 = 65532, or U+FFFC, written EF BF BC in UTF-8. The replacement
  // character is U+FFFD, EF BF BD. The pairs 65535 and 65536, -32768 and -32769 sit on either side
  // of the limits, and 9999999999 does not even fit in 32 bits.
  const Case cases[] = {
      {"\\u233?", "\xC3\xA9"},
      {"\\u-4?", "\xEF\xBF\xBC"},        // 65532
      {"\\u-32768?", "\xE8\x80\x80"},    // U+8000
      {"\\u65535?", "\xEF\xBF\xBF"},
      {"\\u65536?", "\xEF\xBF\xBD"},
      {"\\u-32769?", "\xEF\xBF\xBD"},
      {"\\u-99999999?", "\xEF\xBF\xBD"},
      {"\\u9999999999?", "\xEF\xBF\xBD"},
  };
  const auto path = TempFile("unicode.rtf");
  for (const Case& c : cases) {
    // The letters around the escape show that just the "?" is skipped: one character too many
    // would swallow the b. Each round overwrites the same file, which is closed again by the end
    // of the statement.
    std::ofstream(path) << "{\\rtf1 a" << c.escape << "b}";
    auto content = Read(path.string());
    ASSERT_TRUE(content) << c.escape;
    EXPECT_EQ(std::get<TextFile>(content->content).text, "a" + c.text + "b") << c.escape;
  }
}

}  // namespace
