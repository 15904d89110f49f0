#pragma once
// Closing documents without the host asking to save them, and removing
// symbols no art uses.
#include <string>

#include "suites/AITypes.h"

// Marks the document not modified and closes it until its handle no longer
// resolves; false when marking or a close fails, or when the host still
// holds it after kMaxCloseCalls closes.
constexpr int kMaxCloseCalls = 10;
bool CloseUntilGone(AIDocumentHandle document);

// Closes the open document with `path` (empty: the current one), writing it
// to its own file first when `saveChanges`. `closedPath` receives its full
// path as soon as it is known.
bool CloseOpenDocument(const std::string& path, std::string& closedPath, bool saveChanges);

// Closes the current document without saving.
bool CloseCurrentDocument();

// Deletes the symbols no art uses; false when the used symbols or the
// symbols could not be listed.
bool RemoveUnusedSymbols();
