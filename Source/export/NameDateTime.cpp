/*
 * Turns date and time commands into text for export names. A command picks a preset pattern or
 * brings its own "format"; the pattern is cut into runs of one repeated character, and each run is
 * looked up as a whole. The clock is read once per pattern, through a replaceable source that
 * applies to the whole program, so the parts of one text belong to the same instant.
 */
#include "export/NameDateTime.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "core/JsonFields.h"
#include "core/SharedUtilities.h"
#include "export/NameCasing.h"

namespace {

// Built on first use; while the function it holds is empty, CurrentTimeParts reads the system
// clock.
std::function<TimeParts()>& TimeSource() {
  static std::function<TimeParts()> source;
  return source;
}

// `padded` false means the converted text is read as a number and written again, which drops its
// leading zero or space.
struct DateToken {
  std::string_view token;
  const char* conversion;
  bool padded;
};

constexpr std::array<DateToken, 18> kDateTokens = {{
    {"YY", "%y", true},   {"YYYY", "%Y", true}, {"MM", "%m", true}, {"M", "%m", false}, {"DD", "%d", true},
    {"D", "%e", false},   {"HH", "%H", true},   {"H", "%H", false}, {"hh", "%I", true}, {"h", "%I", false},
    {"mm", "%M", true},   {"m", "%M", false},   {"ss", "%S", true}, {"s", "%S", false}, {"A", "%p", true},
    {"a", "%p", true},    {"Z", "%z", true},    {"ZZ", "%z", true},
}};

struct DefaultPattern {
  std::string_view command;
  std::string_view pattern;
};

constexpr std::array<DefaultPattern, 3> kDefaultPatterns = {{
    {"time_stamp", "YYYYMMDDHHmmss"},
    {"date", "YYYYMMDD"},
    {"time", "HHmmss"},
}};

const DateToken* FindToken(std::string_view run) {
  for (const DateToken& token : kDateTokens) {
    if (token.token == run) return &token;
  }
  return nullptr;
}

std::string Milliseconds(int32_t ms) {
  char text[8];
  std::snprintf(text, sizeof text, "%03d", ms);
  return text;
}

std::string FormatToken(const DateToken& token, const std::tm& local) {
  char buffer[100];
  const size_t length = std::strftime(buffer, sizeof buffer, token.conversion, &local);
  if (length == 0) return {};
  std::string text(buffer, length);
  // Base 10 is given explicitly so that "08" isn't taken for octal; "08" gives "8", and the " 5"
  // of "%e" gives "5".
  if (!token.padded) return std::to_string(std::strtol(text.c_str(), nullptr, 10));
  if (token.token == "a") return ToLower(text);
  if (token.token == "Z" || token.token == "ZZ") return "GMT" + text;
  return text;
}

// Runs of the characters that export names keep or turn into ";".
std::string DelimiterRun(std::string_view character, size_t count) {
  if (character == "|" || character == "\xC2\xA6" || character == ":") return std::string(count, ';');
  if (character == " " || character == "-" || character == "_" || character == ";") {
    std::string run;
    for (size_t i = 0; i < count; ++i) run += character;
    return run;
  }
  return {};
}

}  // namespace

TimeParts CurrentTimeParts() {
  if (TimeSource()) return TimeSource()();
  using namespace std::chrono;
  const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  // Rounds down for times before 1970 too, which keeps the milliseconds between 0 and 999: -1
  // gives second -1 and 999 ms, where plain division would give second 0 and -1 ms.
  const int64_t seconds = now >= 0 ? now / 1000 : (now - 999) / 1000;
  return {seconds, static_cast<int32_t>(now - seconds * 1000)};
}

void SetTimeSource(std::function<TimeParts()> source) { TimeSource() = std::move(source); }

std::string FormatDateTime(const std::string& pattern) {
  if (pattern.empty()) return {};
  const TimeParts now = CurrentTimeParts();
  const std::time_t seconds = static_cast<std::time_t>(now.seconds);
  std::tm local{};
  const bool haveLocal = localtime_r(&seconds, &local) != nullptr;

  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    const size_t n = Utf8CharacterLength(pattern, i);
    const std::string_view character = std::string_view(pattern).substr(i, n);
    size_t end = i + n;
    size_t count = 1;
    // Extends the run while the same whole character repeats, so "YYYYMMDD" splits into "YYYY",
    // "MM" and "DD" without separators.
    while (end + n <= pattern.size() && std::string_view(pattern).substr(end, n) == character) {
      end += n;
      ++count;
    }
    const std::string_view run = std::string_view(pattern).substr(i, end - i);
    // The run's length has to match as well: "MMM" is in no table and is no delimiter, so it adds
    // nothing to the text.
    if (const DateToken* token = FindToken(run)) {
      // Without a local time the table's tokens add nothing, while "SSS", "X" and "x" still work
      // from the raw parts.
      if (haveLocal) out += FormatToken(*token, local);
    } else if (run == "SSS") {
      out += Milliseconds(now.milliseconds);
    } else if (run == "X") {
      // With 1700000000 seconds and 5 ms, "X" gives "1700000000.005" and "x" gives
      // "1700000000005"; the three-digit padding keeps the second form's length steady.
      out += std::to_string(now.seconds) + "." + Milliseconds(now.milliseconds);
    } else if (run == "x") {
      out += std::to_string(now.seconds) + Milliseconds(now.milliseconds);
    } else {
      out += DelimiterRun(character, count);
    }
    i = end;
  }
  return out;
}

std::string DateTimeCommand(const nlohmann::json& command) {
  std::string name;
  if (!ReadField(command, "command", &name) || name.empty()) return {};
  std::string pattern;
  for (const DefaultPattern& entry : kDefaultPatterns) {
    if (entry.command == name) pattern = entry.pattern;
  }
  // Read after the preset, so a "format" in the command replaces it; a command name without a
  // preset needs one to give any text.
  ReadField(command, "format", &pattern);
  if (pattern.empty()) return {};
  return FormatDateTime(pattern);
}
