/*
 * Checks the date and time parts of file names against a clock that stands still. The fixture
 * replaces the time source and the process's time zone, so patterns have one exact result, and
 * puts both back afterwards. Patterns are tried directly, then through date commands with their
 * default formats, then through the joining of a name's parts. A last test without the fixture
 * reads the real clock.
 */
#include <cstdlib>
#include <ctime>
#include <regex>

#include <gtest/gtest.h>

#include "export/NameDateTime.h"
#include "export/NameTemplates.h"

namespace {

using nlohmann::json;

// 2024-03-05 07:08:09.045 in UTC, with the process's zone set to UTC.
class FixedClock : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* zone = std::getenv("TZ");
    // Copied into a string at once, because the pointer from getenv may no longer hold once setenv
    // changes the variable.
    savedZone_ = zone ? std::optional<std::string>(zone) : std::nullopt;
    setenv("TZ", "UTC", 1);
    // Makes the C library read TZ again; changing the variable alone needn't reach the local time
    // functions.
    tzset();
    std::tm moment{};
    // The year counts from 1900 and the month from 0, so 2 is March.
    moment.tm_year = 2024 - 1900;
    moment.tm_mon = 2;
    moment.tm_mday = 5;
    moment.tm_hour = 7;
    moment.tm_min = 8;
    moment.tm_sec = 9;
    seconds_ = timegm(&moment);
    // The source captures the fixture, so it must be taken out before the fixture is gone;
    // TearDown does that first.
    SetTimeSource([this] { return TimeParts{seconds_, 45}; });
  }
  void TearDown() override {
    SetTimeSource(nullptr);
    // A variable that wasn't set is removed again rather than left as UTC.
    if (savedZone_) setenv("TZ", savedZone_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  int64_t seconds_ = 0;
  std::optional<std::string> savedZone_;
};

TEST_F(FixedClock, FormatsTokensDelimitersAndDropsTheRest) {
  // Colons and bars, broken ones too, become semicolons, points vanish, and runs that are no
  // token, such as "MMM", leave nothing. "D.M.YY" gives 5, 3 and 24 in a row: "5324".
  const std::pair<const char*, std::string> rows[] = {
      {"YYYYMMDDHHmmss", "20240305070809"},
      {"YYYYMMDD_HHmm", "20240305_0708"},
      {"D.M.YY", "5324"},
      {"D-M-YY", "5-3-24"},
      {"HH:mm", "07;08"},
      {"h a", "7 am"},
      {"hhA", "07AM"},
      {"ss.SSS", "09045"},
      {"ss_SSS", "09_045"},
      {"MMM", ""},
      {"SSSS", ""},
      {"YYYY\xC2\xA6MM", "2024;03"},
      {"YYYY||MM", "2024;;03"},
      {"H m s", "7 8 9"},
      {"Z", "GMT+0000"},
      {"ZZ", "GMT+0000"},
      {"X", std::to_string(seconds_) + ".045"},
      {"x", std::to_string(seconds_) + "045"},
      {"", ""},
  };
  for (const auto& [pattern, expected] : rows) EXPECT_EQ(FormatDateTime(pattern), expected) << pattern;
}

TEST_F(FixedClock, DateCommandsTakeTheirFormatOrDefault) {
  EXPECT_EQ(DateTimeCommand(json{{"command", "time_stamp"}}), "20240305070809");
  EXPECT_EQ(DateTimeCommand(json{{"command", "date"}}), "20240305");
  EXPECT_EQ(DateTimeCommand(json{{"command", "time"}}), "070809");
  // An empty format is a format and gives an empty text; a format that isn't a string falls back
  // to the default.
  EXPECT_EQ(DateTimeCommand(json{{"command", "date"}, {"format", ""}}), "");
  EXPECT_EQ(DateTimeCommand(json{{"command", "date"}, {"format", 5}}), "20240305");
  EXPECT_EQ(DateTimeCommand(json{{"command", "date"}, {"format", "YY"}}), "24");
  // An unknown command still uses a format of its own, but has no default; without a "command" key
  // even a format gives nothing.
  EXPECT_EQ(DateTimeCommand(json{{"command", "other"}, {"format", "YY"}}), "24");
  EXPECT_EQ(DateTimeCommand(json{{"command", "other"}}), "");
  EXPECT_EQ(DateTimeCommand(json{{"format", "YY"}}), "");
}

TEST_F(FixedClock, JoiningFormatsDateCommandsAndDropsOtherObjects) {
  // The date becomes text, while the artboard command left unresolved and the number 7 vanish from
  // the joined name.
  const json item = {{"name", json::array({"r_", {{"command", "date"}}, {{"command", "artboard_name"}}, 7, "_x"})}};
  EXPECT_EQ(JoinNameParts(item, "name"), "r_20240305_x");
  EXPECT_EQ(JoinNameParts(json{{"name", "single"}}, "name"), "single");
  EXPECT_EQ(JoinNameParts(item, "absent"), "");
}

TEST(SystemClockTest, GivesMillisecondsWithinTheSecond) {
  const TimeParts now = CurrentTimeParts();
  EXPECT_GE(now.milliseconds, 0);
  EXPECT_LT(now.milliseconds, 1000);
  EXPECT_GT(now.seconds, 1700000000);
  EXPECT_TRUE(std::regex_match(FormatDateTime("YYYYMMDD"), std::regex("20[0-9]{6}")));
}

}  // namespace
