#pragma once
// A document's named text styles. The two normal styles always exist and
// assign every feature, so every character resolves to a full set.
#include <map>
#include <memory>
#include <string>

#include "text/TextAttributes.h"

namespace hostapp {

constexpr const char* kNormalCharStyle = "[Normal Character Style]";
constexpr const char* kNormalParaStyle = "[Normal Paragraph Style]";

struct CharStyle {
  CharFeatures features;
};

struct ParaStyle {
  ParaFeatures features;
  CharFeatures defaultChar;  // the character features text of the style takes
};

class FontCatalog;

struct TextResources {
  // Styles by name; the normal ones are made by MakeNormalStyles.
  std::map<std::string, std::unique_ptr<CharStyle>> charStyles;
  std::map<std::string, std::unique_ptr<ParaStyle>> paraStyles;
  uint64_t version = 0;  // bumped by every style change: text using styles lays out again

  // With the normal styles (their font: the catalog's default font).
  TextResources();
  // Null when there is no such style; an empty name is the normal style.
  CharStyle* FindCharStyle(const std::string& name) const;
  ParaStyle* FindParaStyle(const std::string& name) const;
  // Every feature a character of these attributes ends with.
  CharFeatures ResolveChar(const CharAttributes& character, const ParaAttributes& paragraph) const;
  ParaFeatures ResolvePara(const ParaAttributes& paragraph) const;
};

// The layout values of fully assigned features.
ResolvedChar ToResolved(const CharFeatures& features, const FontCatalog& fonts);

}  // namespace hostapp
