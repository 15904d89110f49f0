// Kestrin: makes the host load the plug-in by copying the plug-in folder into
// every additional plug-ins folder that the host's preferences enable. It
// takes no arguments and only reads the host's preference files.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "Messages.h"
#include "Paths.h"
#include "PluginCopy.h"
#include "PrefsFiles.h"
#include "RoamingFolders.h"
#include "os/Console.h"

namespace {

int Fail(std::string_view message, std::FILE* stream = stdout) {
  std::fwrite(message.data(), 1, message.size(), stream);
  std::fflush(stream);
  return kestrin::kExitFailure;
}

int Run() {
  using namespace kestrin;
  hostos::SetConsoleOutputCodePage(hostos::kUtf8CodePage);

  const std::string strSourceDir = GetPluginSourceDir();
  const std::filesystem::path fsSourceDir = PathFromUtf8(strSourceDir);
  if (!Exists(fsSourceDir)) return Fail(kSourceMissingMessage);

  // Only emptiness is tested here; a missing folder shows as no preference files.
  const std::string strIllstratorSettingsDir = GetIllustratorSettingsDir();
  if (strIllstratorSettingsDir.empty()) return Fail(kSettingsMissingMessage);

  const PathList illstratorPrefsPaths = FindIllustratorPrefsFiles(strIllstratorSettingsDir);
  if (illstratorPrefsPaths.empty()) return Fail(kPrefsMissingMessage);

  // No enabled folder means there is nothing to do. Enabled folders that all
  // refused the copy mean the plug-in is not installed, which must not pass
  // for success.
  const PathList pluginsPaths = FindAdditionalPluginsFolders(illstratorPrefsPaths);
  if (!CopyPluginFolder(fsSourceDir, pluginsPaths) && !pluginsPaths.empty()) {
    return Fail(kNothingCopiedMessage, stderr);
  }
  return kExitSuccess;
}

}  // namespace

int main() {
  try {
    return Run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "Kestrin: %s\n", error.what());
    return kestrin::kExitFailure;
  }
}
