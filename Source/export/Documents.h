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
