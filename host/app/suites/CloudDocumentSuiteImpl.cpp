/*
 * Emulates cloud documents with ordinary files below a local folder. Saving turns a checked
 * relative name into a file there and records the name on the document, and a non-empty cloudName
 * is what marks a document as a cloud one for the other calls. The description given to plug-ins
 * is a small JSON object whose path is a fixed prefix plus name and extension; opening takes that
 * apart again to find the file.
 */
#include "suites/CloudDocumentSuite.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "files/DocumentFiles.h"
#include "suites/SuiteSupport.h"

namespace fs = std::filesystem;

namespace hostapp {
namespace {

constexpr const char* kCloudPrefix = "/cloud-content/";
// Must stay lower case: OpenCloudDocument lowers the extension it is given before comparing.
constexpr const char* kCloudExtension = ".aic";

// An unset or empty HOSTSIM_CLOUD_ROOT falls back to .hostsim/cloud under HOME, or under the
// working directory if HOME is unset. The environment is read on each call, so changing it between
// a save and an open changes the folder searched.
fs::path CloudRoot() {
  if (const char* root = std::getenv("HOSTSIM_CLOUD_ROOT"); root != nullptr && *root != '\0') return root;
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr ? home : ".") / ".hostsim" / "cloud";
}

// A name stays inside the cloud folder: relative, without "..".
bool SafeName(const std::string& name) {
  if (name.empty()) return false;
  const fs::path path(name);
  if (path.is_absolute()) return false;
  // Whole path components are compared, so "a..b" passes while "a/../b" is refused.
  for (const auto& part : path) {
    if (part == "..") return false;
  }
  return true;
}

std::string Description(const std::string& relative) {
  return nlohmann::json{{"path", kCloudPrefix + relative}}.dump();
}

// Takes the name without extension. The document's name, path and modified flag change only once
// the write has succeeded, so a failed save leaves them as they were.
AIErr SaveTo(Document& d, const std::string& name) {
  const fs::path file = CloudRoot() / (name + kCloudExtension);
  std::error_code error;
  // A name such as "a/b" needs the folder "a" below the root. The error_code overload keeps this
  // call from throwing, and the result of the write decides the outcome.
  fs::create_directories(file.parent_path(), error);
  if (AIErr result = WriteDocumentFile(d, file.string())) return result;
  d.cloudName = name;
  d.filePath = DocumentPath(file.string());
  d.modified = false;
  return kNoErr;
}

AIErr SaveAsCloudDocument(AIUnicodeStringRef name) {
  HOST_FAULT(kAICloudDocumentSuite, "SaveAsCloudDocument");
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  if (App().Strings().Resolve(name) == nullptr) return kBadParameterErr;
  std::string text = App().StringBytes(name);
  // An empty name stands for the document's own name, which then has to pass the same SafeName
  // check.
  if (text.empty()) text = d->name;
  if (!SafeName(text)) return kBadParameterErr;
  return SaveTo(*d, text);
}

AIErr SaveCloudDocument() {
  HOST_FAULT(kAICloudDocumentSuite, "SaveCloudDocument");
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  // Needs a name set earlier, as SaveAsCloudDocument and OpenCloudDocument do.
  if (d->cloudName.empty()) return kBadParameterErr;
  return SaveTo(*d, d->cloudName);
}

AIErr OpenCloudDocument(AIUnicodeStringRef description, AIDocumentHandle* document) {
  HOST_FAULT(kAICloudDocumentSuite, "OpenCloudDocument");
  if (App().Strings().Resolve(description) == nullptr) return kBadParameterErr;
  // With exceptions switched off, malformed text yields a discarded value, which is not an object
  // and so fails the next check.
  const nlohmann::json parsed = nlohmann::json::parse(App().StringBytes(description), nullptr, false);
  if (!parsed.is_object() || !parsed.contains("path") || !parsed["path"].is_string()) return kBadParameterErr;
  const std::string path = parsed["path"].get<std::string>();
  const std::string prefix = kCloudPrefix;
  if (path.compare(0, prefix.size(), prefix) != 0) return kBadParameterErr;
  std::string relative = path.substr(prefix.size());
  if (!SafeName(relative)) return kBadParameterErr;
  const fs::path withExtension(relative);
  std::string name = relative;
  std::string extension = withExtension.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The extension is optional and its case is ignored: "Logo.AIC" and "Logo" both give the name
  // "Logo", while "v1.2" keeps its ".2". Folders are kept, so "a/b.aic" becomes "a/b".
  if (extension == kCloudExtension) {
    name = (withExtension.parent_path() / withExtension.stem()).string();
  }
  Document* opened = nullptr;
  if (AIErr error = OpenNativeDocument(App(), (CloudRoot() / (name + kCloudExtension)).string(), -1, &opened)) {
    return error;
  }
  opened->cloudName = name;
  // The handle is optional; a caller passing null still gets the document opened.
  if (document != nullptr) *document = App().DocumentHandles().HandleOf(opened);
  return kNoErr;
}

AIErr IsCloudDocument(AIBoolean* cloud) {
  HOST_FAULT(kAICloudDocumentSuite, "IsCloudDocument");
  if (cloud == nullptr) return kBadParameterErr;
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  *cloud = !d->cloudName.empty();
  return kNoErr;
}

AIErr GetCloudDocumentDescription(AIUnicodeStringRef description) {
  HOST_FAULT(kAICloudDocumentSuite, "GetCloudDocumentDescription");
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  if (d->cloudName.empty()) return kBadParameterErr;
  return App().AssignString(description, Description(d->cloudName + kCloudExtension)) ? kNoErr : kBadParameterErr;
}

const AICloudDocumentSuite kSuite = {
    .SaveAsCloudDocument = SaveAsCloudDocument,
    .SaveCloudDocument = SaveCloudDocument,
    .OpenCloudDocument = OpenCloudDocument,
    .IsCloudDocument = IsCloudDocument,
    .GetCloudDocumentDescription = GetCloudDocumentDescription,
};

}  // namespace

void PublishCloudDocumentSuite(SuiteRegistry& registry) {
  registry.Publish(kAICloudDocumentSuite, kAICloudDocumentSuiteVersion, &kSuite);
}

}  // namespace hostapp
