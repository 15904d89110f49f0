// Layers: the top-level list, sublayers, the current layer, insertion,
// deletion, titles, lock and visibility.
#include "HostTest.h"

namespace host_tests {
namespace {

// The starting tree has two top-level layers: Layer 1 holds the sublayer Sub with one path, and
// Layer 2 holds the group G. The members build it in the order they are declared, so moving one
// changes the tree or uses a handle too early.
class LayerSuiteTest : public HostTest {
 protected:
  DocumentBuilder doc{app};
  AILayerHandle layer1 = doc.FirstLayer();
  AILayerHandle sub = doc.AddSublayer(layer1, "Sub");
  AIArtHandle inSub = doc.AddRect(sub, {0, 1, 1, 0}, "inSub");
  AILayerHandle layer2 = doc.AddLayer("Layer 2");
  AIArtHandle group = doc.AddGroup(layer2, "G");

  std::string Title(AILayerHandle layer) {
    AIUnicodeStringRef title = String();
    EXPECT_EQ(layers->GetLayerTitle(layer, title), kNoErr);
    return Text(title);
  }
  // Follows GetNextLayer until it answers null, which marks the end of the list. The same variable
  // serves as input and output; that works because the handle is passed in by value.
  std::vector<std::string> TopLevelTitles() {
    std::vector<std::string> titles;
    AILayerHandle layer = nullptr;
    EXPECT_EQ(layers->GetFirstLayer(&layer), kNoErr);
    while (layer != nullptr) {
      titles.push_back(Title(layer));
      EXPECT_EQ(layers->GetNextLayer(layer, &layer), kNoErr);
    }
    return titles;
  }
};

TEST_F(LayerSuiteTest, TopLevelLayersAreCountedAndWalkedFromTheTop) {
  ai_int32 count = 0;
  EXPECT_EQ(layers->CountLayers(&count), kNoErr);
  EXPECT_EQ(count, 2);
  AILayerHandle nth = nullptr;
  // Positions count from 0 and sublayers aren't counted, so 1 is Layer 2 and 2 is already past the
  // end, although the document has three layers.
  EXPECT_EQ(layers->GetNthLayer(1, &nth), kNoErr);
  EXPECT_EQ(nth, layer2);
  EXPECT_EQ(layers->GetNthLayer(2, &nth), kNotFoundErr);
  EXPECT_EQ(layers->GetNthLayer(-1, &nth), kNotFoundErr);
  EXPECT_EQ(TopLevelTitles(), (std::vector<std::string>{"Layer 1", "Layer 2"}));
  // Starts as a real layer, so the null found afterwards must have been written by the call.
  AILayerHandle next = layer1;
  EXPECT_EQ(layers->GetNextLayer(sub, &next), kNoErr);
  EXPECT_EQ(next, nullptr) << "a sublayer's next layer is its next sibling layer";
}

TEST_F(LayerSuiteTest, PreorderWalkMeetsSublayersWhereTheySit) {
  AILayerHandle deeper = doc.AddSublayer(sub, "Deeper");
  AILayerHandle sub2 = doc.AddSublayer(layer1, "Sub 2");
  std::vector<AILayerHandle> met;
  AILayerHandle layer = nullptr;
  ASSERT_EQ(layers->GetFirstLayer(&layer), kNoErr);
  // The limit of 10 stops a walk that goes round in circles. Five layers are expected, so a
  // correct walk doesn't reach it.
  while (layer != nullptr && met.size() < 10) {
    met.push_back(layer);
    ASSERT_EQ(layers->GetNextPreorderLayer(layer, &layer), kNoErr);
  }
  // The art tree's order: the document order of the layer groups.
  std::vector<AILayerHandle> expected;
  // The expected order comes from the document model instead of being written out, so the suite's
  // walk is tied to the model's own order.
  for (hostapp::Layer* l : doc.Doc().LayersInOrder()) expected.push_back(app.Documents().HandleOf(l));
  EXPECT_EQ(met, expected);
  EXPECT_EQ(met.size(), 5u);
  // Checks only that the layers turn up; their order was compared above.
  for (AILayerHandle l : {layer1, sub, deeper, sub2, layer2}) EXPECT_NE(std::find(met.begin(), met.end(), l), met.end());
  // Null ends a walk but can't start one: passing it in is an error and doesn't begin again at the
  // top.
  EXPECT_EQ(layers->GetNextPreorderLayer(nullptr, &layer), kStaleHandleErr);
}

TEST_F(LayerSuiteTest, TitlesFindSublayersAndParentsLeadUp) {
  AILayerHandle found = nullptr;
  // The search by title also goes into sublayers, unlike the counting and indexing of layers.
  EXPECT_EQ(layers->GetLayerByTitle(&found, String("Sub")), kNoErr);
  EXPECT_EQ(found, sub);
  EXPECT_EQ(layers->GetLayerByTitle(&found, String("none")), kNotFoundErr);
  AILayerHandle parent = layer2;
  EXPECT_EQ(layers->GetLayerParent(sub, &parent), kNoErr);
  EXPECT_EQ(parent, layer1);
  // A top-level layer has no parent, which is a valid answer: no error, and the handle is set to
  // null.
  EXPECT_EQ(layers->GetLayerParent(layer1, &parent), kNoErr);
  EXPECT_EQ(parent, nullptr);
  EXPECT_EQ(layers->SetLayerTitle(sub, String("Renamed")), kNoErr);
  EXPECT_EQ(Title(sub), "Renamed");
}

TEST_F(LayerSuiteTest, InsertedLayersGoWhereTheOrderSaysAndBecomeCurrent) {
  AILayerHandle top = nullptr;
  AILayerHandle bottom = nullptr;
  AILayerHandle between = nullptr;
  // New layers are titled by number. Three layers exist, counting Sub, so the first becomes Layer
  // 4, then Layer 5 goes to the bottom and Layer 6 above Layer 2. From the top that reads 4, 1, 6,
  // 2, 5.
  EXPECT_EQ(layers->InsertLayer(nullptr, kPlaceAboveAll, &top), kNoErr);
  EXPECT_EQ(layers->InsertLayer(nullptr, kPlaceBelowAll, &bottom), kNoErr);
  EXPECT_EQ(layers->InsertLayer(layer2, kPlaceAbove, &between), kNoErr);
  EXPECT_EQ(TopLevelTitles(), (std::vector<std::string>{"Layer 4", "Layer 1", "Layer 6", "Layer 2", "Layer 5"}));
  AILayerHandle current = nullptr;
  EXPECT_EQ(layers->GetCurrentLayer(&current), kNoErr);
  // Each insertion moves the current layer, so the last one made is current, not the topmost.
  EXPECT_EQ(current, between);
  EXPECT_EQ(layers->InsertLayer(nullptr, kPlaceAbove, &top), kBadParameterErr) << "order 1 needs a layer";
}

TEST_F(LayerSuiteTest, LayersInsertedAtArtBecomeSublayersOfTheArtsLayer) {
  AILayerHandle made = nullptr;
  // G lies directly in Layer 2, so a layer placed below it becomes a sublayer of Layer 2.
  ASSERT_EQ(layers->InsertLayerAtArt(group, kPlaceBelow, &made), kNoErr);
  AILayerHandle parent = nullptr;
  EXPECT_EQ(layers->GetLayerParent(made, &parent), kNoErr);
  EXPECT_EQ(parent, layer2);
  // A layer's own group may take a layer inside it, while the plain group G may not, as the last
  // check shows.
  ASSERT_EQ(layers->InsertLayerAtArt(doc.LayerGroup(layer1), kPlaceInsideOnTop, &made), kNoErr);
  EXPECT_EQ(layers->GetLayerParent(made, &parent), kNoErr);
  EXPECT_EQ(parent, layer1);
  AIArtHandle inGroup = doc.AddRect(group, {0, 1, 1, 0});
  EXPECT_EQ(layers->InsertLayerAtArt(inGroup, kPlaceAbove, &made), kBadParameterErr)
      << "a layer never goes into a plain group";
  EXPECT_EQ(layers->InsertLayerAtArt(group, kPlaceInsideOnTop, &made), kBadParameterErr);
}

TEST_F(LayerSuiteTest, DeletingALayerTakesItsArtAndSublayersButNeverTheLastLayer) {
  doc.Select(inSub);
  // The current layer is the sublayer, not the layer being deleted. This covers the case where the
  // current layer disappears because its parent does.
  ASSERT_EQ(layers->SetCurrentLayer(sub), kNoErr);
  ASSERT_EQ(layers->DeleteLayer(layer1), kNoErr);
  // Deleting the layer removed selected art, and that counts as a change of selection.
  EXPECT_TRUE(app.SelectionChangePending());
  EXPECT_FALSE(art->ValidArt(inSub, true));
  EXPECT_EQ(layers->GetLayerTitle(sub, String()), kStaleHandleErr);
  AILayerHandle current = nullptr;
  EXPECT_EQ(layers->GetCurrentLayer(&current), kNoErr);
  EXPECT_EQ(current, layer2) << "the current layer went: the top layer is current";
  // Layer 2 is now the last one left, so deleting it is refused. Layer 1 fails differently,
  // because its handle no longer refers to anything.
  EXPECT_EQ(layers->DeleteLayer(layer2), kBadParameterErr);
  EXPECT_EQ(layers->DeleteLayer(layer1), kStaleHandleErr);
}

TEST_F(LayerSuiteTest, EditableAndVisibleAreTheLayerGroupsLockAndHiddenAttributes) {
  AIBoolean flag = false;
  EXPECT_EQ(layers->GetLayerEditable(layer2, &flag), kNoErr);
  EXPECT_TRUE(flag);
  // Editable is the opposite of locked, and visible the opposite of hidden: setting both to false
  // turns both attribute bits on.
  EXPECT_EQ(layers->SetLayerEditable(layer2, false), kNoErr);
  EXPECT_EQ(layers->SetLayerVisible(layer2, false), kNoErr);
  ai_int32 attributes = 0;
  EXPECT_EQ(art->GetArtUserAttr(doc.LayerGroup(layer2), kArtLocked | kArtHidden, &attributes), kNoErr);
  EXPECT_EQ(attributes, kArtLocked | kArtHidden);
  // The second argument selects the bits to change and the third gives their values. Here only the
  // hidden bit is cleared, so the layer is visible again but still locked.
  EXPECT_EQ(art->SetArtUserAttr(doc.LayerGroup(layer2), kArtHidden, 0), kNoErr);
  EXPECT_EQ(layers->GetLayerVisible(layer2, &flag), kNoErr);
  EXPECT_TRUE(flag);
  EXPECT_EQ(layers->GetLayerEditable(layer2, &flag), kNoErr);
  EXPECT_FALSE(flag);
  AIArtHandle created = nullptr;
  // The group itself was not locked. Its layer is, and that is enough to refuse new art inside it.
  EXPECT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, group, &created), kArtLockedErr);
}

TEST_F(LayerSuiteTest, DisplayFlagsAndColourAreKeptOnTheLayer) {
  // 65535 is the largest 16-bit value, so the saved colour shows that a full component survives
  // without wrapping round.
  EXPECT_EQ(layers->SetLayerColor(layer2, 1, 2, 65535), kNoErr);
  EXPECT_EQ(layers->SetLayerIsTemplate(layer2, true), kNoErr);
  EXPECT_EQ(layers->SetLayerPrinted(layer2, false), kNoErr);
  EXPECT_EQ(layers->SetLayerPreview(layer2, false), kNoErr);
  EXPECT_EQ(layers->SetLayerDimPlacedImages(layer2, true), kNoErr);
  EXPECT_EQ(layers->SetLayerDimmedPercent(layer2, 30), kNoErr);
  // Percentages just outside 0 to 100 are refused. The 30 set before must remain, as the saved
  // value shows.
  EXPECT_EQ(layers->SetLayerDimmedPercent(layer2, 101), kBadParameterErr);
  EXPECT_EQ(layers->SetLayerDimmedPercent(layer2, -1), kBadParameterErr);
  // Entry 1 is Layer 2: Sub belongs to Layer 1 and takes no place of its own in this list.
  const nlohmann::json saved = doc.Dump()["layers"][1];
  EXPECT_EQ(saved["color"], nlohmann::json::array({1, 2, 65535}));
  EXPECT_EQ(saved["template"], true);
  EXPECT_EQ(saved["printed"], false);
  EXPECT_EQ(saved["preview"], false);
  EXPECT_EQ(saved["dimPlacedImages"], true);
  EXPECT_EQ(saved["dimmedPercent"], 30);
}

TEST_F(LayerSuiteTest, NoDocumentMeansNoLayers) {
  // The fixture's application already has a document, so a second one without any is needed. The
  // suite must come from that application's registry, since the pointers in the fixture belong to
  // the other.
  hostapp::Application empty;
  const AILayerSuite* suite = nullptr;
  ASSERT_EQ(empty.Suites().Acquire(kAILayerSuite, kAILayerSuiteVersion, reinterpret_cast<const void**>(&suite)),
            kNoErr);
  // An arbitrary start value; finding it again shows that the failed call wrote nothing.
  ai_int32 count = 5;
  EXPECT_EQ(suite->CountLayers(&count), kNoDocumentErr);
  EXPECT_EQ(count, 5);
}

}  // namespace
}  // namespace host_tests
