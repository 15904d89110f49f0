// Arrowhead symbols: found in the document, or fetched from the host's
// arrowhead library into it, and kept through a save.
#include <filesystem>
#include <fstream>

#include "PaintKit.h"
#include "files/NativeDocument.h"
#include "paint/Arrowheads.h"

namespace paint_test {
namespace {

namespace fs = std::filesystem;

// Looks up arrowhead symbols by name and checks where they come from. SetUp points the style
// libraries at the real presets folder, and the tests then swap that folder for a missing or
// damaged one to see what a lookup does without it. DocumentSymbol reads the document's own symbol
// list, independently of the lookup under test. Scratch gives each case a folder of its own for
// the files it writes.
class Arrowheads : public PaintKit {
 protected:
  void SetUp() override {
    PaintKit::SetUp();
    Libraries().SetPresetsFolder(ZAVIK_PRESETS_DIR);
  }
  hostapp::StyleLibraries& Libraries() { return kit.App().Paint().styleLibraries; }
  const hostapp::Symbol* DocumentSymbol(const std::string& name) {
    for (const hostapp::Symbol* symbol : doc->Doc().symbols) {
      if (symbol->name == name) return symbol;
    }
    return nullptr;
  }
  fs::path Scratch(const std::string& name) {
    const fs::path folder = fs::path(::testing::TempDir()) / ("arrowheads-" + name);
    // An existing folder is no error here, so a repeated run reuses it along with any files left
    // in it.
    fs::create_directories(folder);
    return folder;
  }
};

TEST_F(Arrowheads, FetchedFromTheLibraryThenFoundInTheDocument) {
  AIPatternHandle fetched = FindArrowheadSymbol("Triangle Arrow");
  ASSERT_NE(fetched, nullptr);
  const hostapp::Symbol* symbol = DocumentSymbol("Triangle Arrow");
  ASSERT_NE(symbol, nullptr) << "brought into the current document";
  ASSERT_NE(symbol->definition, nullptr) << "with its art";
  EXPECT_EQ(symbol->definition->type, kPathArt);

  // With no library to read, a second lookup can succeed only through the symbol already in the
  // document.
  Libraries().SetPresetsFolder("/nonexistent/presets");
  EXPECT_EQ(FindArrowheadSymbol("Triangle Arrow"), fetched) << "the document's symbol, no library needed";
  // The second lookup must not have added a duplicate.
  EXPECT_EQ(doc->Doc().symbols.size(), 1u);

  // The fetched symbol and its art survive a save and reopen.
  const fs::path file = Scratch("save") / "fetched.ai";
  std::string reason;
  ASSERT_TRUE(hostapp::WriteNativeDocument(doc->Doc(), file.string(), reason)) << reason;
  // The file is read into a separate document, so the checks below see what was written and not
  // the symbol still in memory.
  auto reopened = hostapp::ReadNativeDocument(file.string(), reason);
  ASSERT_NE(reopened, nullptr) << reason;
  ASSERT_EQ(reopened->symbols.size(), 1u);
  EXPECT_EQ(reopened->symbols[0]->name, "Triangle Arrow");
  EXPECT_NE(reopened->symbols[0]->definition, nullptr);
}

TEST_F(Arrowheads, NamesFoundNowhereAndBrokenLibrariesGiveNone) {
  EXPECT_EQ(FindArrowheadSymbol(""), nullptr);
  EXPECT_EQ(FindArrowheadSymbol("No Such Arrow"), nullptr);
  EXPECT_EQ(FindArrowheadSymbol("triangle arrow"), nullptr) << "names are exact";

  const fs::path broken = Scratch("broken");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // lookup reads it.
  std::ofstream(broken / "Arrowheads.ai") << "{not a document";
  Libraries().SetPresetsFolder(broken.string());
  EXPECT_EQ(FindArrowheadSymbol("Triangle Arrow"), nullptr);

  const fs::path folderInstead = Scratch("folder");
  // A folder bearing the library's file name: the path exists but can't be read as a file.
  fs::create_directories(folderInstead / "Arrowheads.ai");
  Libraries().SetPresetsFolder(folderInstead.string());
  EXPECT_EQ(FindArrowheadSymbol("Triangle Arrow"), nullptr);

  Libraries().SetPresetsFolder("/nonexistent/presets");
  EXPECT_EQ(FindArrowheadSymbol("Triangle Arrow"), nullptr);
  // None of the failed lookups may leave a symbol behind.
  EXPECT_TRUE(doc->Doc().symbols.empty());
}

}  // namespace
}  // namespace paint_test
