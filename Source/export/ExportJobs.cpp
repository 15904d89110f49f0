/*
 * Turns one export payload into a flat list of items in four steps, each adding or removing keys
 * of JSON objects. Reading the jobs sets "jobNumber", splitting replaces "formats" with
 * "fileFormat", expanding adds the artboard keys, and numbering derives "strArtboardNumber" from
 * them. A step returns false when it ends with no items or cannot use its input, while wrongly
 * typed keys found after the reading throw PayloadError.
 */
#include "export/ExportJobs.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/CommandFailure.h"
#include "core/PayloadReaders.h"
#include "core/SharedUtilities.h"
#include "export/ArtboardRanges.h"
#include "export/TemplateCommands.h"

namespace {

struct FormatKind {
  std::string_view format;
  std::string_view kind;
};

constexpr std::array<FormatKind, 8> kFormats = {{{"ai", "vector"},
                                                 {"psd", "raster"},
                                                 {"tif", "raster"},
                                                 {"jpg", "raster"},
                                                 {"png", "raster"},
                                                 {"svg", "vector"},
                                                 {"pdf", "vector"},
                                                 {"eps", "vector"}}};

// The comparison is exact, so callers lower-case the text first. The pointer leads into the
// constant table and stays valid; null means an unknown format.
const FormatKind* FindFormat(std::string_view format) {
  const auto found =
      std::find_if(kFormats.begin(), kFormats.end(), [&](const FormatKind& row) { return row.format == format; });
  return found != kFormats.end() ? &*found : nullptr;
}

// Formats that put a whole range into one file unless the item says otherwise.
constexpr std::array<std::string_view, 3> kMultiPageFormats = {"ai", "pdf", "eps"};
constexpr int64_t kMaxNumberWidth = 255;

}  // namespace

bool ReadExportJobs(const json& payload, ExportItems& output) {
  try {
    if (!HasKey(payload, "jobs")) {
      // Without "jobs" the payload itself is the only job. If it is an array or a plain value,
      // setting the key throws and the catch below turns that into false.
      json job = payload;
      job["jobNumber"] = 1;
      output.push_back(std::move(job));
      return true;
    }
    const json& elements = payload.at("jobs");
    if (!elements.is_array()) return false;
    json base = payload;
    base.erase("jobs");
    // An empty array still means one job, made of the shared keys.
    if (elements.empty()) {
      base["jobNumber"] = 1;
      output.push_back(std::move(base));
      return true;
    }
    int32_t number = 0;
    for (const json& element : elements) {
      json job = base;
      // In a merge patch a null removes the key: {"scale": 2, "document": true} patched with
      // {"scale": null} leaves only "document". An element that is not an object replaces the
      // whole job, which the next check refuses.
      job.merge_patch(element);
      if (!job.is_object()) return false;
      job["jobNumber"] = ++number;
      output.push_back(std::move(job));
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool SplitJobsByFormat(ExportItems jobs, ExportItems& output) {
  for (json& job : jobs) {
    const std::optional<json> formats = ReadStrictArray(job, "formats");
    if (!formats) continue;
    for (const json& format : *formats) {
      if (!format.is_string()) throw PayloadError("\"formats\" must be an array of strings");
      const std::string lower = ToLower(format.get<std::string>());
      // An unknown format is skipped without an error, and the job's other formats still go
      // through. A format listed twice gives two items.
      if (FindFormat(lower) == nullptr) continue;
      json item = job;
      item.erase("formats");
      item["fileFormat"] = lower;
      output.push_back(std::move(item));
    }
  }
  return !output.empty();
}

std::string ExportKindOfFormat(const json& item) {
  std::string format;
  ReadField(item, "fileFormat", &format);
  const FormatKind* row = FindFormat(ToLower(format));
  return row != nullptr ? std::string(row->kind) : std::string();
}

bool ExpandArtboardRanges(ExportItems items, ExportItems& output) {
  const int32_t count = DocumentArtboardCount();
  if (count == 0) return false;
  // Range texts count from 1 while the parsed indices count from 0, so three artboards give "1-3".
  const std::string everything = "1-" + std::to_string(count);
  for (json& item : items) {
    std::string range = ReadStrictString(item, "artboardRange").value_or("");
    bool selected = ReadStrictBool(item, "exportSelected").value_or(false);
    std::string search = ReadStrictString(item, "tagSearch").value_or("");
    const bool whole = ReadStrictBool(item, "document").value_or(false);
    // "document" overrides range, search and selection; the emptied range then becomes all
    // artboards below.
    if (whole) {
      range.clear();
      search.clear();
      selected = false;
    }
    const bool exportsArt = selected || !search.empty();
    if (range.empty()) {
      // Art picked by selection or search belongs to no particular artboard. The item goes on
      // without an "artboardNumber", so AppendArtboardNumbers leaves it as it is.
      if (exportsArt) {
        item["documentArtboardsQuantity"] = count;
        output.push_back(std::move(item));
        continue;
      }
      range = everything;
    }
    std::vector<int32_t> indices;
    std::vector<std::string> names;
    if (!ParseArtboardRange(range, indices, names)) {
      // For an unreadable range the selection or search takes over. The key has to go, since
      // CollectExportArt would otherwise prefer the range. Without either of them, all artboards
      // are used instead.
      if (exportsArt) {
        item.erase("artboardRange");
        item["documentArtboardsQuantity"] = count;
        output.push_back(std::move(item));
        continue;
      }
      range = everything;
      indices.clear();
      names.clear();
      if (!ParseArtboardRange(range, indices, names)) continue;
    }
    if (!HasKey(item, "fileFormat")) continue;
    std::string format;
    ReadField(item, "fileFormat", &format);
    // The format sets the default and "exportAsMultiPage" overrides it, but a single artboard or
    // "document" forces true at the end. A pdf with "exportAsMultiPage" false and
    // "exportAsSingleArtboard" true is therefore multi-page.
    bool multiPage = std::find(kMultiPageFormats.begin(), kMultiPageFormats.end(), format) != kMultiPageFormats.end();
    if (const auto given = ReadStrictBool(item, "exportAsMultiPage")) multiPage = *given;
    bool single = false;
    if (ReadField(item, "exportAsSingleArtboard", &single) && single) multiPage = true;
    if (whole) multiPage = true;

    if (!multiPage) {
      // One item per artboard: indices 1, 2 and 3 give the ranges "2", "3" and "4". Numbers are
      // appended by default only when there are several, and names must run parallel to indices.
      for (size_t i = 0; i < indices.size(); ++i) {
        json one = item;
        one["artboardRange"] = std::to_string(static_cast<int64_t>(indices[i]) + 1);
        one["artboardNumber"] = indices[i];
        one["defaultAppendArtboardNumbers"] = indices.size() > 1;
        one["artboardsQuantity"] = 1;
        one["artboardName"] = names[i];
        one["exportAsMultiPage"] = false;
        one["documentArtboardsQuantity"] = count;
        output.push_back(std::move(one));
      }
      continue;
    }
    // Relies on a successful parse having delivered at least one index and one name.
    item["artboardNumber"] = indices.front();
    item["defaultAppendArtboardNumbers"] = false;
    item["artboardsQuantity"] = static_cast<int32_t>(indices.size());
    item["artboardName"] = names.front();
    item["artboardRange"] = range;
    item["exportAsMultiPage"] = true;
    item["documentArtboardsQuantity"] = count;
    // ExportAsSingleArtboard acts on this key and fits the first artboard to all art.
    if (whole) item["exportAsSingleArtboard"] = true;
    output.push_back(std::move(item));
  }
  return !output.empty();
}

bool AppendArtboardNumbers(ExportItems items, ExportItems& output) {
  for (json& item : items) {
    if (!HasKey(item, "finalFileName") || !HasKey(item, "artboardNumber")) {
      output.push_back(std::move(item));
      continue;
    }
    bool byDefault = true;
    ReadField(item, "defaultAppendArtboardNumbers", &byDefault);
    std::string answer;
    ReadField(item, "appendArtboardNumbers", &answer);
    answer = ToLower(answer);
    // Only "yes" and "no", in any letter case, decide; any other text leaves the default set by
    // the expansion.
    const bool append = answer == "yes" ? true : answer == "no" ? false : byDefault;
    const int32_t number = ReadStrictInt(item, "artboardNumber").value_or(0);
    if (append) {
      int64_t width = 0;
      if (HasKey(item, "artboardNumberLength")) {
        const json& length = item.at("artboardNumberLength");
        if (!length.is_number()) throw PayloadError("\"artboardNumberLength\" must be a number");
        const double given = length.get<double>();
        // The limit is tested on the double, before the cast, so a huge value cannot overflow.
        // Fractions are cut off, 3.7 giving 3, and negative values count as 0.
        if (given > kMaxNumberWidth) throw PayloadError("\"artboardNumberLength\" must be at most 255");
        width = given > 0 ? static_cast<int64_t>(given) : 0;
      }
      // The stored index counts from 0 and the text from 1, so index 4 is written as number 5.
      item["strArtboardNumber"] = ZeroFilled(static_cast<int64_t>(number) + 1, static_cast<int32_t>(std::max<int64_t>(width, 0)));
    }
    item.erase("defaultAppendArtboardNumbers");
    item.erase("appendArtboardNumbers");
    output.push_back(std::move(item));
  }
  return !output.empty();
}
