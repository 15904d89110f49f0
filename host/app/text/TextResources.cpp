/*
 * Builds the normal styles and resolves attributes to full feature sets. Resolving starts from the
 * normal style and merges ever more specific sets over it, so the last one that assigns a feature
 * wins. ToResolved then turns the character features into the plain numbers and flags that layout
 * reads.
 */
#include "text/TextResources.h"

#include "text/Fonts.h"

namespace hostapp {

namespace {

// The values of the normal styles: Liberation Sans Regular 12 pt, filled
// black, not stroked, automatic leading, no scaling, left aligned.
CharFeatures NormalCharFeatures() {
  CharFeatures f;
  auto& v = f.values;
  v[kATEFontSize] = 12;
  v[kATEAutoLeading] = 1;
  // 1.2 times the 12 pt size. ToResolved passes it over while kATEAutoLeading is 1.
  v[kATELeading] = 14.4;
  v[kATEFill] = 1;
  v[kATEStroke] = 0;
  v[kATEDirOverride] = 0;
  v[kATEFontBaseline] = 0;
  v[kATEStrikethroughPosition] = 0;
  v[kATEUnderlinePosition] = 0;
  v[kATELineWidth] = 1;
  v[kATELineJoin] = 0;
  v[kATEFillOverPrint] = 0;
  v[kATEStrokeOverPrint] = 0;
  v[kATETracking] = 0;
  v[kATEAutoKernType] = 1;
  v[kATEBaselineShift] = 0;
  v[kATEHorizontalScale] = 1;
  v[kATEVerticalScale] = 1;
  v[kATECharacterRotation] = 0;
  v[kATELanguage] = 0;
  return f;
}

ParaFeatures NormalParaFeatures() {
  ParaFeatures f;
  f.values[kATEJustification] = 0;
  f.values[kATEFirstLineIndent] = 0;
  f.values[kATEComposerEngine] = 0;
  f.values[kATEEveryLineComposer] = 0;
  f.values[kATEParagraphDirection] = 0;
  return f;
}

}  // namespace

TextResources::TextResources() {
  auto character = std::make_unique<CharStyle>();
  character->features = NormalCharFeatures();
  charStyles[kNormalCharStyle] = std::move(character);
  auto paragraph = std::make_unique<ParaStyle>();
  paragraph->features = NormalParaFeatures();
  paraStyles[kNormalParaStyle] = std::move(paragraph);
}

CharStyle* TextResources::FindCharStyle(const std::string& name) const {
  // Attributes store the normal style as an empty name, while the map holds it under its full
  // name.
  auto it = charStyles.find(name.empty() ? kNormalCharStyle : name);
  return it == charStyles.end() ? nullptr : it->second.get();
}

ParaStyle* TextResources::FindParaStyle(const std::string& name) const {
  auto it = paraStyles.find(name.empty() ? kNormalParaStyle : name);
  return it == paraStyles.end() ? nullptr : it->second.get();
}

// The order is normal character style, paragraph style's character features, named character
// style, local overrides. Size 12 from the normal style, 18 from the paragraph style and 10 set
// locally resolve to 10; without the local value, to 18. A style name that isn't found adds
// nothing.
CharFeatures TextResources::ResolveChar(const CharAttributes& character, const ParaAttributes& paragraph) const {
  CharFeatures resolved;
  if (const CharStyle* normal = FindCharStyle({})) resolved = normal->features;
  if (const ParaStyle* style = FindParaStyle(paragraph.paraStyle)) resolved.Merge(style->defaultChar);
  if (!character.charStyle.empty()) {
    if (const CharStyle* style = FindCharStyle(character.charStyle)) resolved.Merge(style->features);
  }
  resolved.Merge(character.local);
  // The normal style leaves its font unassigned, so text whose styles and overrides name none gets
  // the default here.
  if (resolved.font == nullptr) resolved.font = FontCatalog::Installed().DefaultFont();
  return resolved;
}

ParaFeatures TextResources::ResolvePara(const ParaAttributes& paragraph) const {
  ParaFeatures resolved;
  if (const ParaStyle* normal = FindParaStyle({})) resolved = normal->features;
  // An empty name means the normal style, which is already the base.
  if (!paragraph.paraStyle.empty()) {
    if (const ParaStyle* style = FindParaStyle(paragraph.paraStyle)) resolved.Merge(style->features);
  }
  resolved.Merge(paragraph.local);
  return resolved;
}

ResolvedChar ToResolved(const CharFeatures& f, const FontCatalog& fonts) {
  ResolvedChar r;
  auto value = [&f](ATECharFeature id, double fallback) { return f.values[id].value_or(fallback); };
  r.font = f.font != nullptr ? f.font : fonts.DefaultFont();
  r.size = value(kATEFontSize, 12);
  // 0 stands for automatic in ResolvedChar. Auto leading off with leading 18 gives 18; off with no
  // leading assigned gives 0, automatic again.
  r.leading = value(kATEAutoLeading, 1) != 0 ? 0 : value(kATELeading, 0);
  r.horizontalScale = value(kATEHorizontalScale, 1);
  r.verticalScale = value(kATEVerticalScale, 1);
  r.baselineShift = value(kATEBaselineShift, 0);
  r.tracking = value(kATETracking, 0);
  r.rotation = value(kATECharacterRotation, 0);
  r.fill = value(kATEFill, 1) != 0;
  r.stroke = value(kATEStroke, 0) != 0;
  r.lineWidth = value(kATELineWidth, 1);
  r.fillColor = f.fillColor;
  r.strokeColor = f.strokeColor;
  return r;
}

}  // namespace hostapp
