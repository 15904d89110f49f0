/*
 * Wraps a file path handle whose text and components are managed by the file path suite.
 * Constructors create or copy the handle, the editing methods change it in place and return the
 * object for chaining, and the text getters fill a fresh UnicodeString. Suite errors go through
 * check_ai_error.
 */
#include "sdk/FilePath.h"

#include "sdk/Error.h"
#include "sdk/SuiteList.h"

namespace ai {

// An empty path still gets a handle of its own, made from empty text, so the other methods have
// one to pass.
FilePath::FilePath() : FilePath(UnicodeString()) {}

FilePath::FilePath(const UnicodeString& text) { check_ai_error(sAIFilePath->NewFromText(text.Ref(), &ref_)); }

FilePath::FilePath(const FilePath& other) { check_ai_error(sAIFilePath->Copy(other.ref_, &ref_)); }

FilePath& FilePath::operator=(const FilePath& other) {
  if (this == &other) return *this;
  AIFilePathRef copy = nullptr;
  // Copied and checked before the old handle is disposed of, so ref_ still holds the old path when
  // an error is reported.
  check_ai_error(sAIFilePath->Copy(other.ref_, &copy));
  sAIFilePath->Dispose(ref_);
  ref_ = copy;
  return *this;
}

FilePath::~FilePath() {
  if (ref_ && sAIFilePath) sAIFilePath->Dispose(ref_);
}

FilePath& FilePath::AddComponent(const UnicodeString& component) {
  check_ai_error(sAIFilePath->AddComponent(ref_, component.Ref()));
  return *this;
}

FilePath& FilePath::RemoveComponent() {
  check_ai_error(sAIFilePath->RemoveComponent(ref_));
  return *this;
}

bool FilePath::IsEmpty() const {
  AIBoolean empty = true;
  check_ai_error(sAIFilePath->IsEmpty(ref_, &empty));
  return empty;
}

bool FilePath::Exists(bool resolveLinks, UnicodeString* longForm) const {
  AIBoolean exists = false;
  // longForm is optional; without it the suite receives null.
  check_ai_error(sAIFilePath->Exists(ref_, resolveLinks, &exists, longForm ? longForm->Ref() : nullptr));
  return exists;
}

UnicodeString FilePath::GetFullPath() const {
  UnicodeString text;
  check_ai_error(sAIFilePath->GetFullPath(ref_, text.Ref()));
  return text;
}

UnicodeString FilePath::GetFileName() const {
  UnicodeString text;
  check_ai_error(sAIFilePath->GetFileName(ref_, text.Ref()));
  return text;
}

UnicodeString FilePath::GetFileExtension() const {
  UnicodeString text;
  check_ai_error(sAIFilePath->GetFileExtension(ref_, text.Ref()));
  return text;
}

UnicodeString FilePath::GetFileNameNoExt() const {
  UnicodeString text;
  check_ai_error(sAIFilePath->GetFileNameNoExt(ref_, text.Ref()));
  return text;
}

}  // namespace ai
