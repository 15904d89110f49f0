#pragma once
// Program-wide values built when the module loads.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

extern std::vector<uint8_t> JpegOutputBuffer;
// Host preferences set while documents are opened, so no dialog stops a script.
extern const std::map<std::string, bool> DialogSuppressionPreferences;
