// Every operator and pseudo-selector on small documents, searched in-process
// through the stand-in host's suites.
#include <algorithm>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "KitSuites.h"
#include "TagDocument.h"
#include "common/ArtId.h"
#include "model/Uuid.h"
#include "tags/TagSearch.h"
#include "tags/TagSearchEvaluation.h"
#include "tags/TagSearchValidation.h"
#include "tags/TagStorage.h"
#include "tags/TagText.h"

namespace {

using tagtest::Labels;

struct SearchCase {
  const char* search;
  Labels found;
};

class TagSearchTest : public testing::Test {
 protected:
  void ExpectFinds(std::initializer_list<SearchCase> cases) {
    for (const SearchCase& c : cases) EXPECT_EQ(Find(c.search), c.found) << c.search;
  }

  Labels Find(const std::string& search) {
    Labels labels = doc.LabelsOf(FindArtByTagSearch(search));
    std::sort(labels.begin(), labels.end());
    return labels;
  }

  testing_support::KitSuites kit;
  tagtest::TagDocument doc{kit.App()};
};

// Layer 1: G[g a] { A[a prefix], H[h a] { C[c b], D[d] }, E[e pre] }, F[f a], K[k]
// L2:      Q[q b], R[r] { S[s a], T[t] }
class OperatorTest : public TagSearchTest {
 protected:
  void SetUp() override {
    hostapp::Art& l1 = doc.Layer(0);
    hostapp::Art& g = doc.Group(l1, "G", {"g", "a"});
    doc.Path(g, "A", {"a", "prefix"});
    hostapp::Art& h = doc.Group(g, "H", {"h", "a"});
    doc.Path(h, "C", {"c", "b"});
    doc.Path(h, "D", {"d"});
    doc.Path(g, "E", {"e", "pre"});
    doc.Path(l1, "F", {"f", "a"});
    doc.Path(l1, "K", {"k"});
    hostapp::Art& l2 = doc.AddLayer("L2");
    doc.Path(l2, "Q", {"q", "b"});
    hostapp::Art& r = doc.Group(l2, "R", {"r"});
    doc.Path(r, "S", {"s", "a"});
    doc.Path(r, "T", {"t"});
  }
};

TEST_F(OperatorTest, WordsMatchStoredTextsExactly) {
  ExpectFinds({
                {"a", {"A", "F", "G", "H", "S"}},
                {"A", {"A", "F", "G", "H", "S"}},
                {"nothing", {}},
                {"pre", {"E"}},
                {"pr", {}},
                {"a+b", {}},
  });
}

TEST_F(OperatorTest, SetOperatorsAndNegation) {
  ExpectFinds({
                {"c | d", {"C", "D"}},
                {"a & g", {"G"}},
                {"a & b", {}},
                {"!a", {"K", "Q", "R", "T"}},
                {"!none", {"A", "C", "D", "E", "F", "G", "H", "K", "Q", "R", "S", "T"}},
                {"!(a | b)", {"K", "R", "T"}},
                {"!h & g", {"G"}},
  });
}

TEST_F(OperatorTest, PrefixAndSuffixMatchTagTexts) {
  ExpectFinds({
                {"^pre", {"A", "E"}},
                {"^prefixes", {}},
                {"$fix", {"A"}},
                {"$e", {"E"}},
                {"^PRE & !$fix", {"E"}},
  });
}

TEST_F(OperatorTest, TreeRelations) {
  ExpectFinds({
                {"g > b", {"C"}},
                {"a > b", {"C"}},
                {"h > d", {"D"}},
                {"a < b", {"H"}},
                {"g < d", {"G"}},
                {"r < a", {"R"}},
                {"a ~ a", {"A", "F", "G", "H", "S"}},
                {"e ~ h", {"E"}},
                {"k ~ f", {"K"}},
                {"q ~ s", {}},
  });
}

TEST_F(OperatorTest, RelativePseudoSelectors) {
  ExpectFinds({
                {":parent(c)", {"H"}},
                {":parent(f)", {}},
                {"!:parent(f)", {"Q", "R", "S", "T"}},
                {":siblingBefore(e)", {"H"}},
                {":siblingAfter(prefix)", {"H"}},
                {":siblingBefore(prefix)", {}},
                {":children(g)", {"A", "E", "H"}},
                {":children(a)", {"A", "C", "D", "E", "H"}},
                {":firstChild(g)", {"A"}},
                {":lastChild(g)", {"E"}},
                {":lastChild(f)", {}},
                {":ancestors(c)", {"G", "H"}},
                {":ancestors(s | f)", {"R"}},
                {":descendants(g)", {"A", "C", "D", "E", "H"}},
                {":descendants(a)", {"A", "C", "D", "E", "H"}},
                {":leaves(g)", {"A", "C", "D", "E"}},
                {":leaves(c)", {"C"}},
                {":leaves(r | h)", {"C", "D", "S", "T"}},
  });
}

TEST_F(OperatorTest, TypeAndGlobalPositions) {
  ExpectFinds({
                {":firstOfType(a)", {"A", "G", "S"}},
                {":lastOfType(a)", {"F", "H", "S"}},
                {":globalFirstOfType(a)", {"G"}},
                {":globalLastOfType(a)", {"S"}},
                {":globalFirstOfType(nothing)", {}},
                {":nthOfType(a, 2)", {"F", "H"}},
                {":globalNthOfType(a, 2n)", {"A", "F"}},
                {":globalNthOfType(a, -n+3)", {"H"}},
                {":globalNthOfType(a, 0)", {}},
  });
}

TEST_F(OperatorTest, PrecedenceAndGrouping) {
  ExpectFinds({
                {"a | b & c", {"A", "C", "F", "G", "H", "S"}},
                {"(a | b) & c", {"C"}},
                {"!a & b", {"Q"}},
                {"!(a & b)", {"A", "C", "D", "E", "F", "G", "H", "K", "Q", "R", "S", "T"}},
                {":children(g) & a", {"A", "H"}},
                {"a & :children(g) | k", {"A", "H", "K"}},
                {"(((c)))", {"C"}},
  });
}

TEST_F(OperatorTest, LeftOverOperandsAndUnknownNames) {
  ExpectFinds({
                {"a b", {}},
                {"(a b)", {}},
                {"a & b c", {}},
                // A binary operator short of an operand is lost.
                {":nthChild(g)", {"G"}},
                {":foo(c)", {"C"}},
                {":foo(c) | d", {"C", "D"}},
                {":NTHCHILD(g, 2n + 1)", {}},
                // One operand in the parentheses: the selector takes "b" as
                // its left operand and the first "|" is lost.
                {"a | b | :globalNthOfType(c | d)", {"A", "F", "G", "H", "S"}},
  });
  ArtList found{doc.Handle("K")};
  EXPECT_TRUE(TryFindArtByTagSearch("a b", found));
  EXPECT_TRUE(found.empty());
}

TEST_F(OperatorTest, MalformedSearchesFindNothingAndTryFindLeavesTheListAlone) {
  for (const char* search : {"", " , ", ":", "a|", "(a", "a:b", "!!a", "(a|b) > c", "a)"}) {
    EXPECT_TRUE(FindArtByTagSearch(search).empty()) << search;
    ArtList kept{doc.Handle("K")};
    EXPECT_FALSE(TryFindArtByTagSearch(search, kept)) << search;
    EXPECT_EQ(doc.LabelsOf(kept), Labels{"K"}) << search;
  }
}

TEST_F(OperatorTest, ResultComesInAscendingSignedIdOrder) {
  const ArtList found = FindArtByTagSearch("!none");
  ASSERT_EQ(found.size(), 12u);
  std::vector<int32_t> ids;
  for (AIArtHandle art : found) ids.push_back(GetArtId(art));
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

// A group "row" with five children, three siblings tagged "item" among
// untagged ones.
class NthTest : public TagSearchTest {
 protected:
  void SetUp() override {
    hostapp::Art& row = doc.Group(doc.Layer(0), "row", {"row"});
    for (int i = 1; i <= 5; ++i) doc.Path(row, "R" + std::to_string(i));
    hostapp::Art& list = doc.Group(doc.Layer(0), "list");
    doc.Path(list, "x1");
    doc.Path(list, "I1", {"item"});
    doc.Path(list, "x2");
    doc.Path(list, "I2", {"item"});
    doc.Path(list, "I3", {"item"});
  }
};

TEST_F(NthTest, NthChildEnumeratesPositions) {
  ExpectFinds({
                {":nthChild(row, 2n+1)", {"R1", "R3", "R5"}},
                {":nthChild(row, n)", {"R1", "R2", "R3", "R4", "R5"}},
                {":nthChild(row, 2n)", {"R2", "R4"}},
                {":nthChild(row, 3)", {"R3"}},
                {":nthChild(row, 0)", {}},
                {":nthChild(row, 2n-1)", {}},
                {":nthChild(row, odd)", {}},
                {":nthChild(row, -n+3)", {"R3"}},
                {":nthChild(row, -1n+3)", {"R1", "R2", "R3"}},
                {":nthChild(row, -1n+9)", {}},
                {":nthChild(row, 2147483647n+1)", {"R1"}},
                {":nthChild(row, -2147483648n+5)", {"R5"}},
                {":nthChild(row, 99999999999)", {}},
                // The right operand is an operator's result, not an An+B text.
                {":nthChild(row, 2n | x)", {}},
  });
}

TEST_F(NthTest, NthOfTypeCountsSiblingsOfTheSameOperand) {
  ExpectFinds({
                {":nthOfType(item, -1n+9)", {"I1", "I2", "I3"}},
                {":nthOfType(item, 2)", {"I2"}},
                {":nthOfType(item, 2n+1)", {"I1", "I3"}},
                {":firstOfType(item)", {"I1"}},
                {":lastOfType(item)", {"I3"}},
  });
}

TEST_F(TagSearchTest, ChainsOfTreeOperatorsGroupToTheRight) {
  // Y[y] { X[x] { Z[z] } }: x > (y > z) holds Z, (x > y) > z would not.
  hostapp::Art& y = doc.Group(doc.Layer(0), "Y", {"y"});
  hostapp::Art& x = doc.Group(y, "X", {"x"});
  doc.Path(x, "Z", {"z"});
  EXPECT_EQ(Find("x > y > z"), Labels{"Z"});
  EXPECT_EQ(Find("(x > y) > z"), Labels{});
}

TEST_F(TagSearchTest, SublayersCountAsContainersButNeverAsArt) {
  hostapp::Art& sub = doc.AddSublayer(doc.Layer(0), "Sub");
  doc.Tag(sub, "layer");
  doc.Path(sub, "P", {"p"});
  EXPECT_EQ(Find("layer"), Labels{});
  EXPECT_EQ(Find("!layer"), Labels{"P"});
  EXPECT_EQ(Find(":parent(p)"), Labels{});
  EXPECT_EQ(Find(":ancestors(p)"), Labels{});
  EXPECT_EQ(Find("!:parent(p)"), Labels{});
}

TEST_F(TagSearchTest, OnlyProgramTagsOfTypeStringAreIndexed) {
  hostapp::Art& a = doc.Path(doc.Layer(0), "A");
  doc.RawTag(a, "other_plugin", "string", "x");
  doc.RawTag(a, "_v_tag_CA659850", "string", "upper");
  doc.RawTag(a, "_v_tag_1234567g", "string", "y");
  doc.RawTag(a, MakeTagName("z"), "number", "z");
  EXPECT_EQ(Find("x"), Labels{});
  EXPECT_EQ(Find("upper"), Labels{"A"});
  EXPECT_EQ(Find("y"), Labels{});
  EXPECT_EQ(Find("z"), Labels{});
}

// Tag texts are told apart by every byte: texts that share their first
// eight bytes, differ only in their last, or are one another's prefix. An
// art that holds a text twice (under a second program name) is found once;
// hundreds of texts make the index grow several times.
TEST_F(TagSearchTest, EveryTextIsItsOwnTagWhateverItsLength) {
  const std::vector<std::string> texts = {"a",         "ab",        "abcdefg",          "abcdefgh",
                                          "abcdefgi",  "abcdefghi", "abcdefghj",        "abcdefghijklmnop",
                                          "abcdefghijklmnoq", "abcdefghijklmnopq", "bbcdefghijklmnopq"};
  for (size_t i = 0; i < texts.size(); ++i) doc.Path(doc.Layer(0), "T" + std::to_string(i), {texts[i]});
  for (int i = 0; i < 300; ++i) doc.Path(doc.Layer(0), "M" + std::to_string(i), {"many" + std::to_string(i), "common"});
  hostapp::Art& twice = doc.Path(doc.Layer(0), "twice", {"ab"});
  doc.RawTag(twice, "_v_tag_00000000", "string", "ab");
  for (size_t i = 0; i < texts.size(); ++i) {
    Labels expected{"T" + std::to_string(i)};
    if (texts[i] == "ab") expected.push_back("twice");
    EXPECT_EQ(Find(texts[i]), expected) << texts[i];
  }
  for (int i : {0, 1, 150, 299}) EXPECT_EQ(Find("many" + std::to_string(i)), Labels{"M" + std::to_string(i)});
  EXPECT_EQ(Find("common").size(), 300u);
  EXPECT_EQ(Find("abcdefghijklmno"), Labels{});
}

// Two UUIDs whose texts share one checksum, and art without a UUID (all of
// id 0): inside a search every art stays itself; the answer lists art of
// equal id in document order.
TEST_F(TagSearchTest, ArtWhoseIdsCollideStayDistinct) {
  hostapp::Art& red = doc.Path(doc.Layer(0), "red", {"red"});
  hostapp::Art& plain = doc.Path(doc.Layer(0), "plain");
  red.uuid = hostapp::ParseUuid("b80aee96-ca48-4c27-a1a3-7e8ec244909c");
  plain.uuid = hostapp::ParseUuid("d649ee6a-e984-447d-9ba1-a70eec4f4632");
  ASSERT_EQ(GetArtId(doc.Handle("red")), GetArtId(doc.Handle("plain")));
  EXPECT_EQ(doc.LabelsOf(FindArtByTagSearch("red")), Labels{"red"});
  EXPECT_EQ(doc.LabelsOf(FindArtByTagSearch("!red")), Labels{"plain"});
  EXPECT_EQ(doc.LabelsOf(FindArtByTagSearch("!none")), (Labels{"red", "plain"}));

  hostapp::Art& first = doc.Path(doc.Layer(0), "first", {"n"});
  hostapp::Art& second = doc.Path(doc.Layer(0), "second", {"n"});
  first.uuid.reset();
  second.uuid.reset();
  EXPECT_EQ(doc.LabelsOf(FindArtByTagSearch("n")), (Labels{"first", "second"}));
  EXPECT_EQ(doc.LabelsOf(FindArtByTagSearch("!n")), (Labels{"red", "plain"}));
  EXPECT_EQ(doc.LabelsOf(FindArtByTagSearch(":globalLastOfType(n)")), Labels{"second"});
}

// Answers of thousands of art are ordered by a radix pass and tags taken by
// prefix are gathered by marks: the same order (ascending id, equal ids in
// document order) and the same sets as on a small document.
TEST_F(TagSearchTest, LargeAnswersKeepIdOrderAndDocumentOrderWithinAnId) {
  constexpr int kCount = 3000;
  std::vector<std::string> labels;
  for (int i = 0; i < kCount; ++i) {
    const std::string label = "p" + std::to_string(i);
    hostapp::Art& art = doc.Path(doc.Layer(0), label, {"k" + std::to_string(i % 40)});
    if (i % 7 == 0) art.uuid.reset();  // id 0, shared by many
    labels.push_back(label);
  }
  auto expected = [&](auto keep) {
    std::vector<std::pair<int32_t, int>> keyed;  // (id, document position)
    for (int i = 0; i < kCount; ++i) {
      if (keep(i)) keyed.emplace_back(GetArtId(doc.Handle(labels[static_cast<size_t>(i)])), i);
    }
    std::sort(keyed.begin(), keyed.end());
    Labels found;
    for (const auto& [id, i] : keyed) found.push_back(labels[static_cast<size_t>(i)]);
    return found;
  };
  EXPECT_EQ(doc.LabelsOf(FindArtByTagSearch("!none")), expected([](int) { return true; }));
  EXPECT_EQ(doc.LabelsOf(FindArtByTagSearch("^k1")), expected([](int i) { return i % 40 == 1 || i % 40 / 10 == 1; }));
  EXPECT_EQ(doc.LabelsOf(FindArtByTagSearch("$3")), expected([](int i) { return i % 10 == 3; }));
  EXPECT_EQ(doc.LabelsOf(FindArtByTagSearch("!k5")), expected([](int i) { return i % 40 != 5; }));
}

TEST_F(TagSearchTest, NoDocumentFindsNothing) {
  kit.App().Documents().Close(&doc.Doc());
  ASSERT_EQ(kit.App().Documents().Current(), nullptr);
  EXPECT_TRUE(FindArtByTagSearch("!a").empty());
  ArtList found;
  EXPECT_TRUE(TryFindArtByTagSearch("!a", found));
}

// Random searches built from the grammar: applying chains of "|" and "&"
// as they come gives the same sets as the right grouping.
class GroupingTest : public OperatorTest {
 protected:
  std::string RandomSearch(std::mt19937& random, int depth) {
    static const char* words[] = {"a", "b", "c", "g", "h", "pre", "none"};
    static const char* binaries[] = {" | ", " & ", " > ", " < ", " ~ "};
    static const char* unaries[] = {":children", ":parent", ":leaves", ":ancestors", ":firstOfType",
                                    ":descendants", ":siblingAfter", ":globalLastOfType"};
    auto word = [&] { return std::string(words[random() % std::size(words)]); };
    if (depth == 0) return word();
    switch (random() % 6) {
      case 0:
        return "!(" + RandomSearch(random, depth - 1) + ")";
      case 1:
        return std::string(unaries[random() % std::size(unaries)]) + "(" + RandomSearch(random, depth - 1) + ")";
      case 2:
        return word() + binaries[2 + random() % 3] + word();
      default: {
        std::string chain = "(" + RandomSearch(random, depth - 1);
        const char* op = binaries[random() % 2];
        for (unsigned n = 1 + random() % 3; n > 0; --n) chain += op + RandomSearch(random, depth - 1);
        return chain + ")";
      }
    }
  }
};

TEST_F(GroupingTest, EagerChainsMatchStrictGrouping) {
  std::mt19937 random(12345);
  SearchIndex index;
  index.Build();
  for (int i = 0; i < 300; ++i) {
    const std::string search = RandomSearch(random, 3);
    const TokenList tokens = CanonicalizeTokens(TokenizeTagSearch(Utf8ToUtf32(search)));
    ASSERT_TRUE(ValidateTokens(tokens)) << search;
    const Evaluation eager = EvaluateTokens(tokens, index, kSearchLimits, false);
    const Evaluation strict = EvaluateTokens(tokens, index, kSearchLimits, true);
    EXPECT_EQ(eager.result.resolved, strict.result.resolved) << search;
    EXPECT_EQ(eager.result.nodes.get(), strict.result.nodes.get()) << search;
  }
}


// A search that reads only the tags its words name finds what a reading of
// every tag finds: also for texts stored under names other than their own
// checksum, under upper-case digits, twice on one art, under names that are
// not program tags or with another type, and for texts of 64 bytes or more.
TEST_F(GroupingTest, ReadingOnlyTheAskedTagsFindsWhatReadingEveryTagFinds) {
  const std::string longText(70, 'w');
  doc.RawTag(doc["K"], "_v_tag_00000000", "string", "b");
  doc.RawTag(doc["Q"], "_v_tag_CA659850", "string", "h");
  doc.RawTag(doc["C"], "_v_tag_ffffffff", "string", "c");
  doc.RawTag(doc["T"], "other_plugin", "string", "a");
  doc.RawTag(doc["D"], MakeTagName("g"), "number", "g");
  doc.RawTag(doc["E"], "_v_tag_12345678", "string", longText);
  doc.Tag(doc["F"], longText + "x");
  // An art the host gives no UUID (id 0) and two art of one UUID: ids worked
  // out from UUIDs read with the tags order them as ids read afterwards do.
  doc["C"].uuid.reset();
  doc["Q"].uuid = doc["K"].uuid;
  const auto fullReading = [](const std::string& search) {
    SearchIndex index;
    index.Build();
    const Evaluation evaluation = EvaluateTokens(CanonicalizeTokens(TokenizeTagSearch(Utf8ToUtf32(search))), index);
    return TokenSetToArtList(evaluation.result, index);
  };
  std::vector<std::string> searches = {longText, longText + "x", "^w", "$x | b", "h & ^pre", "none"};
  std::mt19937 random(2024);
  for (int i = 0; i < 200; ++i) searches.push_back(RandomSearch(random, 3));
  for (const std::string& search : searches) EXPECT_EQ(FindArtByTagSearch(search), fullReading(search)) << search;
}

}  // namespace
