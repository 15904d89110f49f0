#pragma once
// One hostsim run: the application with the plug-in started, its documents,
// and the requests sent to it.
#include <iosfwd>
#include <memory>
#include <string>

#include "Application.h"
#include "Options.h"
#include "RenderOutput.h"
#include "panel/PanelStandIn.h"

namespace hostsim {

// What hostsim says on standard error for a panel command nobody listens for.
std::string NoListenerMessage(const std::string& command);

class Session {
 public:
  // Loads and starts the plug-in; false with a reason when it cannot.
  bool Start(const std::string& pluginPath, std::string& reason);
  bool OpenDocuments(const Options& options, std::string& reason);
  bool SaveCurrent(const std::string& path, std::string& reason);
  bool RenderCurrent(const RenderRequest& request, std::string& reason);

  // Prints every reply the request produced, one per line. SendEvent
  // answers whether the plug-in listens for the command.
  bool SendEvent(const std::string& command, const std::string& payload, std::ostream& out);
  void SendScript(const std::string& command, const std::string& payload, std::ostream& out);
  // False with a reason for an unreadable file or a malformed line. A panel
  // command nobody listens for is named on `err` with FILE:N.
  bool RunFile(const std::string& path, std::ostream& out, std::ostream& err, std::string& reason);

  ~Session();

 private:
  std::unique_ptr<hostapp::Application> app_ = std::make_unique<hostapp::Application>();
  std::unique_ptr<hostapp::PanelStandIn> panel_ = std::make_unique<hostapp::PanelStandIn>();
  SPPluginRef plugin_ = nullptr;
};

}  // namespace hostsim
