/*
 * Converts colours both ways between PFieldColor records and the host. ToAIColor sends
 * swatch-based colour spaces to a lookup, global and spot colours to custom colours, and the rest
 * to process colours; the last two also write the document swatch of the colour's name.
 * FromAIColor finds the swatch by colour, then a library holding that name, then the channels.
 * Records hold whole percents, 0 … 255 or Lab units, where the host has fractions of 1 or plain
 * Lab values. Failure to make a colour shows as kind none.
 */
#include "paint/HostColor.h"

#include <cmath>

#include "core/Suites.h"
#include "sdk/UnicodeString.h"

namespace {

ai::UnicodeString HostText(const std::string& text) { return ai::UnicodeString(text); }

// A tint outside 0 … 100 would be an impossible host tint: taken as 100.
double HostTint(int32_t percent) {
  if (percent < 0 || percent > 100) percent = 100;
  // The host's tint runs the other way: 100 percent is 0, 25 percent is 0.75, and 130 is first
  // taken as 100 and gives 0.
  return 1.0 - percent / 100.0;
}

bool ReadSwatchColor(AISwatchRef swatch, AIColor& color) {
  return swatch != nullptr && sAISwatchList->GetAIColor(swatch, &color) == kNoErr;
}

// The definition itself is discarded; reading it only proves that the handle still leads to one.
bool CustomReadable(AICustomColorHandle handle) {
  AICustomColor definition{};
  return sAICustomColor->ValidateCustomColor(handle) && sAICustomColor->GetCustomColor(handle, &definition) == kNoErr;
}

// Swatch colours ("Custom", "Gradient", "Pattern") come from swatches; a
// custom colour that only a library holds is brought into the document.
AIColor SwatchColor(const PFieldColor& color) {
  AIColor result = NoneColor();
  if (color.swatchName.empty()) return result;
  const ai::UnicodeString name = HostText(color.swatchName);
  bool found = false;
  AISwatchListRef library = nullptr;
  // A library that is named and found is the only place searched, so a name missing from it is not
  // looked for in the document. The document list serves when no library is named or the named one
  // isn't there.
  if (!color.swatchLibrary.empty() && FindSwatchLibrary(color.swatchLibrary, library)) {
    found = ReadSwatchColor(sAISwatchList->GetSwatchByName(library, name.Ref()), result);
  } else {
    found = ReadSwatchColor(sAISwatchList->GetSwatchByName(nullptr, name.Ref()), result);
  }
  const bool custom = color.colorSpace == kColorSpaceCustom;
  if (custom && found) {
    // The record's tint replaces the swatch's own, but only in the returned copy. Gradients and
    // patterns have no such tint and are returned as the swatch holds them.
    if (result.kind == kCustomColor && CustomReadable(result.c.c.color)) result.c.c.tint = HostTint(color.customColorTint);
  } else if (custom) {
    AICustomColor definition{};
    // The name was not found as a swatch, so the standard colour books are the last source. A name
    // they don't know gives none and adds nothing to the document.
    if (!sAISwatchLibraries->FindStandardBookColor(name.Ref(), &definition)) return NoneColor();
    AICustomColorHandle handle = nullptr;
    if (sAICustomColor->NewCustomColor(&definition, name.Ref(), &handle) != kNoErr) return NoneColor();
    result = NoneColor();
    result.kind = kCustomColor;
    result.c.c.color = handle;
    result.c.c.tint = sAICustomColor->ValidateCustomColor(handle) ? HostTint(color.customColorTint) : 0;
    AISwatchRef swatch = sAISwatchList->InsertNthSwatch(nullptr, -1);
    // Here found means that the new swatch took the colour; otherwise the answer is none, although
    // the custom colour was made.
    found = swatch != nullptr && sAISwatchList->SetAIColor(swatch, &result) == kNoErr;
  }
  return found ? result : NoneColor();
}

// The colour of the document swatch of that name when it is a usable
// custom colour; false when there is no such swatch or it holds another.
bool SwatchCustomColor(const ai::UnicodeString& name, AIColor& held) {
  // The kind is tested before the custom colour handle is used, because that handle shares a union
  // with the other colour kinds. What held contains counts only when this returns true.
  return ReadSwatchColor(sAISwatchList->GetSwatchByName(nullptr, name.Ref()), held) && held.kind == kCustomColor &&
         sAICustomColor->ValidateCustomColor(held.c.c.color);
}

// Builds the definition first, then finds or makes the custom colour to carry it, and last updates
// the swatch. An unknown colour space returns none before the document is touched.
AIColor GlobalColor(const PFieldColor& color, bool spot) {
  AICustomColor definition{};
  const std::string& space = color.colorSpace;
  if (space == kColorSpaceCMYK) {
    definition.kind = kCustomFourColor;
    definition.c.f = {color.channel_1 / 100.0, color.channel_2 / 100.0, color.channel_3 / 100.0,
                      color.channel_4 / 100.0};
  } else if (space == kColorSpaceRGB) {
    definition.kind = kCustomThreeColor;
    definition.c.rgb = {color.channel_1 / 255.0, color.channel_2 / 255.0, color.channel_3 / 255.0};
  } else if (space == kColorSpaceLab) {
    definition.kind = kCustomLabColor;
    definition.c.lab = {static_cast<double>(color.channel_1), static_cast<double>(color.channel_2),
                        static_cast<double>(color.channel_3)};
  } else if (space == kColorSpaceGray) {
    definition.kind = kCustomFourColor;
    // Gray is stored as CMYK with only black: channel_1 of 40 becomes black 0.4, and FromAIColor
    // reads it back as CMYK with channel_4 of 40.
    definition.c.f = {0, 0, 0, color.channel_1 / 100.0};
  } else {
    return NoneColor();
  }
  definition.flag = spot ? kCustomSpotColor : 0;
  const ai::UnicodeString name = HostText(color.swatchName);
  // A swatch keeps its custom colour when renamed, so the swatch's own
  // custom colour is the one meant, before any of that name.
  AIColor held{};
  const bool swatchHeld = SwatchCustomColor(name, held);
  AICustomColorHandle handle = swatchHeld ? held.c.c.color : nullptr;
  AIErr error = kNoErr;
  // Tries the swatch's custom colour, then one of that name, and makes a new one only when neither
  // exists. An existing one is redefined in place, so its handle stays the same.
  if (handle != nullptr ||
      (sAICustomColor->GetCustomColorByName(name.Ref(), &handle) == kNoErr && handle != nullptr)) {
    error = sAICustomColor->SetCustomColor(handle, &definition);
  } else {
    handle = nullptr;
    error = sAICustomColor->NewCustomColor(&definition, name.Ref(), &handle);
  }
  if (error != kNoErr || handle == nullptr) return NoneColor();
  AIColor result = NoneColor();
  result.kind = kCustomColor;
  result.c.c.color = handle;
  result.c.c.tint = HostTint(color.customColorTint);
  // Painting with a tint of a swatch's custom colour leaves the swatch at
  // its own tint.
  AIColor swatch = result;
  // If the swatch holds host tint 0 and the record asks for 40 percent, the returned colour has
  // tint 0.6 and the swatch is written back with 0. A swatch that did not hold this custom colour
  // gets the requested tint.
  if (swatchHeld && held.c.c.color == handle) swatch.c.c.tint = held.c.c.tint;
  FindOrAddSwatch(color.swatchName, swatch);
  return result;
}

AIColor ProcessColor(const PFieldColor& color) {
  AIColor result = NoneColor();
  const std::string& space = color.colorSpace;
  if (space == kColorSpaceGray) {
    result.kind = kGrayColor;
    result.c.g.gray = color.channel_1 / 100.0;
  } else if (space == kColorSpaceRGB) {
    result.kind = kThreeColor;
    result.c.rgb = {color.channel_1 / 255.0, color.channel_2 / 255.0, color.channel_3 / 255.0};
  } else if (space == kColorSpaceCMYK) {
    result.kind = kFourColor;
    result.c.f = {color.channel_1 / 100.0, color.channel_2 / 100.0, color.channel_3 / 100.0, color.channel_4 / 100.0};
  } else {
    return result;
  }
  // Reached only with a colour that was made, so an unknown space never overwrites a swatch.
  // Without a swatch name nothing is written to the document.
  FindOrAddSwatch(color.swatchName, result);
  return result;
}

std::string LibraryName(ai_int32 index) {
  ai::UnicodeString name;
  if (sAISwatchLibraries->GetNthLibraryName(index, name.Ref()) != kNoErr) return {};
  return name.as_UTF8();
}

}  // namespace

AIColor NoneColor() {
  AIColor color{};
  color.kind = kNoneColor;
  return color;
}

AIColor ToAIColor(const PFieldColor& color) {
  // Lab implies spot and spot implies global, because ProcessColor has no Lab case: a Lab colour
  // can only be made as a custom colour.
  const bool spot = color.spot || color.colorSpace == kColorSpaceLab;
  const bool global = color.global || spot;
  const std::string& space = color.colorSpace;
  // Tested before global, since GlobalColor knows none of these spaces and would answer none.
  // FromAIColor can produce a record that is both Custom and global.
  if (space == kColorSpaceCustom || space == kColorSpaceGradient || space == kColorSpacePattern) {
    return SwatchColor(color);
  }
  if (global) return GlobalColor(color, spot);
  return ProcessColor(color);
}

bool FindSwatchLibrary(const std::string& name, AISwatchListRef& list) {
  list = nullptr;
  ai_int32 count = 0;
  if (sAISwatchLibraries->CountLibraries(&count) != kNoErr) return false;
  for (ai_int32 i = 1; i < count; ++i) {
    ai::UnicodeString text;
    // Libraries whose name can't be read are passed over. The first one that matches decides: if
    // it can't be opened, the search ends with false and a null list.
    if (sAISwatchLibraries->GetNthLibraryName(i, text.Ref()) != kNoErr || text.as_UTF8() != name) continue;
    if (sAISwatchLibraries->GetNthLibrary(i, &list) != kNoErr) {
      list = nullptr;
      return false;
    }
    return true;
  }
  return false;
}

AISwatchRef FindOrAddSwatch(const std::string& name, const AIColor& color) {
  if (name.empty()) return nullptr;
  const ai::UnicodeString text = HostText(name);
  AISwatchRef swatch = sAISwatchList->GetSwatchByName(nullptr, text.Ref());
  // Only a new swatch is named; a swatch that is already there keeps its place and name and just
  // takes the colour.
  if (swatch == nullptr) {
    swatch = sAISwatchList->InsertNthSwatch(nullptr, -1);
    if (swatch != nullptr) sAISwatchList->SetSwatchName(swatch, text.Ref());
  }
  if (swatch != nullptr) sAISwatchList->SetAIColor(swatch, &color);
  return swatch;
}

PFieldColor FromAIColor(const AIColor& color) {
  PFieldColor result;
  // Turns away kinds outside the known range with a default record. The test relies on gray being
  // the first and none the last of the kinds.
  if (color.kind < kGrayColor || color.kind > kNoneColor) return result;
  AIColor lookup = color;
  // The lookup uses a full-strength copy, so art painted with a 40 percent tint still finds its
  // swatch. The real tint is read later from the untouched colour.
  if (lookup.kind == kCustomColor) lookup.c.c.tint = 0;
  if (AISwatchRef swatch = sAISwatchList->GetSwatchByColor(nullptr, &lookup)) {
    ai::UnicodeString name;
    if (sAISwatchList->GetSwatchName(swatch, name.Ref()) == kNoErr) result.swatchName = name.as_UTF8();
  }
  ai_int32 count = 0;
  if (!result.swatchName.empty() && sAISwatchLibraries->CountLibraries(&count) == kNoErr) {
    const ai::UnicodeString name = HostText(result.swatchName);
    // The first library with a swatch of that name wins; colours are not compared, so a match
    // means the same name only.
    for (ai_int32 i = 1; i < count; ++i) {
      AISwatchListRef list = nullptr;
      if (sAISwatchLibraries->GetNthLibrary(i, &list) != kNoErr) continue;
      if (sAISwatchList->GetSwatchByName(list, name.Ref()) != nullptr) {
        result.swatchLibrary = LibraryName(i);
        break;
      }
    }
  }
  const AIColorUnion& c = color.c;
  switch (color.kind) {
    case kNoneColor: result.colorSpace = kColorSpaceNone; break;
    case kGrayColor:
      result.colorSpace = kColorSpaceGray;
      // The inverse of ProcessColor's scaling, rounded to whole numbers: gray 0.5 gives 50, and
      // red 1.0 gives 255 below.
      result.channel_1 = NearestInt(100 * c.g.gray);
      break;
    case kThreeColor:
      result.colorSpace = kColorSpaceRGB;
      result.channel_1 = NearestInt(255 * c.rgb.red);
      result.channel_2 = NearestInt(255 * c.rgb.green);
      result.channel_3 = NearestInt(255 * c.rgb.blue);
      break;
    case kFourColor:
      result.colorSpace = kColorSpaceCMYK;
      result.channel_1 = NearestInt(100 * c.f.cyan);
      result.channel_2 = NearestInt(100 * c.f.magenta);
      result.channel_3 = NearestInt(100 * c.f.yellow);
      result.channel_4 = NearestInt(100 * c.f.black);
      break;
    case kGradient: result.colorSpace = kColorSpaceGradient; break;
    case kPattern: result.colorSpace = kColorSpacePattern; break;
    case kCustomColor: {
      // Custom is provisional and gives way to the definition's own space below. It stays when the
      // definition can't be read, which makes ToAIColor look the colour up by swatch name.
      result.colorSpace = kColorSpaceCustom;
      result.global = true;
      const double percent = std::round(100 * (1 - c.c.tint));
      // Host tint 0.25 gives 75, while 1.5 gives -50 and is taken as 100. The range is checked
      // before the cast, and a value that is not a number fails the check and gives 100 too.
      result.customColorTint = percent >= 0 && percent <= 100 ? static_cast<int32_t>(percent) : 100;
      AICustomColor definition{};
      if (sAICustomColor->GetCustomColor(c.c.color, &definition) != kNoErr) break;
      result.spot = (definition.flag & kCustomSpotColor) != 0;
      const AICustomColorUnion& d = definition.c;
      if (definition.kind == kCustomFourColor) {
        result.colorSpace = kColorSpaceCMYK;
        result.channel_1 = NearestInt(100 * d.f.cyan);
        result.channel_2 = NearestInt(100 * d.f.magenta);
        result.channel_3 = NearestInt(100 * d.f.yellow);
        result.channel_4 = NearestInt(100 * d.f.black);
      } else if (definition.kind == kCustomThreeColor) {
        result.colorSpace = kColorSpaceRGB;
        result.channel_1 = NearestInt(255 * d.rgb.red);
        result.channel_2 = NearestInt(255 * d.rgb.green);
        result.channel_3 = NearestInt(255 * d.rgb.blue);
      } else if (definition.kind == kCustomLabColor) {
        result.colorSpace = kColorSpaceLab;
        result.channel_1 = NearestInt(d.lab.l);
        result.channel_2 = NearestInt(d.lab.a);
        result.channel_3 = NearestInt(d.lab.b);
      }
      break;
    }
    default: break;
  }
  return result;
}
