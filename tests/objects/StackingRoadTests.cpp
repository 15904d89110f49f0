// "arrange", "duplicate" and "z-order": stacking within a layer, across
// layers and into another open document.
#include "ObjectRoad.h"
#include "suites/ArtSuite.h"

namespace objects_test {
namespace {

using Names = std::vector<std::string>;

// Layer 1 holds a, b, c and d from front to back, since each new square goes behind the ones
// before it. Layer 2 holds one target square tagged "t".
class Stacking : public ObjectRoad {
 protected:
  // The suites a test can't do without are a parameter, so a derived fixture can ask for fewer and
  // still run where the full set is not available.
  explicit Stacking(std::vector<std::pair<const char*, int>> needed = {{"AI Layer Suite", 13},
                                                                       {"AI Document Suite", 21}})
      : ObjectRoad(std::move(needed)) {}
  void SetUp() override {
    ObjectRoad::SetUp();
    if (IsSkipped()) return;
    layer = doc->LayerGroup(doc->FirstLayer());
    a = Rect(doc->FirstLayer(), {0, 10, 10, 0}, "a");
    b = Rect(doc->FirstLayer(), {20, 10, 30, 0}, "b");
    c = Rect(doc->FirstLayer(), {40, 10, 50, 0}, "c");
    d = Rect(doc->FirstLayer(), {60, 10, 70, 0}, "d");
    second = doc->AddLayer("Layer 2");
    target = Rect(second, {0, 100, 10, 90}, "target", "t");
  }
  json Arrange(const std::string& tag, const std::string& order) {
    return Panel("arrange", {{"tagSearch", tag}, {"order", order}});
  }
  Names Stack() { return ChildNames(layer); }
  // The builder is passed in because a test may need the children of a second document instead of
  // the fixture's own.
  std::vector<AIArtHandle> ChildrenOfLayer(DocumentBuilder& builder) {
    std::vector<AIArtHandle> children;
    for (const auto& child : builder.Model(builder.LayerGroup(builder.FirstLayer())).children) {
      children.push_back(host.App().Documents().HandleOf(child.get()));
    }
    return children;
  }
  Names LayerTitles() const {
    Names titles;
    for (const hostapp::Layer* l : doc->Doc().TopLevelLayers()) titles.push_back(l->title);
    return titles;
  }
  AIArtHandle layer = nullptr, a = nullptr, b = nullptr, c = nullptr, d = nullptr, target = nullptr;
  AILayerHandle second = nullptr;
};

// "arrange" needs no document suite.
class Arranging : public Stacking {
 protected:
  Arranging() : Stacking({{"AI Layer Suite", 13}}) {}
};

TEST_F(Arranging, ArrangeWithinSiblings) {
  // Every call starts from the order the last one left, so the steps can't be reordered or dropped
  // without changing the numbers below.
  doc->Tag(c, "x");
  Arrange("x", "moveForward");
  EXPECT_EQ(Stack(), (Names{"a", "c", "b", "d"}));
  Arrange("x", "moveToFront");
  EXPECT_EQ(Stack(), (Names{"c", "a", "b", "d"}));
  Arrange("x", "moveToFront");  // already frontmost
  EXPECT_EQ(Stack(), (Names{"c", "a", "b", "d"}));
  Arrange("x", "moveBackward");
  EXPECT_EQ(Stack(), (Names{"a", "c", "b", "d"}));
  Arrange("x", "moveToBack");
  EXPECT_EQ(Stack(), (Names{"a", "b", "d", "c"}));
  // Two adjacent chosen siblings behind one unchosen keep their order.
  doc->Tag(d, "x");
  // The stack is a, b, d, c with c and d chosen. The front one has to go first: d passes b, then c
  // passes b, giving a, d, c, b. The other way round, c and d would only swap places twice.
  Arrange("x", "moveForward");
  EXPECT_EQ(Stack(), (Names{"a", "d", "c", "b"}));
}

TEST_F(Arranging, ArrangeAtEveryDepthAndWholeLayers) {
  AIArtHandle group = doc->AddGroup(doc->FirstLayer(), "g");
  doc->AddRect(group, {0, 5, 5, 0}, "g1");
  Rect(group, {5, 5, 10, 0}, "g2", "y");
  doc->Tag(b, "y");
  // Each chosen object moves among its own siblings: b to the front of the layer, g2 to the front
  // of its group. Neither leaves its parent.
  EXPECT_FALSE(Arrange("y", "moveToFront").contains("error"));
  EXPECT_EQ(Stack(), (Names{"b", "a", "c", "d", "g"}));
  EXPECT_EQ(ChildNames(group), (Names{"g2", "g1"}));

  // A layer in the request means the whole layer moves. The tag search is then ignored, though the
  // reply still repeats it.
  const json reply = Panel("arrange", {{"layerNumber", 1}, {"tagSearch", "ignored"}, {"order", "moveToBack"}});
  EXPECT_EQ(reply, json::parse(R"({"eventType":"arrange","layerName":"","layerNumber":1,"tagSearch":"ignored"})"));
  EXPECT_EQ(LayerTitles(), (Names{"Layer 2", "Layer 1"}));
  Panel("arrange", {{"layerName", "Layer 1"}, {"order", "moveForward"}});
  EXPECT_EQ(LayerTitles(), (Names{"Layer 1", "Layer 2"}));
}

TEST_F(Arranging, ArrangeErrors) {
  // A valid order with nothing to apply it to fails, as does an unknown order on art that exists;
  // the two have different messages.
  EXPECT_EQ(Panel("arrange", {{"order", "moveToFront"}})["error"], "No artwork found");
  EXPECT_EQ(Arrange("t", "toFront")["error"], "Order not found");
  EXPECT_EQ(Arrange("nothing", "moveToFront")["error"], "No artwork found");
  EXPECT_EQ(Panel("arrange", {{"layerName", "Nope"}, {"order", "moveToBack"}})["error"], "Layer not found");
}

TEST_F(Stacking, DuplicateWithSeriesTags) {
  doc->Tag(a, "s");
  // Each copy carries the source's own tag, then the new one, then its series tag. The source
  // counts as number 1, so the two copies get n2 and n3.
  const json reply = Panel(
      "duplicate", {{"tagSearch", "s"}, {"numberOfCopies", 2}, {"tags", {"copy"}}, {"seriesTag", "n"}, {"uid", "1"}});
  EXPECT_EQ(reply, json::parse(R"({"eventType":"duplicate","tagSearch":"s","targetTagSearch":"","tags":["copy"],
                                   "replace":false,"uid":"1"})"));
  // Above all, the lowest number frontmost; the source takes the first one.
  const auto stack = ChildrenOf(layer);
  // The names alone can't tell the source from its copies, but the tags below can: the copies
  // stand at 0 and 1, the source behind them. This is an ASSERT because the stack is indexed next.
  ASSERT_EQ(Stack(), (Names{"a", "a", "a", "b", "c", "d"}));
  EXPECT_EQ(TagTexts(stack[0]), (Names{"s", "copy", "n2"}));
  EXPECT_EQ(TagTexts(stack[1]), (Names{"s", "copy", "n3"}));
  EXPECT_EQ(TagTexts(a), (Names{"s", "copy", "n1"}));

  // No series on the original, and 0 copies mean one.
  doc->Tag(d, "one");
  // With tagOriginal off the series begins at the copy, so that takes k5 and the source gains no
  // tag.
  Panel("duplicate",
        {{"tagSearch", "one"}, {"numberOfCopies", 0}, {"seriesTag", "k"}, {"seriesStart", 5}, {"tagOriginal", false}});
  EXPECT_EQ(TagTexts(ChildrenOf(layer).front()), (Names{"one", "k5"}));
  EXPECT_EQ(TagTexts(d), (Names{"one"}));
}

TEST_F(Stacking, DuplicateToTargetArtAndLayers) {
  doc->Tag(b, "s");
  // A target found by its tag is a neighbour: "below" puts the copy directly behind it, not at the
  // bottom of the layer.
  Panel("duplicate", {{"tagSearch", "s"}, {"targetTagSearch", "t"}, {"location", "below"}});
  EXPECT_EQ(ChildNames(doc->LayerGroup(second)), (Names{"target", "b"}));
  // Copies keep their source's tags, so a fresh tag picks the next source.
  doc->Tag(c, "s2");
  Panel("duplicate", {{"tagSearch", "s2"}, {"targetLayerName", "Layer 2"}});  // inside on top
  EXPECT_EQ(ChildNames(doc->LayerGroup(second)), (Names{"c", "target", "b"}));
  // A group found together with its own child is copied once, whole.
  AIArtHandle group = doc->AddGroup(doc->FirstLayer(), "g");
  Rect(group, {0, 5, 5, 0}, "g1", "both");
  doc->Tag(group, "both");
  // Both the group and its child match the search. Copying each would leave a loose g1 in the
  // target layer next to g.
  Panel("duplicate", {{"tagSearch", "both"}, {"targetLayerNumber", 2}, {"location", "insideOnBottom"}});
  EXPECT_EQ(ChildNames(doc->LayerGroup(second)), (Names{"c", "target", "b", "g"}));
  // A source must lie directly in the named layer.
  doc->Tag(c, "lone");
  EXPECT_EQ(Panel("duplicate", {{"tagSearch", "lone"}, {"layerName", "Layer 2"}})["error"], "No source artwork found");
  EXPECT_EQ(Panel("duplicate", json::object())["error"], "No source artwork found");
}

TEST_F(Stacking, DuplicateIntoAnotherDocument) {
  doc->Tag(c, "s");
  DocumentBuilder other(host.App());
  // The fixture's document has to be the current one, because the command looks for its sources
  // there.
  host.App().Documents().Activate(&doc->Doc());
  const json reply = Panel("duplicate", {{"tagSearch", "s"}, {"documentNumber", 1}, {"targetLayerNumber", 1}});
  EXPECT_FALSE(reply.contains("error"));
  EXPECT_EQ(other.NamesOf(ChildrenOfLayer(other)), (Names{"c"}));
  // Whatever the command does in the other document, the source document must be current again
  // afterwards.
  EXPECT_EQ(host.App().Documents().Current(), &doc->Doc());

  // An unknown layer in a document that was found gives just a warning and copies nothing, while
  // an unknown document is an error.
  const json missing = Panel("duplicate", {{"tagSearch", "s"}, {"documentNumber", 1}, {"targetLayerName", "Nope"}});
  EXPECT_EQ(missing["warning"], "Target layer not found");
  EXPECT_FALSE(missing.contains("error"));
  EXPECT_EQ(host.App().Documents().Current(), &doc->Doc());
  EXPECT_EQ(Panel("duplicate", {{"tagSearch", "s"}, {"documentNumber", 4}})["error"], "Target document not found");
  EXPECT_EQ(Panel("duplicate", {{"tagSearch", "s"}, {"documentName", "/no/such.ai"}})["error"],
            "Target document not found");
  // None of the calls after the first may have added a copy.
  EXPECT_EQ(other.NamesOf(ChildrenOfLayer(other)), (Names{"c"}));
}

TEST_F(Stacking, ZOrderMovesAndKeepsWhatCouldNotBeCopied) {
  doc->Tag(a, "s");
  // Moving means copying to the target and then removing the source, so the old handle is dead
  // afterwards. The reply names its event "move", not the command's own name.
  const json reply = Script("z-order", {{"tagSearch", "s"}, {"targetLayerName", "Layer 2"}});
  EXPECT_EQ(reply["eventType"], "move");
  EXPECT_FALSE(reply.contains("warning"));
  EXPECT_FALSE(Alive(a));
  EXPECT_EQ(ChildNames(doc->LayerGroup(second)), (Names{"a", "target"}));

  doc->Tag(b, "r");
  // With copying refused, the source must survive, since removing it would lose the only one there
  // is. The command reports this as a warning.
  host.App().FaultInjection().Fail(kAIArtSuite, "DuplicateArt");
  const json refused = Panel("z-order", {{"tagSearch", "r"}, {"targetLayerName", "Layer 2"}});
  // The fault is lifted before the checks so that they ask a host that works normally.
  host.App().FaultInjection().Clear();
  EXPECT_TRUE(Alive(b));
  EXPECT_EQ(refused["warning"], "Some source artwork could not be copied and was left in place");
}

// Two UUIDs whose texts share one checksum: moving the tagged art moves it
// alone, never the untagged art of the same id.
TEST_F(Stacking, ZOrderMovesOnlyTheFoundArtWhenIdsCollide) {
  doc->Tag(c, "red");
  doc->SetUuid(c, "d649ee6a-e984-447d-9ba1-a70eec4f4632");
  doc->SetUuid(a, "b80aee96-ca48-4c27-a1a3-7e8ec244909c");
  // The command must tell its source from other art by more than the checksum of the id. Otherwise
  // a could get the "moved" tag or be removed along with c.
  const json reply = Panel("z-order", {{"tagSearch", "red"}, {"targetLayerName", "Layer 2"}, {"tags", {"moved"}}});
  EXPECT_FALSE(reply.contains("error")) << reply.dump();
  EXPECT_TRUE(Alive(a));
  EXPECT_TRUE(doc->Model(a).tags.empty());
  EXPECT_EQ(Stack(), (Names{"a", "b", "d"}));
  EXPECT_EQ(ChildNames(doc->LayerGroup(second)), (Names{"c", "target"}));
}

}  // namespace
}  // namespace objects_test
