// The document routines other commands share, in-process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "KitSuites.h"
#include "common/DocumentClosing.h"
#include "common/DocumentSpecs.h"
#include "common/Documents.h"
#include "core/Suites.h"
#include "files/NativeDocument.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each test works in its own folder, and the cloud root variable points to "cloud" inside it, so a
// cloud path resolves to a file that Write put there.
class DocumentRoutines : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep simultaneous runs out of each other's folders. Clearing
    // the folder first removes leftovers when an id comes round again.
    folder = fs::temp_directory_path() / ("zavik-routines-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder / "cloud");
    ::setenv("HOSTSIM_CLOUD_ROOT", (folder / "cloud").c_str(), 1);
  }
  void TearDown() override {
    // The error_code overload reports a failed removal instead of throwing out of TearDown.
    std::error_code error;
    fs::remove_all(folder, error);
  }
  // Members of extra are merged last, so they can replace "format" too. The temporary stream
  // closes at the end of its statement, so the file is complete before the path is returned.
  std::string Write(const fs::path& path, const json& extra = json::object()) {
    json file = {{"format", "hostsim-document"}};
    file.update(extra);
    fs::create_directories(path.parent_path());
    std::ofstream(path) << file.dump();
    return path.string();
  }
  hostapp::Document* Current() { return kit.App().Documents().Current(); }

  testing_support::KitSuites kit;
  fs::path folder;
};

TEST_F(DocumentRoutines, RemoveUnusedSymbolsKeepsTheUsedOnes) {
  const json symbolArt = {{"type", "symbol"}, {"symbol", "B"}};
  std::string reason;
  // Symbol B is placed twice, directly on the layer and inside a group, while A and C are placed
  // nowhere.
  auto document = hostapp::ReadNativeDocument(
      Write(folder / "s.ai", {{"symbols", {"A", "B", "C"}},
                              {"layers", {{{"art", {symbolArt, {{"type", "group"}, {"children", {symbolArt}}}}}}}}}),
      reason);
  ASSERT_TRUE(document) << reason;
  kit.App().Documents().Add(std::move(document));
  EXPECT_TRUE(RemoveUnusedSymbols());
  ASSERT_EQ(Current()->symbols.size(), 1u);
  EXPECT_EQ(Current()->symbols[0]->name, "B");
  EXPECT_TRUE(RemoveUnusedSymbols()) << "every symbol used: nothing deleted";
  EXPECT_EQ(Current()->symbols.size(), 1u);
  EXPECT_EQ(kit.App().LiveMemoryBlocks(), 0u);
  kit.App().FaultInjection().Fail(kAISymbolSuite, "GetUsedPatterns");
  EXPECT_FALSE(RemoveUnusedSymbols());
}

TEST_F(DocumentRoutines, OpenDocumentAtChoosesLocalOrCloudAndTheModel) {
  const std::string grey = Write(folder / "grey.ai", {{"colorModel", 0}});
  // The file holds model 0. Asking for 1 or 2 gives that model, while 0 and -1 both end up as 2.
  const struct {
    int16_t asked;
    int16_t opened;
  } models[] = {{1, 1}, {2, 2}, {0, 2}, {-1, 2}};
  for (const auto& m : models) {
    ASSERT_TRUE(OpenDocumentAt(grey, m.asked)) << m.asked;
    EXPECT_EQ(Current()->colorModel, m.opened) << m.asked;
    // The opened model differs from the file's, yet the document must not count as changed.
    EXPECT_FALSE(Current()->modified);
  }
  // The interaction level is read after a failed open, so the failing path must leave it at 2 as
  // well.
  EXPECT_FALSE(OpenDocumentAt((folder / "missing.ai").string(), 1));
  EXPECT_EQ(kit.App().InteractionLevel(), 2);

  Write(folder / "cloud/Work/poster.aic", {{"colorModel", 0}});
  ASSERT_TRUE(OpenDocumentAt("Work/poster.AIC", 1));
  EXPECT_EQ(Current()->colorModel, 0) << "a cloud open keeps the file's model";
  std::string path;
  // Starting from 5, which no document here uses, proves that the 0 below was written by the call.
  int16_t model = 5;
  ASSERT_TRUE(GetCurrentDocumentSpecs(path, model));
  EXPECT_EQ(path, "Work/poster.aic");
  EXPECT_EQ(model, 0);
  EXPECT_TRUE(OpenDocumentAt(path, 1)) << "a spec path reopens as a cloud document";
}

TEST_F(DocumentRoutines, CloudDescriptionsAreOneJsonString) {
  EXPECT_EQ(CloudDescription("Work/poster.aic"), R"({"path":"/cloud-content/Work/poster.aic"})");
  const json parsed = json::parse(CloudDescription("a\"b\\c"));
  EXPECT_EQ(parsed, (json{{"path", "/cloud-content/a\"b\\c"}}));
}

TEST_F(DocumentRoutines, SpecsOfLocalAndUnsavedDocuments) {
  std::string path;
  int16_t model = 0;
  EXPECT_FALSE(GetCurrentDocumentSpecs(path, model));
  kit.App().Documents().New();
  EXPECT_FALSE(GetCurrentDocumentSpecs(path, model)) << "never saved";
  ASSERT_TRUE(OpenDocumentAt(Write(folder / "a.ai"), 1));
  ASSERT_TRUE(GetCurrentDocumentSpecs(path, model));
  EXPECT_EQ(path, (folder / "a.ai").string());
  EXPECT_EQ(model, 1);
  // The model was 1 from the call before, so -1 shows that a failed query overwrites it.
  kit.App().FaultInjection().Fail(kAIDocumentSuite, "GetDocumentColorModel");
  EXPECT_FALSE(GetCurrentDocumentSpecs(path, model));
  EXPECT_EQ(model, -1);
}

}  // namespace
