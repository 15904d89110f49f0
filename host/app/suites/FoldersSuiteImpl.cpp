/*
 * Fills in a path the caller already holds with the location of a known folder; the arrowhead
 * presets folder is the one type it can find.
 */
#include "suites/FoldersSuite.h"

#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

AIErr FindFolder(ai_int32 type, AIBoolean, AIFilePathRef folder) {
  HOST_FAULT(kAIFoldersSuite, "FindFolder");
  HostFilePath* path = App().FilePaths().Resolve(folder);
  if (path == nullptr) return kBadParameterErr;
  if (type != kAIPresetArrowheadsFolderType) return kNotFoundErr;
  const std::string& presets = App().Paint().styleLibraries.PresetsFolder();
  if (presets.empty()) return kNotFoundErr;
  path->native = presets;
  // The root is replaced along with the path, because RemoveComponent compares the two. An
  // absolute folder gets "/", a relative one an empty root.
  path->root = presets.front() == '/' ? "/" : "";
  return kNoErr;
}

const AIFoldersSuite kSuite = {
    .FindFolder = FindFolder,
};

}  // namespace

void PublishFoldersSuite(SuiteRegistry& registry) {
  registry.Publish(kAIFoldersSuite, kAIFoldersSuiteVersion, &kSuite);
}

}  // namespace hostapp
