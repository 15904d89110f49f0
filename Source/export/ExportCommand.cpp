// "exportFile": jobs become export items, items get their names, and each
// is written in turn, vector formats first; the counters' "export" trigger
// encloses the run.
#include "common/DocumentClosing.h"
#include "common/DocumentSpecs.h"
#include "common/Documents.h"
#include "core/JsonFields.h"
#include "core/PayloadReaders.h"
#include "core/TeskUtilsPlugin.h"
#include "counters/CounterChanges.h"
#include "counters/PluginCounters.h"
#include "export/ExportArt.h"
#include "export/ExportJobs.h"
#include "export/ExportKeyTypes.h"
#include "export/ExportNames.h"
#include "export/ExportOneFile.h"
#include "export/NameSafety.h"

namespace {

constexpr const char* kCommand = "exportFile";

// Builds one element of the reply's "Results" from the finalized item. The "error" key appears
// only when there is a text, so readers should judge by "exportSuccessful".
json ResultEntry(const json& item, bool succeeded, const std::string& error) {
  std::string folder;
  std::string name;
  std::string format;
  ReadField(item, "finalFolderPath", &folder);
  ReadField(item, "finalFileName", &name);
  ReadField(item, "fileFormat", &format);
  json entry = {{"folderPath", folder}, {"fileName", name}, {"fileFormat", format}};
  if (!error.empty()) entry["error"] = error;
  entry["exportSuccessful"] = succeeded;
  return entry;
}

// Vector items first, then raster items, each in list order.
ExportItems OrderVectorFirst(const ExportItems& items) {
  ExportItems ordered;
  // One pass per kind keeps the list order inside each kind: png, pdf, jpg, svg becomes pdf, svg,
  // png, jpg. An item of neither kind would match no pass and drop out.
  for (const char* kind : {"vector", "raster"}) {
    for (const json& item : items) {
      if (ExportKindOfFormat(item) == kind) ordered.push_back(item);
    }
  }
  return ordered;
}

// Ends the command with an error for the whole run. The reply keeps what it already holds, so a
// failed reopening still returns "Results" beside "error".
std::string Stop(json& reply, const char* sentence) {
  reply["error"] = sentence;
  return DumpReply(reply);
}

}  // namespace

ArtList GetExportSelection() {
  return OrderByDocumentStacking(KeepTopmostArt(GetFullySelectedArt(false)), false);
}

std::string TeskUtilsPlugin::ExportFile(std::string payload) {
  std::vector<Counter>& counterList = PluginCounterList(*this);
  const json request = ParsePayload(payload);
  json reply = NewReply(kCommand, request);

  ExportItems jobs;
  if (!ReadExportJobs(request, jobs) || jobs.empty()) return Stop(reply, "Can't read jobs");
  // Every job is checked before the counters are reset and before a file is written, so a wrong
  // type throws ahead of both.
  for (const json& job : jobs) CheckExportKeyTypes(job);

  // One job with "triggerStandards" false turns off both counter steps for the whole run. The loop
  // stops there so that a later job cannot turn them on again.
  bool standards = true;
  for (const json& job : jobs) {
    ReadField(job, "triggerStandards", &standards);
    if (!standards) break;
  }
  if (standards) ResetCountersByTrigger(counterList, "export");

  // The steps below depend on their order: the artboard expansion skips ranged items without the
  // "fileFormat" that the split sets, and the numbering passes over items without the
  // "artboardNumber" that the expansion sets.
  ExportItems formats;
  if (!SplitJobsByFormat(jobs, formats)) return Stop(reply, "Can't read file formats");
  ExportItems artboards;
  if (!ExpandArtboardRanges(formats, artboards)) return Stop(reply, "Can't process artboard ranges");
  ExportItems named;
  if (!ResolveExportNames(artboards, named, counterList)) return Stop(reply, "Can't process file paths or names");
  ExportItems numbered;
  if (!AppendArtboardNumbers(named, numbered)) return Stop(reply, "Can't append artboard numbers");
  const ExportItems ordered = OrderVectorFirst(numbered);

  // Path and colour model are read now because the reopening needs them after the document has
  // been closed.
  std::string documentPath;
  int16_t colorModel = 0;
  if (!GetCurrentDocumentSpecs(documentPath, colorModel)) return Stop(reply, "Can't get specs of a current document");
  // Taken once before the loop, so each item gets the same list even if writing an earlier one
  // changes the selection.
  const ArtList selection = GetExportSelection();

  ExportScratchFolder scratch;
  json results = json::array();
  for (const json& item : ordered) {
    json finalItem;
    // A failure here ends the whole run, while an unusable name below fails only its own item.
    if (!FinalizeExportNames(item, finalItem)) return Stop(reply, "Can't process a file name or path");
    bool test = false;
    ReadField(finalItem, "testExport", &test);
    std::string error;
    std::string name;
    ReadField(finalItem, "finalFileName", &name);
    if (!IsSingleFileName(name)) {
      // A name that would leave its folder writes nothing.
      results.push_back(ResultEntry(finalItem, false, "Can't process a file name or path"));
      continue;
    }
    const bool succeeded =
        test ? TestExportFile(finalItem, scratch, error) : ExportOneFile(finalItem, selection, scratch, error);
    results.push_back(ResultEntry(finalItem, succeeded, error));
  }
  reply["Results"] = std::move(results);
  // Failed items do not prevent this step; only an early stop does.
  if (standards) IncrementCountersByTrigger(counterList, "export");

  bool reopen = false;
  ReadField(request, "reopenSourceFile", &reopen);
  if (reopen) {
    if (!CloseCurrentDocument()) return Stop(reply, "Can't close a source file");
    if (!OpenDocumentAt(documentPath, colorModel)) return Stop(reply, "Can't reopen a source file");
  }
  return DumpReply(reply);
}
