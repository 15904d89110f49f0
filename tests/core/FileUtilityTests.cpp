// File utilities on real temporary folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "KitSuites.h"
#include "core/FileUtilities.h"

namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder of its own and deletes it afterwards. The kit member is built
// before SetUp and destroyed after TearDown, so it covers the whole test.
class FileUtilities : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes that run side by side out of each
    // other's folders.
    root_ = fs::temp_directory_path() / ("zavik-files-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died before TearDown may have left a folder of the same name, as process ids are
    // reused.
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string Path(const std::string& relative) const { return (root_ / relative).string(); }
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // next line runs.
  static void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  testing_support::KitSuites kit_;
  fs::path root_;
};

}  // namespace

TEST(FileExtension, OfPaths) {
  // The extension is what follows the last dot, in its own case, unless a slash or backslash comes
  // after that dot. So "a.b/c" has none, and ".hidden" gives "hidden", where std::filesystem would
  // give an empty extension.
  const std::pair<std::string, std::string> cases[] = {
      {"a.b/c", ""}, {"archive.tar.gz", "gz"}, {"name.", ""}, {".hidden", "hidden"},
      {"", ""},      {"noext", ""},            {"C:\\x.y\\z", ""}, {"/p/q.PDF", "PDF"},
  };
  for (const auto& [path, extension] : cases) EXPECT_EQ(FileExtensionOf(path), extension) << path;
}

TEST_F(FileUtilities, ExpandHomePath) {
  // Copied into a string because setenv may invalidate the pointer getenv returned.
  const std::string saved = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", root_.c_str(), 1);
  std::string out = "unchanged";
  // Only a leading "~/" is expanded; a refused path leaves the output as it was.
  EXPECT_FALSE(ExpandHomePath("~", out));
  EXPECT_FALSE(ExpandHomePath("a~", out));
  EXPECT_EQ(out, "unchanged");
  EXPECT_TRUE(ExpandHomePath("~/docs/a.ai", out));
  EXPECT_EQ(out, root_.string() + "/docs/a.ai");
  setenv("HOME", saved.c_str(), 1);
}

TEST_F(FileUtilities, CopyingRespectsOverwrite) {
  Write(Path("a.txt"), "new");
  Write(Path("b.txt"), "old");
  // CopySingleFile has no overwrite argument and refuses an existing target, leaving its text
  // alone.
  EXPECT_FALSE(CopySingleFile(Path("a.txt"), Path("b.txt")));
  EXPECT_EQ(Read(Path("b.txt")), "old");
  EXPECT_TRUE(CopySingleFile(Path("a.txt"), Path("c.txt")));
  EXPECT_EQ(Read(Path("c.txt")), "new");
  EXPECT_FALSE(CopyPath(Path("a.txt"), Path("b.txt"), false));
  EXPECT_TRUE(CopyPath(Path("a.txt"), Path("b.txt"), true));
  EXPECT_EQ(Read(Path("b.txt")), "new");

  fs::create_directories(Path("tree/sub"));
  Write(Path("tree/sub/f"), "f");
  // A folder is copied with its contents, and the target folder is created on the way.
  EXPECT_TRUE(CopyPath(Path("tree"), Path("copy"), true));
  EXPECT_EQ(Read(Path("copy/sub/f")), "f");
}

TEST_F(FileUtilities, ExistsDirectoriesRemovalAndJoin) {
  Write(Path("f"), "x");
  EXPECT_TRUE(FileExists(Path("f")));
  EXPECT_FALSE(FileExists(Path("missing")));
  EXPECT_TRUE(IsDirectory(root_.string()));
  EXPECT_FALSE(IsDirectory(Path("f")));
  EXPECT_TRUE(RemoveFile(Path("f")));
  EXPECT_FALSE(RemoveFile(Path("f")));
  EXPECT_EQ(JoinPath(root_.string(), "name.pdf"), Path("name.pdf"));
}

TEST_F(FileUtilities, CreateFoldersOnPosixAndDrivePaths) {
  // The working directory belongs to the whole process, so creating folders must leave it where it
  // was.
  const fs::path before = fs::current_path();
  ai::FilePath out;
  EXPECT_TRUE(CreateFolders(Path("x/y/z"), out));
  EXPECT_TRUE(fs::is_directory(Path("x/y/z")));
  EXPECT_EQ(out.GetFullPath().as_UTF8(), Path("x/y/z"));
  EXPECT_EQ(fs::current_path(), before);

  // Drive letters map to folders under this root. D counts as a drive because drives/D is created
  // first, and both "D/..." and "D:\..." land there; a bare "D" names no folder to create and
  // fails.
  setenv("HOSTSIM_DRIVE_ROOT", Path("drives").c_str(), 1);
  fs::create_directories(Path("drives/D"));
  EXPECT_TRUE(CreateFolders("D/out/x", out));
  EXPECT_TRUE(fs::is_directory(Path("drives/D/out/x")));
  EXPECT_TRUE(CreateFolders("D:\\out\\y", out));
  EXPECT_TRUE(fs::is_directory(Path("drives/D/out/y")));
  // No drive E: nothing is created.
  EXPECT_FALSE(CreateFolders("E:\\out", out));
  EXPECT_FALSE(fs::exists(Path("drives/E")));
  EXPECT_FALSE(CreateFolders("D", out));
  EXPECT_EQ(fs::current_path(), before);
  // The variable would otherwise stay set for later tests in this process.
  unsetenv("HOSTSIM_DRIVE_ROOT");
}

TEST(PluginFile, FolderAndName) {
  std::string folder, name;
  // Must hold before the next line, since back() on an empty string is undefined. The folder ends
  // in a slash, so the name can be appended directly.
  ASSERT_TRUE(GetPluginFolderAndName(folder, name));
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(fs::exists(folder + name));
}
