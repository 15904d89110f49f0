#pragma once
// How a "barcode" request draws its symbol: colours, scale, the features
// of the human-readable text, which parts are united, and the name and tags
// of every part of the drawn group.
#include <array>
#include <map>
#include <string>

#include "core/JsonFields.h"
#include "paint/PFieldColor.h"
#include "suites/ArtTypes.h"
#include "tags/TagStorage.h"
#include "text/TextFeatures.h"

// The parts of a drawn barcode, in this order.
inline constexpr const char* kBarcodePart = "Barcode";
inline constexpr const char* kSymbolPart = "Symbol";
inline constexpr const char* kBackgroundPart = "Background";
inline constexpr const char* kTextPart = "Text";
inline constexpr const char* kFinderPart = "Finder";
inline constexpr const char* kDataPart = "Data";
extern const std::array<std::string, 6> BarcodePartNames;

struct BarcodePart {
  std::string name;  // given to the part's art
  TagSet tags;       // written onto the part's art
};

struct BarcodeColors {
  PFieldColor moduleColor;      // bars, modules and the text's default colour
  PFieldColor backgroundColor;  // the background rectangle
};

struct BarcodeOptions {
  BarcodeColors colors;
  double scale = 1.0;  // times zint's own scale; never 0 or below
  TextFeatures textFeatures;
  bool uniteBars = false;
  bool uniteText = false;
  bool uniteFinder = false;  // carried; the finder patterns are never united
  bool uniteData = false;    // carried; the data modules are always united
  std::string data;          // drawn as text when asked for and zint draws none
  std::optional<bool> addHRT;
  bool fitWidth = false;
  std::map<std::string, BarcodePart> parts;  // one entry for each part name

  BarcodeOptions();
  // Never fails: what can't be read keeps its default.
  BarcodeOptions(const json& request, bool& ok);
};

// The colour under request[key]["color"], else the built-in default colour
// object; false only when the default can't be read (the colour is then
// one of colour space "None").
bool ReadBarcodeColor(const json& request, const std::string& defaultColor, const std::string& key,
                      PFieldColor& color);

// Names the art after the part's entry and adds the entry's tags.
void NameBarcodePart(const BarcodeOptions& options, const std::string& part, AIArtHandle art);
