#pragma once
// Finding open documents and turning payload path texts into host paths.
#include <cstdint>
#include <string>

#include "sdk/FilePath.h"
#include "suites/AITypes.h"

// A path text as a host file path that exists. Texts in Windows form get
// "\" separators and a ":" after the drive letter; when nothing exists
// there, the lower-case and then the upper-case form are tried. False for
// a text of fewer than two characters or when no form exists.
bool ToHostFilePath(const std::string& path, ai::FilePath& out);

// The open document at `number` (from 0) in the host's list when that is in
// range; otherwise the open document whose file path equals `path` in the
// host's normalised form; null for an empty path or when none matches.
AIDocumentHandle FindOpenDocument(int32_t number, const std::string& path);

// The cloud description of a cloud path: {"path":"/cloud-content/<path>"},
// the path kept as one JSON string whatever it holds.
std::string CloudDescription(const std::string& path);

// Opens quietly the document at `path`: a ".aic" path (any letter case) as
// a cloud document, any other as a local file in RGB for colour model 1
// and CMYK otherwise. True when the host opened it.
bool OpenDocumentAt(const std::string& path, int16_t colorModel);

// Opens a cloud document quietly; true when the host opened it.
bool OpenCloudDocument(const std::string& path);
