/*
 * Stores the typed values of an action's parameters, hands blocks out by number, and turns played
 * actions into JSON. A caller gets a block from `NewBlock`, fills it through `Resolve`, and gives
 * it up with `Delete`. `Record` takes its own copy, so the record doesn't depend on the block
 * living on. Lookups scan the values in order and match on the key.
 */
#include "actions/ActionParams.h"

#include <algorithm>
#include <array>

namespace hostapp {
namespace {

// Keys whose values are passwords.
constexpr std::array kPasswordKeys = {ActionKey("usps"), ActionKey("msps")};

constexpr const char* TypeName(ActionValueType type) {
  switch (type) {
    case ActionValueType::Integer: return "integer";
    case ActionValueType::Real: return "real";
    case ActionValueType::Boolean: return "boolean";
    case ActionValueType::String: return "string";
    case ActionValueType::UnicodeString: return "unicode";
    case ActionValueType::Enumerated: return "enum";
  }
  return "";
}

}  // namespace

// The whole value is replaced, type included, so each key occurs at most once as long as values
// are added here.
void ActionParamBlock::Set(ActionValue value) {
  for (ActionValue& existing : values) {
    if (existing.key == value.key) {
      existing = std::move(value);
      return;
    }
  }
  values.push_back(std::move(value));
}

const ActionValue* ActionParamBlock::Find(ActionParamKeyID key) const {
  for (const ActionValue& value : values) {
    if (value.key == key) return &value;
  }
  return nullptr;
}

// The pointer leads into the block itself, so it holds only until the block is changed or
// destroyed.
const std::string* ActionParamBlock::Text(ActionParamKeyID key) const {
  const ActionValue* value = Find(key);
  if (value == nullptr) return nullptr;
  if (value->type != ActionValueType::String && value->type != ActionValueType::UnicodeString) return nullptr;
  return &value->text;
}

bool ActionParamBlock::Boolean(ActionParamKeyID key, bool otherwise) const {
  const ActionValue* value = Find(key);
  return value != nullptr && value->type == ActionValueType::Boolean ? value->boolean : otherwise;
}

int32_t ActionParamBlock::Integer(ActionParamKeyID key, int32_t otherwise) const {
  const ActionValue* value = Find(key);
  if (value == nullptr) return otherwise;
  if (value->type != ActionValueType::Integer && value->type != ActionValueType::Enumerated) return otherwise;
  return value->integer;
}

std::string ActionKeyText(ActionParamKeyID key) {
  std::string text(4, ' ');
  // The first character sits in the highest byte: for 'name' the shifts 24, 16, 8 and 0 yield n,
  // a, m, e.
  for (int i = 0; i < 4; ++i) text[static_cast<size_t>(i)] = static_cast<char>((key >> (24 - 8 * i)) & 0xff);
  return text;
}

nlohmann::json ActionLogEntry(const PlayedAction& played) {
  nlohmann::json values = nlohmann::json::array();
  for (const ActionValue& value : played.parameters.values) {
    nlohmann::json row = {ActionKeyText(value.key), TypeName(value.type)};
    switch (value.type) {
      case ActionValueType::Integer: row.push_back(value.integer); break;
      case ActionValueType::Real: row.push_back(value.real); break;
      case ActionValueType::Boolean: row.push_back(value.boolean); break;
      case ActionValueType::String:
      case ActionValueType::UnicodeString: row.push_back(value.text); break;
      case ActionValueType::Enumerated:
        row.push_back(value.integer);
        row.push_back(value.text);
        break;
    }
    values.push_back(std::move(row));
  }
  // Each inner pair starts with a string, so the JSON library builds an object here, not an array.
  return {{"event", played.event}, {"dialog", played.dialogStatus}, {"result", played.result}, {"values", values}};
}

AIActionParamValueRef ActionRecorder::NewBlock() {
  blocks_.push_back(std::make_unique<ActionParamBlock>());
  ++live_;
  // The reference is the slot's index plus one: the first block gets 1, which leaves null free to
  // mean no block.
  return reinterpret_cast<AIActionParamValueRef>(blocks_.size());
}

ActionParamBlock* ActionRecorder::Resolve(AIActionParamValueRef ref) {
  const auto index = reinterpret_cast<uintptr_t>(ref);
  if (index == 0 || index > blocks_.size()) return nullptr;
  return blocks_[index - 1].get();
}

bool ActionRecorder::Delete(AIActionParamValueRef ref) {
  if (Resolve(ref) == nullptr) return false;
  // The slot is emptied but kept. Removing it would shift later blocks and make their references
  // point to the wrong ones; a second delete finds null and returns false.
  blocks_[reinterpret_cast<uintptr_t>(ref) - 1].reset();
  --live_;
  return true;
}

void ActionRecorder::Record(const std::string& event, int32_t dialogStatus, const ActionParamBlock& parameters,
                            AIErr result) {
  PlayedAction played{event, dialogStatus, parameters, result};
  for (ActionValue& value : played.parameters.values) {
    if (std::find(kPasswordKeys.begin(), kPasswordKeys.end(), value.key) != kPasswordKeys.end() &&
        !value.text.empty()) {
      // The mask has a fixed length, so it doesn't show how long the password was. An empty value
      // stays empty, which still tells a missing password from a given one.
      value.text = "********";
    }
  }
  played_.Add(std::move(played));
}

}  // namespace hostapp
