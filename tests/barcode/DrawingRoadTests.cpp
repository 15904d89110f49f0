// The drawn "Barcode" group: background, module rectangles at zint's
// places, the QR Code's finder and data parts, the human-readable text,
// part names and tags, and what a failing step leaves.
#include "BarcodeRoad.h"

#include "model/Art.h"
#include "model/ArtStyle.h"
#include "model/ArtTree.h"
#include "model/UndoHistory.h"
#include "model/Layer.h"

namespace barcode_test {
namespace {

using Names = std::vector<std::string>;

class Drawing : public BarcodeRoad {};

TEST_F(Drawing, ModulesLieAtZintsPlacesTimesTheScale) {
  struct Case {
    const char* format;
    const char* data;
    int symbology;
    const char* zintData;
  };
  const Case cases[] = {{"Code 128", "ABC123", 20, "ABC123"}, {"EAN-13", "400638133393", 13, "400638133393"}};
  for (const Case& c : cases) {
    for (double k : {1.0, 2.0}) {
      SCOPED_TRACE(std::string(c.format) + " at " + std::to_string(k));
      const json reply = Barcode({{"format", c.format}, {"data", c.data}, {"scale", k}});
      ASSERT_EQ(reply["OK"], true) << reply.dump();
      const ZintReference z = EncodeWithZint(c.symbology, c.zintData);
      AIArtHandle group = Group();
      ASSERT_NE(group, nullptr);
      EXPECT_EQ(ChildNames(group), (Names{"Text", "Symbol", "Background"}));
      const auto drawn = SymbolRects(Part(group, "Symbol"));
      ASSERT_EQ(drawn.size(), z.rects.size());
      for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_RECT(drawn[i], z.rects[i].left * k, -z.rects[i].top * k, z.rects[i].right * k,
                    -z.rects[i].bottom * k);
      }
      EXPECT_RECT(Bounds(Part(group, "Background")), 0, 0, double(z.width) * k, -double(z.height) * k);
      EXPECT_EQ(ChildrenOf(Part(group, "Text")).size(), z.texts.size());
      EXPECT_EQ(reply["instances"].size(), 1u);
      doc->Doc().Dispose(doc->Model(group));
    }
  }
}

TEST_F(Drawing, QrCodeSplitsIntoFinderPatternsAndOneDataShape) {
  const json reply = Barcode({{"format", "QR Code"}, {"data", "HELLO"}});
  ASSERT_EQ(reply["OK"], true) << reply.dump();
  AIArtHandle symbol = Part(Group(), "Symbol");
  ASSERT_NE(symbol, nullptr);
  // Redrawn and united, it covers zint's modules and nothing else.
  EXPECT_NEAR(CoverageDifference(symbol, EncodeWithZint(58, "HELLO")), 0, 1e-6);
  const auto children = ChildrenOf(symbol);
  ASSERT_EQ(children.size(), 2u);
  AIArtHandle finder = Part(symbol, "Finder");
  ASSERT_NE(finder, nullptr);
  // The data modules, united: one shape, no longer named.
  AIArtHandle data = children[0] == finder ? children[1] : children[0];
  EXPECT_TRUE(TypeOf(data) == kPathArt || TypeOf(data) == kCompoundPathArt);
  EXPECT_NE(doc->NameOf(data), "Data");

  const auto patterns = ChildrenOf(finder);
  ASSERT_EQ(patterns.size(), 3u);
  // Drawn top-left, top-right, bottom-left, each on top of the one before.
  const AIRealRect expected[] = {{0, -28, 14, -42}, {28, 0, 42, -14}, {0, 0, 14, -14}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(TypeOf(patterns[i]), kGroupArt);
    const AIRealRect& r = expected[i];
    EXPECT_RECT(Bounds(patterns[i]), r.left, r.top, r.right, r.bottom);
    const auto pieces = ChildrenOf(patterns[i]);
    ASSERT_EQ(pieces.size(), 2u);
    // The ring (outer less inner square) and the 3 × 3 centre.
    EXPECT_EQ(TypeOf(pieces[1]), kCompoundPathArt);
    EXPECT_EQ(ChildrenOf(pieces[1]).size(), 2u);
    EXPECT_RECT(Bounds(pieces[0]), r.left + 4, r.top - 4, r.right - 4, r.bottom + 4);
  }
}

TEST_F(Drawing, ALongRunKeepsOnlyTheArtTheCodesLeave) {
  // A QR Code draws every module and finder square, then unites them and
  // disposes the pieces: those are freed when the command ends, so a run of
  // codes keeps only what stays in the document, and undo and redo still
  // take each code out and put it back whole.
  hostapp::Document& document = doc->Doc();
  const auto treeArt = [&] { return hostapp::SubtreeOrder(*document.root).size(); };
  const json request = {{"format", "QR Code"}, {"data", "HELLO"}, {"scale", 2}};
  const json start = doc->Dump();
  ASSERT_EQ(Barcode(request)["OK"], true);
  const size_t live = hostapp::Art::LiveCount();
  const size_t tree = treeArt();
  const int codes = 8;
  for (int i = 1; i < codes; ++i) ASSERT_EQ(Barcode(request)["OK"], true);
  EXPECT_EQ(hostapp::Art::LiveCount() - live, treeArt() - tree);
  const json drawn = doc->Dump();

  bool selectionChanged = false;
  for (int i = 0; i < codes; ++i) ASSERT_TRUE(document.History().Undo(selectionChanged));
  EXPECT_EQ(doc->Dump(), start);
  for (int i = 0; i < codes; ++i) ASSERT_TRUE(document.History().Redo(selectionChanged));
  EXPECT_EQ(doc->Dump(), drawn);
}

TEST_F(Drawing, FitWidthScalesZintsTextAboutItsAnchor) {
  const ZintReference z = EncodeWithZint(20, "12345");
  ASSERT_EQ(z.texts.size(), 1u);
  ASSERT_EQ(z.texts[0].fsize, 14);
  ASSERT_EQ(z.texts[0].length, 5);
  const double measured = 5 * 14 * 1139.0 / 2048;
  for (bool fit : {false, true}) {
    SCOPED_TRACE(fit);
    ASSERT_EQ(Barcode({{"data", "12345"}, {"fitWidth", fit}})["OK"], true);
    AIArtHandle text = Part(Group(), "Text");
    ASSERT_NE(text, nullptr);
    const AIRealRect b = Bounds(ChildrenOf(text).at(0));
    const double width = fit ? 5 * 14 * 0.72 - 4 : measured;
    EXPECT_NEAR(b.right - b.left, width, 1e-9);
    // Centred on zint's anchor either way.
    EXPECT_NEAR((b.left + b.right) / 2, z.texts[0].x, 1e-9);
    doc->Doc().Dispose(doc->Model(Group()));
  }
}

TEST_F(Drawing, ZintsAlignmentsJustifyTheTexts) {
  const ZintReference z = EncodeWithZint(13, "400638133393");
  ASSERT_GE(z.texts.size(), 2u);
  ASSERT_EQ(z.texts[0].halign, 2);
  ASSERT_EQ(Barcode({{"format", "EAN-13"}, {"data", "400638133393"}})["OK"], true);
  auto frames = ChildrenOf(Part(Group(), "Text"));
  ASSERT_EQ(frames.size(), z.texts.size());
  // The first digit ends at its anchor: right justified.
  const AIRealRect first = Bounds(frames.back());
  EXPECT_NEAR(first.right, z.texts[0].x, 1e-9);
  const AIRealRect second = Bounds(frames[frames.size() - 2]);
  EXPECT_NEAR((second.left + second.right) / 2, z.texts[1].x, 1e-9);
}

TEST_F(Drawing, DataTextGoesUnderASymbolWithoutText) {
  ASSERT_EQ(Barcode({{"format", "QR Code"}, {"data", "HELLO"}, {"addHRT", true}})["OK"], true);
  AIArtHandle group = Group();
  AIArtHandle text = Part(group, "Text");
  ASSERT_NE(text, nullptr);
  const double textW = 39.3515625, textH = 13.40625;
  const double s = std::min(42 / textW, 14 / textH);
  EXPECT_NEAR(s, 1.0442890, 1e-7);
  const AIRealRect b = Bounds(ChildrenOf(text).at(0));
  EXPECT_NEAR(b.right - b.left, textW * s, 1e-9);
  EXPECT_NEAR(b.top - b.bottom, textH * s, 1e-9);
  EXPECT_NEAR((b.left + b.right) / 2, 21, 1e-9);
  // The baseline 14 pt under the symbol: the descender below it.
  EXPECT_NEAR(b.bottom, -42 - 14 - 434.0 / 2048 * 12 * s, 1e-9);
  EXPECT_RECT_NEAR(Bounds(Part(group, "Background")), 0, 0, 42, -70, 1e-9);
}

TEST_F(Drawing, PartsTakeTheirConfiguredNamesAndTags) {
  const json reply = Barcode({{"data", "ABC"},
                              {"unite", {"bars"}},
                              {"parts", {{"symbol", {{"name", "Bars"}, {"tags", {"a"}}}},
                                         {"Background", {{"name", "ignored"}}},
                                         {"barcode", {{"tags", {"b", "c"}}}}}}});
  ASSERT_EQ(reply["OK"], true) << reply.dump();
  AIArtHandle group = Group();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(TagTexts(group), (Names{"b", "c"}));
  const auto children = ChildrenOf(group);
  ASSERT_EQ(children.size(), 3u);
  // United bars: one shape with the symbol group's tags, not its name.
  EXPECT_NE(doc->NameOf(children[1]), "Bars");
  EXPECT_EQ(TagTexts(children[1]), (Names{"a"}));
  EXPECT_TRUE(TypeOf(children[1]) == kPathArt || TypeOf(children[1]) == kCompoundPathArt);
  EXPECT_EQ(doc->NameOf(children[2]), "Background");

  const json& instance = reply["instances"].at(0);
  EXPECT_EQ(instance["groupTags"], (json{"b", "c"}));
  EXPECT_FALSE(instance.contains("barArtUUID"));
  EXPECT_TRUE(instance.contains("backgroundArtUUID"));
  EXPECT_TRUE(instance.contains("textArtUUID"));
}

TEST_F(Drawing, PartsArePaintedInTheirColours) {
  using hostapp::ColorKind;
  const auto fillOf = [&](AIArtHandle art) { return doc->Model(art).style->paintFields.at(0).fill.color; };
  {
    SCOPED_TRACE("defaults: black modules on a no-ink background");
    ASSERT_EQ(Barcode({{"format", "QR Code"}, {"data", "HELLO"}})["OK"], true);
    const auto background = fillOf(Part(Group(), "Background"));
    EXPECT_EQ(background.kind, ColorKind::Four);
    EXPECT_EQ(background.values, (std::array<double, 4>{0, 0, 0, 0}));
    AIArtHandle finder = Part(Part(Group(), "Symbol"), "Finder");
    // Every square of the three patterns: the centre and the ring's two.
    size_t squares = 0;
    for (AIArtHandle pattern : ChildrenOf(finder)) {
      ASSERT_EQ(ChildrenOf(pattern).size(), 2u);
      AIArtHandle ring = ChildrenOf(pattern).at(1);
      for (AIArtHandle square : {ChildrenOf(pattern).at(0), ChildrenOf(ring).at(0), ChildrenOf(ring).at(1)}) {
        const auto fill = fillOf(square);
        EXPECT_EQ(fill.kind, ColorKind::Four);
        EXPECT_EQ(fill.values, (std::array<double, 4>{0, 0, 0, 1}));
        ++squares;
      }
    }
    EXPECT_EQ(squares, 9u);
    doc->Doc().Dispose(doc->Model(Group()));
  }
  SCOPED_TRACE("given colours; a colour object without the \"color\" level keeps the default");
  const json red = {{"colorSpace", "RGB"}, {"channel_1", 255}, {"channel_2", 0}, {"channel_3", 0}};
  ASSERT_EQ(Barcode({{"data", "ABC"}, {"moduleColor", {{"color", red}}}, {"backgroundColor", red}})["OK"], true);
  // Every module, not only the first, is filled red and has no stroke.
  const auto modules = ChildrenOf(Part(Group(), "Symbol"));
  ASSERT_GT(modules.size(), 10u);
  for (AIArtHandle art : modules) {
    for (const auto& field : doc->Model(art).style->paintFields) {
      if (!field.IsFill()) {
        EXPECT_EQ(field.stroke.color.kind, ColorKind::None);
        continue;
      }
      EXPECT_EQ(field.fill.color.kind, ColorKind::Three);
      EXPECT_EQ(field.fill.color.values[0], 1);
      EXPECT_EQ(field.fill.color.values[1], 0);
    }
  }
  EXPECT_EQ(fillOf(Part(Group(), "Background")).kind, ColorKind::Four);
}

TEST_F(Drawing, ACodeCutShortIsNoBarcode) {
  const size_t before = ArtCount();
  // The background and four modules, then the host refuses rectangles.
  host.App().FaultInjection().Fail("AI Shape Construction Suite", "NewRect", kInjectedFaultErr, -1, 5);
  const json reply = Barcode({{"data", "ABC123"}});
  host.App().FaultInjection().Clear();
  EXPECT_EQ(reply["OK"], false) << reply.dump();
  EXPECT_FALSE(reply.contains("instances"));
  EXPECT_EQ(ArtCount(), before);

  // A scale whose corners are not finite draws nothing either.
  const json huge = Barcode({{"format", "QR Code"}, {"data", "HELLO"}, {"scale", 1e308}});
  EXPECT_EQ(huge["OK"], false) << huge.dump();
  EXPECT_EQ(ArtCount(), before);
}

TEST_F(Drawing, LockedAndHiddenLayersTakeTheBarcodeAndStaySo) {
  AILayerHandle hidden = doc->AddLayer("hidden");
  doc->HideLayer(hidden);
  doc->LockLayer(doc->FirstLayer());
  doc->MakeCurrent(doc->FirstLayer());
  ASSERT_EQ(Barcode({{"data", "ABC"}})["OK"], true);
  EXPECT_NE(Group(), nullptr);
  const auto& first = doc->Model(doc->LayerGroup(doc->FirstLayer()));
  const auto& shown = doc->Model(doc->LayerGroup(hidden));
  EXPECT_TRUE(first.Has(kArtLocked));
  EXPECT_TRUE(shown.Has(kArtHidden));
}

}  // namespace
}  // namespace barcode_test
