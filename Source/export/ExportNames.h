#pragma once
// Export names: every item's folder and file-name templates become part
// lists in list order, with the counters advanced after each item ("job" at
// the end of a job, "file" for every item, "artboard" for every artboard of
// its file); just before its file is written an item's part lists are
// joined into its final folder and file name.
#include <vector>

#include <nlohmann/json.hpp>

#include "export/TemplateCommands.h"

// Appends the items that have a folder and a name to `output` with their
// "finalFolderPath" and "finalFileName" part lists; false when none has.
// Throws PayloadError for a template value of the wrong type.
bool ResolveExportNames(std::vector<nlohmann::json> items, std::vector<nlohmann::json>& output,
                        CounterList& counters);

// `output` = the item with "finalFolderPath" and "finalFileName" as texts:
// the name takes the item's "fileNameCase" and "fileNameDelimiter" and then
// its "strArtboardNumber". False when the folder or the name is empty.
bool FinalizeExportNames(nlohmann::json item, nlohmann::json& output);
