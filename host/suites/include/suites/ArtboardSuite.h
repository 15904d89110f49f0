#pragma once
// Artboards of the current document. Properties are value copies: changing
// them changes nothing until Update writes them back. Indices count from 0.
// A properties object made for an index out of range is invalid (IsValid
// answers false) rather than an error.
#include "suites/AITypes.h"

constexpr const char* kAIArtboardSuite = "AI Artboard Suite";
constexpr ai_int32 kAIArtboardSuiteVersion = 6;

// Display marks of an artboard.
enum AIArtboardDisplayMark : ai_int32 {
  kAIArtboardCenterMark = 1,
  kAIArtboardCrossHairs = 2,
  kAIArtboardVideoSafeAreas = 4,
};

constexpr AIErr kAIArtboardLimitErr = AIFourCC("ABLM");   // no more artboards, or bounds off the canvas
constexpr AIErr kAIArtboardLastErr = AIFourCC("AB1!");    // the last artboard cannot be deleted

struct AIArtboardSuite {
  // The current document's list; kNoDocumentErr without a document. Release
  // it with ReleaseArtboardList.
  AIErr (*GetArtboardList)(AIArtboardListRef* list);
  AIErr (*ReleaseArtboardList)(AIArtboardListRef list);
  AIErr (*GetCount)(AIArtboardListRef list, ai_int32* count);
  AIErr (*GetActive)(AIArtboardListRef list, ai_int32* index);
  AIErr (*SetActive)(AIArtboardListRef list, ai_int32 index);  // kNotFoundErr out of range

  // A copy of artboard `index`'s properties (invalid out of range).
  AIErr (*GetArtboardProperties)(AIArtboardListRef list, ai_int32 index, AIArtboardPropertiesRef* properties);
  // New default properties (612 x 792 at the origin, no name) and copies.
  AIErr (*NewArtboardProperties)(AIArtboardPropertiesRef* properties);
  AIErr (*CloneArtboardProperties)(AIArtboardPropertiesRef source, AIArtboardPropertiesRef* copy);
  AIErr (*DisposeArtboardProperties)(AIArtboardPropertiesRef properties);

  // Adds an artboard with the properties; *index is where the caller wants
  // it (-1 or past the end: appended) and afterwards where it is.
  AIErr (*AddNew)(AIArtboardListRef list, AIArtboardPropertiesRef properties, ai_int32* index);
  // Writes properties back: the only moment the document changes.
  AIErr (*Update)(AIArtboardListRef list, ai_int32 index, AIArtboardPropertiesRef properties);
  // Deletes artboard `index`; kAIArtboardLastErr for the last one.
  AIErr (*Delete)(AIArtboardListRef list, ai_int32 index);

  AIBoolean (*IsValid)(AIArtboardPropertiesRef properties);
  // The artboard's rectangle in document coordinates, y up.
  AIErr (*GetPosition)(AIArtboardPropertiesRef properties, AIRealRect* bounds);
  AIErr (*SetPosition)(AIArtboardPropertiesRef properties, const AIRealRect* bounds);
  AIErr (*GetPixelAspectRatio)(AIArtboardPropertiesRef properties, AIReal* ratio);
  AIErr (*SetPixelAspectRatio)(AIArtboardPropertiesRef properties, AIReal ratio);
  AIErr (*GetShowDisplayMark)(AIArtboardPropertiesRef properties, ai_int32 mark, AIBoolean* show);
  AIErr (*SetShowDisplayMark)(AIArtboardPropertiesRef properties, ai_int32 mark, AIBoolean show);
  // Names as host strings (`name` is an existing string for the read).
  AIErr (*GetName)(AIArtboardPropertiesRef properties, AIUnicodeStringRef name);
  AIErr (*SetName)(AIArtboardPropertiesRef properties, AIUnicodeStringRef name);
  // The ruler origin, relative to the artboard's top left corner.
  AIErr (*GetRulerOrigin)(AIArtboardPropertiesRef properties, AIRealPoint* origin);
  AIErr (*SetRulerOrigin)(AIArtboardPropertiesRef properties, const AIRealPoint* origin);
};
