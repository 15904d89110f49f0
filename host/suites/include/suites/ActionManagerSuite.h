#pragma once
// Playing the host's own actions with a block of keyed parameters. Keys are
// four characters packed into 32 bits, the first in the top byte.
#include "suites/AITypes.h"

constexpr const char* kAIActionManagerSuite = "AI Action Manager Suite";
constexpr ai_int32 kAIActionManagerSuiteVersion = 1;

struct _AIActionParamValue;
using AIActionParamValueRef = _AIActionParamValue*;
using ActionParamKeyID = ai_uint32;

// Dialog status of PlayActionEvent: 3 runs the action without its dialog.
constexpr ai_int32 kDialogOff = 3;

struct AIActionManagerSuite {
  // A new, empty parameter block; the caller deletes it.
  AIErr (*AINewActionParamValue)(AIActionParamValueRef* param);
  AIErr (*AIDeleteActionParamValue)(AIActionParamValueRef param);
  // Setters; a key set twice keeps its first place and takes the new value.
  // Errors: kBadParameterErr for an unknown block or a null text.
  AIErr (*AIActionSetInteger)(AIActionParamValueRef param, ActionParamKeyID key, ai_int32 value);
  AIErr (*AIActionSetReal)(AIActionParamValueRef param, ActionParamKeyID key, AIReal value);
  AIErr (*AIActionSetBoolean)(AIActionParamValueRef param, ActionParamKeyID key, AIBoolean value);
  // 8-bit text.
  AIErr (*AIActionSetString)(AIActionParamValueRef param, ActionParamKeyID key, const char* value);
  AIErr (*AIActionSetStringUS)(AIActionParamValueRef param, ActionParamKeyID key, AIUnicodeStringRef value);
  AIErr (*AIActionSetEnumerated)(AIActionParamValueRef param, ActionParamKeyID key, const char* name,
                                 ai_int32 value);
  // Runs the action `eventName` with the block. Errors: kNotFoundErr for
  // an action the host does not have, kBadParameterErr for parameters it
  // refuses, kCantHappenErr when it can't write its file.
  AIErr (*PlayActionEvent)(const char* eventName, ai_int32 dialogStatus, AIActionParamValueRef parameters);
};
