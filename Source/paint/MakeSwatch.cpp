// "makeSwatch": creates a document swatch from a colour object, or changes
// the colour of an existing one, and can rename it afterwards.
#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"
#include "paint/HostColor.h"
#include "paint/SwatchOperations.h"
#include "sdk/UnicodeString.h"

namespace {

bool SwatchExists(const std::string& name) {
  const ai::UnicodeString text(name);
  return sAISwatchList->GetSwatchByName(nullptr, text.Ref()) != nullptr;
}

}  // namespace

std::string TeskUtilsPlugin::MakeSwatch(std::string payload) {
  const json request = ParsePayload(payload);
  json reply = NewReply("makeSwatch", request);
  std::optional<json> color = ReadStrictObject(request, "color");
  if (!color) {
    reply["error"] = "Can't find an input color";
    return DumpReply(reply);
  }
  const std::optional<int32_t> number = ReadStrictInt(request, "swatchNumber");
  std::string name;
  if (auto given = ReadStrictString(*color, "swatchName")) {
    name = *given;
  } else if (number) {
    // n - 1 computed wide, so the lowest int32 does not overflow.
    const int64_t index = static_cast<int64_t>(*number) - 1;
    name = index < 0 ? std::string() : SwatchNameByIndex(static_cast<int32_t>(index));
    (*color)["swatchName"] = name;
  }
  if (name.empty()) {
    reply["error"] = "Can't find a swatch name or a swatch number";
    return DumpReply(reply);
  }
  // A "newName" of another type is no new name; the rest still applies.
  std::string newName;
  ReadField(request, "newName", &newName);

  PFieldColor current;
  if (FindSwatchColor(*color, current)) {
    const ColorSpec spec = ColorSpec::FromJson(*color);
    PFieldColor result;
    AIColor hostColor = NoneColor();
    bool success = false;
    UpdateSwatchColor(spec, current, current, result, hostColor, success);
    if (!success) {
      reply["error"] = "Can't create a swatch";
      return DumpReply(reply);
    }
  } else {
    bool ok = false;
    PFieldColor made = PFieldColor::FromJson(*color, ok);
    if (!ok || !made.IsValid()) {
      reply["error"] = "Can't find an input color";
      return DumpReply(reply);
    }
    if (!HasKey(*color, "global") && made.colorSpace != kColorSpaceGray) made.global = true;
    // A colour the host cannot make would leave no swatch behind a success.
    const AIColor hostColor = ToAIColor(made);
    if (hostColor.kind == kNoneColor || !SwatchExists(name)) {
      reply["error"] = "Can't create a swatch";
      return DumpReply(reply);
    }
  }
  if (!newName.empty() && !RenameSwatch(name, newName)) reply["warning"] = "Can't rename a swatch";
  return DumpReply(reply);
}
