#pragma once
// Art styles: the appearance of art as immutable values, what the
// appearance makes of art, and the document's named styles.
#include "suites/AITypes.h"
#include "suites/ArtTypes.h"

constexpr const char* kAIArtStyleSuite = "AI Art Style Suite";
constexpr ai_int32 kAIArtStyleSuiteVersion = 8;

struct _AIArtStyle;
using AIArtStyleHandle = _AIArtStyle*;

struct AIArtStyleSuite {
  // The art's style; every art has one. Errors: kStaleHandleErr.
  AIErr (*GetArtStyle)(AIArtHandle art, AIArtStyleHandle* style);
  // The current document's named style called exactly `name` (the first).
  // Errors: kNotFoundErr, kNoDocumentErr.
  AIErr (*GetArtStyleByName)(AIArtStyleHandle* style, AIUnicodeStringRef name, AIBoolean reserved);
  // Number of named styles of the current document. Errors: kNoDocumentErr.
  AIErr (*CountNamedArtStyles)(ai_int32* count);
  // The n-th named style, from 0. Errors: kNotFoundErr.
  AIErr (*GetNthNamedArtStyle)(ai_int32 index, AIArtStyleHandle* style);
  // Gives the art the style (a style of the art's document). Errors:
  // kStaleHandleErr.
  AIErr (*SetArtStyle)(AIArtHandle art, AIArtStyleHandle style);
  // The name of a named style (empty for another style) and whether it is
  // a name the host made up rather than one a user gave (set for styles
  // saved with "defaultName"). `isDefaultName` may be null. Errors:
  // kStaleHandleErr.
  AIErr (*GetArtStyleName)(AIArtStyleHandle style, AIUnicodeStringRef name, AIBoolean* isDefaultName);
  // The art the art's appearance yields (what expanding its appearance
  // works on). The stand-in's appearances add no art: the art itself.
  AIErr (*GetStyledArt)(AIArtHandle art, AIArtHandle* styledArt);
};
