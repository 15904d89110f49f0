#pragma once
// One export payload becomes a flat list of export items, one a file:
// jobs (the payload with each "jobs" element merged over it), one item per
// format of a job, one per artboard or one multi-page item per range, and
// the artboard number text file names may carry. Each step takes its list
// by value and appends to `output`; true when that holds an item.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

using ExportItems = std::vector<nlohmann::json>;

bool ReadExportJobs(const nlohmann::json& payload, ExportItems& output);
bool SplitJobsByFormat(ExportItems jobs, ExportItems& output);
// Throws PayloadError for a range, selection, search or page key of the
// wrong type.
bool ExpandArtboardRanges(ExportItems items, ExportItems& output);
bool AppendArtboardNumbers(ExportItems items, ExportItems& output);

// "raster" (psd, tif, jpg, png), "vector" (ai, svg, pdf, eps) or "" for the
// item's "fileFormat" in any letter case.
std::string ExportKindOfFormat(const nlohmann::json& item);
