#include "text/TextFeatures.h"

#include <algorithm>
#include <iterator>

#include "core/JsonFields.h"
#include "core/SharedUtilities.h"
#include "sdk/UnicodeString.h"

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

struct Name {
  const char* name;
  int32_t value;
};

constexpr Name kCharDirections[] = {{"default", 0}, {"ltr", 1}, {"rtl", 2}};
constexpr Name kBaselines[] = {{"none", 0}, {"superScript", 1}, {"subScript", 2}};
constexpr Name kJoins[] = {{"miter", 0}, {"round", 1}, {"bevel", 2}};
constexpr Name kKerning[] = {{"noKerning", 0}, {"metric", 1}, {"optical", 2}, {"metricRomanOnly", 3}};
constexpr Name kJustifications[] = {{"left", 0},      {"right", 1},      {"center", 2}, {"fullLeft", 3},
                                    {"fullRight", 4}, {"fullCenter", 5}, {"full", 6}};
constexpr Name kComposers[] = {{"LatinCJKComposer", 0}, {"OptycaComposer", 1}, {"Adornment", 2}};

template <size_t N>
std::optional<int32_t> ValueOf(const Name (&table)[N], const std::string& name) {
  for (const Name& entry : table) {
    if (name == entry.name) return entry.value;
  }
  return std::nullopt;
}

template <typename T>
void Read(const json& object, const char* key, std::optional<T>& out) {
  T value{};
  if (ReadField(object, key, &value)) out = value;
}

void ReadNonNegative(const json& object, const char* key, std::optional<double>& out) {
  Read(object, key, out);
  if (out && *out < 0) out = 0;
}

// "ltr"/"rtl" in any letter case.
std::optional<bool> Direction(const json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string lower = ToLower(value.get<std::string>());
  if (lower == "ltr") return true;
  if (lower == "rtl") return false;
  return std::nullopt;
}

template <typename T>
void Put(json& out, const char* key, const std::optional<T>& value) {
  if (value) out[key] = *value;
}

}  // namespace

TextFeatures::TextFeatures(json value) {
  if (!value.is_object()) return;
  ReadNonNegative(value, "fontSize", fontSize);
  Read(value, "fontName", fontName);
  Read(value, "fontFamily", fontFamily);
  Read(value, "fontStyle", fontStyle);
  Read(value, "autoLeading", autoLeading);
  ReadNonNegative(value, "leading", leading);
  Read(value, "charDirection", charDirection);
  Read(value, "baselineOption", baselineOption);
  Read(value, "strikethrough", strikethrough);
  Read(value, "underline", underline);
  ReadNonNegative(value, "strokeWidth", strokeWidth);
  // Stroke colours wait for the colour records: without one no width stays.
  strokeWidth.reset();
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

bool TextFeatures::HasAny() const { return !ToJson().is_null(); }

json TextFeatures::ToJson() const {
  json out;
  Put(out, "fontSize", fontSize);
  Put(out, "fontName", fontName);
  Put(out, "fontFamily", fontFamily);
  Put(out, "fontStyle", fontStyle);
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
  if (storyDirection) out["storyDirection"] = *storyDirection ? "ltr" : "rtl";
  Put(out, "charStyle", charStyle);
  Put(out, "paraStyle", paraStyle);
  return out;
}

void TextFeatures::WriteCharFeatures(ATE::ICharFeatures& f) const {
  // Each feature on its own: one that fails leaves the others.
  auto step = [](auto write) {
    try {
      write();
    } catch (...) {
    }
  };
  if (fontSize) step([&] { f.SetReal(kATEFontSize, *fontSize); });
  if (leading) {
    step([&] {
      f.SetBoolean(kATEAutoLeading, false);
      f.SetReal(kATELeading, *leading);
    });
  } else if (autoLeading) {
    step([&] { f.SetBoolean(kATEAutoLeading, *autoLeading); });
  }
  if (charDirection) {
    if (auto v = ValueOf(kCharDirections, ToLower(*charDirection))) step([&] { f.SetInteger(kATEDirOverride, *v); });
  }
  if (baselineOption) {
    if (auto v = ValueOf(kBaselines, *baselineOption)) step([&] { f.SetInteger(kATEFontBaseline, *v); });
  }
  if (strikethrough) step([&] { f.SetInteger(kATEStrikethroughPosition, *strikethrough ? 1 : 0); });
  if (underline) step([&] { f.SetInteger(kATEUnderlinePosition, *underline ? 1 : 0); });
  if (strokeWidth) {
    step([&] {
      f.SetBoolean(kATEStroke, *strokeWidth != 0);
      if (*strokeWidth != 0) f.SetReal(kATELineWidth, *strokeWidth);
    });
  }
  if (strokeJoin) {
    if (auto v = ValueOf(kJoins, *strokeJoin)) step([&] { f.SetInteger(kATELineJoin, *v); });
  }
  if (overprintFill) step([&] { f.SetBoolean(kATEFillOverPrint, *overprintFill); });
  if (overprintStroke) step([&] { f.SetBoolean(kATEStrokeOverPrint, *overprintStroke); });
  if (tracking) step([&] { f.SetInteger(kATETracking, *tracking); });
  if (kerningType) {
    if (auto v = ValueOf(kKerning, *kerningType)) step([&] { f.SetInteger(kATEAutoKernType, *v); });
  }
  if (baselineShift) step([&] { f.SetReal(kATEBaselineShift, *baselineShift); });
  if (horizontalScale) step([&] { f.SetReal(kATEHorizontalScale, *horizontalScale); });
  if (verticalScale) step([&] { f.SetReal(kATEVerticalScale, *verticalScale); });
  if (rotation) step([&] { f.SetReal(kATECharacterRotation, *rotation); });
  if (language) {
    const auto* found = std::find_if(std::begin(LanguageNames), std::end(LanguageNames),
                                     [&](const char* name) { return *language == name; });
    if (found != std::end(LanguageNames)) {
      step([&] { f.SetInteger(kATELanguage, static_cast<ai_int32>(found - std::begin(LanguageNames))); });
    }
  }
}

void TextFeatures::WriteParaFeatures(ATE::IParaFeatures& f) const {
  auto step = [](auto write) {
    try {
      write();
    } catch (...) {
    }
  };
  if (justification) {
    if (auto v = ValueOf(kJustifications, *justification)) step([&] { f.SetInteger(kATEJustification, *v); });
  }
  if (firstLineIndent) step([&] { f.SetReal(kATEFirstLineIndent, *firstLineIndent); });
  if (composerEngine) {
    if (auto v = ValueOf(kComposers, *composerEngine)) step([&] { f.SetInteger(kATEComposerEngine, *v); });
  }
  if (everyLineComposer) step([&] { f.SetBoolean(kATEEveryLineComposer, *everyLineComposer); });
  if (leftToRight) step([&] { f.SetInteger(kATEParagraphDirection, *leftToRight ? 0 : 1); });
}

namespace {

std::u16string EngineName(const std::string& utf8) { return ai::UnicodeString(utf8).utf16(); }

}  // namespace

bool ApplyTextFeatures(const TextFeatures& features, ATE::ITextRange& range) {
  try {
    ATE::ICharFeatures character = ATE::ICharFeatures::New();
    features.WriteCharFeatures(character);
    try {
      if (features.paraStyle) {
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
    if (paragraphs.IsNull() || paragraphs.IsEmpty()) return false;
    for (; paragraphs.IsNotDone(); paragraphs.Next()) {
      ATE::IParagraph paragraph = paragraphs.Item();
      if (paragraph.IsNull()) continue;
      ATE::ITextRange text = paragraph.GetTextRange();
      if (text.IsNull()) continue;
      ATE::IParaFeatures local = text.GetUniqueLocalParaFeatures();
      features.WriteParaFeatures(local);
      text.ClearLocalParaFeatures();
      text.SetLocalParaFeatures(local);
    }
    range.ReplaceOrAddLocalCharFeatures(character);
  } catch (...) {
    return false;
  }
  if (features.storyDirection) {
    try {
      for (ai_int32 i = 0, count = range.CountTextFrames(); i < count; ++i) {
        range.GetTextFrame(i).SetStoryDirection(*features.storyDirection ? 0 : 1);
      }
    } catch (...) {
    }
  }
  return true;
}
