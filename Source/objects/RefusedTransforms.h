#pragma once
// What a command that moves or transforms several art answers when the host
// refuses some of them (a result off the canvas): an error when none could
// be changed, a warning when only some could.
#include <cstddef>

#include <nlohmann/json.hpp>

struct RefusalTexts {
  const char* none = "";  // the error: no art changed
  const char* some = "";  // the warning: part of the art changed
};

inline constexpr RefusalTexts kMoveRefusals{"Can't move objects", "Some objects could not be moved"};
inline constexpr RefusalTexts kTransformRefusals{"Can't transform objects", "Some objects could not be transformed"};

struct RefusalTally {
  size_t tried = 0;
  size_t refused = 0;
  void Count(bool done) {
    ++tried;
    if (!done) ++refused;
  }
};

// Writes "error" or "warning" into the reply; nothing when none was refused.
void ReportRefusals(const RefusalTally& tally, const RefusalTexts& texts, nlohmann::json& reply);
