#pragma once
// The application's own folders.
#include "suites/AITypes.h"

constexpr const char* kAIFoldersSuite = "AI Folders Suite";
constexpr ai_int32 kAIFoldersSuiteVersion = 5;

// The presets folder that holds the arrowhead library "Arrowheads.ai".
constexpr ai_int32 kAIPresetArrowheadsFolderType = 103;

struct AIFoldersSuite {
  // Sets `folder` (an existing path) to the folder of that type. The
  // folder need not exist; `createFolder` is accepted and creates nothing.
  // Errors: kNotFoundErr for a type the application has no folder for,
  // kBadParameterErr for a stale path.
  AIErr (*FindFolder)(ai_int32 type, AIBoolean createFolder, AIFilePathRef folder);
};
