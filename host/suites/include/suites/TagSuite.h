#pragma once
// Named tags on art: an ordered list of (name, type, value) per art.
#include "suites/AITypes.h"

constexpr const char* kAITagSuite = "AI Tag Suite";
constexpr ai_int32 kAITagSuiteVersion = 4;

constexpr const char* kAITagTypeString = "string";

struct AITagSuite {
  // Sets a tag: an existing name keeps its place and takes the new type and
  // value, a new name is appended. `value` is UTF-8 text. Errors:
  // kBadParameterErr for a null argument or an empty name.
  AIErr (*SetTag)(AIArtHandle art, const char* name, const char* type, const char* value);
  // The value of the tag `name` when its type is `type`, as UTF-8 into
  // `value` (an existing string). Errors: kNotFoundErr when the art has no
  // such tag, kBadParameterErr when its type differs.
  AIErr (*GetTag)(AIArtHandle art, const char* name, const char* type, AIUnicodeStringRef value);
  // Removes the tag; later tags move down one place. Errors: kNotFoundErr.
  AIErr (*RemoveTag)(AIArtHandle art, const char* name);
  AIErr (*CountTags)(AIArtHandle art, ai_int32* count);
  // Name of the n-th tag (from 0, in the order the tags were added); the
  // text lives until the art's tags change. Errors: kNotFoundErr.
  AIErr (*GetNthTag)(AIArtHandle art, ai_int32 n, const char** name);
};
