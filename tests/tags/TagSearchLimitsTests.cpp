// Searches however long or nested, and documents however deep, end with an
// answer: no recursion follows the search or the art tree.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "KitSuites.h"
#include "TagDocument.h"
#include "common/ArtCollection.h"
#include "tags/ArtSelection.h"
#include "tags/TagSearch.h"
#include "tags/TagSearchEvaluation.h"
#include "tags/TagText.h"

namespace {

using tagtest::Labels;

// Reserving the full size first keeps tens of thousands of appends from reallocating; zero repeats
// give an empty string.
std::string Repeat(const std::string& text, size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (size_t i = 0; i < times; ++i) out += text;
  return out;
}

// The tree is small on purpose: layer 0 holds group G with path A inside it, and path B beside G.
// Long or deep searches then have answers that can be worked out by hand.
class SearchLimitsTest : public testing::Test {
 protected:
  void SetUp() override {
    hostapp::Art& g = doc.Group(doc.Layer(0), "G", {"g"});
    doc.Path(g, "A", {"a"});
    doc.Path(doc.Layer(0), "B", {"b"});
  }
  Labels Find(const std::string& search) {
    Labels labels = doc.LabelsOf(FindArtByTagSearch(search));
    // Sorted so that the expected lists don't depend on the order in which the search returns art.
    std::sort(labels.begin(), labels.end());
    return labels;
  }

  // Runs the same stages by hand so that a test can pass its own limits. The index is built anew
  // on each call, so art must exist before it.
  Evaluation Evaluate(const std::string& search, const SearchLimits& limits) {
    SearchIndex index;
    index.Build();
    return EvaluateTokens(CanonicalizeTokens(TokenizeTagSearch(Utf8ToUtf32(search))), index, limits);
  }

  // The kit must stay declared before the document, which is constructed from its app and
  // destroyed first.
  testing_support::KitSuites kit;
  tagtest::TagDocument doc{kit.App()};
};

TEST_F(SearchLimitsTest, DeepParenthesesAndNegationsEvaluate) {
  EXPECT_EQ(Find(Repeat("(", 20000) + "a" + Repeat(")", 20000)), Labels{"A"});
  // Negation is no plain complement if art below a match is left out too, as the !top check
  // further down expects. Then !a gives B and G, the second negation nothing and the third all
  // three, and from there each odd count gives all three.
  EXPECT_EQ(Find(Repeat("!(", 2001) + "a" + Repeat(")", 2001)), (Labels{"A", "B", "G"}));
  EXPECT_EQ(Find(Repeat(":children(", 3000) + "g" + Repeat(")", 3000)), Labels{});
  // The first :parent gives G, which has no group above it, so the remaining steps work on an
  // empty set.
  EXPECT_EQ(Find(Repeat(":parent(", 3000) + "a" + Repeat(")", 3000)), Labels{});
}

TEST_F(SearchLimitsTest, LongChainsEvaluate) {
  EXPECT_EQ(Find(Repeat("a|", 20000) + "b"), (Labels{"A", "B"}));
  EXPECT_EQ(Find(Repeat("(a|", 10000) + "b" + Repeat(")", 10000)), (Labels{"A", "B"}));
  EXPECT_EQ(Find(Repeat("!a&", 5000) + "b"), Labels{"B"});
}

TEST_F(SearchLimitsTest, OversizedSearchTextIsRefusedWithItsOwnError) {
  const std::string search(kSearchLimits.maxSearchBytes + 1, 'a');
  // Filled beforehand, so the size check can tell an untouched list from a cleared one.
  ArtList found{doc.Handle("A")};
  EXPECT_THROW(TryFindArtByTagSearch(search, found), CommandError);
  EXPECT_EQ(found.size(), 1u) << "left alone";
  try {
    FindArtByTagSearch(search);
    ADD_FAILURE() << "no error";
  } catch (const CommandError& error) {
    EXPECT_STREQ(error.what(), "Tag search too long");
  }
  EXPECT_TRUE(IsValidTagSearch(search)) << "validity is the syntax alone";
  // The x run and the two characters after it make exactly maxSearchBytes, so the limit itself is
  // still accepted.
  EXPECT_EQ(Find(std::string(kSearchLimits.maxSearchBytes - 2, 'x') + "|a"), Labels{"A"});
}

TEST_F(SearchLimitsTest, WorkBeyondTheLimitsStopsTheEvaluation) {
  SearchLimits fewSteps;
  fewSteps.maxSteps = 40;
  // Twenty "!(" pairs, the name and twenty closing parentheses make 61 tokens, against 7 in the
  // short search that must pass under the same limit.
  const Evaluation stopped = Evaluate(Repeat("!(", 20) + "a" + Repeat(")", 20), fewSteps);
  EXPECT_TRUE(stopped.overLimit);
  EXPECT_FALSE(stopped.result.resolved);
  EXPECT_FALSE(Evaluate("!(!(a))", fewSteps).overLimit);

  SearchLimits fewIds;
  // Both searches hold six !g terms. Nested, each left result has to wait for the parenthesis to
  // its right; the flat chain can be folded from the left with few results waiting.
  fewIds.maxPendingIds = 5;
  EXPECT_TRUE(Evaluate("!g|(!g|(!g|(!g|(!g|(!g)))))", fewIds).overLimit);
  EXPECT_FALSE(Evaluate("!g|!g|!g|!g|!g|!g", fewIds).overLimit);
}

class DeepDocumentTest : public testing::Test {
 protected:
  static constexpr int kDepth = 3000;
  void SetUp() override {
    hostapp::Art* parent = &doc.Group(doc.Layer(0), "top", {"top"});
    // Each group goes into the one before. The loop starts at 1 because top already counts, giving
    // 3000 groups of which 2999 are tagged level.
    for (int i = 1; i < kDepth; ++i) parent = &doc.Group(*parent, "g" + std::to_string(i), {"level"});
    doc.Path(*parent, "leaf", {"leaf"});
  }
  testing_support::KitSuites kit;
  tagtest::TagDocument doc{kit.App()};
};

TEST_F(DeepDocumentTest, TreeOperatorsWalkWithoutRecursion) {
  // No other art carries the tag top, yet nothing is found, because all of it lies below top.
  EXPECT_TRUE(FindArtByTagSearch("!top").empty());
  // The 3000 are top and the 2999 level groups, so the layer's own art is not counted. Below top
  // there are also 3000: the level groups and the leaf.
  EXPECT_EQ(FindArtByTagSearch(":ancestors(leaf)").size(), static_cast<size_t>(kDepth));
  EXPECT_EQ(FindArtByTagSearch(":descendants(top)").size(), static_cast<size_t>(kDepth));
  EXPECT_EQ(FindArtByTagSearch("top > leaf").size(), 1u);
  // Only the innermost level group holds the leaf directly, whereas "top > leaf" above reaches
  // through every level between.
  EXPECT_EQ(FindArtByTagSearch("level < leaf").size(), 1u);
  EXPECT_EQ(FindArtByTagSearch(":leaves(top)").size(), 1u);
  EXPECT_EQ(FindArtByTagSearch(":nthOfType(level, n)").size(), static_cast<size_t>(kDepth - 1));
}

TEST_F(DeepDocumentTest, SelectingAndReadingTheSelectionWalkWithoutRecursion) {
  SelectArtDeep(doc.Handle("top"));
  EXPECT_EQ(doc.SelectedLabels().size(), static_cast<size_t>(kDepth + 1));
  // All 3001 pieces are selected, but the selection is reported by its topmost art alone.
  EXPECT_EQ(doc.LabelsOf(GetSelectedArt()), Labels{"top"});
}

}  // namespace
