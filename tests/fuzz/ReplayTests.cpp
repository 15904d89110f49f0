// The fuzz corpus and every past finding, replayed through the same
// entries as the fuzz targets: fuzz/{corpus,regressions}/command/* as
// commands, .../document/* as native documents, .../placed_file/* through
// the readers of placed files.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CommandInput.h"
#include "DocumentInput.h"
#include "PlacedFileInput.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FilesOf(const std::string& kind) {
  std::vector<fs::path> files;
  for (const char* set : {"corpus", "regressions"}) {
    const fs::path folder = fs::path(FUZZ_DIR) / set / kind;
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.is_regular_file() && entry.path().filename() != ".gitkeep") files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

const uint8_t* Bytes(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

TEST(FuzzReplay, CommandInputsPassEveryCheck) {
  const std::vector<fs::path> files = FilesOf("command");
  ASSERT_FALSE(files.empty());
  fuzzing::CommandFuzzer fuzzer(ZAVIK_PLUGIN_MODULE, FUZZ_FIXTURE);
  fuzzer.SetInputsPerSession(1);  // each input on a fresh fixture, as when it was found
  for (const fs::path& file : files) {
    const std::string input = Contents(file);
    EXPECT_EQ(fuzzer.Run(Bytes(input), input.size()), "") << file;
  }
}

TEST(FuzzReplay, DocumentInputsPassEveryCheck) {
  const std::vector<fs::path> files = FilesOf("document");
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    const std::string input = Contents(file);
    EXPECT_EQ(fuzzing::RunDocumentInput(Bytes(input), input.size()), "") << file;
  }
}

TEST(FuzzReplay, PlacedFileInputsPassEveryCheck) {
  const std::vector<fs::path> files = FilesOf("placed_file");
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    const std::string input = Contents(file);
    EXPECT_EQ(fuzzing::RunPlacedFileInput(Bytes(input), input.size()), "") << file;
  }
}

// The harness reads its commands from the plug-in's tables.
TEST(FuzzReplay, CommandsComeFromTheTables) {
  fuzzing::CommandFuzzer fuzzer(ZAVIK_PLUGIN_MODULE, FUZZ_FIXTURE);
  const std::vector<std::string>& commands = fuzzer.Commands();
  for (const char* command : {"setTags", "batchCall", "z-order", "getSymbolList", "translate"}) {
    EXPECT_NE(std::find(commands.begin(), commands.end(), command), commands.end()) << command;
  }
}

}  // namespace
