#pragma once
// The plug-in module a bench loads: the one built beside it, or the build
// ZAVIK_BENCH_MODULE names, so that a saved bench and module can be timed
// against the current ones.
#include <cstdlib>

inline const char* BenchPluginModule() {
  const char* other = std::getenv("ZAVIK_BENCH_MODULE");
  return other != nullptr && *other != '\0' ? other : ZAVIK_PLUGIN_MODULE;
}
