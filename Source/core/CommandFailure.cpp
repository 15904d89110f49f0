/*
 * Turns exceptions thrown by command handlers into JSON error replies. RunGuarded runs the
 * handler; on a throw, DescribeCurrentFailure words the exception in flight and FailureReply puts
 * that sentence in a reply, with the request's "uid" when it can be read.
 */
#include "core/CommandFailure.h"

#include <nlohmann/json.hpp>

#include "core/PayloadReaders.h"
#include "sdk/Error.h"

std::string DescribeCurrentFailure() {
  try {
    // Rethrows the exception being handled, so this must be called from within a catch block; with
    // none in flight the program would terminate.
    throw;
  } catch (const PayloadError& error) {
    return std::string("Invalid payload: ") + error.what();
  } catch (const nlohmann::json::parse_error&) {
    // parse_error derives from json::exception, so its handler has to come first.
    return "Invalid payload: not JSON";
  } catch (const nlohmann::json::exception& error) {
    return std::string("Invalid payload: ") + error.what();
  } catch (const ai::Error& error) {
    return "Command failed: host error " + std::to_string(error.Code());
  } catch (const std::exception& error) {
    return std::string("Command failed: ") + error.what();
  } catch (...) {
    return "Command failed";
  }
}

std::string FailureReply(const std::string& command, const std::string& payload, const std::string& sentence) {
  nlohmann::json reply = {{"eventType", command}, {"error", sentence}};
  try {
    CheckPayloadLimits(payload);
    const nlohmann::json request = nlohmann::json::parse(payload, nullptr, false);
    if (request.is_object() && request.contains("uid") && request["uid"].is_string()) reply["uid"] = request["uid"];
  } catch (const PayloadError&) {
    // Past the limits the "uid" is not looked for.
  }
  // Invalid UTF-8 is replaced here, where the default error handler would throw.
  return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string RunGuarded(const std::string& command, const std::string& payload,
                       const std::function<std::string()>& handler) {
  try {
    return handler();
  } catch (...) {
    return FailureReply(command, payload, DescribeCurrentFailure());
  }
}
