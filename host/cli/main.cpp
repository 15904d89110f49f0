// hostsim: the command-line host. Loads the plug-in, opens or creates
// documents, sends panel events or script messages and prints the replies.
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "Options.h"
#include "Session.h"

namespace {

// Looks beside the running executable, whatever the current directory is. When the link cannot be
// read, the bare file name is returned instead.
std::string DefaultPluginPath() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string("com.zavik.aip") : (self.parent_path() / "com.zavik.aip").string();
}

}  // namespace

// Exit codes: 2 when the plug-in cannot be loaded or started, 1 for any other reported failure, 0
// otherwise. A panel command without a listener is only reported and still ends in 0.
int main(int argc, char** argv) {
  hostsim::Options options;
  std::string error;
  if (!hostsim::ParseOptions(argc, argv, options, error)) {
    std::cerr << "hostsim: " << error << "\n\n" << hostsim::kUsage;
    return 1;
  }
  if (options.help) {
    std::cout << hostsim::kUsage;
    return 0;
  }
  if (options.pluginPath.empty()) options.pluginPath = DefaultPluginPath();

  hostsim::Session session;
  // Documents are opened before the plug-in starts, so they already exist during its startup, and
  // an unreadable one ends the run before the plug-in is loaded.
  if (!session.OpenDocuments(options, error)) {
    std::cerr << "hostsim: " << error << '\n';
    return 1;
  }
  if (!session.Start(options.pluginPath, error)) {
    std::cerr << "hostsim: " << error << '\n';
    return 2;
  }
  // A run file takes precedence: with one given, the single command and payload are not sent.
  if (!options.runFile.empty()) {
    if (!session.RunFile(options.runFile, std::cout, std::cerr, error)) {
      std::cerr << "hostsim: " << error << '\n';
      return 1;
    }
  } else if (options.script) {
    session.SendScript(options.command, options.payload, std::cout);
  } else if (!session.SendEvent(options.command, options.payload, std::cout)) {
    std::cerr << "hostsim: " << hostsim::NoListenerMessage(options.command) << '\n';
  }
  // Saving and rendering follow the requests, so both work on the document that is current
  // afterwards. A failed save skips the render.
  if (!options.savePath.empty() && !session.SaveCurrent(options.savePath, error)) {
    std::cerr << "hostsim: " << error << '\n';
    return 1;
  }
  if (!options.renderPath.empty() &&
      !session.RenderCurrent({options.renderPath, options.renderArtboard, options.renderPpi}, error)) {
    std::cerr << "hostsim: " << error << '\n';
    return 1;
  }
  return 0;
}
