#pragma once
// A host file path owned by the plug-in. Operations that fail in the host
// throw ai::Error.
#include "sdk/UnicodeString.h"
#include "suites/FilePathSuite.h"

namespace ai {

class FilePath {
 public:
  FilePath();
  explicit FilePath(const UnicodeString& text);
  FilePath(const FilePath& other);
  FilePath& operator=(const FilePath& other);
  ~FilePath();

  FilePath& AddComponent(const UnicodeString& component);
  FilePath& RemoveComponent();
  bool IsEmpty() const;
  // Whether the path exists; when it does and longForm is given, its full form.
  bool Exists(bool resolveLinks, UnicodeString* longForm = nullptr) const;
  UnicodeString GetFullPath() const;
  UnicodeString GetFileName() const;
  // The extension without its dot, as written; empty for none.
  UnicodeString GetFileExtension() const;
  UnicodeString GetFileNameNoExt() const;
  AIFilePathRef Ref() const { return ref_; }

 private:
  AIFilePathRef ref_ = nullptr;
};

}  // namespace ai
