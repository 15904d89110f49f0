/*
 * Carries optional text features from JSON to the text engine and back to JSON. The JSON
 * constructor fills the fields it can read, ToJson writes out those present, and the two Write
 * methods copy them into engine feature objects, each setter shielded from the failures of the
 * others. ApplyTextFeatures puts a record onto a range in a fixed order: named styles, paragraph
 * features, character features, fonts, story direction. Fonts are kept out of the shared character
 * features there, because a style or family alone is completed from what each character already
 * has.
 */
#include "text/TextFeatures.h"

#include <algorithm>
#include <iterator>

#include "core/JsonFields.h"
#include "core/Suites.h"
#include "core/SharedUtilities.h"
#include "paint/HostColor.h"
#include "sdk/UnicodeString.h"
#include "text/FontChoice.h"
#include "text/TextFeatureNames.h"

// The position in this list is the number written to the engine, so "English: US" is 0 and
// "French" is 2. Inserting, removing or sorting an entry shifts the code of the names after it.
// Names are matched exactly, spelling and case included, so changing one also changes which JSON
// values are accepted.
const char* const LanguageNames[63] = {
    "English: US", "Finnish", "French", "French: Canadian", "German: 1996 Reform", "German: Old Rules",
    "German: Swiss Old Rules", "Italian", "Norwegian: Bokmal", "Norwegian: Nynorsk", "Portuguese",
    "Portuguese: Brazillian", "Spanish", "Swedish", "English: UK", "Dutch: Old Rules", "Danish", "Catalan",
    "Russian", "Ukrainian", "Bulgarian", "Serbian", "Czech", "Polish", "Romanian", "Greek", "Turkish",
    "Icelandic", "Hungarian", "Chinese", "Japanese", "Croatian", "Hebrew", "Slovenian", "Belarusian",
    "Albanian", "Lithuanian", "Latvian", "Slovak", "Arabic", "Estonian", "Farsi", "German: 2006 Reform",
    "Dutch: 2005 Reform", "German: Swiss 2006 Reform", "English: Canadian", "Thai", "Vietnamese", "Lao",
    "Hindi", "Marathi", "Bengali", "Punjabi", "Gujarati", "Oriya", "Tamil", "Telugu", "Kannada", "Malayalam",
    "Burmese", "Sinhalese", "Khmer", "Indonesian"};

namespace {

using json = nlohmann::json;

// Assigns only when ReadField reports success. A field that is missing or refused keeps its
// earlier state, which in the constructor means absent rather than a default T.
template <typename T>
void Read(const json& object, const char* key, std::optional<T>& out) {
  T value{};
  if (ReadField(object, key, &value)) out = value;
}

// A negative number stays present but becomes 0, so -3 is stored as 0 while a missing key stays
// absent.
void ReadNonNegative(const json& object, const char* key, std::optional<double>& out) {
  Read(object, key, out);
  if (out && *out < 0) out = 0;
}

// "ltr"/"rtl" in any letter case.
std::optional<bool> Direction(const json& value) {
  // A value that is not a string, or any other word, gives nullopt, so the caller's feature stays
  // absent instead of falling back to one direction.
  if (!value.is_string()) return std::nullopt;
  const std::string lower = ToLower(value.get<std::string>());
  if (lower == "ltr") return true;
  if (lower == "rtl") return false;
  return std::nullopt;
}

// The first key written turns a null JSON value into an object. ToJson relies on this to return
// null when no field was present.
template <typename T>
void Put(json& out, const char* key, const std::optional<T>& value) {
  if (value) out[key] = *value;
}

// Chosen over the template for colours, which need ToJson to become a JSON value.
void Put(json& out, const char* key, const std::optional<PFieldColor>& value) {
  if (value) out[key] = value->ToJson();
}

std::optional<PFieldColor> ReadColor(const json& object, const char* key) {
  // Indexing a const JSON object with a key it lacks is undefined, so the key is checked first.
  if (!HasKey(object, key)) return std::nullopt;
  bool ok = false;
  PFieldColor color = PFieldColor::FromJson(object[key], ok);
  return ok ? std::optional<PFieldColor>(std::move(color)) : std::nullopt;
}

// "None" as a colour space or "[None]" as a swatch: no fill or stroke.
bool MeansNone(const PFieldColor& color) {
  return color.colorSpace == kColorSpaceNone || color.swatchName == "[None]";
}

// Each feature on its own: one that fails leaves the others.
template <typename Write>
void Step(Write write) {
  try {
    write();
  } catch (...) {
  }
}

// A colour feature: off for "None", else on with the colour as the paint.
void WriteColor(ATE::ICharFeatures& f, const PFieldColor& color, ATECharFeature onOff, bool fill) {
  if (MeansNone(color)) {
    f.SetBoolean(onOff, false);
    return;
  }
  f.SetBoolean(onOff, true);
  const AIColor host = ToAIColor(color);
  ATEApplicationPaintRef made = nullptr;
  if (sAIATEPaint->CreateATEApplicationPaint(&host, &made) != kNoErr) return;
  const ATE::IApplicationPaint paint(made);
  if (fill) {
    f.SetFillColor(paint);
  } else {
    f.SetStrokeColor(paint);
  }
}

// Null covers both a null key and a failed conversion; callers take it as "leave the font alone".
ATEFontRef EngineFont(AIFontKey font) {
  ATEFontRef engineFont = nullptr;
  if (font == nullptr || sAIFont->FontFromFontKey(font, &engineFont) != kNoErr) return nullptr;
  return engineFont;
}

// The font the record names: by name, else by family and style.
AIFontKey ChosenFont(const TextFeatures& features) {
  // A name that finds no font falls through to the family. A missing style is passed on as an
  // empty string, and a style without a family chooses nothing here, since there is no character
  // to take the family from.
  if (features.fontName) {
    const std::vector<AIFontKey> named = FindFontsByName(*features.fontName);
    if (!named.empty()) return named.front();
  }
  if (features.fontFamily) {
    const std::vector<AIFontKey> family = FindFontsByFamily(*features.fontFamily);
    if (!family.empty()) return PickFontStyle(family, features.fontStyle.value_or(""));
  }
  return nullptr;
}

}  // namespace

// Fields that can't be read stay absent, and the rest are still taken.
TextFeatures::TextFeatures(json value) {
  if (!value.is_object()) return;
  ReadNonNegative(value, "fontSize", fontSize);
  Read(value, "fontName", fontName);
  Read(value, "fontFamily", fontFamily);
  Read(value, "fontStyle", fontStyle);
  fillColor = ReadColor(value, "fillColor");
  strokeColor = ReadColor(value, "strokeColor");
  Read(value, "autoLeading", autoLeading);
  ReadNonNegative(value, "leading", leading);
  Read(value, "charDirection", charDirection);
  Read(value, "baselineOption", baselineOption);
  Read(value, "strikethrough", strikethrough);
  Read(value, "underline", underline);
  ReadNonNegative(value, "strokeWidth", strokeWidth);
  // Depends on strokeColor having been read above. A width alone would make WriteCharFeatures turn
  // the stroke on, so a record with strokeWidth 2 and no strokeColor ends up with neither.
  if (!strokeColor || strokeColor->colorSpace == kColorSpaceNone) strokeWidth.reset();
  Read(value, "strokeJoin", strokeJoin);
  Read(value, "overprintFill", overprintFill);
  Read(value, "overprintStroke", overprintStroke);
  Read(value, "tracking", tracking);
  Read(value, "kerningType", kerningType);
  Read(value, "baselineShift", baselineShift);
  Read(value, "horizontalScale", horizontalScale);
  Read(value, "verticalScale", verticalScale);
  Read(value, "rotation", rotation);
  Read(value, "language", language);
  Read(value, "justification", justification);
  Read(value, "firstLineIndent", firstLineIndent);
  Read(value, "composerEngine", composerEngine);
  Read(value, "everyLineComposer", everyLineComposer);
  // Takes either a boolean or a direction word, whereas storyDirection below takes the word only.
  if (HasKey(value, "leftToRight")) {
    const json& given = value["leftToRight"];
    if (given.is_boolean()) {
      leftToRight = given.get<bool>();
    } else {
      leftToRight = Direction(given);
    }
  }
  if (HasKey(value, "storyDirection")) storyDirection = Direction(value["storyDirection"]);
  Read(value, "charStyle", charStyle);
  Read(value, "paraStyle", paraStyle);
}

// Presence counts, not the value: a record holding only underline = false or tracking = 0 still
// has something.
bool TextFeatures::HasAny() const { return !ToJson().is_null(); }

json TextFeatures::ToJson() const {
  json out;
  Put(out, "fontSize", fontSize);
  Put(out, "fontName", fontName);
  Put(out, "fontFamily", fontFamily);
  Put(out, "fontStyle", fontStyle);
  Put(out, "fillColor", fillColor);
  Put(out, "strokeColor", strokeColor);
  Put(out, "autoLeading", autoLeading);
  Put(out, "leading", leading);
  Put(out, "charDirection", charDirection);
  Put(out, "baselineOption", baselineOption);
  Put(out, "strikethrough", strikethrough);
  Put(out, "underline", underline);
  Put(out, "strokeWidth", strokeWidth);
  Put(out, "strokeJoin", strokeJoin);
  Put(out, "overprintFill", overprintFill);
  Put(out, "overprintStroke", overprintStroke);
  Put(out, "tracking", tracking);
  Put(out, "kerningType", kerningType);
  Put(out, "baselineShift", baselineShift);
  Put(out, "horizontalScale", horizontalScale);
  Put(out, "verticalScale", verticalScale);
  Put(out, "rotation", rotation);
  Put(out, "language", language);
  Put(out, "justification", justification);
  Put(out, "firstLineIndent", firstLineIndent);
  Put(out, "composerEngine", composerEngine);
  Put(out, "everyLineComposer", everyLineComposer);
  Put(out, "leftToRight", leftToRight);
  // Written as a word because the constructor accepts no boolean for this key; leftToRight can go
  // out as a plain boolean and still be read back.
  if (storyDirection) out["storyDirection"] = *storyDirection ? "ltr" : "rtl";
  Put(out, "charStyle", charStyle);
  Put(out, "paraStyle", paraStyle);
  return out;
}

// Absent features and names without a match write nothing, so the object keeps what it had.
// Callers that settle the font per character pass withFont as false.
void TextFeatures::WriteCharFeatures(ATE::ICharFeatures& f, bool withFont) const {
  auto step = [](auto write) { Step(write); };
  if (withFont) {
    step([&] {
      if (ATEFontRef font = EngineFont(ChosenFont(*this))) f.SetFont(font);
    });
  }
  if (fontSize) step([&] { f.SetReal(kATEFontSize, *fontSize); });
  if (fillColor) step([&] { WriteColor(f, *fillColor, kATEFill, true); });
  if (strokeColor) step([&] { WriteColor(f, *strokeColor, kATEStroke, false); });
  // A fixed leading takes effect with auto leading off, so it overrides autoLeading even when the
  // record sets that to true.
  if (leading) {
    step([&] {
      f.SetBoolean(kATEAutoLeading, false);
      f.SetReal(kATELeading, *leading);
    });
  } else if (autoLeading) {
    step([&] { f.SetBoolean(kATEAutoLeading, *autoLeading); });
  }
  if (charDirection) {
    // This name is lower-cased before the lookup; the other named features are looked up as given.
    if (auto v = FeatureValueOf(kCharDirections, ToLower(*charDirection))) step([&] { f.SetInteger(kATEDirOverride, *v); });
  }
  if (baselineOption) {
    if (auto v = FeatureValueOf(kBaselines, *baselineOption)) step([&] { f.SetInteger(kATEFontBaseline, *v); });
  }
  if (strikethrough) step([&] { f.SetInteger(kATEStrikethroughPosition, *strikethrough ? 1 : 0); });
  if (underline) step([&] { f.SetInteger(kATEUnderlinePosition, *underline ? 1 : 0); });
  // Has to follow the stroke colour, since both write kATEStroke and the later write stands: a
  // width of 0 switches off a stroke that the colour has just switched on.
  if (strokeWidth) {
    step([&] {
      f.SetBoolean(kATEStroke, *strokeWidth != 0);
      if (*strokeWidth != 0) f.SetReal(kATELineWidth, *strokeWidth);
    });
  }
  if (strokeJoin) {
    if (auto v = FeatureValueOf(kJoins, *strokeJoin)) step([&] { f.SetInteger(kATELineJoin, *v); });
  }
  if (overprintFill) step([&] { f.SetBoolean(kATEFillOverPrint, *overprintFill); });
  if (overprintStroke) step([&] { f.SetBoolean(kATEStrokeOverPrint, *overprintStroke); });
  if (tracking) step([&] { f.SetInteger(kATETracking, *tracking); });
  if (kerningType) {
    if (auto v = FeatureValueOf(kKerning, *kerningType)) step([&] { f.SetInteger(kATEAutoKernType, *v); });
  }
  if (baselineShift) step([&] { f.SetReal(kATEBaselineShift, *baselineShift); });
  if (horizontalScale) step([&] { f.SetReal(kATEHorizontalScale, *horizontalScale); });
  if (verticalScale) step([&] { f.SetReal(kATEVerticalScale, *verticalScale); });
  if (rotation) step([&] { f.SetReal(kATECharacterRotation, *rotation); });
  if (language) {
    // The distance from the start of the list is the engine's code. An unknown name ends at the
    // list's end and leaves the language unset.
    const auto* found = std::find_if(std::begin(LanguageNames), std::end(LanguageNames),
                                     [&](const char* name) { return *language == name; });
    if (found != std::end(LanguageNames)) {
      step([&] { f.SetInteger(kATELanguage, static_cast<ai_int32>(found - std::begin(LanguageNames))); });
    }
  }
}

void TextFeatures::WriteParaFeatures(ATE::IParaFeatures& f, bool withDefaultCharFeatures) const {
  auto step = [](auto write) { Step(write); };
  if (justification) {
    if (auto v = FeatureValueOf(kJustifications, *justification)) step([&] { f.SetInteger(kATEJustification, *v); });
  }
  if (firstLineIndent) step([&] { f.SetReal(kATEFirstLineIndent, *firstLineIndent); });
  if (composerEngine) {
    if (auto v = FeatureValueOf(kComposers, *composerEngine)) step([&] { f.SetInteger(kATEComposerEngine, *v); });
  }
  if (everyLineComposer) step([&] { f.SetBoolean(kATEEveryLineComposer, *everyLineComposer); });
  // The engine's value runs opposite to the boolean: true is written as 0, false as 1.
  if (leftToRight) step([&] { f.SetInteger(kATEParagraphDirection, *leftToRight ? 0 : 1); });
  if (withDefaultCharFeatures) {
    step([&] {
      // These defaults belong to no single character, so the font comes from ChosenFont, from the
      // record alone.
      ATE::ICharFeatures character = ATE::ICharFeatures::New();
      WriteCharFeatures(character, true);
      if (!character.IsNull()) f.SetDefaultCharFeatures(character);
    });
  }
}

namespace {

std::u16string EngineName(const std::string& utf8) { return ToAteString(ai::UnicodeString(utf8)); }

// The story's reflow held off for the length of a scope.
class SuspendedReflow {
 public:
  // Suspends on construction and resumes on destruction. Copying is deleted so that one suspend is
  // matched by one resume.
  explicit SuspendedReflow(ATE::IStory story) : story_(std::move(story)) { story_.SuspendReflow(); }
  SuspendedReflow(const SuspendedReflow&) = delete;
  SuspendedReflow& operator=(const SuspendedReflow&) = delete;
  ~SuspendedReflow() {
    // An exception leaving a destructor would end the program, so a failing resume is swallowed.
    try {
      story_.ResumeReflow();
    } catch (...) {
    }
  }

 private:
  ATE::IStory story_;
};

// The font a character gets: by the record's name; else by its family with
// the record's style, the character's own style or none; else the record's
// style within the character's own family. Null: the font stays.
AIFontKey FontForCharacter(const TextFeatures& features, const ATE::ITextRange& character) {
  if (features.fontName) {
    const std::vector<AIFontKey> named = FindFontsByName(*features.fontName);
    if (!named.empty()) return named.front();
  }
  // Reached when no name was given or none was found; the character's own family and style fill
  // the gaps left by the record.
  TextFeatures local;
  local.ReadCharFeatures(character.GetUniqueLocalCharFeatures());
  if (features.fontFamily) {
    const std::vector<AIFontKey> family = FindFontsByFamily(*features.fontFamily);
    // An unknown family is not the end: a given style is still tried within the character's own
    // family below.
    if (!family.empty()) {
      return PickFontStyle(family, features.fontStyle ? *features.fontStyle : local.fontStyle.value_or(""));
    }
  }
  // With only fontStyle "Bold" in the record, a range mixing two families looks for "Bold" in each
  // character's own family, which one font for the whole range could not do.
  if (features.fontStyle && local.fontFamily) {
    return PickFontStyle(FindFontsByFamily(*local.fontFamily), *features.fontStyle);
  }
  return nullptr;
}

// Fonts character by character, merged into each character's overrides,
// laid out once at the end.
bool ApplyFonts(const TextFeatures& features, const ATE::ITextRange& range) {
  try {
    // Lives until the try block is left, so reflow is suspended for the whole loop and resumed on
    // an exception as well.
    const SuspendedReflow suspended(range.GetStory());
    const ai_int32 start = range.GetStart();
    const ai_int32 end = range.GetEnd();
    for (ai_int32 i = start; i < end; ++i) {
      // A failure here costs one character its new font and the loop goes on. The outer catch, and
      // so a false result, is left for failures outside the per-character work.
      try {
        // Works on a clone because the ends are moved. A range from 5 to 8 is handled as 5 to 6, 6
        // to 7 and 7 to 8.
        ATE::ITextRange character = range.Clone();
        character.SetStart(i);
        character.SetEnd(i + 1);
        const ATEFontRef font = EngineFont(FontForCharacter(features, character));
        if (font == nullptr) continue;
        // Holds nothing but the font, so merging it leaves the character's other overrides in
        // place.
        ATE::ICharFeatures only = ATE::ICharFeatures::New();
        only.SetFont(font);
        character.ReplaceOrAddLocalCharFeatures(only);
      } catch (...) {
      }
    }
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

bool ApplyTextFeatures(const TextFeatures& features, ATE::ITextRange& range) {
  try {
    // Built without the font, which ApplyFonts settles later for each character.
    ATE::ICharFeatures character = ATE::ICharFeatures::New();
    features.WriteCharFeatures(character, false);
    try {
      if (features.paraStyle) {
        // Kept in a local so that the pointer from c_str() stays valid during the call.
        const std::u16string name = EngineName(*features.paraStyle);
        range.SetNamedParaStyle(reinterpret_cast<const uint16_t*>(name.c_str()));
      }
    } catch (...) {
    }
    try {
      if (features.charStyle) {
        const std::u16string name = EngineName(*features.charStyle);
        range.SetNamedCharStyle(reinterpret_cast<const uint16_t*>(name.c_str()));
      }
    } catch (...) {
    }
    ATE::IParagraphsIterator paragraphs = range.GetParagraphsIterator();
    // The named styles have been tried by now, so false does not mean that the range is unchanged.
    if (paragraphs.IsNull() || paragraphs.IsEmpty()) return false;
    for (; paragraphs.IsNotDone(); paragraphs.Next()) {
      ATE::IParagraph paragraph = paragraphs.Item();
      if (paragraph.IsNull()) continue;
      ATE::ITextRange text = paragraph.GetTextRange();
      if (text.IsNull()) continue;
      // Starts from the paragraph's own overrides and lays the record over them. It must be read
      // before the clear below, or overrides the record doesn't mention would be lost when the set
      // is written back.
      ATE::IParaFeatures local = text.GetUniqueLocalParaFeatures();
      features.WriteParaFeatures(local, false);
      text.ClearLocalParaFeatures();
      text.SetLocalParaFeatures(local);
    }
    range.ReplaceOrAddLocalCharFeatures(character);
  } catch (...) {
    return false;
  }
  // Skipped when the record names no font at all. A failure here also leaves the story direction
  // unset.
  if ((features.fontName || features.fontFamily || features.fontStyle) && !ApplyFonts(features, range)) return false;
  if (features.storyDirection) {
    try {
      // Set on the frames the range counts, 0 for left to right and 1 for right to left. A failure
      // ends the loop but does not change the result.
      for (ai_int32 i = 0, count = range.CountTextFrames(); i < count; ++i) {
        range.GetTextFrame(i).SetStoryDirection(*features.storyDirection ? 0 : 1);
      }
    } catch (...) {
    }
  }
  return true;
}
