/*
 * Reads facts about the current document from the host and turns host errors into absent values,
 * false or a default word. DocumentProperties gathers optional values that
 * DocumentPropertiesToJson then writes out. GetCurrentDocumentSpecs takes another path: it asks
 * for a cloud description first and falls back to the local file, then adds the colour model.
 */
#include "common/DocumentSpecs.h"

#include "core/FileUtilities.h"
#include "core/JsonFields.h"
#include "core/Suites.h"

namespace {

constexpr const char* kCloudContentPrefix = "/cloud-content/";

// The chain "AI Auto Rasterize" → "dpi."; every reference got is released.
std::optional<int32_t> ReadRasterEffectResolution() {
  AIDictionaryRef document = nullptr;
  if (sAIDocument->GetDictionary(&document) != kNoErr || document == nullptr) return std::nullopt;
  std::optional<int32_t> resolution;
  AIDictKey rasterKey = sAIDictionary->Key("AI Auto Rasterize");
  AIDictionaryRef raster = nullptr;
  // A missing key or a refused read at either level leaves the result empty, yet the references
  // already obtained are still released below.
  if (rasterKey != nullptr && sAIDictionary->IsKnown(document, rasterKey) &&
      sAIDictionary->GetDictEntry(document, rasterKey, &raster) == kNoErr && raster != nullptr) {
    AIDictKey dpiKey = sAIDictionary->Key("dpi.");
    ai_int32 dpi = 0;
    if (dpiKey != nullptr && sAIDictionary->IsKnown(raster, dpiKey) &&
        sAIDictionary->GetIntegerEntry(raster, dpiKey, &dpi) == kNoErr) {
      resolution = dpi;
    }
    sAIDictionary->Release(raster);
  }
  sAIDictionary->Release(document);
  return resolution;
}

}  // namespace

DocumentProperties::DocumentProperties() {
  AIDocumentHandle document = nullptr;
  if (sAIDocument->GetDocument(&document) != kNoErr || document == nullptr) return;
  AIReal scale = 0;
  // A scale of zero is treated as unread, so a reader of scaleFactor never gets it as a divisor.
  if (sAIDocument->GetDocumentScale(&scale) == kNoErr && scale != 0.0) scaleFactor = scale;
  colorSpace = GetDocumentColorModelName();
  AIBoolean modified = false;
  if (sAIDocument->GetDocumentModified(&modified) == kNoErr) isSaved = !modified;
  rasterEffectResolution = ReadRasterEffectResolution();
}

void DocumentPropertiesToJson(const DocumentProperties& properties, nlohmann::json& out) {
  // Starts from an empty object, so earlier content of `out` is dropped and properties that were
  // not read have no key, rather than a null.
  out = nlohmann::json::object();
  if (properties.scaleFactor) out["scaleFactor"] = *properties.scaleFactor;
  if (properties.colorSpace) out["colorSpace"] = *properties.colorSpace;
  if (properties.isSaved) out["isSaved"] = *properties.isSaved;
  if (properties.rasterEffectResolution) out["rasterEffectResolution"] = *properties.rasterEffectResolution;
}

std::string GetDocumentColorModelName() {
  ai_int16 model = -1;
  if (sAIDocument->GetDocumentColorModel(&model) == kNoErr && model == kDocCMYKColor) return "CMYK";
  return "RGB";
}

bool ExistsAtAll(const ai::FilePath& path) {
  try {
    return path.Exists(false);
  } catch (...) {
    return false;
  }
}

bool ExistsAsFile(const ai::FilePath& path) {
  try {
    // IsDirectory works on the path text, so existence is settled first; a folder passes
    // ExistsAtAll but fails here.
    return ExistsAtAll(path) && !IsDirectory(path.GetFullPath().as_UTF8());
  } catch (...) {
    return false;
  }
}

bool CurrentDocumentFile(ai::FilePath& out) {
  try {
    // Reads into a local path, so `out` keeps its old value when the host refuses.
    ai::FilePath file;
    if (sAIDocument->GetDocumentFileSpecification(file.Ref()) != kNoErr) return false;
    out = file;
    return true;
  } catch (...) {
    return false;
  }
}

bool GetCurrentDocumentSpecs(std::string& path, int16_t& colorModel) {
  try {
    AIDocumentHandle document = nullptr;
    if (sAIDocument->GetDocument(&document) != kNoErr || document == nullptr) return false;
    ai::UnicodeString description;
    // An error here is taken to mean that this is no cloud document, and the local file is used,
    // which must exist on disk.
    if (sAICloudDocument->GetCloudDocumentDescription(description.Ref()) != kNoErr) {
      ai::FilePath file;
      if (!CurrentDocumentFile(file) || !ExistsAsFile(file)) return false;
      path = file.GetFullPath().as_UTF8();
    } else {
      // With exceptions switched off, malformed text gives a discarded value instead of throwing.
      const nlohmann::json parsed = nlohmann::json::parse(description.as_UTF8(), nullptr, false);
      std::string cloudPath;
      ReadField(parsed, "path", &cloudPath);
      const std::string prefix = kCloudContentPrefix;
      // Something must follow the prefix: "/cloud-content/a/b.aic" gives "a/b.aic", while
      // "/cloud-content/" alone is refused.
      if (cloudPath.size() <= prefix.size() || cloudPath.compare(0, prefix.size(), prefix) != 0) return false;
      path = cloudPath.substr(prefix.size());
    }
    colorModel = -1;
    ai_int16 model = -1;
    // By now `path` is already written, so on a failure here it holds a value although the answer
    // is false. Callers must go by the result.
    if (sAIDocument->GetDocumentColorModel(&model) != kNoErr) return false;
    colorModel = model;
    return true;
  } catch (...) {
    return false;
  }
}

int16_t ColorModelOfWord(const std::string& word) {
  if (word == "RGB" || word == "rgb") return kDocRGBColor;
  if (word == "CMYK" || word == "cmyk") return kDocCMYKColor;
  return -1;
}
