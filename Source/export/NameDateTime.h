#pragma once
// The date and time that export names carry, formatted by token patterns
// such as "YYYYMMDD_HHmmss". The clock can be replaced, so that names made
// at a known moment can be checked.
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

struct TimeParts {
  int64_t seconds = 0;       // whole seconds since 1970-01-01 UTC
  int32_t milliseconds = 0;  // within that second, 0 to 999
};

// The clock, read once; the replacement's time while one is set.
TimeParts CurrentTimeParts();
// Replaces the clock; an empty function restores the system clock.
void SetTimeSource(std::function<TimeParts()> source);

// The current local time formatted by the pattern: runs of one repeated
// character are tokens ("YYYY", "MM", "D", "hh", "A", "Z", "SSS", "X", ...);
// runs of "|", "¦" and ":" give as many ";", runs of blanks, "-", "_" and
// ";" stay; every other run adds nothing.
std::string FormatDateTime(const std::string& pattern);

// A "time_stamp", "date" or "time" command: its "format" (text), else the
// command's default pattern ("YYYYMMDDHHmmss", "YYYYMMDD", "HHmmss").
std::string DateTimeCommand(const nlohmann::json& command);
