#pragma once
// hostsim's command line.
#include <optional>
#include <string>
#include <vector>

namespace hostsim {

struct Options {
  std::string pluginPath;               // default: com.zavik.aip next to hostsim
  std::vector<std::string> openPaths;   // --open, in order; the last is current
  std::optional<std::pair<double, double>> newSize;  // --new WxH
  size_t opensBeforeNew = 0;            // --open paths given before --new
  std::string savePath;                 // --save
  std::string renderPath;               // --render OUT.png
  std::optional<int> renderArtboard;    // --artboard N, 1 for the first
  double renderPpi = 72;                // --ppi R
  std::string runFile;                  // --run FILE.jsonl
  bool script = false;                  // --script: send as a script message
  std::string command;
  std::string payload = "{}";
  bool help = false;
};

// Parses argv; false with a message for a bad command line.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);

extern const char* const kUsage;

}  // namespace hostsim
