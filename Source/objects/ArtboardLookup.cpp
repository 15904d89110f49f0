/*
 * Reads and writes artboard names and finds an artboard's rectangle by number, by name or as the
 * active one. The search by name uses the same name reader as other callers, and a failed text
 * conversion comes back as an error code.
 */
#include "objects/ArtboardLookup.h"

AIErr ArtboardNameOf(const ai::ArtboardProperties& properties, std::string& name) {
  // Converting the text can throw, while callers expect an error code; `name` is written only on
  // success.
  try {
    ai::UnicodeString text;
    const AIErr error = properties.GetName(text);
    if (error == kNoErr) name = text.as_UTF8();
    return error;
  } catch (const std::exception&) {
    return kCantHappenErr;
  }
}

AIErr SetArtboardName(ai::ArtboardProperties& properties, const std::string& name) {
  try {
    return properties.SetName(ai::UnicodeString(name));
  } catch (const std::exception&) {
    return kCantHappenErr;
  }
}

ai_int32 FindArtboardIndexByName(const std::string& name) {
  const ai::ArtboardList artboards;
  return FindArtboardIndexByName(artboards, name);
}

ai_int32 FindArtboardIndexByName(const ai::ArtboardList& artboards, const std::string& name) {
  ai_int32 count = 0;
  if (!artboards.IsValid() || artboards.GetCount(count) != kNoErr) return -1;
  for (ai_int32 index = 0; index < count; ++index) {
    const ai::ArtboardProperties properties = artboards.GetArtboardProperties(index);
    std::string text;
    // An artboard whose name can't be read is passed over and doesn't end the search.
    if (!properties.IsValid() || ArtboardNameOf(properties, text) != kNoErr) continue;
    if (text == name) return index;
  }
  return -1;
}

bool GetArtboardRect(ai_int32 number, const std::string& name, AIRealRect& rect) {
  const ai::ArtboardList artboards;
  if (!artboards.IsValid()) return false;
  // A name that isn't found leaves the number at −1, so the active artboard is taken next.
  if (number < 0 && !name.empty()) number = FindArtboardIndexByName(artboards, name);
  if (number < 0 && artboards.GetActive(number) != kNoErr) return false;
  const ai::ArtboardProperties properties = artboards.GetArtboardProperties(number);
  if (!properties.IsValid()) return false;
  return properties.GetPosition(rect) == kNoErr;
}
