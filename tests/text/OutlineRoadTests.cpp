// "outlineText": glyph outlines where the layout put them, tags carried.
#include "TextRoad.h"

#include "model/ArtTree.h"

namespace text_test {
namespace {

// The expected box comes from the font's own outline, scaled by hand, so position and size are
// checked apart from the outlining code.
TEST_F(TextRoad, OutlinesSitWhereTheLayoutPutTheGlyphs) {
  AIArtHandle frame = doc.AddTextFrame(doc.FirstLayer(), "Hi", {100, 200}, "word");
  doc.StyleText(frame, 0, 2, FontAt(u"LiberationMono", 20)).Tag(frame, "w");
  EXPECT_EQ(Panel("outlineText", {{"tagSearch", "w"}}), json::parse(R"({"eventType":"outlineText","tagSearch":"w"})"));
  EXPECT_FALSE(Alive(frame));
  // Despite its name this is the group that took the frame's place, the first child of the layer's
  // group.
  const hostapp::Art& layer = *doc.Model(doc.LayerGroup(doc.FirstLayer())).children.front();
  ASSERT_EQ(layer.type, kGroupArt);
  ASSERT_EQ(layer.children.size(), 2u);  // one compound path per glyph
  // The glyph H: FreeType's box at 20 pt from the origin (100, 200).
  hostapp::Font* mono = InstalledFont(u"LiberationMono");
  std::vector<hostapp::GlyphContour> contours;
  hostapp::GlyphBox box;
  ASSERT_TRUE(mono->Outline(U'H', contours, box));
  // Font units to points at 20 pt. A glyph edge at x units then lies at 100 + x · em, as H is the
  // first glyph and starts at the origin.
  const double em = 20 / mono->UnitsPerEm();
  const auto bounds = hostapp::ArtBounds(*layer.children.front(), nullptr);
  ASSERT_TRUE(bounds);
  EXPECT_NEAR(bounds->left, 100 + box.xMin * em, 1e-6);
  EXPECT_NEAR(bounds->right, 100 + box.xMax * em, 1e-6);
  EXPECT_NEAR(bounds->bottom, 200 + box.yMin * em, 1e-6);
  EXPECT_NEAR(bounds->top, 200 + box.yMax * em, 1e-6);
  // The i's dot is a second contour.
  EXPECT_EQ(layer.children.back()->type, kCompoundPathArt);
  EXPECT_EQ(layer.children.back()->children.size(), 2u);
}

// The letter H is chosen because its strokes reach the four corners of its box. Under a shear the
// corners then give the exact bounds, which wouldn't hold for a round letter.
TEST_F(TextRoad, AFrameMatrixScalesAndShearsTheGlyphsAsItDoesTheBounds) {
  AIArtHandle frame = doc.AddTextFrame(doc.FirstLayer(), "H", {100, 200}, "tall");
  doc.StyleText(frame, 0, 1, FontAt(u"LiberationMono", 20)).Tag(frame, "t");
  // The order is a, b, c, d, tx, ty: x doubles and gains half of y, y triples, and the origin
  // stays at (100, 200).
  doc.Model(frame).As<hostapp::TextFrameData>()->matrix = {2, 0, 0.5, 3, 100, 200};
  hostapp::Font* mono = InstalledFont(u"LiberationMono");
  std::vector<hostapp::GlyphContour> contours;
  hostapp::GlyphBox box;
  ASSERT_TRUE(mono->Outline(U'H', contours, box));
  const double em = 20 / mono->UnitsPerEm();
  const double xMin = box.xMin * em, xMax = box.xMax * em, yMin = box.yMin * em, yMax = box.yMax * em;
  // Taken before the outlining, which removes the frame.
  const auto frameBounds = hostapp::ArtBounds(doc.Model(frame), nullptr);
  ASSERT_TRUE(frameBounds);

  ASSERT_FALSE(Panel("outlineText", {{"tagSearch", "t"}}).contains("error"));
  const hostapp::Art& outline = *doc.Model(doc.LayerGroup(doc.FirstLayer())).children.front();
  const auto bounds = hostapp::ArtBounds(outline, nullptr);
  ASSERT_TRUE(bounds);
  // The H's corners through (x, y) -> (2x + 0.5y, 3y) from the origin.
  EXPECT_NEAR(bounds->left, 100 + 2 * xMin + 0.5 * yMin, 1e-6);
  EXPECT_NEAR(bounds->right, 100 + 2 * xMax + 0.5 * yMax, 1e-6);
  EXPECT_NEAR(bounds->bottom, 200 + 3 * yMin, 1e-6);
  EXPECT_NEAR(bounds->top, 200 + 3 * yMax, 1e-6);
  // The glyph stands inside the frame's own bounds, which follow the matrix.
  EXPECT_LE(frameBounds->bottom, bounds->bottom);
  EXPECT_GE(frameBounds->top, bounds->top);
}

// The search matches both the group and frame a inside it, while b is reached through the group
// alone. Each frame must still be outlined once, leaving two children.
TEST_F(TextRoad, AGroupKeepsItsPlaceWithItsFramesOutlinedAndTagged) {
  AIArtHandle group = doc.AddGroup(doc.FirstLayer(), "box");
  AIArtHandle a = doc.AddTextFrame(group, "a", {0, 0});
  AIArtHandle b = doc.AddTextFrame(group, "b", {0, 20});
  doc.Tag(group, "g").Tag(a, "g").Tag(a, "first").Tag(b, "second");
  EXPECT_FALSE(Panel("outlineText", {{"tagSearch", "g"}}).contains("error"));
  EXPECT_TRUE(Alive(group));
  EXPECT_FALSE(Alive(a));
  const hostapp::Art& box = doc.Model(group);
  ASSERT_EQ(box.children.size(), 2u);
  std::vector<std::string> tags;
  for (const auto& child : box.children) {
    EXPECT_EQ(child->type, kGroupArt);
    for (const auto& tag : child->tags) tags.push_back(tag.value);
  }
  // Each outline carries its own frame's tags: a's two come first, then b's. "first" stands before
  // "g" although it was added later.
  EXPECT_EQ(tags, (std::vector<std::string>{"first", "g", "second"}));
}

// Numbering begins at the given start, so an outline must be found under "row5". A search that
// matches nothing is answered with an error.
TEST_F(TextRoad, OutlinesAreNumberedAsASeries) {
  doc.Tag(doc.AddTextFrame(doc.FirstLayer(), "x", {0, 0}), "s");
  doc.Tag(doc.AddTextFrame(doc.FirstLayer(), "y", {0, 30}), "s");
  Panel("outlineText", {{"tagSearch", "s"}, {"seriesTag", "row"}, {"seriesStart", 5}});
  EXPECT_EQ(Panel("getByTags", {{"tagSearch", "row5"}}).value("error", ""), "");
  EXPECT_EQ(Panel("outlineText", {{"tagSearch", "none"}})["error"], "No artwork found");
}

}  // namespace
}  // namespace text_test
