#pragma once
#include "suites/AITypes.h"

constexpr const char* kAIFilePathSuite = "AI File Path Suite";
constexpr ai_int32 kAIFilePathSuiteVersion = 8;

// Host file paths. Texts in Windows form ("C:\dir\file") are mapped to the
// host's own file system by one rule (see host/os/include/os/WindowsPaths.h); POSIX
// texts are taken as they are. Every function taking a path answers
// kBadParameterErr for a null or disposed path.
struct AIFilePathSuite {
  // Makes a path from a text. An empty text makes an empty path.
  AIErr (*NewFromText)(AIUnicodeStringRef text, AIFilePathRef* path);
  AIErr (*Dispose)(AIFilePathRef path);
  AIErr (*Copy)(AIFilePathRef path, AIFilePathRef* copy);
  // Appends one component; the host puts the separator in.
  AIErr (*AddComponent)(AIFilePathRef path, AIUnicodeStringRef component);
  // Removes the last component; the root's parent is the empty path.
  AIErr (*RemoveComponent)(AIFilePathRef path);
  AIErr (*IsEmpty)(AIFilePathRef path, AIBoolean* empty);
  // Writes whether the path exists (links not resolved unless asked). When
  // `longForm` is not null and the path exists, writes its full form there.
  AIErr (*Exists)(AIFilePathRef path, AIBoolean resolveLinks, AIBoolean* exists, AIUnicodeStringRef longForm);
  // Writes the full path text into `text` (an existing string).
  AIErr (*GetFullPath)(AIFilePathRef path, AIUnicodeStringRef text);
  // Writes the last component into `text`; empty for the root.
  AIErr (*GetFileName)(AIFilePathRef path, AIUnicodeStringRef text);
  // The last component's extension without its dot, as written; empty
  // when it has none.
  AIErr (*GetFileExtension)(AIFilePathRef path, AIUnicodeStringRef text);
  // The last component without its extension and dot.
  AIErr (*GetFileNameNoExt)(AIFilePathRef path, AIUnicodeStringRef text);
};
