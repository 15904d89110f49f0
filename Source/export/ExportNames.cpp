/*
 * Expands the folder and name templates of a list of items into part lists, and later joins one
 * item's parts into the texts its file is written under. The first step walks the list in order
 * because the items share the counters, which are triggered after an item's own names are built,
 * so the next item's names see the advanced values. The second step works on a single item and
 * needs no counters.
 */
#include "export/ExportNames.h"

#include <algorithm>
#include <array>

#include "core/JsonFields.h"
#include "core/PayloadReaders.h"
#include "counters/CounterChanges.h"
#include "export/NameCasing.h"
#include "export/NameTemplates.h"

namespace {

using nlohmann::json;

// No file holds more artboards than a document can have; a larger count
// from a payload would only spin the counters.
constexpr int32_t kMaxArtboardTriggers = 1000;

constexpr std::array<const char*, 3> kNameKeys = {"prefix", "fileName", "suffix"};

// Compares the item's "jobNumber" with the next item's, so the numbers 1, 1, 2 give false, true,
// true. The last item ends its job without its number being read; before that, an unreadable
// number in either item sets `dropped`, and the caller leaves the item out.
bool EndsJob(const std::vector<json>& items, size_t i, bool& dropped) {
  dropped = false;
  if (i + 1 == items.size()) return true;
  int32_t job = 0;
  int32_t next = 0;
  if (!ReadField(items[i], "jobNumber", &job) || !ReadField(items[i + 1], "jobNumber", &next)) {
    dropped = true;
    return false;
  }
  return job != next;
}

}  // namespace

bool ResolveExportNames(std::vector<json> items, std::vector<json>& output, CounterList& counters) {
  for (size_t i = 0; i < items.size(); ++i) {
    json item = items[i];
    const json folder = ExpandNameTemplate(item, "folderPath", counters);
    if (folder.empty()) continue;
    item["finalFolderPath"] = folder;
    // Asked while the template is still in the item, as the erase below removes it.
    bool usesArtboard = UsesArtboardCommand(item, "folderPath");
    item.erase("folderPath");

    json name = json::array();
    for (const char* key : kNameKeys) {
      for (json& part : ExpandNameTemplate(item, key, counters)) name.push_back(std::move(part));
      usesArtboard = usesArtboard || UsesArtboardCommand(item, key);
    }
    if (name.empty()) continue;
    item["finalFileName"] = name;
    for (const char* key : kNameKeys) item.erase(key);

    if (const auto append = ReadStrictBool(item, "defaultAppendArtboardNumbers"))
      item["defaultAppendArtboardNumbers"] = *append && !usesArtboard;

    bool trigger = true;
    ReadField(item, "triggerStandards", &trigger);
    bool dropped = false;
    const bool endOfJob = EndsJob(items, i, dropped);
    if (dropped) continue;
    if (endOfJob) {
      if (trigger) ApplyCounterTrigger(counters, "job");
      IncrementSelectedCounters(counters, item);
    }
    if (trigger) ApplyCounterTrigger(counters, "file");
    // At -1 the loop below runs no times, so an item without a readable count fires no artboard
    // trigger; a count of 5000 is cut to 1000.
    int32_t quantity = -1;
    ReadField(item, "artboardsQuantity", &quantity);
    quantity = std::min(quantity, kMaxArtboardTriggers);
    if (trigger) {
      for (int32_t n = 0; n < quantity; ++n) ApplyCounterTrigger(counters, "artboard");
    }
    output.push_back(std::move(item));
  }
  return !output.empty();
}

bool FinalizeExportNames(json item, json& output) {
  output = item;
  const std::string folder = JoinNameParts(item, "finalFolderPath");
  if (folder.empty()) return false;
  output["finalFolderPath"] = folder;
  std::string name = JoinNameParts(item, "finalFileName");
  if (name.empty()) return false;

  std::string casing;
  ReadField(item, "fileNameCase", &casing);
  name = ApplyCase(name, casing);
  std::string delimiter;
  ReadField(item, "fileNameDelimiter", &delimiter);
  name = ReplaceDelimiters(name, kNameDelimiters, delimiter);
  // Added after casing and delimiters, so neither alters the number or the space before it: at
  // this point "Poster" and "3" give "Poster 3", while "Poster_" gives "Poster_3".
  std::string number;
  ReadField(item, "strArtboardNumber", &number);
  if (!number.empty()) {
    if (!EndsWithCharacterOf(name, kNameDelimiters)) name += ' ';
    name += number;
  }
  output["finalFileName"] = name;
  return true;
}
