// Runs the built Kestrin program on temporary roaming folders.
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "TestFiles.h"

// POSIX leaves this declaration to the program. It stands outside the namespaces because it names
// the C library's global.
extern char** environ;

namespace kestrin {
namespace {

using test::PrefsText;
using test::RawPrefsText;
using test::ReadFile;
using test::WriteFile;
namespace fs = std::filesystem;

// Both messages are compared with the whole of standard output, so the exact spelling and the lack
// of a line end are part of the check.
constexpr const char* kSourceMissing = "Kestrin: Can't find Source directory";
constexpr const char* kPrefsMissing = "Kestrin: Can't find Illstrator preferences files";

// exitCode stays -1 when the program could not be started or was ended by a signal, a value no
// normal exit can give.
struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Drains both pipes together, so a long report on one cannot block the other.
void ReadBoth(int outFd, int errFd, std::string& out, std::string& err) {
  pollfd fds[] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* texts[] = {&out, &err};
  int open = 2;
  // Waits without a time limit until both pipes have reached their end; the number of open pipes,
  // not the array size, decides when to stop.
  while (open > 0 && poll(fds, 2, -1) > 0) {
    for (int i = 0; i < 2; ++i) {
      // Hang-ups and errors also set revents, without POLLIN being asked for, so the read below
      // gets to see the end of the pipe.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        texts[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        // Zero means the writer is gone and a negative count is an error; both end this pipe. poll
        // ignores negative descriptors, so the entry can stay in the array.
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

// The program with the test's environment, minus the variables that choose
// the roaming folder; `env` sets those the test wants.
RunResult RunKestrin(const std::map<std::string, std::string>& env) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    // Names that env sets are left out here and added below, so that the child does not get two
    // entries for one name, such as HOME.
    if (name != "APPDATA" && name != "XDG_CONFIG_HOME" && name != "HOSTSIM_DRIVE_ROOT" && !env.contains(name)) {
      entries.push_back(text);
    }
  }
  for (const auto& [name, value] : env) entries.push_back(name + "=" + value);
  // envp only points into the strings of entries, so it is built after the last push_back; a later
  // one could move the strings and leave the pointers dangling.
  std::vector<char*> envp;
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);

  int outPipe[2], errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child carries out these actions in the order they are added: the write ends must be copied
  // onto standard output and error before the four originals are closed.
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
  for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) posix_spawn_file_actions_addclose(&actions, fd);
  std::string program = KESTRIN_BINARY;
  char* argv[] = {program.data(), nullptr};
  pid_t pid = 0;
  // posix_spawn returns an error number instead of setting errno; zero means that pid is valid and
  // has to be waited for.
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // A pipe reports its end only when no write end is open. If the parent kept its copies, ReadBoth
  // would wait forever; with them closed it also returns at once when the spawn failed.
  close(outPipe[1]);
  close(errPipe[1]);
  RunResult result;
  // Reading comes before waiting, since a child that has filled a pipe blocks until someone reads
  // and would not exit.
  ReadBoth(outPipe[0], errPipe[0], result.out, result.err);
  int status = 0;
  if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

// A user's roaming folder with the plug-in folder in it and the host's
// settings folders, all below a temporary folder with a non-ASCII name.
class KestrinRun : public ::testing::Test {
 public:
  // Must stay the first member: the paths below are initialised from it, in order of declaration.
  test::TempFolder root;
  fs::path roaming = root.path() / test::Utf8("Roaming Jürgen");
  fs::path source = roaming / "com.zavik.ai" / "Plugins";
  fs::path settings = roaming / "Adobe";

  // Covers a file at the top, one in a subfolder and one with non-ASCII names at both levels.
  // ExpectPluginCopyIn looks for these same three texts, so change both together.
  void WriteSource() {
    WriteFile(source / "com.zavik.aip", "module v2");
    WriteFile(source / "resources" / "panel.html", "<html>v2</html>");
    WriteFile(source / test::Utf8("Ressourcen für Ümläute") / test::Utf8("Übersicht.txt"), "v2");
  }

  // Only builds the path: version 29 with de_DE gives "Adobe Illustrator 29
  // Settings/de_DE/x64/Adobe Illustrator Prefs" below settings.
  fs::path PrefsFile(int version, const fs::path& language) const {
    return settings / ("Adobe Illustrator " + std::to_string(version) + " Settings") / language / "x64" /
           "Adobe Illustrator Prefs";
  }

  // Creates the folder as well as naming it, because a target has to exist to receive the copy.
  fs::path Folder(std::string_view name) const {
    const fs::path folder = root.path() / test::Utf8(name);
    fs::create_directories(folder);
    return folder;
  }

  // Leaves HOSTSIM_DRIVE_ROOT unset; tests that use drive letters call RunKestrin themselves.
  RunResult Run() const { return RunKestrin({{"APPDATA", roaming.string()}}); }
};

// Expects <folder>/Zavik-Ai to hold the current plug-in folder.
void ExpectPluginCopyIn(const fs::path& folder) {
  // The contents of Plugins land directly in Zavik-Ai, without a Plugins level between.
  const fs::path target = folder / "Zavik-Ai";
  EXPECT_EQ(ReadFile(target / "com.zavik.aip"), "module v2") << target;
  EXPECT_EQ(ReadFile(target / "resources" / "panel.html"), "<html>v2</html>") << target;
  EXPECT_EQ(ReadFile(target / test::Utf8("Ressourcen für Ümläute") / test::Utf8("Übersicht.txt")), "v2") << target;
}

TEST_F(KestrinRun, StopsWithAMessageWhenAFolderOrFileIsMissing) {
  struct Case {
    const char* name;
    // Takes the fixture as an argument because the lambdas capture nothing; they reach its members
    // through a base reference, which is why those are public.
    std::function<void(KestrinRun&)> prepare;
    const char* message;
  };
  const Case cases[] = {
      {"no plug-in folder", [](KestrinRun& t) { fs::create_directories(t.roaming); }, kSourceMissing},
      {"plug-in folder without the Plugins level",
       [](KestrinRun& t) { WriteFile(t.roaming / "com.zavik.ai" / "com.zavik.aip", "x"); }, kSourceMissing},
      {"no settings folder", [](KestrinRun& t) { t.WriteSource(); }, kPrefsMissing},
      {"a file for the plug-in folder counts as one", [](KestrinRun& t) { WriteFile(t.source, "x"); },
       kPrefsMissing},
      {"versions 27 and 31 only",
       [](KestrinRun& t) {
         // Both files are enabled and name an existing folder, so the version number alone rules
         // them out. Other tests here get copies through versions 28, 29 and 30, which makes these
         // the nearest neighbours outside.
         t.WriteSource();
         const fs::path folder = t.Folder("Plug-ins");
         WriteFile(t.PrefsFile(27, "en_US"), PrefsText(true, folder));
         WriteFile(t.PrefsFile(31, "en_US"), PrefsText(true, folder));
       },
       kPrefsMissing},
      {"preference files in the wrong place",
       [](KestrinRun& t) {
         // Three near misses: a file without the x64 level, one without the language level, and an
         // x64 folder with no file in it.
         t.WriteSource();
         const fs::path version = t.settings / "Adobe Illustrator 29 Settings";
         WriteFile(version / "en_US" / "Adobe Illustrator Prefs", PrefsText(true, t.Folder("Plug-ins")));
         WriteFile(version / "x64" / "Adobe Illustrator Prefs", PrefsText(true, t.Folder("Plug-ins")));
         fs::create_directories(version / "de_DE" / "x64");
       },
       kPrefsMissing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case left in the roaming folder, so each case fails for its own
    // reason.
    fs::remove_all(roaming);
    c.prepare(*this);
    const RunResult result = Run();
    // These messages go to standard output although the exit code is 1; standard error stays
    // empty.
    EXPECT_EQ(result.out, c.message);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "");
  }
}

TEST_F(KestrinRun, CopiesIntoEveryEnabledFolderOverwritingAndKeepingExtraFiles) {
  WriteSource();
  const fs::path shared = Folder("Shared Plug-ins");
  const fs::path accented = Folder("Zusatzmodule Ärger 日本");
  const fs::path disabled = Folder("Disabled Plug-ins");
  const fs::path drives = root.path() / "drives";
  const fs::path driveFolder = drives / "E" / "Plug-ins";
  fs::create_directories(driveFolder);
  // An older copy with a file the new one no longer has.
  WriteFile(shared / "Zavik-Ai" / "com.zavik.aip", "module v1");
  // The new plug-in folder has no old.js, so its survival shows that the copy merges into an
  // existing folder instead of replacing it.
  WriteFile(shared / "Zavik-Ai" / "resources" / "old.js", "v1");

  // Two files name the shared folder, which must do no harm. The folder "gone" does not exist and
  // must not be created. The disabled folder is named twice, once with loading switched off and
  // once by the unsupported version 27, so one check covers both.
  const std::map<fs::path, std::string> prefsFiles = {
      {PrefsFile(28, "en_US"), PrefsText(true, shared)},
      {PrefsFile(29, "de_DE"), PrefsText(true, shared)},
      {PrefsFile(29, test::Utf8("日本語")), PrefsText(true, accented)},
      {PrefsFile(29, "fr_FR"), PrefsText(true, root.path() / "gone")},
      {PrefsFile(30, "en_US"), PrefsText(false, disabled)},
      {PrefsFile(30, "it_IT"), RawPrefsText("1", "E:\\Plug-ins")},
      {PrefsFile(27, "en_US"), PrefsText(true, disabled)},
  };
  for (const auto& [file, text] : prefsFiles) WriteFile(file, text);

  // With the drive root set, E:\Plug-ins stands for drives/E/Plug-ins.
  const RunResult result = RunKestrin({{"APPDATA", roaming.string()}, {"HOSTSIM_DRIVE_ROOT", drives.string()}});

  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  // The missing folder "gone" neither fails the run nor leaves a message, as other folders took
  // the copy.
  EXPECT_EQ(result.exitCode, 0);
  for (const fs::path& folder : {shared, accented, driveFolder}) ExpectPluginCopyIn(folder);
  EXPECT_EQ(ReadFile(shared / "Zavik-Ai" / "resources" / "old.js"), "v1");
  EXPECT_FALSE(fs::exists(disabled / "Zavik-Ai"));
  EXPECT_FALSE(fs::exists(root.path() / "gone"));
  // Preference files are input only and must keep their text.
  for (const auto& [file, text] : prefsFiles) EXPECT_EQ(ReadFile(file), text) << file;
}

// The copy stays inside the source tree: links are passed over (a link to a
// system folder, to "." or to nothing), and so are the preference files
// that are not regular files. ".." stops at a drive's root.
TEST_F(KestrinRun, PassesOverLinksOddFilesAndPathsAboveTheDriveRoot) {
  WriteSource();
  fs::create_directory_symlink("/usr/share", source / "system");
  // Following this link would lead back into the same folder again and again.
  fs::create_directory_symlink(".", source / "again");
  fs::create_symlink(source / "nowhere", source / "dangling");
  const fs::path drives = root.path() / "drives";
  const fs::path driveFolder = drives / "E" / "x";
  fs::create_directories(driveFolder);
  // Both ".." stop at E:, giving drives/E/x. Without that stop they would climb from drives/E to
  // the temporary folder and give the x there, which the last check rules out.
  WriteFile(PrefsFile(28, "en_US"), RawPrefsText("1", "E:\\..\\..\\x"));
  fs::create_directories(PrefsFile(29, "zero").parent_path());
  // Reading /dev/zero has no end, and opening a pipe without a writer blocks, so taking either for
  // a preference file would hang the run.
  fs::create_symlink("/dev/zero", PrefsFile(29, "zero"));
  fs::create_directories(PrefsFile(29, "fifo").parent_path());
  ASSERT_EQ(mkfifo(PrefsFile(29, "fifo").c_str(), 0600), 0);

  const RunResult result = RunKestrin({{"APPDATA", roaming.string()}, {"HOSTSIM_DRIVE_ROOT", drives.string()}});

  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0);
  ExpectPluginCopyIn(driveFolder);
  for (const char* link : {"system", "again", "dangling"}) {
    // symlink_status looks at the link itself; a plain exists follows it and would report a copied
    // dangling link as absent.
    EXPECT_FALSE(fs::exists(fs::symlink_status(driveFolder / "Zavik-Ai" / link))) << link;
  }
  EXPECT_FALSE(fs::exists(root.path() / "x"));
}

// Links planted in the target are replaced by the copy's folders and
// files; what they point at stays as it was.
TEST_F(KestrinRun, ReplacesLinksInTheTargetInsteadOfWritingThroughThem) {
  struct Case {
    const char* name;
    fs::path link;  // below <folder>/Zavik-Ai, empty for Zavik-Ai itself
    bool toFolder;
  };
  const Case cases[] = {
      {"the module file", "com.zavik.aip", false},
      {"the plug-in folder", "", true},
      {"a folder inside it", "resources", true},
      {"a file inside a folder", fs::path("resources") / "panel.html", false},
  };
  WriteSource();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = Folder(std::string("Plug-ins ") + c.name);
    const fs::path elsewhere = Folder(std::string("Elsewhere ") + c.name);
    const fs::path pointed = elsewhere / "pointed";
    // Appending an empty path would leave a trailing separator, and parent_path would then be
    // Zavik-Ai itself. The next line would create it as a real folder where the link has to go.
    const fs::path at = c.link.empty() ? folder / "Zavik-Ai" : folder / "Zavik-Ai" / c.link;
    fs::create_directories(at.parent_path());
    if (c.toFolder) {
      fs::create_directories(pointed);
      WriteFile(pointed / "keep.txt", "kept");
      fs::create_directory_symlink(pointed, at);
    } else {
      WriteFile(pointed, "not to be overwritten");
      fs::create_symlink(pointed, at);
    }
    // Every case rewrites this same file, so the run sees only the current case's folder.
    WriteFile(PrefsFile(29, "en_US"), PrefsText(true, folder));

    const RunResult result = Run();

    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitCode, 0);
    ExpectPluginCopyIn(folder);
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(at)));
    if (c.toFolder) {
      // A folder is listed before its contents and there is one entry per level, so the order of
      // this list is fixed. An extra entry would mean that the copy went through the link.
      std::vector<fs::path> left;
      for (const auto& entry : fs::recursive_directory_iterator(elsewhere)) left.push_back(entry.path());
      EXPECT_EQ(left, (std::vector<fs::path>{pointed, pointed / "keep.txt"}));
      EXPECT_EQ(ReadFile(pointed / "keep.txt"), "kept");
    } else {
      EXPECT_EQ(ReadFile(pointed), "not to be overwritten");
    }
    // No temporary file is left beside the copy.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      // None of the plug-in's own names starts with a dot, so such a name can only be a leftover.
      EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }
  }
}

// Preference files are found here, so having nowhere to copy to is no error: exit code 0, unlike
// the run that finds no such files.
TEST_F(KestrinRun, EndsQuietlyWhenNoFolderIsEnabled) {
  WriteSource();
  const fs::path folder = Folder("Plug-ins");
  WriteFile(PrefsFile(28, "en_US"), PrefsText(false, folder));
  // The word true does not count as switched on; the tests that expect a copy through RawPrefsText
  // write 1.
  WriteFile(PrefsFile(29, "en_US"), RawPrefsText("true", folder.string()));
  // Loading is switched on, but the plugins block names no folder.
  WriteFile(PrefsFile(30, "en_US"), "/loadAdditionalPlugins 1\n/plugins [ 4\n]\n");

  const RunResult result = Run();

  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_FALSE(fs::exists(folder / "Zavik-Ai"));
}

TEST_F(KestrinRun, FindsTheRoamingFolderThroughTheWindowsLayer) {
  struct Case {
    const char* name;
    // Holds the complete choice for the case: RunKestrin drops an inherited APPDATA or
    // XDG_CONFIG_HOME, and HOME is replaced because each case sets it.
    std::map<std::string, std::string> env;
    fs::path roamingFolder;
  };
  const fs::path home = root.path() / "home";
  const Case cases[] = {
      {"APPDATA first",
       {{"APPDATA", (home / "appdata").string()}, {"XDG_CONFIG_HOME", (home / "xdg").string()}, {"HOME", home.string()}},
       home / "appdata"},
      {"then XDG_CONFIG_HOME", {{"XDG_CONFIG_HOME", (home / "xdg").string()}, {"HOME", home.string()}}, home / "xdg"},
      {"then the home folder's .config", {{"HOME", home.string()}}, home / ".config"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case from nothing, so that only the expected roaming folder holds a plug-in
    // folder and preference files.
    fs::remove_all(root.path());
    // source and settings are stored paths that do not follow roaming, so all three have to be set
    // before WriteSource and PrefsFile are used.
    roaming = c.roamingFolder;
    source = roaming / "com.zavik.ai" / "Plugins";
    settings = roaming / "Adobe";
    WriteSource();
    const fs::path folder = Folder("Plug-ins");
    WriteFile(PrefsFile(29, "en_US"), PrefsText(true, folder));
    // Decoys where the other variables point.
    for (const fs::path& other : {home / "appdata", home / "xdg", home / ".config"}) fs::create_directories(other);

    const RunResult result = RunKestrin(c.env);

    // A wrong choice would end in an empty decoy and print the message about the missing source
    // here.
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.exitCode, 0);
    ExpectPluginCopyIn(folder);
  }
}

TEST_F(KestrinRun, FailsWhenNoEnabledFolderTakesTheCopy) {
  WriteSource();
  const fs::path blocked = Folder("Blocked");
  // A regular file has the name the target folder needs, so the folder cannot be created; the file
  // must survive the attempt.
  WriteFile(blocked / "Zavik-Ai", "a file where the folder goes");
  WriteFile(PrefsFile(29, "en_US"), PrefsText(true, blocked));
  WriteFile(PrefsFile(29, "de_DE"), PrefsText(true, source));  // would copy the folder into itself

  RunResult result = Run();

  EXPECT_EQ(result.out, "");
  // Failed copies are reported on standard error, unlike the missing-folder messages; the test
  // asks for some text, not for its wording.
  EXPECT_NE(result.err, "");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_FALSE(fs::exists(source / "Zavik-Ai"));
  EXPECT_EQ(ReadFile(blocked / "Zavik-Ai"), "a file where the folder goes");

  // One folder that takes it is enough.
  const fs::path open = Folder("Open");
  // The two refusing folders stay enabled, so this run mixes failures with one success.
  WriteFile(PrefsFile(30, "en_US"), PrefsText(true, open));

  result = Run();

  EXPECT_EQ(result.out, "");
  // Once one folder has taken the copy, the refusals of the others are not reported.
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitCode, 0);
  ExpectPluginCopyIn(open);
  EXPECT_FALSE(fs::exists(source / "Zavik-Ai"));
}

}  // namespace
}  // namespace kestrin
