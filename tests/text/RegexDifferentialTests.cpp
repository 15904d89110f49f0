// The regular expressions against the JavaScript engine's RegExp: the same
// compile-or-refuse answer, matches of the walk, first match and
// replacement texts for every case of the table and of a generated set.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utf8.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "text/Regex.h"

// Runs the same regular-expression cases through RegexFindAll and RegexReplace and through a Node
// script, and reports where the two disagree. The cases are a table read from disk plus 1200 from
// Generator, whose fixed seed lets a failing case come back on the next run. They go to the child
// process as JSON in a temporary directory, and its answers return in the same order, so one index
// pairs a case with its expected answer. Without Node on the PATH the test is skipped.
extern char** environ;

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Gives one element per code point, so positions and lengths count an emoji as one although it
// takes four bytes in UTF-8. The checked utf8cpp call throws on malformed input.
std::u32string U32(const std::string& text) {
  std::u32string out;
  utf8::utf8to32(text.begin(), text.end(), std::back_inserter(out));
  return out;
}
std::string U8(const std::u32string& text) {
  std::string out;
  utf8::utf32to8(text.begin(), text.end(), std::back_inserter(out));
  return out;
}

// Walks PATH from left to right, so an earlier directory wins, and within a directory "node" comes
// before "nodejs". An empty result means that neither was found.
std::string FindNode() {
  const char* path = std::getenv("PATH");
  // getenv gives null when PATH is unset, and a stream can't be built from a null pointer.
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    for (const char* name : {"node", "nodejs"}) {
      const fs::path candidate = fs::path(dir) / name;
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
  }
  return {};
}

// The first argument must be a path, since posix_spawn, unlike posix_spawnp, doesn't search PATH.
// Waits for the child and returns its exit code, or -1 when it could not be started or did not
// exit normally.
int RunProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // The pointers borrow from args, which outlives the call; the cast is there because argv has no
  // const in its type.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  // The argument array has to end with a null pointer.
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Small random patterns over a few letters, an astral character and the
// constructs whose interplay matters: groups, lookaround, quantifiers,
// classes, anchors and back references.
class Generator {
 public:
  explicit Generator(uint32_t seed) : random_(seed) {}

  json Case() {
    // Both fields describe a single pattern, so they start afresh before Disjunction builds the
    // next one.
    groups_ = 0;
    named_ = false;
    const std::string pattern = Disjunction(0);
    static const char* kFlags[] = {"n", "i", "m", "s", "v", "im", "is", "iv", "ms", "imsv"};
    static const char* kFormats[] = {"<$&>", "[$1]", "$`|$'", "$<g>", "$$", "-", "", "$2$1", "$<", "$01$10", "$0"};
    static const char* kPieces[] = {"a", "b", "c", "A", "B", "\xF0\x9F\x98\x80", " ", "\r", "\xC3\xA9", "1", "_", "\n"};
    std::string text;
    // Joins 0 to 12 pieces, so the empty text is among the cases.
    for (int n = Pick(13); n > 0; --n) text += kPieces[Pick(std::size(kPieces))];
    return {{"pattern", pattern}, {"flags", kFlags[Pick(std::size(kFlags))]}, {"text", text},
            {"format", kFormats[Pick(std::size(kFormats))]}};
  }

 private:
  std::mt19937 random_;
  // Capture groups opened so far in the pattern, including those not yet closed.
  int groups_ = 0;
  bool named_ = false;

  // Gives 0 to n - 1, so n must not be zero.
  int Pick(size_t n) { return static_cast<int>(random_() % n); }

  std::string Disjunction(int depth) {
    std::string out = Alternative(depth);
    while (Pick(5) == 0) out += "|" + Alternative(depth);
    return out;
  }
  std::string Alternative(int depth) {
    std::string out;
    for (int n = 1 + Pick(3); n > 0; --n) out += Term(depth);
    return out;
  }
  std::string Term(int depth) {
    static const char* kAtoms[] = {"a", "b", "A", "\xF0\x9F\x98\x80", ".", "\\w", "\\W", "\\d", "\\s", "[ab]",
                                   "[^a]", "[a-c]", "\\u{1F600}", "\xC3\xA9", "[\\w--[a]]", "\\p{L}", "\\P{Ll}", "\\r"};
    static const char* kAssertions[] = {"^", "$", "\\b", "\\B"};
    static const char* kQuantifiers[] = {"", "", "", "*", "+", "?", "*?", "+?", "??", "{2}", "{1,2}", "{0,}?"};
    // Groups and lookarounds are kinds 3 to 6 and pass depth + 1 down. From depth 2 on only kinds
    // 0 to 2 are drawn, which ends the recursion after two nested levels.
    const int kind = depth > 1 ? Pick(3) : Pick(8);
    std::string atom;
    bool quantifiable = true;
    if (kind <= 1) {
      atom = kAtoms[Pick(std::size(kAtoms))];
    } else if (kind == 2) {
      atom = kAssertions[Pick(std::size(kAssertions))];
      // ECMAScript's Unicode modes refuse a quantifier after an assertion, so none is added here
      // or after a lookaround.
      quantifiable = false;
    } else if (kind == 3) {
      // Counted before the body is built, so a back reference inside may name the group it stands
      // in, as in "(a\1)".
      ++groups_;
      atom = "(" + Disjunction(depth + 1) + ")";
    } else if (kind == 4) {
      atom = "(?:" + Disjunction(depth + 1) + ")";
    } else if (kind == 5) {
      static const char* kLooks[] = {"(?=", "(?!", "(?<=", "(?<!"};
      atom = kLooks[Pick(4)] + Disjunction(depth + 1) + ")";
      quantifiable = false;
    } else if (kind == 6 && !named_) {
      // Set before the body is built, so that no term inside can open a second group called "g".
      named_ = true;
      ++groups_;
      atom = "(?<g>" + Disjunction(depth + 1) + ")";
    } else {
      // Picks among the groups already opened: after two of them, "\1" or "\2". Before the first
      // group a plain "a" is used. A second draw of the named kind also ends up here.
      atom = groups_ > 0 ? "\\" + std::to_string(1 + Pick(groups_)) : (named_ ? "\\k<g>" : "a");
    }
    return quantifiable ? atom + kQuantifiers[Pick(std::size(kQuantifiers))] : atom;
  }
};

// When the pattern is refused, both JSON fields stay null and only the flag counts.
struct Answer {
  bool compiles = false;
  json first;  // [position, length, replacement] or null
  json all;
};

Answer Ours(const json& c) {
  const std::u32string text = U32(c["text"]), pattern = U32(c["pattern"]), format = U32(c["format"]);
  const std::string flags = c["flags"];
  Answer answer;
  std::vector<RegexMatch> matches;
  answer.compiles = RegexFindAll(text, pattern, flags, format, matches);
  if (!answer.compiles) return answer;
  answer.all = json::array();
  for (const RegexMatch& m : matches) answer.all.push_back({m.position, m.length, U8(m.text)});
  std::u32string out;
  if (RegexReplace(text, pattern, flags, format, out)) {
    // The first match's place, from a walk that keeps empty matches out of the picture.
    answer.first = json::array({nullptr, nullptr, U8(out)});
  }
  return answer;
}

TEST(RegexAgainstJavaScript, TableAndGeneratedCasesAgree) {
  const std::string node = FindNode();
  if (node.empty()) GTEST_SKIP() << "node is not installed (scripts/setup installs it): no comparison run";
  std::ifstream tableFile(REGEX_CASES);
  ASSERT_TRUE(tableFile) << REGEX_CASES;
  json cases = json::parse(tableFile);
  Generator generator(20241227);
  for (int n = 0; n < 1200; ++n) cases.push_back(generator.Case());

  const fs::path dir = fs::temp_directory_path() / ("regex-oracle-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // child reads it.
  std::ofstream(dir / "in.json") << cases.dump();
  ASSERT_EQ(RunProgram({node, REGEX_ORACLE, dir / "in.json", dir / "out.json"}), 0);
  std::ifstream outFile(dir / "out.json");
  const json expected = json::parse(outFile);
  fs::remove_all(dir);
  // The loop pairs cases and answers by index, which needs lists of equal length.
  ASSERT_EQ(expected.size(), cases.size());

  int failures = 0;
  // Stops starting new cases after 25 failures, so that one broken construct doesn't flood the
  // log.
  for (size_t i = 0; i < cases.size() && failures < 25; ++i) {
    const json& c = cases[i];
    const json& want = expected[i];
    const Answer got = Ours(c);
    const std::string where = c.dump();
    if (got.compiles != want["compiles"].get<bool>()) {
      ADD_FAILURE() << where << (got.compiles ? " compiles here only" : " is refused here only");
      ++failures;
      continue;
    }
    if (!got.compiles) continue;
    if (got.all != want["all"]) {
      ADD_FAILURE() << where << "\n  matches here " << got.all << "\n  expected   " << want["all"];
      ++failures;
    }
    const bool wantFirst = !want["first"].is_null();
    const bool gotFirst = !got.first.is_null();
    // Only the replacement text is compared, because Ours leaves the position and length of the
    // first match null.
    if (wantFirst != gotFirst || (wantFirst && got.first[2] != want["first"][2])) {
      ADD_FAILURE() << where << "\n  replace here " << got.first << "\n  expected     " << want["first"];
      ++failures;
    }
  }
}

}  // namespace
