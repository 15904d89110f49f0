// Undo transactions of the stand-in host: what a restore keeps (identity,
// handles, selection notices), how transactions form and where Undo and
// Redo move, through the suites as a plug-in calls them.
#include <functional>
#include <random>
#include <vector>

#include "HostTest.h"
#include "model/Art.h"
#include "model/UndoHistory.h"
#include "suites/ArtStyleSuite.h"
#include "suites/UndoSuite.h"

namespace host_tests {
namespace {

using json = nlohmann::json;

class UndoTest : public HostTest {
 protected:
  void SetUp() override {
    box = doc.AddRect(doc.FirstLayer(), {0, 10, 10, 0}, "box");
    group = doc.AddGroup(doc.FirstLayer(), "group");
    inner = doc.AddRect(group, {20, 30, 30, 20}, "inner");
    doc.Tag(box, "start");
    app.BeginCommand();
  }
  // A command boundary, as between two script messages or panel events.
  void EndCommand() {
    app.EndCommand();
    app.BeginCommand();
  }
  AIErr Undo() { return documentInfo->Undo(); }
  AIErr Redo() { return documentInfo->Redo(); }
  std::pair<ai_int32, ai_int32> Counts() {
    ai_int32 past = -1;
    ai_int32 future = -1;
    EXPECT_EQ(undo->CountTransactions(&past, &future), kNoErr);
    return {past, future};
  }
  std::string TagAt(ai_int32 offset) {
    AIUnicodeStringRef text = String();
    return undo->GetTag(offset, text, nullptr) == kNoErr ? Text(text) : "<none>";
  }
  bool Valid(AIArtHandle handle) { return art->ValidArt(handle, false) != 0; }

  DocumentBuilder doc{app};
  const AIUndoSuite* undo = Acquire<AIUndoSuite>(kAIUndoSuite, kAIUndoSuiteVersion);
  AIArtHandle box = nullptr;
  AIArtHandle group = nullptr;
  AIArtHandle inner = nullptr;
};

TEST_F(UndoTest, RestoresEveryKindOfChangeAndKeepsIdentity) {
  const json start = doc.Dump();
  // One command: content, structure, new art, disposal, layers, settings.
  ASSERT_EQ(tags->SetTag(box, "_v_tag_1", "string", "x"), kNoErr);
  ASSERT_EQ(art->SetArtName(inner, String("renamed")), kNoErr);
  ASSERT_EQ(art->SetArtUserAttr(box, kArtSelected, kArtSelected), kNoErr);
  ASSERT_EQ(art->ReorderArt(box, kPlaceInsideOnTop, group), kNoErr);
  const AIRealMatrix move{1, 0, 0, 1, 5, 5};
  ASSERT_EQ(transform->TransformArt(group, &move, 1, kTransformObjects), kNoErr);
  AIArtHandle made = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &made), kNoErr);
  AILayerHandle layer = nullptr;
  ASSERT_EQ(layers->InsertLayer(nullptr, kPlaceAboveAll, &layer), kNoErr);
  ASSERT_EQ(layers->SetLayerTitle(layer, String("New")), kNoErr);
  ASSERT_EQ(documentInfo->SetDocumentRulerUnits(kMillimetersUnits), kNoErr);
  AIDictionaryRef dictionary = nullptr;
  ASSERT_EQ(documentInfo->GetDictionary(&dictionary), kNoErr);
  ASSERT_EQ(dictionaries->SetBooleanEntry(dictionary, dictionaries->Key("k"), true), kNoErr);
  ASSERT_EQ(dictionaries->Release(dictionary), kNoErr);
  ASSERT_EQ(art->DisposeArt(inner), kNoErr);
  const json changed = doc.Dump();
  EndCommand();
  ASSERT_EQ(Counts(), std::make_pair(1, 0));

  app.FlushNotifications();
  ASSERT_EQ(Undo(), kNoErr);
  EXPECT_EQ(doc.Dump(), start);
  EXPECT_TRUE(Valid(box) && Valid(group) && Valid(inner)) << "art that existed resolves again";
  EXPECT_FALSE(Valid(made)) << "art made in the undone transaction goes stale";
  EXPECT_EQ(layers->SetLayerTitle(layer, String("x")), kStaleHandleErr);
  EXPECT_TRUE(app.SelectionChangePending());
  EXPECT_EQ(Counts(), std::make_pair(0, 1));

  ASSERT_EQ(Redo(), kNoErr);
  EXPECT_EQ(doc.Dump(), changed);
  EXPECT_TRUE(Valid(made)) << "redo brings it back under the same handle";
  EXPECT_FALSE(Valid(inner));
  EXPECT_EQ(NameOf(made), "<Path>");
  EXPECT_EQ(Counts(), std::make_pair(1, 0));
  EXPECT_EQ(Redo(), kNotFoundErr);
}

TEST_F(UndoTest, TransactionsFormPerCommandAndNewChangesDropTheRedoList) {
  EndCommand();  // nothing changed: nothing recorded
  EXPECT_EQ(Counts(), std::make_pair(0, 0));
  EXPECT_EQ(Undo(), kNotFoundErr);

  ASSERT_EQ(art->SetArtName(box, String("one")), kNoErr);
  EndCommand();
  ASSERT_EQ(art->SetArtName(box, String("two")), kNoErr);
  EndCommand();
  ASSERT_EQ(undo->SetTag(String("mark"), 7), kNoErr);  // a tag alone is kept
  EndCommand();
  EXPECT_EQ(Counts(), std::make_pair(3, 0));
  EXPECT_EQ(TagAt(-1), "mark");
  EXPECT_EQ(TagAt(-2), "");
  EXPECT_EQ(TagAt(-4), "<none>");

  ASSERT_EQ(Undo(), kNoErr);
  ASSERT_EQ(Undo(), kNoErr);
  EXPECT_EQ(NameOf(box), "one");
  EXPECT_EQ(Counts(), std::make_pair(1, 2));
  EXPECT_EQ(TagAt(1), "");      // next to redo first
  EXPECT_EQ(TagAt(2), "mark");
  ASSERT_EQ(art->SetArtName(box, String("three")), kNoErr);
  EXPECT_EQ(Counts(), std::make_pair(1, 0)) << "a recorded change clears the redo list";
  EndCommand();
  EXPECT_EQ(Counts(), std::make_pair(2, 0));
}

TEST_F(UndoTest, UndoInsideACommandTakesBackOnlyThatCommand) {
  ASSERT_EQ(art->SetArtName(box, String("before")), kNoErr);
  EndCommand();
  ASSERT_EQ(art->SetArtName(box, String("during")), kNoErr);
  AIArtHandle made = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &made), kNoErr);
  ASSERT_EQ(Undo(), kNoErr);
  EXPECT_EQ(NameOf(box), "before");
  EXPECT_FALSE(Valid(made));
  EndCommand();
  EXPECT_EQ(Counts(), std::make_pair(1, 0)) << "the reverted changes are no transaction";
  // Nothing of its own left: the newest completed one goes back.
  ASSERT_EQ(Undo(), kNoErr);
  EXPECT_EQ(NameOf(box), "box");
}

// Art made in a command and changed in it goes with the undo and comes
// back with the redo as the command left it; changed after a mark, it
// goes back only to what it was at the mark.
TEST_F(UndoTest, ArtMadeInACommandComesBackAsItWasLeft) {
  const json start = doc.Dump();
  AIArtHandle made = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &made), kNoErr);
  ASSERT_EQ(art->SetArtName(made, String("made")), kNoErr);
  ASSERT_EQ(art->SetArtUserAttr(made, kArtSelected, kArtSelected), kNoErr);
  ASSERT_EQ(art->ReorderArt(made, kPlaceInsideOnTop, group), kNoErr);
  const json changed = doc.Dump();
  EndCommand();
  ASSERT_EQ(Undo(), kNoErr);
  EXPECT_EQ(doc.Dump(), start);
  EXPECT_FALSE(Valid(made));
  ASSERT_EQ(Redo(), kNoErr);
  EXPECT_EQ(doc.Dump(), changed);
  EXPECT_EQ(NameOf(made), "made");
  EndCommand();

  AIArtHandle marked = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &marked), kNoErr);
  ASSERT_EQ(art->SetArtName(marked, String("at the mark")), kNoErr);
  ASSERT_EQ(undo->SetMark(), kNoErr);
  ASSERT_EQ(art->SetArtName(marked, String("after the mark")), kNoErr);
  ASSERT_EQ(Undo(), kNoErr);
  EXPECT_TRUE(Valid(marked));
  EXPECT_EQ(NameOf(marked), "at the mark");
}

// Art moved right after it is made: an undo back to a mark or to the
// command's start set between the two takes back the move alone.
TEST_F(UndoTest, AMoveRightAfterMakingGoesBackToWhereTheArtWasMade) {
  const json start = doc.Dump();
  AIArtHandle made = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &made), kNoErr);
  ASSERT_EQ(art->ReorderArt(made, kPlaceInsideOnTop, group), kNoErr);
  ASSERT_EQ(Undo(), kNoErr);  // inside the command: all of it
  EXPECT_EQ(doc.Dump(), start);
  EXPECT_FALSE(Valid(made));
  EndCommand();

  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &made), kNoErr);
  const json atMark = doc.Dump();
  ASSERT_EQ(undo->SetMark(), kNoErr);
  ASSERT_EQ(art->ReorderArt(made, kPlaceInsideOnTop, group), kNoErr);
  ASSERT_EQ(Undo(), kNoErr);
  EXPECT_EQ(doc.Dump(), atMark);
  EXPECT_TRUE(Valid(made));
  EndCommand();
  const json made1 = doc.Dump();

  ASSERT_EQ(art->ReorderArt(made, kPlaceInsideOnBottom, group), kNoErr);  // the next command
  const json moved = doc.Dump();
  EndCommand();
  ASSERT_EQ(Undo(), kNoErr);
  EXPECT_EQ(doc.Dump(), made1);
  ASSERT_EQ(Undo(), kNoErr);
  EXPECT_EQ(doc.Dump(), start);
  ASSERT_EQ(Redo(), kNoErr);
  ASSERT_EQ(Redo(), kNoErr);
  EXPECT_EQ(doc.Dump(), moved);
}

TEST_F(UndoTest, ArtACommandMadeAndDisposedIsFreedAndStaysStale) {
  // Made and disposed within one command, such art is dead before and after
  // it: it is freed when the command ends, unless a record that stays needs
  // it in its place. Undo and redo answer as if it were kept.
  struct Case {
    const char* what;
    // Makes art, disposes some (listed in `gone`); `stays` is how many more
    // art than before the command exist after it. The last case kills
    // `inner`.
    std::function<void(std::vector<AIArtHandle>& gone)> command;
    size_t stays;
    bool selected = false;  // a selected art was among those disposed
  };
  const auto make = [&](ai_int16 order, AIArtHandle prep, ai_int16 type = kPathArt) {
    AIArtHandle made = nullptr;
    EXPECT_EQ(art->NewArt(type, order, prep, &made), kNoErr);
    return made;
  };
  const auto dispose = [&](AIArtHandle gone) { EXPECT_EQ(art->DisposeArt(gone), kNoErr); };
  const Case cases[] = {
      {"a path", [&](auto& gone) { gone = {make(kPlaceAboveAll, nullptr)}; dispose(gone[0]); }, 0},
      {"a group with paths inside",
       [&](auto& gone) {
         AIArtHandle g = make(kPlaceAboveAll, nullptr, kGroupArt);
         gone = {g, make(kPlaceInsideOnTop, g), make(kPlaceInsideOnTop, g)};
         dispose(g);
       },
       0},
      {"a path another went in front of",
       [&](auto& gone) {
         gone = {make(kPlaceAboveAll, nullptr)};
         ASSERT_EQ(art->SetArtName(make(kPlaceAbove, gone[0]), String("kept")), kNoErr);
         make(kPlaceBelow, gone[0]);
         dispose(gone[0]);
       },
       2},
      {"a path old art moved in front of, and out again",
       [&](auto& gone) {
         gone = {make(kPlaceAboveAll, nullptr)};
         ASSERT_EQ(art->ReorderArt(box, kPlaceAbove, gone[0]), kNoErr);
         ASSERT_EQ(art->ReorderArt(box, kPlaceInsideOnBottom, group), kNoErr);
         dispose(gone[0]);
       },
       0},
      {"a group old art was moved out of",
       [&](auto& gone) {
         AIArtHandle g = make(kPlaceAboveAll, nullptr, kGroupArt);
         ASSERT_EQ(art->ReorderArt(box, kPlaceInsideOnTop, g), kNoErr);
         ASSERT_EQ(art->ReorderArt(box, kPlaceAboveAll, nullptr), kNoErr);
         gone = {g};
         dispose(g);
       },
       1},
      {"a selected, renamed copy",
       [&](auto& gone) {
         AIArtHandle copy = nullptr;
         ASSERT_EQ(art->DuplicateArt(group, kPlaceAbove, group, &copy), kNoErr);
         ASSERT_EQ(art->SetArtName(copy, String("copy")), kNoErr);
         ASSERT_EQ(art->SetArtUserAttr(copy, kArtSelected, kArtSelected), kNoErr);
         gone = {copy};
         dispose(copy);
       },
       0, true},
      {"a group holding old art",
       [&](auto& gone) {
         AIArtHandle g = make(kPlaceAboveAll, nullptr, kGroupArt);
         ASSERT_EQ(art->ReorderArt(inner, kPlaceInsideOnTop, g), kNoErr);
         gone = {g, inner};
         dispose(g);
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const json start = doc.Dump();
    const size_t before = hostapp::Art::LiveCount();
    std::vector<AIArtHandle> gone;
    c.command(gone);
    const json changed = doc.Dump();
    EndCommand();
    EXPECT_EQ(hostapp::Art::LiveCount(), before + c.stays);
    for (int round = 0; round < 2; ++round) {
      for (AIArtHandle g : gone) {
        ai_int16 type = 0;
        EXPECT_EQ(art->GetArtType(g, &type), kStaleHandleErr);
      }
      app.FlushNotifications();
      ASSERT_EQ(Undo(), kNoErr);
      EXPECT_EQ(doc.Dump(), start);
      EXPECT_EQ(app.SelectionChangePending(), c.selected);
      EXPECT_TRUE(Valid(box) && Valid(group) && Valid(inner)) << "old art resolves again";
      for (AIArtHandle g : gone) EXPECT_FALSE(Valid(g) && g != inner);
      ASSERT_EQ(Redo(), kNoErr);
      EXPECT_EQ(doc.Dump(), changed);
    }
    EndCommand();  // the next case starts from here
  }

  // A command that joins the transaction before it frees what it made and
  // disposed itself.
  const json start = doc.Dump();
  ASSERT_EQ(art->SetArtName(box, String("joined")), kNoErr);
  EndCommand();
  const size_t before = hostapp::Art::LiveCount();
  ASSERT_EQ(undo->SetKind(kAIAppendUndoContext), kNoErr);
  AIArtHandle made = make(kPlaceAboveAll, nullptr);
  dispose(made);
  EndCommand();
  EXPECT_EQ(hostapp::Art::LiveCount(), before);
  ASSERT_EQ(Undo(), kNoErr);
  EXPECT_EQ(doc.Dump(), start);
  EXPECT_FALSE(Valid(made));
  ASSERT_EQ(Redo(), kNoErr);
  EXPECT_FALSE(Valid(made));
}

// Commands that make, move and dispose art at random places, many of it
// made and disposed in the same command next to art that stays: freeing
// that art at the command's end must leave every record that stays
// linking next to art that is still there, so that undo and redo keep
// giving the same trees.
TEST_F(UndoTest, RandomCommandsOfMadeMovedAndDisposedArtUndoAndRedoExactly) {
  const ai_int16 orders[] = {kPlaceAbove, kPlaceBelow, kPlaceInsideOnTop, kPlaceInsideOnBottom, kPlaceAboveAll};
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    const auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    std::vector<AIArtHandle> pool = {box, group, inner};
    const auto live = [&]() {
      std::vector<AIArtHandle> alive;
      for (AIArtHandle h : pool) {
        if (Valid(h)) alive.push_back(h);
      }
      return alive;
    };
    const json start = doc.Dump();
    for (int step = 0; step < 80; ++step) {
      const std::vector<AIArtHandle> alive = live();
      if (alive.empty()) {
        AIArtHandle made = nullptr;
        ASSERT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &made), kNoErr);
        pool.push_back(made);
        continue;
      }
      AIArtHandle target = alive[pick(alive.size())];
      const ai_int16 order = orders[pick(std::size(orders))];
      const size_t what = pick(10);
      if (what < 4 || alive.size() < 4) {
        AIArtHandle made = nullptr;
        if (art->NewArt(pick(3) == 0 ? kGroupArt : kPathArt, order, target, &made) == kNoErr) pool.push_back(made);
      } else if (what < 7) {
        art->ReorderArt(alive[pick(alive.size())], order, target);
      } else {
        // Mostly art of this command; now and then the fixture's.
        AIArtHandle gone = alive[alive.size() - 1 - pick(std::min<size_t>(alive.size(), 6))];
        art->DisposeArt(gone);
      }
    }
    const json changed = doc.Dump();
    EndCommand();
    for (int round = 0; round < 2; ++round) {
      ASSERT_EQ(Undo(), kNoErr);
      ASSERT_EQ(doc.Dump(), start);
      ASSERT_EQ(Redo(), kNoErr);
      ASSERT_EQ(doc.Dump(), changed);
    }
    EndCommand();
  }
}

TEST_F(UndoTest, NamedTextStylesGoBackAndComeAgainAsTheSameObjects) {
  hostapp::Document& document = doc.Doc();
  hostapp::TextResources& resources = document.textResources;
  hostapp::CharStyle* normal = resources.FindCharStyle("");
  ASSERT_NE(normal, nullptr);
  const hostapp::CharFeatures before = normal->features;
  const uint64_t version = resources.version;
  document.EditTextStyles();
  normal->features = {};
  resources.charStyles["Heading"] = std::make_unique<hostapp::CharStyle>();
  hostapp::CharStyle* heading = resources.FindCharStyle("Heading");
  EndCommand();

  ASSERT_EQ(Undo(), kNoErr);
  EXPECT_EQ(resources.FindCharStyle("Heading"), nullptr);
  EXPECT_EQ(resources.FindCharStyle(""), normal);
  EXPECT_TRUE(normal->features == before);
  EXPECT_GT(resources.version, version) << "text of the styles lays out again";
  ASSERT_EQ(Redo(), kNoErr);
  EXPECT_EQ(resources.FindCharStyle("Heading"), heading);
}

TEST_F(UndoTest, NamedGraphicStylesComeBackAfterAddingAndRemoving) {
  const auto* styles = Acquire<AIArtStyleSuite>(kAIArtStyleSuite, kAIArtStyleSuiteVersion);
  AIArtStyleHandle style = nullptr;
  ASSERT_EQ(styles->GetArtStyle(box, &style), kNoErr);
  AIArtStyleHandle named = nullptr;
  ASSERT_EQ(styles->AddNamedStyle(style, String("Kept"), true, &named), kNoErr);
  EndCommand();
  ASSERT_EQ(styles->RemoveNamedStyle(named, false), kNoErr);
  ASSERT_EQ(styles->AddNamedStyle(style, String("Added"), true, &named), kNoErr);
  EndCommand();
  const auto names = [&] {
    std::vector<std::string> list;
    for (const auto& n : doc.Doc().styles) list.push_back(n->name);
    return list;
  };
  EXPECT_EQ(names(), std::vector<std::string>{"Added"});
  ASSERT_EQ(Undo(), kNoErr);
  EXPECT_EQ(names(), std::vector<std::string>{"Kept"});
  ASSERT_EQ(Undo(), kNoErr);
  EXPECT_TRUE(names().empty());
  ASSERT_EQ(Redo(), kNoErr);
  ASSERT_EQ(Redo(), kNoErr);
  EXPECT_EQ(names(), std::vector<std::string>{"Added"});
}

TEST_F(UndoTest, AppendJoinsTheNewestTransaction) {
  ASSERT_EQ(undo->SetTag(String("K"), 0), kNoErr);
  ASSERT_EQ(art->SetArtName(box, String("first")), kNoErr);
  EndCommand();
  for (const char* name : {"second", "third"}) {
    ASSERT_EQ(undo->SetKind(kAIAppendUndoContext), kNoErr);
    EXPECT_EQ(TagAt(0), "K") << "the newest, reopened";
    ASSERT_EQ(art->SetArtName(inner, String(name)), kNoErr);
    EndCommand();
  }
  EXPECT_EQ(Counts(), std::make_pair(1, 0));
  ASSERT_EQ(Undo(), kNoErr);
  EXPECT_EQ(NameOf(box), "box");
  EXPECT_EQ(NameOf(inner), "inner");
  EXPECT_EQ(undo->SetKind(3), kBadParameterErr);
}

TEST_F(UndoTest, EachDocumentHasItsOwnHistory) {
  ASSERT_EQ(art->SetArtName(box, String("first doc")), kNoErr);
  EndCommand();
  DocumentBuilder other(app);
  EXPECT_EQ(Counts(), std::make_pair(0, 0));
  EXPECT_EQ(Undo(), kNotFoundErr);
  doc.MakeCurrentDocument();
  EXPECT_EQ(Counts(), std::make_pair(1, 0));
  EXPECT_TRUE(app.Documents().Current()->modified) << "a recorded change marks the document";
}

}  // namespace
}  // namespace host_tests
