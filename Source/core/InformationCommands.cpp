// "version", "comment" and the symbol list: what the panel learns about
// the plug-in and the document, changing nothing.
#include <cstdio>
#include <string>

#include "VersionInfo.h"
#include "core/FileUtilities.h"
#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"

std::string TeskUtilsPlugin::Version(std::string payload) {
  const json request = ParsePayload(payload);
  json reply = NewReply("version", request);
  reply["version"] = std::string(kPluginVersionPrefix) + std::to_string(kPluginBuildNumber);
  // The time this file was compiled, so a build that does not recompile it keeps the old stamp.
  reply["timeStamp"] = std::string(__DATE__) + " " + __TIME__;
  char sdk[32];
  // Major is printed in hexadecimal and minor in decimal: 29 and 2 would read "1d.2".
  std::snprintf(sdk, sizeof sdk, "%x.%d", kHostInterfaceMajorVersion, kHostInterfaceMinorVersion);
  reply["SDK"] = sdk;
  std::string folder, name;
  // When the module's place can't be found, both fields are left out and the reply still goes out.
  if (GetPluginFolderAndName(folder, name)) {
    reply["pluginPath"] = folder;
    reply["filename"] = name;
  }
  reply["extensionUID"] = extensionUID;
  return DumpReply(reply);
}

std::string TeskUtilsPlugin::Comment(std::string payload) {
  const json request = ParsePayload(payload);
  return DumpReply(NewReply("comment", request));
}

ai::UnicodeString TeskUtilsPlugin::GetSymbolList() {
  ai::UnicodeString list;
  ai_int32 count = 0;
  if (sAISymbol->CountSymbolPatterns(&count, true) != kNoErr) return list;
  const ai::UnicodeString separator(",");
  for (ai_int32 index = 0; index < count; ++index) {
    AIPatternHandle symbol = nullptr;
    // A symbol whose handle or name can't be read is skipped, so the list may hold fewer names
    // than `count`.
    if (sAISymbol->GetNthSymbolPattern(index, &symbol, true) != kNoErr) continue;
    ai::UnicodeString name;
    if (sAISymbol->GetSymbolPatternName(symbol, name.Ref()) != kNoErr) continue;
    list.append(name).append(separator);
  }
  // Each name brought a comma, so "A,B," is cut to "A,B"; an empty list has no last character to
  // drop.
  if (!list.empty()) list = list.substr(0, list.length() - 1);
  return list;
}
