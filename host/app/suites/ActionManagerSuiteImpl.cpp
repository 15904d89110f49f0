/*
 * Lets a plug-in gather keyed, typed values in a parameter block and play a named event with them.
 * A block is created first, filled through the typed setters, passed to PlayActionEvent and
 * deleted by its handle; the blocks live in App().Actions(). The typed setters check their own
 * arguments and then share Set, which finds the block and stores the value.
 */
#include "suites/ActionManagerSuite.h"

#include "actions/ActionParams.h"
#include "actions/SaveACopyAction.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

// A test can make one key fail in every setter: Fail(suite, "key 'thum'").
AIErr KeyFault(ActionParamKeyID key) {
  // Fault takes a plain character pointer, so the text is kept in a local that outlives the call.
  const std::string name = "key '" + ActionKeyText(key) + "'";
  return App().Fault(kAIActionManagerSuite, name.c_str());
}

// The key fault is asked before the handle is resolved, so it is reported even when the handle is
// bad. Neither error changes a block.
AIErr Set(AIActionParamValueRef param, ActionValue value) {
  if (AIErr fault = KeyFault(value.key)) return fault;
  ActionParamBlock* block = App().Actions().Resolve(param);
  if (block == nullptr) return kBadParameterErr;
  block->Set(std::move(value));
  return kNoErr;
}

AIErr NewActionParamValue(AIActionParamValueRef* param) {
  HOST_FAULT(kAIActionManagerSuite, "AINewActionParamValue");
  if (param == nullptr) return kBadParameterErr;
  *param = App().Actions().NewBlock();
  return kNoErr;
}

AIErr DeleteActionParamValue(AIActionParamValueRef param) {
  HOST_FAULT(kAIActionManagerSuite, "AIDeleteActionParamValue");
  return App().Actions().Delete(param) ? kNoErr : kBadParameterErr;
}

AIErr SetInteger(AIActionParamValueRef param, ActionParamKeyID key, ai_int32 value) {
  HOST_FAULT(kAIActionManagerSuite, "AIActionSetInteger");
  // The type tells a reader of the block which of the value members counts; the ones not named
  // here keep their defaults.
  return Set(param, {.key = key, .type = ActionValueType::Integer, .integer = value});
}

AIErr SetReal(AIActionParamValueRef param, ActionParamKeyID key, AIReal value) {
  HOST_FAULT(kAIActionManagerSuite, "AIActionSetReal");
  return Set(param, {.key = key, .type = ActionValueType::Real, .real = value});
}

AIErr SetBoolean(AIActionParamValueRef param, ActionParamKeyID key, AIBoolean value) {
  HOST_FAULT(kAIActionManagerSuite, "AIActionSetBoolean");
  // Any nonzero AIBoolean is stored as true, so 2 and 1 end up the same.
  return Set(param, {.key = key, .type = ActionValueType::Boolean, .boolean = value != 0});
}

AIErr SetString(AIActionParamValueRef param, ActionParamKeyID key, const char* value) {
  HOST_FAULT(kAIActionManagerSuite, "AIActionSetString");
  // Null has to be stopped before the pointer initialises the text. An empty string is accepted.
  if (value == nullptr) return kBadParameterErr;
  return Set(param, {.key = key, .type = ActionValueType::String, .text = value});
}

AIErr SetStringUS(AIActionParamValueRef param, ActionParamKeyID key, AIUnicodeStringRef value) {
  HOST_FAULT(kAIActionManagerSuite, "AIActionSetStringUS");
  // Resolve only proves that the string handle is live; the stored text is fetched separately
  // through StringBytes.
  if (App().Strings().Resolve(value) == nullptr) return kBadParameterErr;
  return Set(param, {.key = key, .type = ActionValueType::UnicodeString, .text = App().StringBytes(value)});
}

AIErr SetEnumerated(AIActionParamValueRef param, ActionParamKeyID key, const char* name, ai_int32 value) {
  HOST_FAULT(kAIActionManagerSuite, "AIActionSetEnumerated");
  if (name == nullptr) return kBadParameterErr;
  // An enumerated value fills two members: the number goes into integer and its name into text.
  return Set(param, {.key = key, .type = ActionValueType::Enumerated, .integer = value, .text = name});
}

AIErr PlayActionEvent(const char* eventName, ai_int32 dialogStatus, AIActionParamValueRef parameters) {
  HOST_FAULT(kAIActionManagerSuite, "PlayActionEvent");
  const ActionParamBlock* block = App().Actions().Resolve(parameters);
  // A call refused here returns before Record, so it leaves no trace among the recorded events.
  if (eventName == nullptr || block == nullptr) return kBadParameterErr;
  // As a std::string the event is compared by its text, not by the address of the caller's
  // characters.
  const std::string event = eventName;
  // Only one event is carried out. Every other name gives kNotFoundErr, which is still recorded
  // below.
  const AIErr result = event == kSaveACopyAsEvent ? PlaySaveACopy(App(), *block) : kNotFoundErr;
  // Recorded after playing so that the result can be stored too; failed and unknown events are
  // recorded like successful ones.
  App().Actions().Record(event, dialogStatus, *block, result);
  return result;
}

const AIActionManagerSuite kSuite = {
    .AINewActionParamValue = NewActionParamValue,
    .AIDeleteActionParamValue = DeleteActionParamValue,
    .AIActionSetInteger = SetInteger,
    .AIActionSetReal = SetReal,
    .AIActionSetBoolean = SetBoolean,
    .AIActionSetString = SetString,
    .AIActionSetStringUS = SetStringUS,
    .AIActionSetEnumerated = SetEnumerated,
    .PlayActionEvent = PlayActionEvent,
};

}  // namespace

void PublishActionManagerSuite(SuiteRegistry& registry) {
  registry.Publish(kAIActionManagerSuite, kAIActionManagerSuiteVersion, &kSuite);
}

}  // namespace hostapp
