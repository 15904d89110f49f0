#pragma once
// Parameter blocks of played actions and the record of every action played,
// which tests read back: each value with its key, type and place.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RecentEntries.h"
#include "suites/ActionManagerSuite.h"

namespace hostapp {

enum class ActionValueType { Integer, Real, Boolean, String, UnicodeString, Enumerated };

struct ActionValue {
  ActionParamKeyID key = 0;
  ActionValueType type = ActionValueType::Integer;
  int32_t integer = 0;  // integers and enumerated values
  double real = 0;
  bool boolean = false;
  std::string text;  // texts; the name of an enumerated value
};

struct ActionParamBlock {
  std::vector<ActionValue> values;  // in the order their keys were first set

  // A key set again keeps its place and takes the new value.
  void Set(ActionValue value);
  const ActionValue* Find(ActionParamKeyID key) const;
  // The text of a String or UnicodeString value; null for others.
  const std::string* Text(ActionParamKeyID key) const;
  // The boolean of a Boolean value, else `otherwise`.
  bool Boolean(ActionParamKeyID key, bool otherwise) const;
  // An Integer or Enumerated value, else `otherwise`.
  int32_t Integer(ActionParamKeyID key, int32_t otherwise) const;
};

struct PlayedAction {
  std::string event;
  int32_t dialogStatus = 0;
  ActionParamBlock parameters;  // password values masked
  AIErr result = kNoErr;
};

// 'abcd' as its four characters.
std::string ActionKeyText(ActionParamKeyID key);
constexpr ActionParamKeyID ActionKey(const char (&text)[5]) {
  return (static_cast<ActionParamKeyID>(static_cast<unsigned char>(text[0])) << 24) |
         (static_cast<ActionParamKeyID>(static_cast<unsigned char>(text[1])) << 16) |
         (static_cast<ActionParamKeyID>(static_cast<unsigned char>(text[2])) << 8) |
         static_cast<ActionParamKeyID>(static_cast<unsigned char>(text[3]));
}

// A played action as JSON: {"event", "dialog", "result", "values": [[key,
// type, value], …]}; the types are "integer", "real", "boolean", "string",
// "unicode", "enum" (an enumerated value reads [key, "enum", value, name]).
nlohmann::json ActionLogEntry(const PlayedAction& played);

class ActionRecorder {
 public:
  AIActionParamValueRef NewBlock();
  ActionParamBlock* Resolve(AIActionParamValueRef ref);
  bool Delete(AIActionParamValueRef ref);
  size_t LiveBlocks() const { return live_; }

  // Keeps a copy of the block with the values of password keys masked, so
  // no password stays in the host's memory or reaches a log; the newest
  // few hundred are kept.
  void Record(const std::string& event, int32_t dialogStatus, const ActionParamBlock& parameters, AIErr result);
  const std::vector<PlayedAction>& Played() const { return played_.Entries(); }
  void Clear() { played_.Clear(); }

 private:
  std::vector<std::unique_ptr<ActionParamBlock>> blocks_;  // slots; null once deleted
  size_t live_ = 0;
  RecentEntries<PlayedAction, 256> played_;
};

}  // namespace hostapp
