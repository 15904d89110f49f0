#pragma once
// The optional character and paragraph features of text, read from and
// written to JSON ("textFeatures") and to the text engine.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/TextEngine.h"

// The text engine's language codes by their place in the list.
extern const char* const LanguageNames[63];

struct TextFeatures {
  std::optional<double> fontSize;
  std::optional<std::string> fontName, fontFamily, fontStyle;
  std::optional<bool> autoLeading;
  std::optional<double> leading;
  std::optional<std::string> charDirection, baselineOption;
  std::optional<bool> strikethrough, underline;
  std::optional<double> strokeWidth;
  std::optional<std::string> strokeJoin;
  std::optional<bool> overprintFill, overprintStroke;
  std::optional<int32_t> tracking;
  std::optional<std::string> kerningType;
  std::optional<double> baselineShift, horizontalScale, verticalScale, rotation;
  std::optional<std::string> language, justification;
  std::optional<double> firstLineIndent;
  std::optional<std::string> composerEngine;
  std::optional<bool> everyLineComposer, leftToRight, storyDirection;
  std::optional<std::string> charStyle, paraStyle;

  TextFeatures() = default;
  // A value that is not an object gives a record with nothing present.
  explicit TextFeatures(nlohmann::json value);

  bool HasAny() const;
  // Null when nothing is present.
  nlohmann::json ToJson() const;

  // Fills the engine's features objects from the present features.
  void WriteCharFeatures(ATE::ICharFeatures& features) const;
  void WriteParaFeatures(ATE::IParaFeatures& features) const;
};

// Named styles, paragraph features, character features and story direction
// onto the range; false when the range has no paragraphs or writing failed.
bool ApplyTextFeatures(const TextFeatures& features, ATE::ITextRange& range);
