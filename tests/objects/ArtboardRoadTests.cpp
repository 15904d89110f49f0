// "editArtboards" and "fitArtboardToBounds". The document starts with
// "Artboard 1" {0, 792, 612, 0}; "on" and "straddle" have their centres on
// it, "outside" does not (it only overlaps it).
#include "ObjectRoad.h"

namespace objects_test {
namespace {

class Artboards : public ObjectRoad {
 protected:
  void SetUp() override {
    ObjectRoad::SetUp();
    if (IsSkipped()) return;
    on = Rect(doc->FirstLayer(), {100, 200, 200, 100}, "on");
    outside = Rect(doc->FirstLayer(), {550, 400, 700, 300}, "outside");  // centre (625, 350)
    straddle = Rect(doc->FirstLayer(), {500, 100, 700, 0}, "straddle");  // centre (600, 50)
    layer = doc->LayerGroup(doc->FirstLayer());
  }
  json Edit(const json& payload) { return Panel("editArtboards", payload); }
  void AddArtboard(const std::string& name, const AIRealRect& bounds) {
    hostapp::Artboard artboard;
    artboard.name = name;
    artboard.bounds = bounds;
    doc->Doc().artboards.push_back(artboard);
  }
  std::vector<std::string> ArtboardNames() const {
    std::vector<std::string> names;
    for (const auto& artboard : doc->Doc().artboards) names.push_back(artboard.name);
    return names;
  }
  AIArtHandle on = nullptr, outside = nullptr, straddle = nullptr, layer = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(Artboards, AddCopiesTheActiveArtboardAndItsArtToTheRight) {
  EXPECT_EQ(Edit({{"mode", "add"}}), json::parse(R"({"eventType":"editArtboards","artboardName":""})"));
  ASSERT_EQ(ArtboardNames(), (Names{"Artboard 1", "Artboard 2"}));
  EXPECT_RECT(ArtboardBounds(1), 632, 792, 1244, 0);  // 20 points right of the row
  // Each copy sits above its original, moved by the centres' distance.
  EXPECT_EQ(ChildNames(layer), (Names{"on", "on", "outside", "straddle", "straddle"}));
  const auto children = ChildrenOf(layer);
  EXPECT_RECT(Bounds(children[0]), 732, 200, 832, 100);
  EXPECT_RECT(Bounds(children[1]), 100, 200, 200, 100);
  EXPECT_RECT(Bounds(children[3]), 1132, 100, 1332, 0);
}

// Each new artboard takes a copy of the source's art: past 100,000 new art
// (each copy counted with its contents) the add is refused before anything
// is added or copied.
TEST_F(Artboards, AddPastTheNewArtLimitChangesNothing) {
  // 600 paths in a group: 601 art on the artboard, and "on" and "straddle".
  AIArtHandle group = doc->AddGroup(doc->FirstLayer(), "many");
  for (int i = 0; i < 600; ++i) doc->AddRect(group, {110, 190, 120, 180});
  const json before = doc->Dump();
  const json reply = Edit({{"mode", "add"}, {"numberOfArtboards", 166}});  // 603 × 166 = 100,098
  EXPECT_EQ(reply["error"], "Too many copies: more than 100000 new art");
  EXPECT_EQ(doc->Dump(), before);
  // Within the limit every new artboard takes its copy.
  EXPECT_FALSE(Edit({{"mode", "add"}, {"numberOfArtboards", 2}}).contains("error"));
  EXPECT_EQ(doc->Doc().artboards.size(), 3u);
  EXPECT_EQ(ChildNames(layer), (Names{"on", "on", "on", "outside", "straddle", "straddle", "straddle", "many", "many",
                                      "many"}));
}

TEST_F(Artboards, AddSeriesWithANewNameAndNoArtwork) {
  const json reply = Edit({{"mode", "add"},
                           {"artboardName", "Artboard 1"},
                           {"newName", "Page"},
                           {"numberOfArtboards", 3},
                           {"includeArtwork", false}});
  EXPECT_FALSE(reply.contains("error"));
  EXPECT_EQ(ArtboardNames(), (Names{"Artboard 1", "Page", "Page 2", "Page 3"}));
  EXPECT_RECT(ArtboardBounds(1), 632, 792, 1244, 0);
  EXPECT_RECT(ArtboardBounds(2), 1264, 792, 1876, 0);
  EXPECT_RECT(ArtboardBounds(3), 1896, 792, 2508, 0);
  EXPECT_EQ(ChildrenOf(layer).size(), 3u);
}

TEST_F(Artboards, AddAnA4AnchoredTopLeftWithGapInMillimetres) {
  Edit({{"mode", "add"}, {"template", "A4"}, {"anchorPoint", "TL"}, {"gap", 10}, {"units", "mm"}});
  // Placed at 612 + 10 mm, then sized about its top-left corner.
  const double left = 612 + 28.346456692913385;
  EXPECT_RECT_NEAR(ArtboardBounds(1), left, 792, left + 595.2756, 792 - 841.8898, 1e-9);
  EXPECT_EQ(doc->Doc().artboards[1].pixelAspectRatio, 1);
  // The art follows the centre: (306, 396) to (left + 297.6378, 371.0551).
  const auto children = ChildrenOf(layer);
  EXPECT_RECT_NEAR(Bounds(children[0]), 100 + left + 297.6378 - 306, 200 - 24.9449, 200 + left + 297.6378 - 306,
                   100 - 24.9449, 1e-9);
}

TEST_F(Artboards, AddAtAnIndexAndUnderAnUnknownName) {
  const json reply = Edit({{"mode", "add"}, {"index", 1}, {"artboardName", "Cover"}, {"includeArtwork", false}});
  EXPECT_EQ(reply["index"], 1);
  EXPECT_EQ(reply["artboardName"], "Cover");
  // An unknown name falls back to the active artboard and names the new one.
  EXPECT_EQ(ArtboardNames(), (Names{"Cover", "Artboard 1"}));
  EXPECT_RECT(ArtboardBounds(0), 632, 792, 1244, 0);
}

TEST_F(Artboards, RemoveTakesTheArtWhoseCentreIsOnIt) {
  AddArtboard("Second", {700, 792, 1312, 0});
  const json reply = Edit({{"mode", "remove"}, {"artboardNumber", 1}});
  EXPECT_EQ(reply, json::parse(R"({"eventType":"editArtboards","artboardName":"","artboardNumber":1})"));
  EXPECT_EQ(ArtboardNames(), (Names{"Second"}));
  EXPECT_FALSE(Alive(on));
  EXPECT_FALSE(Alive(straddle));
  EXPECT_TRUE(Alive(outside));
}

TEST_F(Artboards, RemoveThatFailsKeepsTheArt) {
  EXPECT_EQ(Edit({{"mode", "remove"}})["error"], "Can't get an artboard");
  // The last artboard can't go; its art stays too.
  EXPECT_EQ(Edit({{"mode", "remove"}, {"artboardName", "Artboard 1"}})["error"], "Can't delete an artboard");
  EXPECT_TRUE(Alive(on));
  EXPECT_TRUE(Alive(straddle));
  AddArtboard("Second", {700, 792, 1312, 0});
  EXPECT_FALSE(Edit({{"mode", "remove"}, {"artboardNumber", 2}, {"includeArtwork", false}}).contains("error"));
  EXPECT_EQ(ArtboardNames(), (Names{"Artboard 1"}));
}

TEST_F(Artboards, EditMovesSelectsAndActivates) {
  AddArtboard("Second", {700, 792, 1312, 0});
  const json reply = Edit({{"mode", "edit"},
                           {"artboardNumber", 1},
                           {"width", 812},
                           {"anchorPoint", "TL"},
                           {"selectArtwork", true},
                           {"activate", true}});
  EXPECT_FALSE(reply.contains("error"));
  EXPECT_RECT(ArtboardBounds(0), 0, 792, 812, 0);
  // The art moves by the change of the centre, (100, 0), and keeps its size.
  EXPECT_RECT(Bounds(on), 200, 200, 300, 100);
  EXPECT_RECT(Bounds(straddle), 600, 100, 800, 0);
  EXPECT_RECT(Bounds(outside), 550, 400, 700, 300);
  EXPECT_TRUE(doc->Model(on).Has(kArtSelected));
  EXPECT_FALSE(doc->Model(outside).Has(kArtSelected));
  EXPECT_EQ(doc->Doc().activeArtboard, 0u);

  Edit({{"mode", "edit"},
        {"artboardName", "Second"},
        {"x", 0},
        {"y", 0},
        {"activate", true},
        {"includeArtwork", false}});
  EXPECT_RECT(ArtboardBounds(1), -306, 396, 306, -396);
  EXPECT_EQ(doc->Doc().activeArtboard, 1u);
  // Only a new name: the bounds stay.
  Edit({{"mode", "edit"}, {"artboardNumber", 2}, {"newName", "Back"}});
  EXPECT_EQ(ArtboardNames(), (Names{"Artboard 1", "Back"}));
  EXPECT_RECT(ArtboardBounds(1), -306, 396, 306, -396);
}

TEST_F(Artboards, ModesAndFrameErrors) {
  EXPECT_EQ(Edit({{"mode", "edit"}})["error"], "Can't get an artboard");
  EXPECT_EQ(Edit({{"mode", "edit"}, {"artboardNumber", 9}})["error"], "Can't edit an artboard");
  EXPECT_EQ(Edit({{"mode", "Add"}})["error"], "No valid mode");
  EXPECT_EQ(Edit(json::object())["error"], "No valid mode");
  EXPECT_TRUE(Edit({{"mode", "add"}, {"width", "wide"}})["error"].get<std::string>().starts_with("Invalid payload"));
  EXPECT_EQ(ArtboardNames(), (Names{"Artboard 1"}));
  host.App().Documents().Close(&doc->Doc());
  EXPECT_EQ(Edit({{"mode", "add"}})["error"], "Can't get artboards");
}

class FitArtboards : public Artboards {
 protected:
  void SetUp() override {
    ObjectRoad::SetUp();
    if (IsSkipped()) return;
    AddArtboard("Artboard 2", {700, 792, 1312, 0});
    a = Rect(doc->FirstLayer(), {100, 300, 200, 200}, "a", "item");
    b = Rect(doc->FirstLayer(), {300, 500, 400, 400}, "b", "item");
    second = doc->AddLayer("Layer 2");
    c = Rect(second, {800, 300, 900, 200}, "c", "item");
  }
  json Fit(const json& payload) { return Panel("fitArtboardToBounds", payload); }
  AIArtHandle a = nullptr, b = nullptr, c = nullptr;
  AILayerHandle second = nullptr;
};

TEST_F(FitArtboards, EachArtboardEnclosesItsItems) {
  EXPECT_EQ(Fit({{"uid", "u"}}), json::parse(R"({"eventType":"fitArtboardToBounds","uid":"u"})"));
  EXPECT_RECT(ArtboardBounds(0), 100, 500, 400, 200);
  EXPECT_RECT(ArtboardBounds(1), 800, 300, 900, 200);
  EXPECT_RECT(Bounds(a), 100, 300, 200, 200);  // art never moves
}

TEST_F(FitArtboards, Paddings) {
  Fit({{"artboardNumbers", {1}}, {"padding", 10}, {"paddingLeft", 50}});
  EXPECT_RECT(ArtboardBounds(0), 90, 510, 410, 190);
  Fit({{"artboardNumbers", {1}}, {"padding", -10}});
  EXPECT_RECT(ArtboardBounds(0), 110, 490, 390, 210);
  // One side given: the others keep the artboard's current edges.
  Fit({{"artboardNumbers", {2}}, {"paddingTop", 5}});
  EXPECT_RECT(ArtboardBounds(1), 700, 305, 1312, 0);
  Fit({{"artboardNames", {"Artboard 2"}}, {"padding", 5}, {"units", "mm"}});
  const double mm5 = 5 * 72 / 25.4;
  EXPECT_RECT_NEAR(ArtboardBounds(1), 800 - mm5, 300 + mm5, 900 + mm5, 200 - mm5, 1e-9);
}

TEST_F(FitArtboards, WithoutArtboardItemsEveryArtboardTakesAll) {
  // All items for every chosen artboard.
  Fit({{"artboardNumbers", {1, 1, 2}}, {"fromArtboardItems", false}});
  EXPECT_RECT(ArtboardBounds(0), 100, 500, 900, 200);
  EXPECT_RECT(ArtboardBounds(1), 100, 500, 900, 200);
}

TEST_F(FitArtboards, LayerFilterAndIgnoredKeys) {
  // A name given as a single string is ignored: every artboard is fitted,
  // but only with items on "Layer 2", so artboard 1 keeps its bounds.
  EXPECT_FALSE(Fit({{"artboardNames", "Artboard 1"}, {"layerName", "Layer 2"}}).contains("error"));
  EXPECT_RECT(ArtboardBounds(0), 0, 792, 612, 0);
  EXPECT_RECT(ArtboardBounds(1), 800, 300, 900, 200);
  // A layer name that names no layer filters nothing.
  Fit({{"tagSearch", "item"}, {"layerName", "Nope"}, {"artboardNumbers", {1}}});
  EXPECT_RECT(ArtboardBounds(0), 100, 500, 400, 200);
}

TEST_F(FitArtboards, Errors) {
  EXPECT_EQ(Fit({{"artboardNumbers", {0}}})["error"], "No artboard items to fit");
  EXPECT_EQ(Fit({{"tagSearch", "nothing"}})["error"], "No artboard items to fit");
  EXPECT_EQ(Fit({{"layerNumber", 1}, {"artboardNumbers", {2}}})["error"], "No artboard items to fit");
  EXPECT_RECT(ArtboardBounds(1), 700, 792, 1312, 0);
  host.App().Documents().Close(&doc->Doc());
  EXPECT_EQ(Fit(json::object())["error"], "Can't get a list of artboards");
}

}  // namespace
}  // namespace objects_test
