// Creating, moving, copying and disposing art: where art goes for each
// paint order, which places the host refuses, and what a stale handle answers.
#include "HostTest.h"

#include <functional>

#include "model/ArtNames.h"
#include "suites/ATEStorySuite.h"
#include "suites/ATETextFrameSuite.h"
#include "suites/ATETextRangeSuite.h"
#include "suites/TextFrameSuite.h"

namespace host_tests {
namespace {

using Names = std::vector<std::string>;

// Layer 1: G {A, B}, C.  Layer 2: D.  Layer 1 is current.
class ArtEditTest : public HostTest {
 protected:
  // Members initialise in declaration order, so the art is created as G, A, B, C, D. The handle
  // order test depends on that sequence. The builder puts each new art behind its earlier
  // siblings, which is why G starts out as {A, B} from front to back.
  DocumentBuilder doc{app};
  AILayerHandle layer1 = doc.FirstLayer();
  AIArtHandle g = doc.AddGroup(layer1, "G");
  AIArtHandle a = doc.AddRect(g, {0, 10, 10, 0}, "A");
  AIArtHandle b = doc.AddRect(g, {20, 10, 30, 0}, "B");
  AIArtHandle c = doc.AddRect(layer1, {40, 10, 50, 0}, "C");
  AILayerHandle layer2 = doc.AddLayer("Layer 2");
  AIArtHandle d = doc.AddRect(layer2, {0, 1, 1, 0}, "D");

  AIArtHandle Art(const char* name) { return name == nullptr ? nullptr : doc.Find(name); }

  // Reads the children straight from the model, front to back, instead of walking them with the
  // suite's sibling calls. A fault in the tree functions therefore cannot hide a wrong order. A
  // layer's group shows up under its layer's title, which the layer tests below use.
  Names ChildrenOf(AIArtHandle container) {
    Names names;
    for (const auto& child : doc.Model(container).children) names.push_back(hostapp::ArtDisplayName(*child));
    return names;
  }
};

// Each row gets its own document, since NewArt changes the tree and a shared one would carry the
// art of earlier rows into later expectations.
TEST_F(ArtEditTest, NewArtGoesWhereItsPaintOrderSays) {
  struct Row {
    ai_int16 order;
    const char* prep;
    const char* container;
    Names children;
  };
  // Above and below place N beside the reference, the two inside orders place it within the
  // reference, and the two "all" orders go to the ends of the layer. With kPlaceAboveAll and A as
  // reference, N does not land in G, where A sits, but in front of G: {N, G, C}. Without a
  // reference the "all" orders use Layer 1 of the fresh document.
  const Row rows[] = {
      {kPlaceAbove, "B", "G", {"A", "N", "B"}},
      {kPlaceBelow, "A", "G", {"A", "N", "B"}},
      {kPlaceInsideOnTop, "G", "G", {"N", "A", "B"}},
      {kPlaceInsideOnBottom, "G", "G", {"A", "B", "N"}},
      {kPlaceAboveAll, "A", "Layer 1", {"N", "G", "C"}},
      {kPlaceBelowAll, "D", "Layer 2", {"D", "N"}},
      {kPlaceAboveAll, nullptr, "Layer 1", {"N", "G", "C"}},
      {kPlaceBelowAll, nullptr, "Layer 1", {"G", "C", "N"}},
      {kPlaceInsideOnTop, "Layer 2", "Layer 2", {"N", "D"}},
  };
  for (const Row& row : rows) {
    // Building a document also makes it the current one, so the rows without a reference insert
    // into this document and not into the fixture's.
    DocumentBuilder fresh(app);
    AIArtHandle group = fresh.AddGroup(fresh.FirstLayer(), "G");
    fresh.AddRect(group, {0, 1, 1, 0}, "A");
    fresh.AddRect(group, {0, 1, 1, 0}, "B");
    fresh.AddRect(fresh.FirstLayer(), {0, 1, 1, 0}, "C");
    fresh.AddRect(fresh.AddLayer("Layer 2"), {0, 1, 1, 0}, "D");

    AIArtHandle created = nullptr;
    AIArtHandle prep = row.prep ? fresh.Find(row.prep) : nullptr;
    // CheckInsertion gets the same arguments as NewArt, so the two have to agree on every allowed
    // place. It only asks: the list read afterwards holds a single N.
    ASSERT_EQ(art->CheckInsertion(kPathArt, row.order, prep), kNoErr) << row.order << " " << (row.prep ? row.prep : "-");
    ASSERT_EQ(art->NewArt(kPathArt, row.order, prep, &created), kNoErr) << row.order;
    // NewArt takes no name, so the new art is named afterwards to be recognisable in the list of
    // children.
    fresh.Name(created, "N");
    Names children;
    // The container is looked up by name only now. It can be a layer, because a layer's group is
    // found under the layer's title.
    for (const auto& child : fresh.Model(fresh.Find(row.container)).children) {
      children.push_back(hostapp::ArtDisplayName(*child));
    }
    EXPECT_EQ(children, row.children) << "order " << row.order << " prep " << (row.prep ? row.prep : "-");
  }
}

// Checks the refusals twice, first through CheckInsertion and then through NewArt, which is also
// stricter about the types it creates.
TEST_F(ArtEditTest, PlacesTheHostRefuses) {
  AIArtHandle compound = doc.AddCompoundPath(layer2, "CP");
  struct Row {
    ai_int16 type;
    ai_int16 order;
    AIArtHandle prep;
    AIErr error;
    const char* why;
  };
  // The rows with orders 7 and 0 use G, a container that takes paths, so only the order can be at
  // fault. The compound path appears with three types to show that the refusal depends on what
  // goes in: a path is accepted, a group and a text frame are not.
  const Row rows[] = {
      {kPathArt, kPlaceAbove, nullptr, kBadParameterErr, "order 1 needs a reference"},
      {kPathArt, kPlaceInsideOnTop, nullptr, kBadParameterErr, "order 3 needs a reference"},
      {kPathArt, kPlaceInsideOnTop, a, kBadParameterErr, "a path holds nothing"},
      {kPathArt, kPlaceAbove, doc.LayerGroup(layer1), kBadParameterErr, "art beside a top-level layer"},
      {kPathArt, 7, g, kBadParameterErr, "no such order"},
      {kPathArt, 0, g, kBadParameterErr, "no such order"},
      {kGroupArt, kPlaceInsideOnTop, compound, kBadParameterErr, "a compound path holds paths only"},
      {kPathArt, kPlaceInsideOnTop, compound, kNoErr, "a path in a compound path"},
      {kTextFrameArt, kPlaceInsideOnTop, compound, kBadParameterErr, "a compound path holds paths only"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(art->CheckInsertion(row.type, row.order, row.prep), row.error) << row.why;
  }
  // Shared by both failing calls below and checked once after them: a refused NewArt leaves the
  // caller's handle null.
  AIArtHandle created = nullptr;
  // G would be a fitting container, so it is the type that NewArt turns down here.
  EXPECT_EQ(art->NewArt(kTextFrameArt, kPlaceInsideOnTop, g, &created), kBadParameterErr)
      << "NewArt makes groups, paths and compound paths";
  EXPECT_EQ(art->NewArt(kGroupArt, kPlaceInsideOnTop, compound, &created), kBadParameterErr);
  EXPECT_EQ(created, nullptr);
  // The error alone would not show that the tree was left as it was, so the children are compared
  // too.
  EXPECT_EQ(ChildrenOf(g), (Names{"A", "B"}));
}

// The lock is tested from three sides: art next to D in the locked layer, art inside an unlocked
// sublayer of it, and existing art moved in from elsewhere.
TEST_F(ArtEditTest, ALockedLayerTakesNoNewArtAtAnyDepth) {
  AILayerHandle sub = doc.AddSublayer(layer2, "Sub");
  doc.LockLayer(layer2);
  AIArtHandle created = nullptr;
  EXPECT_EQ(art->NewArt(kPathArt, kPlaceBelow, d, &created), kArtLockedErr);
  // Sub itself was never locked. The refusal comes from its parent, so the check has to climb
  // through the enclosing layers and not stop at the innermost one.
  EXPECT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, doc.LayerGroup(sub), &created), kArtLockedErr);
  EXPECT_EQ(art->CheckInsertion(kPathArt, kPlaceAbove, d), kArtLockedErr);
  // A lives in the unlocked Layer 1, so it is the destination's lock that stops the move.
  EXPECT_EQ(art->ReorderArt(a, kPlaceAbove, d), kArtLockedErr);
  EXPECT_EQ(created, nullptr);
  // A hidden layer does.
  doc.LockLayer(layer2, false).HideLayer(layer2);
  // The same call that failed with kArtLockedErr above, now with the layer unlocked and hidden.
  EXPECT_EQ(art->NewArt(kPathArt, kPlaceBelow, d, &created), kNoErr);
}

// The moves build on one another, so each expected list is the starting point of the next call.
TEST_F(ArtEditTest, ReorderMovesArtAndRefusesToPutArtInsideItself) {
  // C changes its parent as well: it leaves Layer 1 and enters G between A and B.
  EXPECT_EQ(art->ReorderArt(c, kPlaceAbove, b), kNoErr);
  EXPECT_EQ(ChildrenOf(g), (Names{"A", "C", "B"}));
  EXPECT_EQ(art->ReorderArt(a, kPlaceBelow, b), kNoErr);
  EXPECT_EQ(ChildrenOf(g), (Names{"C", "B", "A"}));
  // A sits directly behind B in {C, B, A}. Taking it out shifts the positions around the
  // reference, and the result still has to be {C, A, B}.
  EXPECT_EQ(art->ReorderArt(a, kPlaceAbove, b), kNoErr) << "moving in front of its neighbour";
  EXPECT_EQ(ChildrenOf(g), (Names{"C", "A", "B"}));
  // B already follows A, so the move succeeds without changing anything. It is not reported as an
  // error.
  EXPECT_EQ(art->ReorderArt(b, kPlaceBelow, a), kNoErr) << "already there";
  EXPECT_EQ(ChildrenOf(g), (Names{"C", "A", "B"}));

  // Art can be neither placed into itself nor beside itself, since the reference would vanish from
  // its place together with the moved art.
  EXPECT_EQ(art->ReorderArt(g, kPlaceInsideOnTop, g), kBadParameterErr);
  EXPECT_EQ(art->ReorderArt(a, kPlaceAbove, a), kBadParameterErr);
  // The inner group is a child of G. Moving G into it would close a loop and cut both off from the
  // layer, so the host has to look at the ancestors of the destination and not only at the
  // destination itself.
  AIArtHandle inner = doc.AddGroup(g, "inner");
  EXPECT_EQ(art->ReorderArt(g, kPlaceInsideOnBottom, inner), kBadParameterErr);
  DocumentBuilder other(app);
  EXPECT_EQ(art->ReorderArt(a, kPlaceAbove, other.AddRect(other.FirstLayer(), {0, 1, 1, 0})), kBadParameterErr)
      << "art moves within its document";
}

// A layer's group stands for its layer in ReorderArt, so one layer is taken through three states:
// top-level layer, sublayer, and top-level layer again.
TEST_F(ArtEditTest, MovingALayerGroupMovesItsLayerAndInsideAnotherLayerMakesASublayer) {
  ai_int32 count = 0;
  // Plain art is refused beside a top-level layer's group, as the table of refused places shows.
  // Another layer's group is accepted there and changes the order of the layers.
  EXPECT_EQ(art->ReorderArt(doc.LayerGroup(layer2), kPlaceAbove, doc.LayerGroup(layer1)), kNoErr);
  AILayerHandle first = nullptr;
  EXPECT_EQ(layers->GetFirstLayer(&first), kNoErr);
  EXPECT_EQ(first, layer2);

  // C is art inside Layer 1, so a place below it lies within that layer. Layer 2 becomes a
  // sublayer, and the count of top-level layers drops from two to one.
  EXPECT_EQ(art->ReorderArt(doc.LayerGroup(layer2), kPlaceBelow, c), kNoErr);
  EXPECT_EQ(layers->CountLayers(&count), kNoErr);
  EXPECT_EQ(count, 1);
  AILayerHandle parent = nullptr;
  EXPECT_EQ(layers->GetLayerParent(layer2, &parent), kNoErr);
  EXPECT_EQ(parent, layer1);
  EXPECT_EQ(ChildrenOf(doc.LayerGroup(layer1)), (Names{"G", "C", "Layer 2"}));

  // G also lies in Layer 1, but it is an ordinary group. A sublayer may sit among a layer's art,
  // not within a group of that art.
  EXPECT_EQ(art->ReorderArt(doc.LayerGroup(layer2), kPlaceInsideOnTop, g), kBadParameterErr)
      << "a layer never goes into a plain group";
  // With no reference, kPlaceAboveAll lifts the sublayer out of Layer 1 again and makes it the
  // first top-level layer.
  EXPECT_EQ(art->ReorderArt(doc.LayerGroup(layer2), kPlaceAboveAll, nullptr), kNoErr);
  EXPECT_EQ(layers->GetFirstLayer(&first), kNoErr);
  EXPECT_EQ(first, layer2);
}

// The group is copied but its child A is examined, so the test covers what happens at depth and
// not just to the art passed in.
TEST_F(ArtEditTest, DuplicatesKeepTagsNamesAndDictionariesButGetNewUuidsAndNoSelection) {
  // The tag should reach the copy and the selection should not, so A needs both before it is
  // duplicated.
  doc.Tag(a, "red").Select(a);
  AIDictionaryRef dictionary = nullptr;
  ASSERT_EQ(art->GetDictionary(a, &dictionary), kNoErr);
  ASSERT_EQ(dictionaries->SetIntegerEntry(dictionary, dictionaries->Key("n"), 4), kNoErr);

  AIArtHandle copy = nullptr;
  ASSERT_EQ(art->DuplicateArt(g, kPlaceAbove, g, &copy), kNoErr);
  // The copy went above the original, so the first G is the copy. Both carry the same name, and
  // the handle tells them apart.
  EXPECT_EQ(ChildrenOf(doc.LayerGroup(layer1)), (Names{"G", "G", "C"}));
  // A comes first in G and the copy keeps that order, so the front child is the copy of A.
  const hostapp::Art& copiedA = *doc.Model(copy).children.front();
  EXPECT_EQ(copiedA.name, "A");
  EXPECT_EQ(copiedA.tags, doc.Model(a).tags);
  EXPECT_FALSE(copiedA.Has(kArtSelected));
  EXPECT_NE(copiedA.uuid, doc.Model(a).uuid);
  EXPECT_NE(doc.Model(copy).uuid, doc.Model(g).uuid);
  ASSERT_TRUE(copiedA.dictionary);
  // Equal entries in two separate dictionary objects: the copy starts with the same content, but a
  // later change to one does not show up in the other.
  EXPECT_EQ(copiedA.dictionary->entries, doc.Model(a).dictionary->entries);
  EXPECT_NE(copiedA.dictionary.get(), doc.Model(a).dictionary.get());
  // The reference obtained from GetDictionary is the caller's to give back.
  EXPECT_EQ(dictionaries->Release(dictionary), kNoErr);
}

// ReorderArt refuses this place, but DuplicateArt allows it because the original stays where it
// is. The copy has to be made from G as it was before the insertion. Otherwise it would contain
// itself, and its children would read {A, B, G} instead of {A, B}.
TEST_F(ArtEditTest, AGroupCopiedIntoItselfCopiesItAsItWas) {
  AIArtHandle copy = nullptr;
  ASSERT_EQ(art->DuplicateArt(g, kPlaceInsideOnBottom, g, &copy), kNoErr);
  EXPECT_EQ(ChildrenOf(g), (Names{"A", "B", "G"}));
  EXPECT_EQ(ChildrenOf(copy), (Names{"A", "B"}));
}

TEST_F(ArtEditTest, DuplicatingIntoAnotherDocumentAndDuplicatingALayer) {
  DocumentBuilder other(app);
  AIArtHandle target = other.AddRect(other.FirstLayer(), {0, 1, 1, 0}, "target");
  AIArtHandle copy = nullptr;
  // Unlike ReorderArt, DuplicateArt accepts a reference in another document, and the copy then
  // belongs to that document.
  ASSERT_EQ(art->DuplicateArt(g, kPlaceBelow, target, &copy), kNoErr);
  EXPECT_EQ(&other.Doc(), doc.Model(copy).document);
  EXPECT_EQ(ChildrenOf(other.LayerGroup(other.FirstLayer())), (Names{"target", "G"}));

  AILayerHandle sub = doc.AddSublayer(layer1, "Sub");
  doc.AddRect(sub, {0, 1, 1, 0}, "S1");
  // Building the other document made it current, and CountLayers takes no document argument, so
  // the fixture's document has to be current again before layers are counted.
  ASSERT_TRUE(app.Documents().Activate(&doc.Doc()));
  AIArtHandle layerCopy = nullptr;
  // Duplicating a layer's group next to a top-level layer yields a whole new layer, not a group.
  ASSERT_EQ(art->DuplicateArt(doc.LayerGroup(layer1), kPlaceAbove, doc.LayerGroup(layer1), &layerCopy), kNoErr);
  ai_int32 count = 0;
  EXPECT_EQ(layers->CountLayers(&count), kNoErr);
  // Layer 1, its copy and Layer 2. Sub and its copy are sublayers and do not count.
  EXPECT_EQ(count, 3);
  AILayerHandle copiedLayer = nullptr;
  EXPECT_EQ(art->GetLayerOfArt(layerCopy, &copiedLayer), kNoErr);
  EXPECT_NE(copiedLayer, layer1);
  AIUnicodeStringRef title = String();
  EXPECT_EQ(layers->GetLayerTitle(copiedLayer, title), kNoErr);
  // Only the duplicated layer gets the suffix. The sublayer inside it keeps the plain title Sub,
  // as the children below show.
  EXPECT_EQ(Text(title), "Layer 1 copy");
  EXPECT_EQ(ChildrenOf(layerCopy), (Names{"G", "C", "Sub"}));
}

TEST_F(ArtEditTest, DisposingArtMakesItsWholeSubtreeStale) {
  // B is selected, not G, so the pending notification shows that disposal looks for selected art
  // in the whole subtree.
  doc.Select(b);
  ASSERT_EQ(art->DisposeArt(g), kNoErr);
  EXPECT_TRUE(app.SelectionChangePending()) << "selected art went";
  for (AIArtHandle gone : {g, a, b}) EXPECT_FALSE(art->ValidArt(gone, true));
  EXPECT_TRUE(art->ValidArt(c, true));
  EXPECT_EQ(ChildrenOf(doc.LayerGroup(layer1)), (Names{"C"}));

  // Every function answers an error for the stale handle, for a null one
  // and for one the host never handed out; none of them crashes.
  AIArtHandle never = reinterpret_cast<AIArtHandle>(0xdead);
  // A live set, so that AddArtToArtSet below can only fail because of the art handle.
  AIArtSetHandle set = nullptr;
  ASSERT_EQ(artSet->NewArtSet(&set), kNoErr);
  AIUnicodeStringRef name = String();
  for (AIArtHandle handle : {a, static_cast<AIArtHandle>(nullptr), never}) {
    ai_int16 type = 0;
    AIArtHandle out = nullptr;
    ai_int32 value = 0;
    AIBoolean flag = false;
    AILayerHandle layer = nullptr;
    AIDictionaryRef dictionary = nullptr;
    AIUUID uuid;
    AIRealRect bounds;
    AIArtHandle** block = nullptr;
    // The lambdas capture by reference, so they run with the handle of the current pass and write
    // to the locals declared above. The other arguments are valid, which leaves the handle as the
    // cause of the error. NewArt is the exception for null: a missing reference is a bad parameter
    // there, not a stale handle, so that pass uses the unknown handle instead.
    const std::vector<std::pair<const char*, std::function<AIErr()>>> calls = {
        {"GetArtType", [&] { return art->GetArtType(handle, &type); }},
        {"IsArtLayerGroup", [&] { return art->IsArtLayerGroup(handle, &flag); }},
        {"GetArtParent", [&] { return art->GetArtParent(handle, &out); }},
        {"GetArtFirstChild", [&] { return art->GetArtFirstChild(handle, &out); }},
        {"GetArtSibling", [&] { return art->GetArtSibling(handle, &out); }},
        {"GetArtPriorSibling", [&] { return art->GetArtPriorSibling(handle, &out); }},
        {"GetArtUserAttr", [&] { return art->GetArtUserAttr(handle, 1, &value); }},
        {"SetArtUserAttr", [&] { return art->SetArtUserAttr(handle, 1, 1); }},
        {"GetArtName", [&] { return art->GetArtName(handle, name, &flag); }},
        {"SetArtName", [&] { return art->SetArtName(handle, name); }},
        {"GetLayerOfArt", [&] { return art->GetLayerOfArt(handle, &layer); }},
        {"HasDictionary", [&] { return art->HasDictionary(handle, &flag); }},
        {"GetDictionary", [&] { return art->GetDictionary(handle, &dictionary); }},
        {"NewArt", [&] { return art->NewArt(kPathArt, kPlaceAbove, handle == nullptr ? never : handle, &out); }},
        {"DisposeArt", [&] { return art->DisposeArt(handle); }},
        {"ReorderArt", [&] { return art->ReorderArt(handle, kPlaceAbove, c); }},
        {"DuplicateArt", [&] { return art->DuplicateArt(handle, kPlaceAbove, c, &out); }},
        {"GetArtBounds", [&] { return art->GetArtBounds(handle, nullptr, 0, &bounds); }},
        {"SetArtNote", [&] { return art->SetArtNote(handle, name); }},
        {"SetInsertionPoint", [&] { return art->SetInsertionPoint(handle); }},
        {"SetTag", [&] { return tags->SetTag(handle, "n", "string", "v"); }},
        {"CountTags", [&] { return tags->CountTags(handle, &value); }},
        {"GetArtUUID", [&] { return uuids->GetArtUUID(handle, &uuid); }},
        {"GetMatchingArtFromArt", [&] { return matching->GetMatchingArtFromArt(handle, &kAnySpec, 1, &block, &value); }},
        {"AddArtToArtSet", [&] { return artSet->AddArtToArtSet(set, handle); }},
        {"InsertLayerAtArt", [&] { return layers->InsertLayerAtArt(handle, kPlaceAbove, &layer); }},
        {"GetEnvelopeObject", [&] { return envelopes->GetEnvelopeObject(handle, &out); }},
    };
    // The name is printed on failure, since all the calls share this one line.
    for (const auto& [function, call] : calls) EXPECT_EQ(call(), kStaleHandleErr) << function;
    // These three return a plain boolean and have no way to report an error, so they answer false
    // for a bad handle.
    EXPECT_FALSE(art->ValidArt(handle, true));
    EXPECT_FALSE(art->HasArtNote(handle));
    EXPECT_FALSE(envelopes->IsEnvelope(handle));
  }
  EXPECT_EQ(artSet->DisposeArtSet(&set), kNoErr);
}

// Counterpart to the test above: C was never selected, so its removal gives no reason to notify
// anyone.
TEST_F(ArtEditTest, DisposingUnselectedArtLeavesTheSelectionAlone) {
  ASSERT_EQ(art->DisposeArt(c), kNoErr);
  EXPECT_FALSE(app.SelectionChangePending());
}

// Disposing a layer's group removes the layer with its art, so D and the layer handle both go
// stale. Once Layer 1 is the only one left, the same call is refused and its art survives.
TEST_F(ArtEditTest, ADocumentKeepsItsLastTopLevelLayer) {
  EXPECT_EQ(art->DisposeArt(doc.LayerGroup(layer2)), kNoErr);
  EXPECT_FALSE(art->ValidArt(d, true));
  EXPECT_EQ(layers->GetLayerTitle(layer2, String()), kStaleHandleErr);
  EXPECT_EQ(art->DisposeArt(doc.LayerGroup(layer1)), kBadParameterErr);
  EXPECT_TRUE(art->ValidArt(a, true));
}

// Valid before and stale after, so the change comes from closing the document. A belongs to the
// fixture's document and has to stay valid.
TEST_F(ArtEditTest, ClosingADocumentMakesItsArtStale) {
  DocumentBuilder other(app);
  AIArtHandle path = other.AddRect(other.FirstLayer(), {0, 1, 1, 0});
  ASSERT_TRUE(art->ValidArt(path, true));
  ASSERT_TRUE(app.Documents().Close(&other.Doc()));
  EXPECT_FALSE(art->ValidArt(path, true));
  ai_int16 type = 0;
  EXPECT_EQ(art->GetArtType(path, &type), kStaleHandleErr);
  EXPECT_TRUE(art->ValidArt(a, true));
}

// A closed document's art is freed, also art only its undo history kept:
// what named it answers stale, and what a plug-in still holds (a
// dictionary, a story and its text) stays usable.
TEST_F(ArtEditTest, WhatNamedAClosedDocumentsArtGoesStaleAndHeldObjectsStayUsable) {
  // These suites are acquired here because the held text objects are read through them directly.
  const auto* textFrames = Acquire<AITextFrameSuite>(kAITextFrameSuite, kAITextFrameSuiteVersion);
  const auto* engineFrames = Acquire<ATETextFrameSuite>(kATETextFrameSuite, kATETextFrameSuiteVersion);
  const auto* stories = Acquire<ATEStorySuite>(kATEStorySuite, kATEStorySuiteVersion);
  const auto* ranges = Acquire<ATETextRangeSuite>(kATETextRangeSuite, kATETextRangeSuiteVersion);
  DocumentBuilder other(app);
  const AILayerHandle layer = other.AddLayer("Second");
  const AIArtHandle kept = other.AddRect(layer, {0, 1, 1, 0});
  const AIArtHandle text = other.AddTextFrame(other.FirstLayer(), "words");
  AIDictionaryRef dictionary = nullptr;
  ASSERT_EQ(art->GetDictionary(kept, &dictionary), kNoErr);
  const AIDictKey key = dictionaries->Key("n");
  ASSERT_EQ(dictionaries->SetIntegerEntry(dictionary, key, 7), kNoErr);
  // The rectangle is created and disposed within a single command. When the command ends it is no
  // longer in the tree, and only the undo history still refers to it.
  app.BeginCommand();
  const AIArtHandle undone = other.AddRect(layer, {2, 3, 3, 2});
  ASSERT_EQ(art->DisposeArt(undone), kNoErr);
  app.EndCommand();
  ATETextFrameRef frame = nullptr;
  ATEStoryRef story = nullptr;
  ATETextRangeRef range = nullptr;
  // Each object is obtained from the one before: the frame from the art, the story from the frame,
  // the range from the story. All three are still held when the document closes.
  ASSERT_EQ(textFrames->GetATETextFrame(text, &frame), kNoErr);
  ASSERT_EQ(engineFrames->GetStory(frame, &story), kNoErr);
  ASSERT_EQ(stories->GetTextRange(story, &range), kNoErr);

  ASSERT_TRUE(app.Documents().Close(&other.Doc()));
  // One handle for each case: a path in the tree, a text frame, and art known only to the undo
  // history.
  for (AIArtHandle gone : {kept, text, undone}) EXPECT_FALSE(art->ValidArt(gone, true));
  EXPECT_EQ(layers->GetLayerTitle(layer, String()), kStaleHandleErr);
  AIArtHandle back = nullptr;
  // The frame reference can still be passed in, but the art it would lead back to is gone, so the
  // answer is an error and no handle.
  EXPECT_EQ(textFrames->GetAITextFrame(frame, &back), kStaleHandleErr);
  // Starting at -1 shows that the zero was really written: the story outlives its frames and
  // reports that it has none.
  ai_int32 count = -1;
  ASSERT_EQ(stories->CountFrames(story, &count), kNoErr);
  EXPECT_EQ(count, 0);
  ai_int32 size = -1;
  ASSERT_EQ(ranges->GetSize(range, &size), kNoErr);
  // The text "words" has five characters, and all of them are still there without the frame.
  EXPECT_EQ(size, 5);
  ai_int32 value = 0;
  ASSERT_EQ(dictionaries->GetIntegerEntry(dictionary, key, &value), kNoErr);
  EXPECT_EQ(value, 7);
  // The references are given back after the document is gone, so releasing them must not depend on
  // it.
  EXPECT_EQ(dictionaries->Release(dictionary), kNoErr);
  EXPECT_EQ(ranges->Release(range), kNoErr);
  EXPECT_EQ(stories->Release(story), kNoErr);
  EXPECT_EQ(engineFrames->Release(frame), kNoErr);
  EXPECT_TRUE(art->ValidArt(a, true));
}

// The new path is placed on top of G, in front of A, yet its handle is the largest. The order of
// handles follows creation and not the paint order.
TEST_F(ArtEditTest, HandlesFollowCreationOrder) {
  AIArtHandle later = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, g, &later), kNoErr);
  EXPECT_LT(reinterpret_cast<uintptr_t>(g), reinterpret_cast<uintptr_t>(a));
  EXPECT_LT(reinterpret_cast<uintptr_t>(a), reinterpret_cast<uintptr_t>(b));
  EXPECT_LT(reinterpret_cast<uintptr_t>(d), reinterpret_cast<uintptr_t>(later));
}

TEST_F(ArtEditTest, TheInsertionPointIsKept) {
  EXPECT_EQ(art->SetInsertionPoint(b), kNoErr);
  EXPECT_EQ(doc.Doc().insertionPoint, &doc.Model(b));
  hostapp::Place place;
  // Asks the model for the place directly, so container and neighbour can be checked without
  // creating any art. With B as the insertion point, new art goes into G just in front of B.
  ASSERT_EQ(hostapp::InsertionPlace(doc.Doc(), hostapp::Placing{kPathArt}, place), hostapp::PlaceError::None);
  EXPECT_EQ(place.container, &doc.Model(g));
  EXPECT_EQ(place.before, &doc.Model(b)) << "above the insertion point";
  EXPECT_EQ(art->DisposeArt(b), kNoErr);
  // The document keeps a plain pointer to the art, so disposal has to clear it or it would be left
  // pointing at removed art.
  EXPECT_EQ(doc.Doc().insertionPoint, nullptr);
}

}  // namespace
}  // namespace host_tests
