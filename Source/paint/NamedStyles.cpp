/*
 * Tells whether a named graphic style exists by walking the host's list and comparing names
 * exactly, as UTF-8 text.
 */
#include "paint/NamedStyles.h"

#include "core/Suites.h"
#include "sdk/UnicodeString.h"

bool NamedArtStyleExists(const std::string& name) {
  ai_int32 count = 0;
  if (sAIArtStyle->CountNamedArtStyles(&count) != kNoErr) return false;
  try {
    for (ai_int32 i = 0; i < count; ++i) {
      AIArtStyleHandle style = nullptr;
      // A style that can't be fetched is skipped, so it doesn't hide a later match.
      if (sAIArtStyle->GetNthNamedArtStyle(i, &style) != kNoErr) continue;
      ai::UnicodeString styleName;
      if (sAIArtStyle->GetArtStyleName(style, styleName.Ref(), nullptr) != kNoErr) continue;
      if (styleName.as_UTF8() == name) return true;
    }
  } catch (...) {
    // A host string that can't be made or read: no match.
  }
  return false;
}
