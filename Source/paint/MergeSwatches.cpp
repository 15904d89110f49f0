// "mergeSwatches": folds swatches of the current document into one; the
// colour walk recolours art painted with a merged swatch's colour.
#include <set>
#include <vector>

#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"
#include "paint/ColorCallbacks.h"
#include "sdk/UnicodeString.h"

namespace {

AISwatchRef SwatchNamed(const std::string& name) {
  const ai::UnicodeString text(name);
  return sAISwatchList->GetSwatchByName(nullptr, text.Ref());
}

// The names, or nothing when "swatches" is not an array of strings.
std::optional<std::vector<std::string>> SwatchNames(const json& request, bool& present) {
  present = HasKey(request, "swatches");
  std::vector<std::string> names;
  if (!present) return names;
  const json& list = request.at("swatches");
  if (!list.is_array()) return std::nullopt;
  for (const json& item : list) {
    if (!item.is_string()) return std::nullopt;
    names.push_back(item.get<std::string>());
  }
  return names;
}

}  // namespace

std::string TeskUtilsPlugin::MergeSwatches(std::string payload) {
  const json request = ParsePayload(payload);
  json reply = NewReply("mergeSwatches", request);
  std::string target = ReadStrictString(request, "target").value_or("");
  bool present = false;
  std::optional<std::vector<std::string>> names = SwatchNames(request, present);
  if (!names) {
    reply["error"] = "Can't read a list of swatches to merge";
    return DumpReply(reply);
  }
  if (names->empty()) {
    reply["error"] = "No swatches to merge";
    return DumpReply(reply);
  }
  // Without a target the first name takes that part: "A", "B", "C" merges B and C into A. One name
  // alone is then only a warning, as there is nothing to fold into it.
  if (target.empty()) {
    if (names->size() == 1) {
      reply["warning"] = "Can't merge a single swatch";
      return DumpReply(reply);
    }
    target = names->front();
    names->erase(names->begin());
  }
  MergeSwatchesData data;
  AISwatchRef targetSwatch = SwatchNamed(target);
  if (targetSwatch == nullptr || sAISwatchList->GetAIColor(targetSwatch, &data.target) != kNoErr) {
    reply["error"] = "Can't get a target swatch";
    return DumpReply(reply);
  }
  // The set drops repeated names, and names without a swatch are ignored.
  std::set<AISwatchRef> merged;
  for (const std::string& name : *names) {
    if (AISwatchRef swatch = SwatchNamed(name)) merged.insert(swatch);
  }
  // The target may be listed among the swatches too; it has to leave the set here, or it would be
  // removed with the others at the end.
  merged.erase(targetSwatch);
  for (AISwatchRef swatch : merged) {
    AIColor color{};
    if (sAISwatchList->GetAIColor(swatch, &color) == kNoErr) data.colors.push_back(color);
  }
  if (data.colors.empty()) {
    reply["error"] = "No swatches to merge";
    return DumpReply(reply);
  }
  AIBoolean changed = false;
  // Art is recoloured before any swatch goes, so a failure here returns with all swatches still in
  // place. The callback gets the target and the merged colours through data, which lives on this
  // stack frame.
  if (sAIPathStyle->AdjustObjectAIColors(nullptr, MergeColorsCallback, &data, 0, &changed) != kNoErr) {
    reply["error"] = "Can't merge colors";
    return DumpReply(reply);
  }
  for (AISwatchRef swatch : merged) sAISwatchList->RemoveSwatch(nullptr, swatch, false);
  return DumpReply(reply);
}
