#pragma once
// What commands read of the current document: its properties, its file and
// colour model, and the words for colour models.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/FilePath.h"

// The properties "openFile" reports; each present only when it could be read.
struct DocumentProperties {
  DocumentProperties();  // reads the current document
  std::optional<double> scaleFactor;
  std::optional<std::string> colorSpace;
  std::optional<bool> isSaved;
  std::optional<int32_t> rasterEffectResolution;
};

void DocumentPropertiesToJson(const DocumentProperties& properties, nlohmann::json& out);

// "CMYK" for a CMYK document, else "RGB" (grey and unreadable included).
std::string GetDocumentColorModelName();

// The current document's file path (a cloud document's path inside the
// cloud) and colour model; false when it has no file or the model can't be
// read.
bool GetCurrentDocumentSpecs(std::string& path, int16_t& colorModel);

// "RGB"/"rgb" give 1, "CMYK"/"cmyk" 2, anything else -1.
int16_t ColorModelOfWord(const std::string& word);

// Whether a host path exists, links not resolved, as a file.
bool ExistsAsFile(const ai::FilePath& path);
// Same, with a folder counting as existing.
bool ExistsAtAll(const ai::FilePath& path);

// The current document's file as host path; false without one.
bool CurrentDocumentFile(ai::FilePath& out);
