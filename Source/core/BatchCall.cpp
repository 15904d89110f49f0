// "batchCall": runs a list of commands given as panel events, in order, and
// answers with the list of their replies. A failing item never stops the
// batch, and every failure shows in the item's "error".
#include <string>

#include "core/CommandFailure.h"
#include "core/Commands.h"
#include "core/JsonFields.h"
#include "core/PanelController.h"
#include "core/PayloadReaders.h"
#include "core/RequestLimits.h"
#include "core/TeskUtilsPlugin.h"

namespace {

json RunBatchItem(TeskUtilsPlugin& plugin, const json& item) {
  const std::string prefix = kPanelEventPrefix;
  json itemReply = json::object();
  std::string eventType;
  if (!ReadField(item, "eventType", &eventType) || eventType.size() <= prefix.size() ||
      eventType.compare(0, prefix.size(), prefix) != 0) {
    itemReply["error"] = "No eventType found";
    return itemReply;
  }
  const std::string command = eventType.substr(prefix.size());
  itemReply["eventType"] = eventType;
  if (!HasKey(item, "data") || !item["data"].is_object()) {
    itemReply["error"] = "No event data found";
    return itemReply;
  }
  const std::string text = item["data"].dump();
  json parsed;
  std::string result;
  const Command* found = FindCommand(command, &Entries::batch);
  if (found == nullptr) {
    itemReply["error"] = "Unknown eventType: " + command;
    return itemReply;
  }
  try {
    // A reply given as a value is taken as its text would read back, so the
    // batch's text stays what it is through the text.
    if (found->replyHandler != nullptr) {
      parsed = ReplyAsReadBack((plugin.*found->replyHandler)(text));
    } else {
      result = (plugin.*found->handler)(text);
    }
  } catch (...) {
    itemReply["error"] = DescribeCurrentFailure();
    return itemReply;
  }
  if (found->replyHandler == nullptr) parsed = json::parse(result, nullptr, false);
  if (parsed.is_discarded()) {
    itemReply["error"] = "Invalid reply: not JSON";
    return itemReply;
  }
  itemReply["data"] = std::move(parsed);
  return itemReply;
}

bool HasKeyIn(const json& itemReply, const char* key) {
  return HasKey(itemReply, key) || (HasKey(itemReply, "data") && HasKey(itemReply["data"], key));
}

}  // namespace

std::string TeskUtilsPlugin::BatchCall(std::string payload) {
  const json request = ParsePayload(payload);
  json reply = {{"eventType", "batchCall"}};
  if (auto uid = ReadStrictString(request, "uid")) reply["uid"] = *uid;
  bool errorsPresent = false;
  bool warningsPresent = false;
  json itemReplies = json::array();

  if (!HasKey(request, "data") || !request["data"].is_array()) {
    reply["error"] = "No data found";
  } else if (request["data"].size() > kMaxBatchItems) {
    reply["error"] = "Too many batch items: more than " + std::to_string(kMaxBatchItems);
  } else {
    for (const json& item : request["data"]) {
      json itemReply = RunBatchItem(*this, item);
      errorsPresent = errorsPresent || HasKeyIn(itemReply, "error");
      warningsPresent = warningsPresent || HasKeyIn(itemReply, "warning");
      itemReplies.push_back(std::move(itemReply));
    }
  }
  reply["data"] = std::move(itemReplies);
  reply["errorsPresent"] = errorsPresent;
  reply["warningsPresent"] = warningsPresent;
  return DumpReply(reply);
}
