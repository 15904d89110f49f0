// Collecting art from the document: all art, top-level art, trees, the
// selection as the user sees it, and the document orders.
#include <algorithm>

#include <gtest/gtest.h>

#include "KitSuites.h"
#include "TagDocument.h"
#include "common/ArtCollection.h"
#include "common/ArtId.h"
#include "tags/ArtSelection.h"

namespace {

using tagtest::Labels;

// Tests name art by label and compare labels, in order where the order matters and sorted where it
// doesn't.
class ArtCollectionTest : public testing::Test {
 protected:
  AIArtHandle H(const std::string& label) { return doc.Handle(label); }
  Labels Sorted(Labels labels) {
    std::sort(labels.begin(), labels.end());
    return labels;
  }
  // Sorting by label keeps expectations free of the set's own iteration order.
  Labels Of(const ArtSet& set) { return Sorted(doc.LabelsOf(ArtList(set.begin(), set.end()))); }

  // Declared before doc, which is built from kit.App() and has to be destroyed first.
  testing_support::KitSuites kit;
  tagtest::TagDocument doc{kit.App()};
};

TEST_F(ArtCollectionTest, AllArtAndTopLevelArt) {
  hostapp::Art& g = doc.Group(doc.Layer(0), "G");
  doc.Path(g, "A");
  hostapp::Art& sub = doc.AddSublayer(doc.Layer(0), "Sub");
  doc.Path(sub, "S");
  EXPECT_EQ(doc.LabelsOf(GetAllArt(false)), (Labels{"G", "A", "S"}));
  // Five entries: the first layer's own group at index 0, then G, A, the sublayer's group and S.
  const ArtList withLayers = GetAllArt(true);
  ASSERT_EQ(withLayers.size(), 5u);
  EXPECT_EQ(doc.LabelsOf({withLayers[1], withLayers[2], withLayers[3], withLayers[4]}),
            (Labels{"G", "A", "Sub", "S"}));
  // S counts as top-level because it sits directly in a sublayer; A doesn't, being inside G.
  EXPECT_EQ(Of(GetTopLevelArt()), (Labels{"G", "S"}));
}

TEST_F(ArtCollectionTest, TreesAndContents) {
  hostapp::Art& g = doc.Group(doc.Layer(0), "G");
  doc.Path(g, "A");
  doc.Path(g, "B");
  doc.Path(doc.Layer(0), "P");
  EXPECT_EQ(doc.LabelsOf(CollectArtTree(H("G"))), (Labels{"G", "A", "B"}));
  EXPECT_EQ(Of(ContentsOfArtList({H("P")})), Labels{"P"});
  // A is both given and inside G, yet comes out once, and the given group stays in the result. The
  // leaf list below drops the group but likewise has A once.
  EXPECT_EQ(Of(ContentsOfArtList({H("G"), H("A")})), (Labels{"A", "B", "G"}));
  EXPECT_EQ(Sorted(doc.LabelsOf(CollectLeafArt({H("G"), H("A"), H("P")}))), (Labels{"A", "B", "P"}));
}

TEST_F(ArtCollectionTest, SelectionTakesWhollySelectedGroupsAsOneEntry) {
  // A (wholly selected), B (only B1 selected), C (wholly selected): B1, A, C.
  hostapp::Art& a = doc.Group(doc.Layer(0), "A");
  doc.Path(a, "A1");
  hostapp::Art& b = doc.Group(doc.Layer(0), "B");
  doc.Path(b, "B1");
  doc.Path(b, "B2");
  doc.Path(doc.Layer(0), "C");
  doc.Select({"A", "A1", "B1", "C"});
  EXPECT_EQ(doc.LabelsOf(GetSelectedArt()), (Labels{"B1", "A", "C"}));
  // This adds to the selection above. With B1 and B2 both selected, B comes back as one entry, now
  // in its document place between A and C.
  doc.Select({"B2"});
  EXPECT_EQ(doc.LabelsOf(GetSelectedArt()), (Labels{"A", "B", "C"}));
}

TEST_F(ArtCollectionTest, SelectionInEditingModesStartsAtItsPosition) {
  hostapp::Art& g = doc.Group(doc.Layer(0), "G");
  hostapp::Art& h = doc.Group(g, "H");
  doc.Path(h, "A");
  doc.Path(h, "B");
  doc.Select({"G", "H", "A", "B"});  // the selected matches: the layer group, G, H, A, B
  // Both modes are set on the same group with the same selection, but pattern editing answers the
  // paths inside H, while isolation answers H as one entry.
  doc.Doc().patternArt = &g;
  EXPECT_EQ(doc.LabelsOf(GetSelectedArt()), (Labels{"A", "B"}));
  // Cleared first so that isolation is tested alone.
  doc.Doc().patternArt = nullptr;
  doc.Doc().isolatedArt = &g;
  EXPECT_EQ(doc.LabelsOf(GetSelectedArt()), Labels{"H"});
  doc.Doc().DeselectAll();
  EXPECT_TRUE(GetSelectedArt().empty());  // no position 1 among no matches
  doc.Doc().isolatedArt = nullptr;
  doc.Doc().patternArt = &g;
  EXPECT_TRUE(GetSelectedArt().empty());
}

TEST_F(ArtCollectionTest, DocumentOrders) {
  hostapp::Art& g = doc.Group(doc.Layer(0), "G");
  doc.Path(g, "A");
  doc.Path(g, "B");
  doc.Path(doc.Layer(0), "C");
  // Positions count among the given art alone: B stands between A and C in the document but isn't
  // given, so C gets 2, not 3.
  const auto positions = DocumentOrderIndex({H("C"), H("A"), H("G")});
  EXPECT_EQ(positions.at(H("G")), 0u);
  EXPECT_EQ(positions.at(H("A")), 1u);
  EXPECT_EQ(positions.at(H("C")), 2u);
  // Both mentions of A go because its ancestor G is in the list. In the next check neither path
  // contains the other, so both stay, in the order given and not the document's.
  EXPECT_EQ(doc.LabelsOf(KeepTopmostArt({H("A"), H("G"), H("C"), H("A")})), (Labels{"G", "C"}));
  EXPECT_EQ(doc.LabelsOf(KeepTopmostArt({H("B"), H("A")})), (Labels{"B", "A"}));
  // The repeated C comes out once; passing true turns the order back to front.
  EXPECT_EQ(doc.LabelsOf(OrderByDocumentStacking({H("C"), H("B"), H("A"), H("C")}, false)), (Labels{"A", "B", "C"}));
  EXPECT_EQ(doc.LabelsOf(OrderByDocumentStacking({H("A"), H("C")}, true)), (Labels{"C", "A"}));
}

TEST_F(ArtCollectionTest, ArtWithoutUuidHasIdZero) {
  hostapp::Art& bare = doc.Doc().NewArt(kPathArt, hostapp::AtBack(doc.Layer(0)), hostapp::UuidChoice::None);
  // This art has no label, so its handle comes from the document list instead of H().
  const AIArtHandle handle = kit.App().Documents().HandleOf(&bare);
  EXPECT_EQ(GetArtId(handle), 0);
  EXPECT_EQ(GetArtUuidString(handle), "");
  doc.Path(doc.Layer(0), "P");
  EXPECT_EQ(GetArtUuidString(H("P")), doc.Uuid("P"));
  // The ID is the CRC-32 of the UUID text reinterpreted as signed, so a CRC of 0x80000000 or more
  // gives a negative ID.
  EXPECT_EQ(GetArtId(H("P")), static_cast<int32_t>(ComputeCrc32(doc.Uuid("P"))));
}

TEST_F(ArtCollectionTest, SelectArtDeepSelectsEverythingInsideAndEnvelopeContents) {
  hostapp::Art& outer = doc.Group(doc.Layer(0), "outer");
  hostapp::Art& inner = doc.Group(outer, "inner");
  doc.Path(inner, "p1");
  doc.Path(inner, "p2");
  doc.Path(doc.Layer(0), "other");
  SelectArtDeep(H("outer"));
  // The exact set also shows that the sibling "other" stays unselected.
  EXPECT_EQ(doc.SelectedLabels(), (std::set<std::string>{"outer", "inner", "p1", "p2"}));

  // An envelope is plug-in art and not a group, so its contents are checked separately from the
  // nested groups above.
  hostapp::Art& envelope = doc.Add(doc.Layer(0), kPluginArt, "envelope");
  envelope.data = hostapp::PluginData{true};
  doc.Path(envelope, "contents");
  SelectArtDeep(H("envelope"));
  EXPECT_TRUE(doc["contents"].Has(kArtSelected));
  EXPECT_FALSE(doc["other"].Has(kArtSelected));
}

}  // namespace
