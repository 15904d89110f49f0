/*
 * Checks how export items get their final folder and file names. ResolveExportNames goes through
 * the items in order, evaluates their templates into finalFolderPath and finalFileName, and
 * advances the counters; FinalizeExportNames then joins those pieces into plain strings. The
 * counter list is the shared state: it is passed by reference, so an item prints what the items
 * before it left behind. Each test that counts therefore starts from a fresh DefaultCounters, in
 * which job, file and artboard stand at 1.
 */
#include <gtest/gtest.h>

#include "core/PayloadReaders.h"
#include "counters/CounterList.h"
#include "export/ExportNames.h"
#include "export/NameTemplates.h"

namespace {

using nlohmann::json;

json Counter(const char* name, json more = json::object()) {
  // Written after the extra members, so command and name win over any given in more.
  more["command"] = "counter";
  more["name"] = name;
  return more;
}

// Holds the least an item needs to be kept: a job number, a folder and a name. Its quantity of 1
// moves the artboard counter by one per item.
json Item(int job, json fileName = json::array({"f"})) {
  return {{"jobNumber", job}, {"folderPath", {"/out"}}, {"fileName", fileName}, {"artboardsQuantity", 1}};
}

// Expects items that ResolveExportNames has already handled, since it reads their final members.
std::vector<std::string> Names(const std::vector<json>& items) {
  std::vector<std::string> names;
  for (const json& item : items) {
    json finished;
    EXPECT_TRUE(FinalizeExportNames(item, finished));
    names.push_back(finished["finalFileName"].get<std::string>());
  }
  return names;
}

TEST(ResolveExportNamesTest, FiresJobAfterTheLastItemOfAJobAndFileAndArtboardAfterEach) {
  CounterList counters = DefaultCounters();
  const json name = {"j", Counter("job"), "_f", Counter("file"), "_a", Counter("artboard")};
  std::vector<json> out;
  // File and artboard advance after every item, job only where the job number changes or the list
  // ends. Items 1 and 2 thus print j1, items 3 and 4 print j2.
  ASSERT_TRUE(ResolveExportNames({Item(1, name), Item(1, name), Item(2, name), Item(2, name)}, out, counters));
  EXPECT_EQ(Names(out), (std::vector<std::string>{"j1_f1_a1", "j1_f2_a2", "j2_f3_a3", "j2_f4_a4"}));
  // The end of the last job counts as well: 1, then 2 after job 1, then 3 after job 2.
  EXPECT_EQ(counters[FindCounter(counters, "job")].count, 3);
}

TEST(ResolveExportNamesTest, WithoutStandardTriggersTheJobsOwnCountersStillCount) {
  CounterList counters = DefaultCounters();
  json item = Item(1, {Counter("file")});
  item["triggerStandards"] = false;
  // "row file" reaches the counter found as "row_file", so a space and an underscore match.
  item["counters"] = {"row file"};
  std::vector<json> out;
  ASSERT_TRUE(ResolveExportNames({item, item}, out, counters));
  EXPECT_EQ(counters[FindCounter(counters, "file")].count, 1);
  EXPECT_EQ(counters[FindCounter(counters, "job")].count, 1);
  EXPECT_EQ(counters[FindCounter(counters, "row_file")].count, 2);  // once, at the end of the job
}

TEST(ResolveExportNamesTest, CountsEveryArtboardOfAMultiPageFile) {
  // The counter starts at 1 and grows by the quantity, so 5 gives 6. Zero, null and the string "5"
  // add nothing.
  for (const auto& [quantity, expected] : {std::pair{json(5), 6}, {json(0), 1}, {json(nullptr), 1}, {json("5"), 1}}) {
    CounterList counters = DefaultCounters();
    json item = Item(1);
    item["artboardsQuantity"] = quantity;
    std::vector<json> out;
    ASSERT_TRUE(ResolveExportNames({item}, out, counters));
    EXPECT_EQ(counters[FindCounter(counters, "artboard")].count, expected) << quantity.dump();
  }
}

TEST(ResolveExportNamesTest, DropsItemsWithoutFolderNameOrJobNumber) {
  CounterList counters = DefaultCounters();
  json noFolder = Item(1);
  noFolder.erase("folderPath");
  json emptyFolder = Item(1);
  emptyFolder["folderPath"] = json::array();
  json noName = Item(1, json::array());
  json noJob = Item(1);
  noJob.erase("jobNumber");
  std::vector<json> out;
  // Unusable items are skipped without failing the call, as long as one item remains.
  ASSERT_TRUE(ResolveExportNames({noFolder, emptyFolder, noName, noJob, Item(1, {"kept"})}, out, counters));
  ASSERT_EQ(out.size(), 1u);
  // The name is still a list of pieces at this stage; joining is left to FinalizeExportNames.
  EXPECT_EQ(out[0]["finalFileName"], json({"kept"}));
  EXPECT_EQ(out[0]["finalFolderPath"], json({"/out"}));
  EXPECT_FALSE(out[0].contains("fileName"));
  EXPECT_FALSE(out[0].contains("folderPath"));
  // Only the kept item moved the counter from 1 to 2; the four dropped ones did not count.
  EXPECT_EQ(counters[FindCounter(counters, "file")].count, 2);

  std::vector<json> none;
  EXPECT_FALSE(ResolveExportNames({noFolder}, none, counters));
  EXPECT_TRUE(none.empty());
}

TEST(ResolveExportNamesTest, ArtboardCommandsSwitchTheDefaultArtboardNumberOff) {
  CounterList counters = DefaultCounters();
  // Puts the element into one template member and returns the flag after resolution. The at() call
  // throws if the item was dropped.
  const auto defaultAfter = [&](const char* key, const json& element) {
    json item = Item(1);
    item[key] = json::array({element});
    item["defaultAppendArtboardNumbers"] = true;
    std::vector<json> out;
    EXPECT_TRUE(ResolveExportNames({item}, out, counters));
    return out.at(0)["defaultAppendArtboardNumbers"].get<bool>();
  };
  for (const char* key : {"folderPath", "prefix", "fileName", "suffix"})
    EXPECT_FALSE(defaultAfter(key, {{"command", "artboard_number"}})) << key;
  EXPECT_FALSE(defaultAfter("suffix", {{"command", "artboard_name"}}));
  // Only the number and name commands clear the flag. Another artboard command, or plain text that
  // happens to read "artboard_name", leaves it set.
  EXPECT_TRUE(defaultAfter("suffix", {{"command", "artboard_width"}}));
  EXPECT_TRUE(defaultAfter("suffix", "artboard_name"));
}

TEST(ResolveExportNamesTest, ATemplateOfTheWrongTypeEndsTheResolution) {
  CounterList counters = DefaultCounters();
  std::vector<json> out;
  // Padding of 300 is out of range, and the exception leaves the whole call instead of dropping
  // this one item.
  EXPECT_THROW(ResolveExportNames({Item(1, {{{"command", "counter"}, {"name", "file"}, {"padding", 300}}})}, out,
                                  counters),
               PayloadError);
}

TEST(CounterCommandTest, PrintsCountersAsTheyStandBeforeTheItem) {
  CounterList counters = DefaultCounters();
  std::vector<json> out;
  // Both commands read the same counter, which stands still within a name: at 1 it prints "001"
  // and 1 + 10 = 11. It moves only after the item.
  const json name = {Counter("file", {{"padding", 3}}), "_", Counter("file", {{"plus", 10}})};
  ASSERT_TRUE(ResolveExportNames({Item(1, name), Item(1, name), Item(1, name)}, out, counters));
  EXPECT_EQ(Names(out), (std::vector<std::string>{"001_11", "002_12", "003_13"}));
  EXPECT_EQ(counters[FindCounter(counters, "file")].count, 4);
}

TEST(CounterCommandTest, PlusPaddingAndOverrides) {
  CounterList counters = DefaultCounters();
  const json item = {{"documentArtboardsQuantity", 3}};
  EXPECT_EQ(CounterCommand(Counter("nothing"), item, counters), "");
  // Names match in any letter case, and "artboards" adds the document's artboard count: 1 + 3 = 4.
  EXPECT_EQ(CounterCommand(Counter("File", {{"plus", "artboards"}}), item, counters), "4");
  // A fraction is cut off, not rounded: 1 + 2 = 3.
  EXPECT_EQ(CounterCommand(Counter("file", {{"plus", 2.9}}), item, counters), "3");
  EXPECT_EQ(CounterCommand(Counter("file", {{"plus", "other"}}), item, counters), "1");
  // A negative padding or one given as text means no padding; only too large a number throws, as
  // at the end of this test.
  EXPECT_EQ(CounterCommand(Counter("file", {{"padding", -2}}), item, counters), "1");
  EXPECT_EQ(CounterCommand(Counter("file", {{"padding", "4"}}), item, counters), "1");
  // "plus" changes just the printed value, so the stored count is still 1.
  EXPECT_EQ(counters[FindCounter(counters, "file")].count, 1);

  // No default counter is called "Sheet": the overrides create it, and it is later found as
  // "sheet".
  const json make = {{"command", "counter"}, {"overrides", {{"name", "Sheet"}, {"start", 5}, {"count", 5}}}};
  EXPECT_EQ(CounterCommand(make, item, counters), "5");
  counters[FindCounter(counters, "sheet")].count = 9;
  EXPECT_EQ(CounterCommand(make, item, counters), "5");  // the overrides apply again
  EXPECT_EQ(CounterCommand(Counter("sheet", {{"overrides", {{"count", 7}}}}), item, counters), "7");
  // An overridden count is stored in the list, not merely printed.
  EXPECT_EQ(counters[FindCounter(counters, "sheet")].count, 7);
  // Without a name, inside the overrides or beside them, there is no counter to print.
  EXPECT_EQ(CounterCommand({{"command", "counter"}, {"overrides", {{"start", 1}}}}, item, counters), "");
  EXPECT_EQ(CounterCommand({{"command", "counter"}}, item, counters), "");
  EXPECT_THROW(CounterCommand(Counter("sheet", {{"overrides", {{"padding", 100000}}}}), item, counters), PayloadError);
  EXPECT_THROW(CounterCommand(Counter("sheet", {{"padding", 256}}), item, counters), PayloadError);
}

TEST(FinalizeExportNamesTest, CasesDelimitsThenAppendsTheArtboardNumber) {
  struct Row {
    json name;
    json extra;
    const char* expected;
  };
  // A number is set off by a space unless the name already ends in a separator. Case and delimiter
  // apply before the number is added, so "x y" keeps its small letters and space. An unknown
  // command adds nothing. The literal before "3" is split because a hex escape would otherwise
  // take in the digit.
  const Row rows[] = {
      {{"Poster"}, {{"strArtboardNumber", "3"}}, "Poster 3"},
      {{"Poster_"}, {{"strArtboardNumber", "3"}}, "Poster_3"},
      {{"Poster\xC2\xA6"}, {{"strArtboardNumber", "3"}}, "Poster\xC2\xA6" "3"},
      {{"my poster_A"}, {{"fileNameCase", "upper"}, {"fileNameDelimiter", "-"}, {"strArtboardNumber", "x y"}},
       "MY-POSTER-A x y"},
      {{"a", {{"command", "unknown"}}, "b"}, json::object(), "ab"},
  };
  for (const Row& row : rows) {
    json item = row.extra;
    // The first piece ends in a slash and the second has none, yet just one slash may stand
    // between them.
    item["finalFolderPath"] = {"/out/", "sub"};
    item["finalFileName"] = row.name;
    json out;
    ASSERT_TRUE(FinalizeExportNames(item, out));
    EXPECT_EQ(out["finalFileName"], row.expected);
    EXPECT_EQ(out["finalFolderPath"], "/out/sub");
  }
}

TEST(FinalizeExportNamesTest, FailsOnAnEmptyFolderOrName) {
  json out;
  // The only folder piece is an unknown command, which yields no text, so the folder is empty.
  EXPECT_FALSE(FinalizeExportNames({{"finalFolderPath", {{{"command", "x"}}}}, {"finalFileName", {"n"}}}, out));
  EXPECT_FALSE(FinalizeExportNames({{"finalFolderPath", {"/out"}}, {"finalFileName", {""}}}, out));
  // The folder is written before the name is checked, so out is partly filled after a failure.
  EXPECT_EQ(out["finalFolderPath"], "/out");
  EXPECT_FALSE(FinalizeExportNames({{"finalFolderPath", {"/out"}}}, out));
}

}  // namespace
