/*
 * Checks the step that turns a name template into a list of parts for one item. Artboard and
 * format commands are replaced by texts from the item; commands that can't be resolved yet stay in
 * the list as objects, so a later step can still handle them. Values of the wrong type throw a
 * PayloadError instead. Artboard names are made fit for a path on the way, and a separate check
 * tells whether a template depends on the artboard at all.
 */
#include <gtest/gtest.h>

#include "core/PayloadReaders.h"
#include "counters/CounterList.h"
#include "export/NameTemplates.h"
#include "export/NameSafety.h"

namespace {

using nlohmann::json;

// Starts from fresh default counters on every call, so no row can depend on the rows before it.
json Expand(const json& item, const std::string& key = "fileName") {
  CounterList counters = DefaultCounters();
  return ExpandNameTemplate(item, key, counters);
}

const json kNumber3 = {{"command", "artboard_number"}, {"artboardNumberLength", 3}};

TEST(ExpandNameTemplateTest, ResolvesCommandsAndKeepsTheEmptyOnes) {
  struct Row {
    json item;
    json parts;
  };
  const json time = {{"command", "time"}};
  const json unknown = {{"command", "Artboard_Name"}};
  // The artboard number in the item counts from 0: 4 with length 3 gives "005". The length only
  // pads, so 11 with length 1 is still "12", and a negative length pads nothing. With the number
  // missing or -1 the command stays. Command names match by exact case. Braces matter: a list
  // around a pair of key and value becomes a JSON object, and one more level makes an array
  // holding it.
  const Row rows[] = {
      {{{"fileName", {"r_", kNumber3}}, {"artboardNumber", 4}}, {"r_", "005"}},
      {{{"fileName", {"r_", kNumber3}}}, {"r_", kNumber3}},
      {{{"fileName", {"r_", kNumber3}}, {"artboardNumber", -1}}, {"r_", kNumber3}},
      {{{"fileName", {{{"command", "artboard_number"}}}}, {"artboardNumber", 4}}, {"5"}},
      {{{"fileName", {{{"command", "artboard_number"}, {"artboardNumberLength", 1}}}}, {"artboardNumber", 11}},
       {"12"}},
      {{{"fileName", {{{"command", "artboard_number"}, {"artboardNumberLength", -4}}}}, {"artboardNumber", 0}},
       {"1"}},
      {{{"fileName", {time, unknown, ""}}}, {time, unknown, ""}},
      {{{"fileName", {1, json::object(), {{"x", 1}}, nullptr, true, json::array({"a"}), "b"}}}, {"b"}},
      {{{"fileName", "single"}}, {"single"}},
      {{{"fileName", nullptr}}, json::array()},
      {{{"fileName", 7}}, json::array()},
      // An object is walked for its member values; a bare command is no command.
      {{{"fileName", {{"command", "date"}}}}, {"date"}},
      {{{"fileName", {{{"command", "file_format"}, {"casing", "upper"}}}}, {"fileFormat", "pdf"}}, {"PDF"}},
      {{{"fileName", {{{"command", "artboard_name"}, {"casing", "title"}, {"delimiter", "_"}}}},
        {"artboardName", "big poster"}},
       {"Big_Poster"}},
      {{{"fileName", {{{"command", "artboard_name"}}}}}, {{{"command", "artboard_name"}}}},
      {{{"prefix", {"a"}}}, json::array()},
  };
  for (const Row& row : rows) EXPECT_EQ(Expand(row.item), row.parts) << row.item.dump();
}

TEST(ExpandNameTemplateTest, TemplateValuesOfTheWrongTypeAreBadInput) {
  // Each item holds a value that is present but of the wrong type. A missing value is no error:
  // its command just stays in the list.
  const json items[] = {
      {{"fileName", {{{"command", 5}}}}},
      {{"fileName", {kNumber3}}, {"artboardNumber", "4"}},
      {{"fileName", {{{"command", "artboard_number"}, {"artboardNumberLength", "3"}}}}, {"artboardNumber", 4}},
      {{"fileName", {{{"command", "artboard_name"}}}}, {"artboardName", 12}},
      {{"fileName", {{{"command", "file_format"}}}}, {"fileFormat", json::array()}},
  };
  for (const json& item : items) EXPECT_THROW(Expand(item), PayloadError) << item.dump();
}

TEST(ExpandNameTemplateTest, RefusesWidthsAbove255) {
  const json item = {{"fileName", {{{"command", "artboard_number"}, {"artboardNumberLength", 256}}}},
                     {"artboardNumber", 0}};
  try {
    Expand(item);
    // Reached if the length 256 was accepted; without it the test would pass although nothing was
    // thrown.
    FAIL() << "no error";
  } catch (const PayloadError& error) {
    EXPECT_STREQ(error.what(), "\"artboardNumberLength\" must be at most 255");
  }
  const json widest = {{"fileName", {{{"command", "artboard_number"}, {"artboardNumberLength", 255}}}},
                       {"artboardNumber", 0}};
  // The largest length allowed is inclusive: artboard 1 becomes 254 zeros and a "1".
  EXPECT_EQ(Expand(widest)[0].get<std::string>().size(), 255u);
}

TEST(ExpandNameTemplateTest, ArtboardNamesCannotLeaveTheFolder) {
  // Separators, the colon and control characters become underscores one for one. Dots are replaced
  // only if the whole name is "." or "..", since three dots name no folder, and UTF-8 letters
  // pass.
  const std::pair<const char*, const char*> rows[] = {
      {"../../etc", ".._.._etc"}, {"..", "__"},     {".", "_"},          {"a/b\\c:d", "a_b_c_d"},
      {"tab\there", "tab_here"},  {"...", "..."},   {"caf\xC3\xA9", "caf\xC3\xA9"},
  };
  for (const auto& [name, safe] : rows) {
    // Uses the folder's template, so the rule holds for paths as well; the literal "/out/" before
    // the command keeps its slashes.
    const json item = {{"folderPath", {"/out/", {{"command", "artboard_name"}}}}, {"artboardName", name}};
    EXPECT_EQ(Expand(item, "folderPath"), json({"/out/", safe})) << name;
  }
  // Literal texts stay as given; a delimiter brings no separator into the
  // artboard's name either.
  const json item = {{"fileName", {"a/", {{"command", "artboard_name"}, {"delimiter", "/"}}}},
                     {"artboardName", "x y"}};
  // The space gives way to the delimiter "/", and that ends as an underscore: "x y" becomes "x_y",
  // while the literal "a/" is kept.
  EXPECT_EQ(Expand(item), json({"a/", "x_y"}));
  EXPECT_EQ(PathSafeNamePart("ok name"), "ok name");
}

TEST(UsesArtboardCommandTest, LooksOnlyAtArtboardNameAndNumber) {
  EXPECT_TRUE(UsesArtboardCommand({{"fileName", {"x", {{"command", "artboard_name"}}}}}, "fileName"));
  EXPECT_TRUE(UsesArtboardCommand({{"fileName", {{{"command", "artboard_number"}}}}}, "fileName"));
  EXPECT_FALSE(UsesArtboardCommand({{"fileName", {{{"command", "artboard_width"}}}}}, "fileName"));
  // The text "artboard_name" is a literal here; only an object with that command counts.
  EXPECT_FALSE(UsesArtboardCommand({{"fileName", {"artboard_name"}}}, "fileName"));
  // The command stands under another key than the one asked for, so it doesn't count.
  EXPECT_FALSE(UsesArtboardCommand({{"fileName", {{{"command", "artboard_name"}}}}}, "prefix"));
}

}  // namespace
