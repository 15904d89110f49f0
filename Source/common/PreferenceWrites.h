#pragma once
// Writing host preferences that already exist (nothing is created).
#include <cstdint>
#include <string>

// True when the preference exists (empty prefix: none) and was written.
bool SetIntegerPreference(const std::string& prefix, const std::string& key, int32_t value);
