#pragma once
// Art styles: the appearance of art as immutable values, what the
// appearance makes of art, and the document's named styles.
#include "suites/AITypes.h"
#include "suites/ArtTypes.h"
#include "suites/PathStyleSuite.h"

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
  // A style of one fill and one stroke as the path style says (a painted
  // one of colour none is black); an unpainted path style gives a style
  // with no paint fields at all. The reserved arguments are not used.
  // Errors: kBadParameterErr, kNoDocumentErr.
  AIErr (*CreateArtStyleFromPathStyle)(const AIPathStyle* pathStyle, void* reserved1, AIBoolean reserved2,
                                       AIArtStyleHandle* style);
  // Registers a copy of the style as a named style of the current
  // document, at the end of the list. `userName` 1 marks the name as the
  // user's. Errors: kBadParameterErr for an empty name or one a named style
  // already has, kNoDocumentErr.
  AIErr (*AddNamedStyle)(AIArtStyleHandle style, AIUnicodeStringRef name, AIBoolean userName,
                         AIArtStyleHandle* namedStyle);
  // Removes a named style; art that has it keeps its appearance. Errors:
  // kNotFoundErr for a style that is not a named style of the document.
  AIErr (*RemoveNamedStyle)(AIArtStyleHandle namedStyle, AIBoolean reserved);
  // Gives a named style a copy of the definition; art that had the named
  // style gets the new one. The named style's handle stays valid. Errors:
  // kNotFoundErr, kStaleHandleErr.
  AIErr (*RedefineNamedStyle)(AIArtStyleHandle namedStyle, AIArtStyleHandle definition);
  // Whether a style set on the group goes to its members (non-zero) or
  // stays on the group as a whole (0). Set per group (native format
  // "styledAsWhole"); 0 for art that is no group.
  AIBoolean (*GroupStylesMembers)(AIArtHandle group);
};
