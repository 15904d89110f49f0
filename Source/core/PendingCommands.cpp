// Commands whose handlers are not built yet. Each answers
// {"eventType": <command>, "error": "Not built yet: <command>"}; a later
// change replaces its line with the real handler. None is left.
#include "core/PayloadReaders.h"
#include "core/TeskUtilsPlugin.h"

namespace {

[[maybe_unused]] std::string NotBuiltYet(const std::string& command) {
  return DumpReply(json{{"eventType", command}, {"error", "Not built yet: " + command}});
}

}  // namespace

#define PENDING_COMMAND(Handler, command) \
  std::string TeskUtilsPlugin::Handler(std::string) { return NotBuiltYet(command); }



