#pragma once
// One fuzz input as a command through one of the three roads, on a small
// fixture document, with the checks every command must pass afterwards.
// Shared by the libFuzzer target and the regression replay test.
//
// Input layout: the first byte chooses the road ('p' panel event, 's'
// script message, 'b' batch item; any other byte by its value modulo 3),
// an optional space, the command up to the first line break, then the
// payload. A command that is not in the plug-in's tables is mapped onto
// one of them (or onto a name no table has) by its bytes, so mutations of
// the name still reach every command.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "suites/AITypes.h"

namespace hostapp {
class Application;
class PanelStandIn;
}  // namespace hostapp

namespace fuzzing {

class CommandFuzzer {
 public:
  // Loads and starts the plug-in module and opens the fixture document.
  CommandFuzzer(std::string modulePath, std::string fixturePath);
  ~CommandFuzzer();

  // Runs one input; empty when every check passed, else what failed.
  std::string Run(const uint8_t* data, size_t size);

  // A fresh application, plug-in and fixture document.
  void Restart();
  // Runs between restarts; 1 restarts before every input.
  void SetInputsPerSession(int count) { inputsPerSession_ = count; }

  // The commands of the tables, read from the plug-in when it started.
  const std::vector<std::string>& Commands() const { return commands_; }
  // The running application, with the fixture as its first document.
  hostapp::Application& App() { return *app_; }

 private:
  std::string RunPanel(const std::string& command, const std::string& payload);
  std::string RunScript(const std::string& command, const std::string& payload);
  std::string RunBatch(const std::string& command, const std::string& payload);
  std::string CheckDocuments();

  std::string modulePath_;
  std::string fixturePath_;
  std::unique_ptr<hostapp::Application> app_;
  std::unique_ptr<hostapp::PanelStandIn> panel_;
  SPPluginRef plugin_ = nullptr;
  void* pinnedModule_ = nullptr;
  std::vector<std::string> commands_;
  int inputsPerSession_ = 64;
  // Commands that copy may each add up to the new-art limit, and every
  // input writes and reads back the whole document: a session that has
  // grown this large starts afresh, so no input pays for earlier ones.
  size_t mostArtPerSession_ = 20000;
  int inputsRun_ = 0;
};

// The name used for a command no table has.
inline constexpr const char* kUnknownCommand = "noSuchCommand";

}  // namespace fuzzing
