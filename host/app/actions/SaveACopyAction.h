#pragma once
// The host's "adobe_saveACopyAs" action: writes the current document in
// the format the block names to the file the block names. The document's
// file path, name and modified flag stay as they are.
#include "Application.h"
#include "actions/ActionParams.h"

namespace hostapp {

constexpr const char* kSaveACopyAsEvent = "adobe_saveACopyAs";

// kNoDocumentErr without a document; kBadParameterErr for a block without
// a 'name' or with a 'frmt'/'extn' pair the host has no writer for;
// kCantHappenErr when the file can't be written.
AIErr PlaySaveACopy(Application& app, const ActionParamBlock& parameters);

}  // namespace hostapp
