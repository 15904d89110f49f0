/*
 * Checks two lookups against real files: finding Illustrator preference files below a settings
 * folder, and collecting the existing plug-in folders that a list of such files names. The first
 * test builds a folder tree with matches and near misses and compares the paths found. The second
 * writes good and malformed preference files, passes their paths on and compares the folders in
 * order. Both work below a temporary folder that is removed when the test ends.
 */
#include "PrefsFiles.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <optional>

#include "TestFiles.h"

namespace kestrin {
namespace {

using test::PrefsText;
using test::RawPrefsText;
using test::WriteFile;
namespace fs = std::filesystem;

fs::path PrefsFileOf(const fs::path& settings, int version, const fs::path& entry) {
  return settings / ("Adobe Illustrator " + std::to_string(version) + " Settings") / entry / "x64" /
         "Adobe Illustrator Prefs";
}

// Climbs from the file over x64 and the entry to the versioned settings folder, so its three steps
// must match the depth that PrefsFileOf builds.
std::string VersionOf(const fs::path& prefsFile) {
  return prefsFile.parent_path().parent_path().parent_path().filename().string();
}

TEST(PrefsFiles, FindsPrefsFilesOfVersions28To30InVersionOrder) {
  const test::TempFolder root;
  const fs::path settings = root.path() / "Adobe";
  const PathList expected = {
      PrefsFileOf(settings, 28, "en_US"), PrefsFileOf(settings, 29, "de_DE"),
      PrefsFileOf(settings, 29, test::Utf8("日本語")), PrefsFileOf(settings, 30, "fr_FR")};
  for (const fs::path& file : expected) WriteFile(file, "/loadAdditionalPlugins 1\n");
  // 27 and 31 lie just outside the accepted range, so a bound that is off by one shows up as an
  // extra path.
  for (int version : {27, 31}) WriteFile(PrefsFileOf(settings, version, "en_US"), "/loadAdditionalPlugins 1\n");
  // Entries without a preference file below them, a file entry among them.
  fs::create_directories(settings / "Adobe Illustrator 29 Settings" / "it_IT" / "x64");
  WriteFile(settings / "Adobe Illustrator 30 Settings" / "desktop.ini", "");
  // One level too high: x64 stands where an entry such as en_US belongs, and there is no x64 below
  // it.
  WriteFile(settings / "Adobe Illustrator 28 Settings" / "x64" / "Adobe Illustrator Prefs", "");

  PathList found = FindIllustratorPrefsFiles(settings.string());

  // Order is checked by version alone, since entries within one version may come in any sequence.
  // Comparing the names as text works because these version numbers all have two digits. The full
  // comparison below sorts both lists first.
  std::vector<std::string> versions;
  std::transform(found.begin(), found.end(), std::back_inserter(versions), VersionOf);
  EXPECT_TRUE(std::is_sorted(versions.begin(), versions.end()));
  std::sort(found.begin(), found.end());
  PathList sortedExpected = expected;
  std::sort(sortedExpected.begin(), sortedExpected.end());
  EXPECT_EQ(found, sortedExpected);

  EXPECT_TRUE(FindIllustratorPrefsFiles("").empty());
  EXPECT_TRUE(FindIllustratorPrefsFiles((root.path() / "missing").string()).empty());
}

// Sets an environment variable for the length of a test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The old value is copied before setenv, which may invalidate the pointer from getenv. An
    // empty optional records that the variable was unset, so the destructor removes it instead of
    // leaving an empty value.
    if (const char* old = getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  // Not a copy: the name must outlive this object, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PrefsFiles, ListsEveryExistingFolderThatAnEnabledFileNames) {
  const test::TempFolder root;
  const fs::path shared = root.path() / "Shared Plug-ins";
  const fs::path accented = root.path() / test::Utf8("Zusatzmodule Ärger");
  const fs::path drives = root.path() / "drives";
  for (const fs::path& folder : {shared, accented, drives / "D" / "Plug-ins"}) fs::create_directories(folder);
  // Gives drive letters a place on this system: "d:\Plug-ins" is expected to come back as
  // D/Plug-ins below this folder.
  const ScopedEnv driveRoot("HOSTSIM_DRIVE_ROOT", drives.string());

  // The disabled, bad flag and NUL cases name folders that exist, so the rejection can't come from
  // a missing folder. Cut at its NUL, that name would equal the shared folder and add a wrong hit.
  const std::pair<const char*, std::string> files[] = {
      {"shared", PrefsText(true, shared)},
      {"disabled", PrefsText(false, accented)},
      {"accented", PrefsText(true, accented)},
      {"shared again", PrefsText(true, shared)},
      {"missing folder", PrefsText(true, root.path() / "gone")},
      {"bad flag", RawPrefsText("yes", shared.string())},
      {"bad count", "/loadAdditionalPlugins 1\n/plugins [ 9\n6869\n]\n"},
      {"NUL in the name", RawPrefsText("1", shared.string() + std::string(1, '\0') + "x")},
      {"empty name", RawPrefsText("1", "")},
      {"windows form", RawPrefsText("1", "d:\\Plug-ins")},
      {"empty file", ""},
  };
  PathList prefsPaths;
  for (const auto& [name, text] : files) {
    prefsPaths.push_back(root.path() / name);
    WriteFile(prefsPaths.back(), text);
  }
  prefsPaths.push_back(root.path() / "not written");

  // Results follow the order of the input files, and a folder named by two files is listed twice.
  const PathList expected = {shared, accented, shared, drives / "D" / "Plug-ins"};
  EXPECT_EQ(FindAdditionalPluginsFolders(prefsPaths), expected);
}

}  // namespace
}  // namespace kestrin
