// The art tree as plug-ins walk it: parents, children, siblings, layer
// groups, layers of art, names.
#include "HostTest.h"

namespace host_tests {
namespace {

// Layer 1: G {A, B}, sublayer Sub {S1}, C.  Layer 2: the text "hello".
class ArtTreeTest : public HostTest {
 protected:
  // Sub is created between G and C and therefore sits between them in Layer 1. The members have to
  // stay in this order for the walks below. The text frame gets no name and is listed by its first
  // line.
  DocumentBuilder doc{app};
  AILayerHandle layer1 = doc.FirstLayer();
  AIArtHandle g = doc.AddGroup(layer1, "G");
  AIArtHandle a = doc.AddRect(g, {0, 10, 10, 0}, "A");
  AIArtHandle b = doc.AddRect(g, {20, 10, 30, 0}, "B");
  AILayerHandle sub = doc.AddSublayer(layer1, "Sub");
  AIArtHandle s1 = doc.AddRect(sub, {0, 50, 10, 40}, "S1");
  AIArtHandle c = doc.AddRect(layer1, {40, 10, 50, 0}, "C");
  AILayerHandle layer2 = doc.AddLayer("Layer 2");
  AIArtHandle text = doc.AddTextFrame(layer2, "hello\nworld");

  // Takes one of the suite's walking functions and makes a single step. The result starts as a
  // non-null dummy, so a null answer shows that the function wrote it and did not just leave the
  // variable alone.
  AIArtHandle Step(AIErr (*step)(AIArtHandle, AIArtHandle*), AIArtHandle from) {
    AIArtHandle to = reinterpret_cast<AIArtHandle>(1);
    EXPECT_EQ(step(from, &to), kNoErr);
    return to;
  }
};

TEST_F(ArtTreeTest, DocumentOrderIsPreOrderFromTheTopLayerWithSublayersWhereTheySit) {
  // Each container comes before its contents, and a layer's group is listed like other art. The
  // walk finishes G with A and B, then goes into Sub for S1, and only then reaches C.
  EXPECT_EQ(doc.NamesOf(Matching(kAnySpec)),
            (std::vector<std::string>{"Layer 1", "G", "A", "B", "Sub", "S1", "C", "Layer 2", "hello"}));
}

TEST_F(ArtTreeTest, ChildrenRunFrontToBackAndSiblingsStopAtTheEnds) {
  EXPECT_EQ(Step(art->GetArtFirstChild, g), a);
  EXPECT_EQ(Step(art->GetArtSibling, a), b);
  // The end of a list is a null handle with kNoErr, which Step checks, so a plug-in can loop until
  // null without treating it as a failure.
  EXPECT_EQ(Step(art->GetArtSibling, b), nullptr);
  EXPECT_EQ(Step(art->GetArtPriorSibling, b), a);
  EXPECT_EQ(Step(art->GetArtPriorSibling, a), nullptr);
  // A path can have no children, but asking for them is still no error.
  EXPECT_EQ(Step(art->GetArtFirstChild, a), nullptr);
  EXPECT_EQ(Step(art->GetArtParent, a), g);
  EXPECT_EQ(Step(art->GetArtParent, g), doc.LayerGroup(layer1));
  // A sublayer's group sits among its parent layer's art.
  EXPECT_EQ(Step(art->GetArtParent, doc.LayerGroup(sub)), doc.LayerGroup(layer1));
  EXPECT_EQ(Step(art->GetArtSibling, g), doc.LayerGroup(sub));
  EXPECT_EQ(Step(art->GetArtSibling, doc.LayerGroup(sub)), c);
}

// The walk stops at the layer's group even though the document has two layers. Getting from one
// top-level layer to the next is a matter for the layer functions.
TEST_F(ArtTreeTest, TopLevelLayerGroupsHaveNoParentAndNoSiblings) {
  for (AIArtHandle group : {doc.LayerGroup(layer1), doc.LayerGroup(layer2)}) {
    EXPECT_EQ(Step(art->GetArtParent, group), nullptr);
    EXPECT_EQ(Step(art->GetArtSibling, group), nullptr);
    EXPECT_EQ(Step(art->GetArtPriorSibling, group), nullptr);
  }
}

TEST_F(ArtTreeTest, LayerGroupsAreGroupsThatSayTheyAreLayerGroups) {
  struct Row {
    AIArtHandle art;
    ai_int16 type;
    bool layerGroup;
  };
  for (const Row& row : {Row{doc.LayerGroup(layer1), kGroupArt, true}, Row{doc.LayerGroup(sub), kGroupArt, true},
                         Row{g, kGroupArt, false}, Row{a, kPathArt, false}, Row{text, kTextFrameArt, false}}) {
    ai_int16 type = 0;
    // Starts as the opposite of the expected answer, so a call that writes nothing fails the row.
    AIBoolean isLayerGroup = !row.layerGroup;
    EXPECT_EQ(art->GetArtType(row.art, &type), kNoErr);
    EXPECT_EQ(art->IsArtLayerGroup(row.art, &isLayerGroup), kNoErr);
    EXPECT_EQ(type, row.type) << doc.NameOf(row.art);
    EXPECT_EQ(isLayerGroup != 0, row.layerGroup) << doc.NameOf(row.art);
  }
}

TEST_F(ArtTreeTest, TheLayerOfArtIsTheInnermostLayer) {
  struct Row {
    AIArtHandle art;
    AILayerHandle layer;
  };
  // A sublayer's group belongs to the sublayer itself, although its parent in the tree is the
  // group of Layer 1. S1 likewise answers Sub and not the layer around it.
  for (const Row& row : {Row{a, layer1}, Row{g, layer1}, Row{s1, sub}, Row{doc.LayerGroup(sub), sub},
                         Row{doc.LayerGroup(layer1), layer1}, Row{text, layer2}}) {
    AILayerHandle layer = nullptr;
    EXPECT_EQ(art->GetLayerOfArt(row.art, &layer), kNoErr);
    EXPECT_EQ(layer, row.layer) << doc.NameOf(row.art);
  }
  AIArtHandle group = nullptr;
  // The answer is the layer's own group and not the first art inside it, which would be S1.
  EXPECT_EQ(art->GetFirstArtOfLayer(sub, &group), kNoErr);
  EXPECT_EQ(group, doc.LayerGroup(sub));
  EXPECT_EQ(art->GetFirstArtOfLayer(nullptr, &group), kNoErr);
  EXPECT_EQ(group, doc.LayerGroup(layer1)) << "no layer: the current layer";
}

TEST_F(ArtTreeTest, DefaultNamesAreTheHostsAndAUserNameReplacesThem) {
  DocumentBuilder other(app);
  const AILayerHandle layer = other.FirstLayer();
  struct Row {
    AIArtHandle art;
    std::string name;
  };
  // The calls run in the order of the rows and all add to one layer. A text frame is the special
  // case: it takes its first line as its name and falls back to the placeholder only when it is
  // empty.
  const Row rows[] = {
      {other.AddGroup(layer), "<Group>"},
      {other.AddClipGroup(layer), "<Clip Group>"},
      {other.AddRect(layer, {0, 1, 1, 0}), "<Path>"},
      {other.AddCompoundPath(layer), "<Compound Path>"},
      {other.AddPlaced(layer, "/tmp/a.pdf", {0, 1, 1, 0}), "<Linked File>"},
      {other.AddRaster(layer, {0, 1, 1, 0}, 1, 1), "<Image>"},
      {other.AddTextFrame(layer, ""), "<Text>"},
      {other.AddTextFrame(layer, "first line\nsecond"), "first line"},
      {other.AddArt(layer, kSymbolArt), "<Symbol>"},
      {other.AddArt(layer, kMeshArt), "<Mesh>"},
      {other.AddEnvelope(layer), "<Envelope>"},
      {other.AddArt(layer, kPluginArt), "<Plugin Object>"},
      {other.AddArt(layer, kForeignArt), "<Non-Native Art>"},
  };
  for (const Row& row : rows) {
    AIUnicodeStringRef name = String();
    AIBoolean isDefault = false;
    EXPECT_EQ(art->GetArtName(row.art, name, &isDefault), kNoErr);
    EXPECT_EQ(Text(name), row.name);
    // The flag says whether a user has set the name, so a name taken from the text, such as "first
    // line", still counts as a default.
    EXPECT_TRUE(isDefault) << row.name;
  }

  // Row 2 is the unnamed path, so the order of the table matters here.
  AIArtHandle path = rows[2].art;
  AIBoolean isDefault = true;
  AIUnicodeStringRef name = String();
  EXPECT_EQ(art->SetArtName(path, String("Frame")), kNoErr);
  EXPECT_EQ(art->GetArtName(path, name, &isDefault), kNoErr);
  EXPECT_EQ(Text(name), "Frame");
  EXPECT_FALSE(isDefault);
  // An empty name removes the user's name and brings the default back. It is not stored as an
  // empty title.
  EXPECT_EQ(art->SetArtName(path, String("")), kNoErr);
  EXPECT_EQ(art->GetArtName(path, name, &isDefault), kNoErr);
  EXPECT_EQ(Text(name), "<Path>");
  EXPECT_TRUE(isDefault);
}

// A layer's group has no name of its own: reading gives the layer's title, and setting the name
// changes that title. The name does not count as a default.
TEST_F(ArtTreeTest, ALayerGroupIsNamedByItsLayer) {
  AIUnicodeStringRef name = String();
  AIBoolean isDefault = true;
  EXPECT_EQ(art->GetArtName(doc.LayerGroup(sub), name, &isDefault), kNoErr);
  EXPECT_EQ(Text(name), "Sub");
  EXPECT_FALSE(isDefault);
  EXPECT_EQ(art->SetArtName(doc.LayerGroup(sub), String("Renamed")), kNoErr);
  EXPECT_EQ(layers->GetLayerTitle(sub, name), kNoErr);
  EXPECT_EQ(Text(name), "Renamed");
}

TEST_F(ArtTreeTest, UserAttributesAreMaskedAndOnlyTheKnownBitsAreKept) {
  ai_int32 value = -1;
  // The second argument selects the bits to change and the third gives their values. Locked is
  // set, hidden is cleared, and 0x40 is requested but is not a bit the host keeps.
  EXPECT_EQ(art->SetArtUserAttr(a, kArtLocked | kArtHidden | 0x40, kArtLocked | 0x40), kNoErr);
  // The mask for reading includes 0x40 as well, so the bit would show up in the value if it had
  // been stored.
  EXPECT_EQ(art->GetArtUserAttr(a, 0x11047, &value), kNoErr);
  EXPECT_EQ(value, kArtLocked);
  EXPECT_EQ(art->SetArtUserAttr(a, kArtLocked, 0), kNoErr);
  EXPECT_EQ(art->GetArtUserAttr(a, kArtLocked, &value), kNoErr);
  EXPECT_EQ(value, 0);
}

TEST_F(ArtTreeTest, AChangeOfASelectedBitQueuesTheSelectionNotification) {
  // Building the fixture selects nothing, so the test starts without a pending notification.
  EXPECT_FALSE(app.SelectionChangePending());
  // The bit is already clear. What counts is a change in the selection, not the call itself.
  EXPECT_EQ(art->SetArtUserAttr(a, kArtSelected, 0), kNoErr);
  EXPECT_FALSE(app.SelectionChangePending()) << "nothing changed";
  EXPECT_EQ(art->SetArtUserAttr(a, kArtLocked, kArtLocked), kNoErr);
  EXPECT_FALSE(app.SelectionChangePending()) << "another bit";
  EXPECT_EQ(art->SetArtUserAttr(a, kArtSelected, kArtSelected), kNoErr);
  EXPECT_TRUE(app.SelectionChangePending());
  // Delivers the notification and clears the pending state, so the next step can be judged on its
  // own.
  app.FlushNotifications();
  EXPECT_FALSE(app.SelectionChangePending());

  EXPECT_EQ(matching->DeselectAll(), kNoErr);
  EXPECT_TRUE(app.SelectionChangePending());
  app.FlushNotifications();
  // Everything was deselected just before, so this second call changes nothing and must not queue
  // another notification.
  EXPECT_EQ(matching->DeselectAll(), kNoErr);
  EXPECT_FALSE(app.SelectionChangePending()) << "nothing was selected";
}

TEST_F(ArtTreeTest, NotesAndTextWrapAreKeptPerArt) {
  EXPECT_FALSE(art->HasArtNote(a));
  EXPECT_EQ(art->SetArtNote(a, String("see me")), kNoErr);
  EXPECT_TRUE(art->HasArtNote(a));
  AIUnicodeStringRef note = String();
  EXPECT_EQ(art->GetArtNote(a, note), kNoErr);
  EXPECT_EQ(Text(note), "see me");

  // Both variables start with values other than the defaults, so the zero offset and the false
  // flag must come from the host.
  AIReal offset = -1;
  AIBoolean inside = true;
  EXPECT_EQ(art->GetArtTextWrapProperties(a, &offset, &inside), kNoErr);
  EXPECT_EQ(offset, 0);
  EXPECT_FALSE(inside);
  EXPECT_EQ(art->SetArtTextWrapProperties(a, 6.5, true), kNoErr);
  EXPECT_EQ(art->GetArtTextWrapProperties(a, &offset, &inside), kNoErr);
  // 6.5 has an exact binary representation, so an exact comparison holds even though the value
  // passes through a floating-point type.
  EXPECT_EQ(offset, 6.5);
  EXPECT_TRUE(inside);
}

TEST_F(ArtTreeTest, EnvelopesHandOutTheirContents) {
  AIArtHandle envelope = doc.AddEnvelope(layer2, "E");
  // The contents are added as a child of the envelope, and GetEnvelopeObject is expected to hand
  // back that child.
  AIArtHandle contents = doc.AddRect(envelope, {0, 1, 1, 0}, "inside");
  EXPECT_TRUE(envelopes->IsEnvelope(envelope));
  EXPECT_FALSE(envelopes->IsEnvelope(g));
  AIArtHandle object = nullptr;
  EXPECT_EQ(envelopes->GetEnvelopeObject(envelope, &object), kNoErr);
  EXPECT_EQ(object, contents);
  // G is live art of the wrong kind, so the answer is a bad parameter and not a stale handle.
  EXPECT_EQ(envelopes->GetEnvelopeObject(g, &object), kBadParameterErr);
}

}  // namespace
}  // namespace host_tests
