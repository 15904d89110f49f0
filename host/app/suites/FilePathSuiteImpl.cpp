/*
 * Keeps file paths as host objects behind handles, each with a native path and the root at which
 * removing components ends. Text is brought to native form and normalized on the way in, and each
 * edit normalizes again, so the getters can use the native path as it stands. File names and
 * extensions are worked out from the text alone, while Exists asks the file system.
 */
#include "suites/FilePathSuite.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "os/WindowsPaths.h"
#include "suites/SuiteSupport.h"
#include "text/Utf.h"

namespace fs = std::filesystem;

namespace hostapp {
namespace {

HostFilePath* Get(AIFilePathRef path) { return App().FilePaths().Resolve(path); }

AIErr SetText(AIUnicodeStringRef target, const std::string& utf8) {
  HostString* s = App().Strings().Resolve(target);
  if (s == nullptr) return kBadParameterErr;
  SetHostString(*s, utf8);
  return kNoErr;
}

// Works on the text only and follows no links. "/a/./b/../c/" becomes "/a/c/" and then, without
// its trailing slash, "/a/c". The size test keeps "/" from being stripped to nothing.
std::string Normalize(const std::string& native) {
  if (native.empty()) return native;
  std::string text = fs::path(native).lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

AIErr NewFromText(AIUnicodeStringRef text, AIFilePathRef* path) {
  HOST_FAULT(kAIFilePathSuite, "NewFromText");
  if (path == nullptr || App().Strings().Resolve(text) == nullptr) return kBadParameterErr;
  auto p = std::make_unique<HostFilePath>();
  const std::string typed = App().StringBytes(text);
  p->native = Normalize(hostos::ToNativePath(typed));
  // A drive's folder is the root of its paths, as the drive is on Windows.
  if (hostos::IsWindowsForm(typed)) {
    // The first two characters are the drive, so text beginning "C:\" takes its root from the
    // native form of "C:". A path that is neither in Windows form nor absolute keeps an empty
    // root.
    p->root = Normalize(hostos::ToNativePath(typed.substr(0, 2)));
  } else if (!p->native.empty() && p->native[0] == '/') {
    p->root = "/";
  }
  *path = App().FilePaths().Add(std::move(p));
  return kNoErr;
}

AIErr Dispose(AIFilePathRef path) { return App().FilePaths().Dispose(path) ? kNoErr : kBadParameterErr; }

// The copy has its own path and root, so editing one leaves the other alone, and it needs its own
// Dispose.
AIErr Copy(AIFilePathRef path, AIFilePathRef* copy) {
  HostFilePath* p = Get(path);
  if (p == nullptr || copy == nullptr) return kBadParameterErr;
  *copy = App().FilePaths().Add(std::make_unique<HostFilePath>(*p));
  return kNoErr;
}

AIErr AddComponent(AIFilePathRef path, AIUnicodeStringRef component) {
  HOST_FAULT(kAIFilePathSuite, "AddComponent");
  HostFilePath* p = Get(path);
  if (p == nullptr || App().Strings().Resolve(component) == nullptr) return kBadParameterErr;
  std::string name = App().StringBytes(component);
  // A component may hold several levels in Windows form: "a\b" is joined as "a/b".
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  // Joining follows std::filesystem, so a name that begins with a slash replaces the path instead
  // of extending it. Normalize then folds the dots: "/a/b" with "../c" gives "/a/c".
  p->native = Normalize(p->native.empty() ? name : (fs::path(p->native) / name).string());
  return kNoErr;
}

AIErr RemoveComponent(AIFilePathRef path) {
  HOST_FAULT(kAIFilePathSuite, "RemoveComponent");
  HostFilePath* p = Get(path);
  if (p == nullptr) return kBadParameterErr;
  const fs::path current(p->native);
  // Repeated calls take "/a/b" to "/a", then "/", then empty. The root test is what ends this,
  // since the parent of "/" is "/" again. A single relative name such as "a" has no parent and
  // becomes empty at once.
  if (p->native.empty() || p->native == p->root || !current.has_parent_path()) {
    p->native.clear();
  } else {
    p->native = Normalize(current.parent_path().string());
  }
  return kNoErr;
}

AIErr IsEmpty(AIFilePathRef path, AIBoolean* empty) {
  HostFilePath* p = Get(path);
  if (p == nullptr || empty == nullptr) return kBadParameterErr;
  *empty = p->native.empty();
  return kNoErr;
}

AIErr Exists(AIFilePathRef path, AIBoolean resolveLinks, AIBoolean* exists, AIUnicodeStringRef longForm) {
  HOST_FAULT(kAIFilePathSuite, "Exists");
  HostFilePath* p = Get(path);
  if (p == nullptr || exists == nullptr) return kBadParameterErr;
  // The overloads that take an error_code are used so that a failed lookup doesn't throw out of
  // the suite call.
  std::error_code error;
  // The two differ for links: with a link whose target is gone, status finds nothing while
  // symlink_status finds the link itself.
  const fs::file_status status =
      resolveLinks ? fs::status(p->native, error) : fs::symlink_status(p->native, error);
  *exists = !p->native.empty() && fs::exists(status);
  // The long form is written only for a path that exists; otherwise the caller's string keeps its
  // old text. A relative path is made absolute against the process's working folder.
  if (*exists && longForm != nullptr) {
    const fs::path full = fs::absolute(p->native, error);
    if (AIErr e = SetText(longForm, Normalize(full.string()))) return e;
  }
  return kNoErr;
}

AIErr GetFullPath(AIFilePathRef path, AIUnicodeStringRef text) {
  HostFilePath* p = Get(path);
  if (p == nullptr) return kBadParameterErr;
  return SetText(text, p->native);
}

AIErr GetFileName(AIFilePathRef path, AIUnicodeStringRef text) {
  HostFilePath* p = Get(path);
  if (p == nullptr) return kBadParameterErr;
  return SetText(text, fs::path(p->native).filename().string());
}

AIErr GetFileExtension(AIFilePathRef path, AIUnicodeStringRef text) {
  HOST_FAULT(kAIFilePathSuite, "GetFileExtension");
  HostFilePath* p = Get(path);
  if (p == nullptr) return kBadParameterErr;
  std::string extension = fs::path(p->native).extension().string();
  // The standard extension keeps its dot, so ".ai" is cut to "ai". A name without an extension
  // yields an empty string and still succeeds.
  if (!extension.empty()) extension.erase(0, 1);
  return SetText(text, extension);
}

AIErr GetFileNameNoExt(AIFilePathRef path, AIUnicodeStringRef text) {
  HOST_FAULT(kAIFilePathSuite, "GetFileNameNoExt");
  HostFilePath* p = Get(path);
  if (p == nullptr) return kBadParameterErr;
  // Only the last extension goes: "a.tar.gz" gives "a.tar".
  return SetText(text, fs::path(p->native).stem().string());
}

const AIFilePathSuite kSuite = {
    .NewFromText = NewFromText,
    .Dispose = Dispose,
    .Copy = Copy,
    .AddComponent = AddComponent,
    .RemoveComponent = RemoveComponent,
    .IsEmpty = IsEmpty,
    .Exists = Exists,
    .GetFullPath = GetFullPath,
    .GetFileName = GetFileName,
    .GetFileExtension = GetFileExtension,
    .GetFileNameNoExt = GetFileNameNoExt,
};

}  // namespace

void PublishFilePathSuite(SuiteRegistry& registry) {
  registry.Publish(kAIFilePathSuite, kAIFilePathSuiteVersion, &kSuite);
}

}  // namespace hostapp
