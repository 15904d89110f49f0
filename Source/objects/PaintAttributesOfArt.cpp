/*
 * Sums up the paint fields of an art's style as one optional value per attribute. The style is
 * first parsed into JSON and the parser disposed of; the loop then feeds each paint field into
 * running agreements, which are turned into results after the last field. A failure on the way
 * gives an empty struct, never a partly filled one.
 */
#include "objects/PaintAttributesOfArt.h"

#include "core/Suites.h"
#include "paint/GStyle.h"
#include "paint/StyleHandles.h"

namespace {

// Whether every paint field seen so far had the value true, or false.
struct Agreement {
  bool allTrue = true;
  bool allFalse = true;
  void See(bool value) {
    allTrue = allTrue && value;
    allFalse = allFalse && !value;
  }
  // With nothing seen both flags are still true, and testing allTrue first gives true. After true
  // and then false both are down, so the result is unset.
  std::optional<bool> Result() const {
    if (allTrue) return true;
    if (allFalse) return false;
    return std::nullopt;
  }
};

}  // namespace

PaintAttributes PaintAttributesOfArt(AIArtHandle art) {
  AIArtStyleHandle style = nullptr;
  if (sAIArtStyle->GetArtStyle(art, &style) != kNoErr) return {};
  OwnedStyleParser parser;
  if (!parser || !parser.Parse(style)) return {};
  const json styleJson = GStyle(parser.get()).ToJson();
  if (parser.Dispose() != kNoErr) return {};
  if (!styleJson.contains("paintFields")) return {};

  Agreement fillOverprint, strokeOverprint, evenOdd;
  bool allCenter = true, allInside = true, allOutside = true;
  // A value of the wrong type throws in get, and one such field drops what the others agreed on.
  try {
    for (const json& field : styleJson.at("paintFields")) {
      if (field.contains("isFill") && field.contains("overprint")) {
        (field.at("isFill").get<bool>() ? fillOverprint : strokeOverprint).See(field.at("overprint").get<bool>());
      }
      if (field.contains("evenOdd")) evenOdd.See(field.at("evenOdd").get<bool>());
      if (field.contains("pFieldStroke")) {
        const json& stroke = field.at("pFieldStroke");
        const std::string align = stroke.contains("strokeAlign") ? stroke.at("strokeAlign").get<std::string>() : "Center";
        allCenter = allCenter && align == "Center" && !stroke.contains("strokeAlign");
        allInside = allInside && align == "Inside";
        allOutside = allOutside && align == "Outside";
      }
    }
  } catch (const json::exception&) {
    return {};
  }
  PaintAttributes attributes;
  attributes.overprintFill = fillOverprint.Result();
  attributes.overprintStroke = strokeOverprint.Result();
  attributes.evenOdd = evenOdd.Result();
  // Without strokes all three flags are still true, so testing center first yields 0.
  if (allCenter) {
    attributes.strokeAlign = 0;
  } else if (allInside) {
    attributes.strokeAlign = 1;
  } else if (allOutside) {
    attributes.strokeAlign = 2;
  }
  return attributes;
}
