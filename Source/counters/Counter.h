#pragma once
// One named integer counter with which exported files, artboards and jobs are
// numbered. Counts never overflow: a step past the int32 range stops at the
// range's end.
#include <cstdint>
#include <string>

struct Counter {
  std::string name;  // always stored normalised (NormalizeCounterKey)
  int32_t start = 1;
  int32_t incrementBy = 1;
  int32_t count = 1;
  std::string incrementTrigger = "manual";
  std::string resetTrigger = "manual";
  int32_t padding = 1;  // minimum width of the shown value, filled with "0"
  bool standard = true;
  bool builtin = false;
  bool erasable = true;

  void Increment();
  void IncrementBy(int32_t n);
  void Reset();
  void SetCount(int32_t n);
};

// `count` in decimal, filled on the left with "0" up to `padding` characters
// (the fill goes before a minus sign: -5 with padding 3 is "0-5").
std::string FormatCounterValue(const Counter& counter);
