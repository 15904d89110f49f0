#pragma once
#include "suites/AITypes.h"

constexpr const char* kAIPlacedSuite = "AI Placed Suite";
constexpr ai_int32 kAIPlacedSuiteVersion = 10;

enum AIPlaceMode : ai_int32 {
  kPlaceNewArt = 0,      // the file becomes new art at the insertion point
  kPlaceReplaceArt = 2,  // the file takes the place of a placed or raster art
};

enum AIPlaceFileMethod : ai_int32 {
  kPlaceEmbed = 0,
  kPlaceLink = 1,
};

// How a replacement's content is fitted into the bounds of the art it
// replaces.
enum AIPlacementMethod : ai_int32 {
  kPlaceAsIs = 0,
  kPlaceFill = 1,     // cover the bounds, proportions kept
  kPlaceFit = 2,      // inside the bounds, proportions kept
  kPlaceStretch = 3,  // the bounds exactly
  kPlaceTransform = 4,  // the replaced art's own transformation
};

// One place request. Fields not named here keep these values.
struct AIPlaceRequestData {
  ai_int32 placeMode = kPlaceNewArt;
  AIArtHandle artToReplace = nullptr;  // mode 2
  AIArtHandle newArt = nullptr;        // written by the host
  AIFilePathRef filePath = nullptr;
  ai_int32 fileMethod = kPlaceEmbed;
};

// Placed files: linked (placed art showing the file) or embedded (the
// file's content as art). See host/README.md for what each kind becomes.
struct AIPlacedSuite {
  // Runs the request on the current document. New art goes to the
  // insertion point at its natural size, centred on the active artboard;
  // a replacement takes the replaced art's place in the stacking order,
  // fitted, aligned and clipped by that art's placement options, and the
  // replaced art goes. Errors: kNoDocumentErr; kBadParameterErr for a
  // null record or path, an unknown mode or method, a replaced art that
  // is neither placed nor raster art, or a file that can't be read (a
  // folder, a kind without a reader, bad content, past the size limits);
  // kNotFoundErr for a missing file; kStaleHandleErr.
  AIErr (*ExecPlaceRequest)(AIPlaceRequestData* request);
  // The placement options of a placed or raster art. `alignment` is 0 to
  // 8 (column × 3 + row: left, centre, right × top, middle, bottom).
  // Errors: kBadParameterErr for other art, a method outside 0-4 or an
  // alignment outside 0-8; kStaleHandleErr.
  AIErr (*SetPlaceOptions)(AIArtHandle art, ai_int32 method, ai_int32 alignment, AIBoolean clip);
  AIErr (*GetPlaceOptions)(AIArtHandle art, ai_int32* method, ai_int32* alignment, AIBoolean* clip);
  // The file a linked placed art shows, as its full path. Errors:
  // kBadParameterErr for other art or a null string; kStaleHandleErr.
  AIErr (*GetPlacedFilePath)(AIArtHandle placed, AIUnicodeStringRef path);
};
