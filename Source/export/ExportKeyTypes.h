#pragma once
// The JSON types of the export keys the pipeline and the writers convert:
// a job holding one of another type is refused before anything runs.
#include <nlohmann/json.hpp>

// Throws PayloadError ("\"pdfThumbnails\" must be a boolean") for the
// first key of the job whose value has the wrong type.
void CheckExportKeyTypes(const nlohmann::json& job);
