// "editLayer" on a document with the top-level layers "Layer 1",
// "Layer 2" and "Layer 3", from the top.
#include <stdexcept>

#include "ObjectRoad.h"

namespace objects_test {
namespace {

using Names = std::vector<std::string>;

// Sends "editLayer" requests and checks the reply together with the layer tree in the document
// model. Each test starts with three top-level layers, of which the first holds a tagged rectangle
// and a group with another tagged rectangle inside. These serve as targets: one lies directly in a
// layer, the other deeper.
class Layers : public ObjectRoad {
 protected:
  void SetUp() override {
    ObjectRoad::SetUp();
    // A skip in the base SetUp returns from that function alone, so without this check the lines
    // below would go on without a usable document.
    if (IsSkipped()) return;
    first = doc->FirstLayer();
    second = doc->AddLayer("Layer 2");
    third = doc->AddLayer("Layer 3");
    art = Rect(first, {0, 10, 10, 0}, "art", "t");
    group = doc->AddGroup(first, "group");
    inner = Rect(group, {20, 10, 30, 0}, "inner", "deep");
  }
  json Edit(const json& payload) { return Panel("editLayer", payload); }
  Names TopLevelTitles() const {
    Names titles;
    for (const hostapp::Layer* layer : doc->Doc().TopLevelLayers()) titles.push_back(layer->title);
    return titles;
  }
  // Searches sublayers as well and returns the first layer with the title, so titles must be
  // unique for a definite answer. Throwing makes a missing layer fail the test instead of handing
  // back an invalid reference.
  hostapp::Layer& LayerTitled(const std::string& title) const {
    for (hostapp::Layer* layer : doc->Doc().LayersInOrder()) {
      if (layer->title == title) return *layer;
    }
    throw std::logic_error("no layer " + title);
  }
  // The title of the layer holding the layer's group, or "" at the top.
  std::string ParentTitle(const std::string& title) const {
    // A top-level layer gives "" whether its group has no parent or a parent that is not a layer
    // group.
    const hostapp::Art* parent = LayerTitled(title).group->parent;
    return parent != nullptr && parent->IsLayerGroup() ? parent->layer->title : "";
  }
  AILayerHandle first = nullptr, second = nullptr, third = nullptr;
  AIArtHandle art = nullptr, group = nullptr, inner = nullptr;
};

TEST_F(Layers, AddPlacesByLocationWithoutATarget) {
  // The reply carries empty target fields although the request had none.
  EXPECT_EQ(Edit({{"mode", "add"}, {"layerName", "Top"}}),
            json::parse(R"({"eventType":"editLayer","layerName":"Top","targetLayer":"","targetTagSearch":""})"));
  Edit({{"mode", "add"}, {"layerName", "Bottom"}, {"location", "insideOnBottom"}});
  // "newName" wins over "layerName" for the title, and an unknown location puts the layer at the
  // top, as a missing one does.
  Edit({{"mode", "add"}, {"layerName", "Other"}, {"newName", "Named"}, {"location", "nowhere"}});
  EXPECT_EQ(TopLevelTitles(), (Names{"Named", "Top", "Layer 1", "Layer 2", "Layer 3", "Bottom"}));
}

TEST_F(Layers, AddRelativeToATargetLayerOrArt) {
  Edit({{"mode", "add"}, {"layerName", "Sub"}, {"targetLayer", "Layer 2"}, {"location", "insideOnTop"}});
  EXPECT_EQ(ParentTitle("Sub"), "Layer 2");
  // "insideOnTop" puts the sublayer's group first among the children of Layer 2's group.
  EXPECT_EQ(doc->Model(ChildrenOf(doc->LayerGroup(second)).front()).layer, &LayerTitled("Sub"));
  Edit({{"mode", "add"}, {"layerName", "Between"}, {"targetLayerNumber", 2}, {"location", "below"}});
  EXPECT_EQ(TopLevelTitles(), (Names{"Layer 1", "Layer 2", "Between", "Layer 3"}));
  // Art lying directly in a layer is a target for "below".
  Edit({{"mode", "add"}, {"layerName", "Beside"}, {"targetTagSearch", "t"}, {"location", "below"}});
  // The new layer goes next to the art, and so becomes a sublayer of the layer that holds the art.
  EXPECT_EQ(ParentTitle("Beside"), "Layer 1");
}

TEST_F(Layers, RemoveAndAddEdit) {
  EXPECT_FALSE(Edit({{"mode", "remove"}, {"layerName", "Layer 2"}}).contains("error"));
  EXPECT_EQ(TopLevelTitles(), (Names{"Layer 1", "Layer 3"}));
  EXPECT_EQ(Edit({{"mode", "remove"}, {"layerName", "Nope"}})["error"], "Can't find a layer");
  // The number wins over the name; 0 falls back to the name and is echoed.
  const json reply = Edit({{"mode", "addEdit"}, {"layerNumber", 0}, {"layerName", "Layer 3"}, {"newName", "Last"}});
  // The 0 is returned as sent, not replaced by the number of the layer found by name.
  EXPECT_EQ(reply["layerNumber"], 0);
  // The number picks the former Layer 1 although the name belongs to the other layer. If the name
  // won, "Last" would become "Head".
  Edit({{"mode", "addEdit"}, {"layerNumber", 1}, {"layerName", "Last"}, {"newName", "Head"}});
  EXPECT_EQ(TopLevelTitles(), (Names{"Head", "Last"}));
  // No layer has this title, so "addEdit" adds one, at the top as "add" does without a location.
  Edit({{"mode", "addEdit"}, {"layerName", "Fresh"}});
  EXPECT_EQ(TopLevelTitles(), (Names{"Fresh", "Head", "Last"}));
}

TEST_F(Layers, EditAppliesOptions) {
  const json reply = Edit({{"mode", "edit"},
                           {"layerNumber", 2},
                           {"layerName", "ignored"},
                           {"visible", false},
                           {"locked", true},
                           {"color", {{"red", 255}, {"green", 300}, {"blue", 128}}},
                           {"template", true},
                           {"print", false},
                           {"preview", false},
                           {"dimmedPercent", 30}});
  EXPECT_FALSE(reply.contains("error"));
  const hostapp::Layer& edited = LayerTitled("Layer 2");  // "layerName" does not rename here
  EXPECT_FALSE(hostapp::LayerVisible(edited));
  EXPECT_FALSE(hostapp::LayerEditable(edited));
  // Channels from 0 to 255 are scaled by 257 to 16 bits: 255 gives 65,535 and 128 gives 32,896.
  EXPECT_EQ(edited.color.red, 65535);
  EXPECT_EQ(edited.color.green, 65535);  // 300 is clamped to 255 first
  EXPECT_EQ(edited.color.blue, 128 * 257);
  EXPECT_TRUE(edited.isTemplate);
  EXPECT_FALSE(edited.printed);
  EXPECT_FALSE(edited.preview);
  // One key sets two fields: a percentage in range turns dimming on and is stored as its value.
  EXPECT_TRUE(edited.dimPlacedImages);
  EXPECT_EQ(edited.dimmedPercent, 30);

  // The layer is still hidden and locked from the first edit, and a further edit must reach it all
  // the same. The reference taken above stays valid, since the layer is changed in place.
  Edit({{"mode", "edit"},
        {"layerName", "Layer 2"},
        {"visible", true},
        {"dimmedPercent", -1},
        {"color", {{"red", 1}, {"green", 2}}}});
  EXPECT_TRUE(hostapp::LayerVisible(edited));
  // A value of -1 turns dimming off but leaves the stored percentage at 30, as the last check of
  // this test shows.
  EXPECT_FALSE(edited.dimPlacedImages);
  EXPECT_EQ(edited.color.red, 65535);  // an incomplete colour changes nothing
  Edit({{"mode", "edit"}, {"layerName", "Layer 2"}, {"dimmedPercent", 101}});
  // 101 is out of range and is ignored, not clamped to 100 as a colour channel would be to 255.
  EXPECT_EQ(edited.dimmedPercent, 30);
}

TEST_F(Layers, EditMovesByLocation) {
  // "above" without a target: edited, not moved.
  EXPECT_FALSE(Edit({{"mode", "edit"}, {"layerNumber", 3}, {"newName", "C"}}).contains("error"));
  // The new name is applied even though the layer stays where it was.
  EXPECT_EQ(TopLevelTitles(), (Names{"Layer 1", "Layer 2", "C"}));
  // "aboveAll" and "belowAll" refer to the whole layer list and need no target.
  Edit({{"mode", "edit"}, {"layerName", "C"}, {"location", "aboveAll"}});
  EXPECT_EQ(TopLevelTitles(), (Names{"C", "Layer 1", "Layer 2"}));
  Edit({{"mode", "edit"}, {"layerName", "C"}, {"location", "belowAll"}});
  EXPECT_EQ(TopLevelTitles(), (Names{"Layer 1", "Layer 2", "C"}));
  // Already first: nothing to move, no error.
  EXPECT_FALSE(Edit({{"mode", "edit"}, {"layerNumber", 1}, {"location", "aboveAll"}}).contains("error"));
  // Into another layer, on top.
  Edit({{"mode", "edit"}, {"layerName", "C"}, {"targetLayer", "Layer 1"}, {"location", "insideOnTop"}});
  // C has left the top-level list because it is now a sublayer.
  EXPECT_EQ(TopLevelTitles(), (Names{"Layer 1", "Layer 2"}));
  EXPECT_EQ(ParentTitle("C"), "Layer 1");
  // Layer 1 already holds art, so being first shows that C went on top of it.
  EXPECT_EQ(doc->Model(ChildrenOf(doc->LayerGroup(first)).front()).layer, &LayerTitled("C"));
  // Art inside a group is no target for "above": no move.
  EXPECT_FALSE(Edit({{"mode", "edit"}, {"layerName", "Layer 2"}, {"targetTagSearch", "deep"}, {"location", "above"}})
                   .contains("error"));
  EXPECT_EQ(TopLevelTitles(), (Names{"Layer 1", "Layer 2"}));
}

TEST_F(Layers, DuplicateGoesAboveItsOriginal) {
  // The new name goes to the copy; the original keeps its title.
  const json reply = Edit({{"mode", "duplicate"}, {"layerName", "Layer 2"}, {"newName", "Copy"}});
  EXPECT_FALSE(reply.contains("error"));
  EXPECT_EQ(TopLevelTitles(), (Names{"Layer 1", "Copy", "Layer 2", "Layer 3"}));
  // A given location overrides the place above the original, so the copy of Layer 1 goes to the
  // very bottom.
  Edit({{"mode", "duplicate"}, {"layerNumber", 1}, {"newName", "Twin"}, {"location", "belowAll"}});
  EXPECT_EQ(TopLevelTitles(), (Names{"Layer 1", "Copy", "Layer 2", "Layer 3", "Twin"}));
  // The copy holds copies of the art.
  EXPECT_EQ(ChildNames(doc->LayerGroup(host.App().Documents().HandleOf(&LayerTitled("Twin")))),
            (Names{"art", "group"}));
}

TEST_F(Layers, Errors) {
  // The mode is case-sensitive, and a wrong one gets the same error as none at all.
  EXPECT_EQ(Edit({{"mode", "Add"}})["error"], "No valid mode");
  EXPECT_EQ(Edit(json::object())["error"], "No valid mode");
  EXPECT_EQ(Edit({{"mode", "edit"}, {"layerNumber", 7}})["error"], "Can't find a layer");
  EXPECT_EQ(Edit({{"mode", "duplicate"}, {"layerName", "Nope"}})["error"], "Can't find a layer");
  const json reply = Edit({{"mode", "edit"}, {"layerNumber", 7}, {"targetLayerNumber", 2}, {"uid", "x"}});
  // An error reply still echoes the request: numbers as sent, "" for the names and the search left
  // out, and the uid.
  EXPECT_EQ(reply, json::parse(R"({"eventType":"editLayer","layerName":"","layerNumber":7,"targetLayer":"",
                                   "targetLayerNumber":2,"targetTagSearch":"","uid":"x","error":"Can't find a layer"})"));
  // None of the failed requests above may have added, moved or renamed a top-level layer.
  EXPECT_EQ(TopLevelTitles(), (Names{"Layer 1", "Layer 2", "Layer 3"}));
}

}  // namespace
}  // namespace objects_test
