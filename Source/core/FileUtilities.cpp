/*
 * Does the commands' file and folder work through std::filesystem, POSIX temporary-file calls and
 * the host's ai::FilePath, and reports failure by return value. UTF-8 texts from callers go
 * through ToFsPath before std::filesystem uses them, while CreateFolders rewrites its path itself
 * and hands it to the host's path type. ReplaceFileWithCopy and CanCreateFileIn share one helper
 * that reserves a unique file name.
 */
#include "core/FileUtilities.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include <utf8.h>

#include "os/KnownFolders.h"
#include "os/ModulePath.h"
#include "os/WindowsPaths.h"

namespace fs = std::filesystem;

namespace {

// Paths are UTF-8 byte texts; std::filesystem takes them as they are.
fs::path ToFsPath(const std::string& text) { return fs::path(hostos::ToNativePath(text)); }

// Restores the process's working folder when a scope ends: creating folders
// needs it set, the rest of the host does not expect it moved.
class WorkingFolderGuard {
 public:
  WorkingFolderGuard() {
    std::error_code error;
    saved_ = fs::current_path(error);
  }
  // An empty saved_ means the folder could not be read, so there is nothing to go back to. The
  // error_code form keeps the destructor from throwing.
  ~WorkingFolderGuard() {
    std::error_code error;
    if (!saved_.empty()) fs::current_path(saved_, error);
  }

 private:
  fs::path saved_;
};

}  // namespace

std::string JoinPath(std::string folder, std::string name) {
  try {
    ai::FilePath path{ai::UnicodeString(folder)};
    path.AddComponent(ai::UnicodeString(name));
    return path.GetFullPath().as_UTF8();
  } catch (...) {
    return {};
  }
}

bool CreateFolders(std::string path, ai::FilePath& out) {
  try {
    std::u32string text;
    utf8::utf8to32(path.begin(), path.end(), std::back_inserter(text));
    // text[1] is read below, so two characters are needed. Counting in UTF-32 makes index 1 the
    // second character even when the first takes several bytes.
    if (text.size() < 2) return false;
    if (!hostos::IsPosixForm(path)) {
      for (char32_t& c : text) {
        if (c == U'/') c = U'\\';
      }
      // "D/out" is "D\out" by now and becomes "D:\out"; "D:/out" already has its colon and only
      // had its slash turned.
      if (text[1] != U':') text.insert(1, 1, U':');
    }
    std::string rewritten;
    utf8::utf32to8(text.begin(), text.end(), std::back_inserter(rewritten));

    ai::FilePath full{ai::UnicodeString(rewritten)};
    ai::FilePath top = full;
    // Leaves `top` at the last non-empty part, the outermost one; when that does not exist,
    // nothing is created.
    for (ai::FilePath walk = full; !walk.IsEmpty(); walk.RemoveComponent()) top = walk;
    ai::UnicodeString longForm;
    if (!top.Exists(false, &longForm)) return false;

    WorkingFolderGuard guard;
    fs::current_path(fs::path(longForm.as_UTF8()));
    // The result is ignored because it is false when the folders were already there; the Exists
    // check below decides instead.
    fs::create_directories(fs::path(full.GetFullPath().as_UTF8()));
    out = full;
    return full.Exists(false);
  } catch (...) {
    return false;
  }
}

bool CopySingleFile(std::string source, std::string destination) {
  try {
    // Without options an existing destination is an error, so this answers false and does not
    // overwrite.
    return fs::copy_file(ToFsPath(source), ToFsPath(destination));
  } catch (...) {
    return false;
  }
}

bool WriteFileBytes(std::string path, const void* data, size_t size) {
  try {
    std::ofstream out(ToFsPath(path), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the last buffered bytes, which can still fail on a full disk; the destructor
    // would hide that.
    out.close();
    return !out.fail();
  } catch (...) {
    return false;
  }
}

bool CopyPath(std::string source, std::string destination, bool overwrite) {
  try {
    // Links are copied as links: followed, one could lead the copy round a loop or out of the source.
    fs::copy_options options = fs::copy_options::recursive | fs::copy_options::copy_symlinks;
    // Without this flag the first file that already exists ends the copy with false, and what was
    // copied before it stays.
    if (overwrite) options |= fs::copy_options::overwrite_existing;
    fs::copy(ToFsPath(source), ToFsPath(destination), options);
    return true;
  } catch (...) {
    return false;
  }
}

bool PathLiesWithin(std::string inner, std::string outer) {
  std::error_code error;
  // weakly_canonical accepts a path whose last parts do not exist yet, so a destination can be
  // tested before it is made.
  const fs::path innerPath = fs::weakly_canonical(ToFsPath(inner), error);
  if (error) return false;
  const fs::path outerPath = fs::weakly_canonical(ToFsPath(outer), error);
  if (error) return false;
  // Compared element by element, not as text: "/a/bc" is not within "/a/b", because "bc" differs
  // from "b".
  auto i = innerPath.begin();
  for (auto o = outerPath.begin(); o != outerPath.end(); ++o, ++i) {
    // A trailing separator gives an empty last element.
    if (o->empty() && std::next(o) == outerPath.end()) break;
    if (i == innerPath.end() || *i != *o) return false;
  }
  return true;
}

bool FileExists(std::string path) {
  try {
    return ai::FilePath{ai::UnicodeString(path)}.Exists(false);
  } catch (...) {
    return false;
  }
}

bool IsDirectory(std::string path) {
  try {
    return fs::is_directory(ToFsPath(path));
  } catch (...) {
    return false;
  }
}

bool RemoveFile(std::string path) {
  try {
    // Also false when there was nothing to remove.
    return fs::remove(ToFsPath(path));
  } catch (...) {
    return false;
  }
}

bool GetPluginModulePath(std::string& out) {
  // A static lives inside this module's image, so its address leads the lookup to the plug-in's
  // binary and not to the host's.
  static const int kAnchor = 0;
  std::string path;
  if (!hostos::GetModulePathOfAddress(&kAnchor, path) || path.empty()) return false;
  out = path;
  return true;
}

bool GetPluginFolderAndName(std::string& folder, std::string& name) {
  try {
    std::string modulePath;
    if (!GetPluginModulePath(modulePath) || modulePath.empty()) return false;
    const fs::path path(modulePath);
    if (!fs::exists(path)) return false;
    const std::string fileName = path.filename().string();
    if (fileName.empty()) return false;
    const fs::path parent = path.parent_path();
    if (parent.empty() || !fs::exists(parent)) return false;
    std::string parentText = parent.string();
    if (parentText.back() != '/') parentText += '/';
    folder = parentText;
    name = fileName;
    return true;
  } catch (...) {
    return false;
  }
}

bool GetUserProfileFolder(std::string& out) {
  return hostos::GetKnownFolderPath(hostos::KnownFolder::Profile, out);
}

bool ExpandHomePath(std::string path, std::string& out) {
  if (path.size() < 2 || path[0] != '~') return false;
  std::string profile;
  if (!GetUserProfileFolder(profile)) return false;
  // With the profile at "/Users/me", "~/out" becomes "/Users/me/out"; a lone "~" was refused
  // above.
  out = profile + path.substr(1);
  return true;
}

std::string FileExtensionOf(std::string path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot + 1 == path.size()) return {};
  const std::string extension = path.substr(dot + 1);
  // The last dot may belong to a folder: "v1.2/readme" gives "2/readme", which is no extension.
  // "a.tar.gz" gives "gz".
  if (extension.find_first_of("/\\") != std::string::npos) return {};
  return extension;
}

namespace {

// A uniquely named empty file in `folder` (native path); empty on failure.
fs::path MakeUniqueFile(const fs::path& folder, const std::string& stem) {
  std::string pattern = (folder / ("." + stem + ".XXXXXX")).string();
  // mkstemp writes the chosen name over the X's, so the pattern must be a writable buffer.
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return {};
  ::close(fd);
  return fs::path(pattern);
}

}  // namespace

bool MakePrivateFolder(std::string& out) {
  try {
    std::string pattern = (fs::temp_directory_path() / "zavik-export-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return false;
    out = pattern;
    return true;
  } catch (...) {
    return false;
  }
}

bool RemoveFolder(std::string path) {
  std::error_code error;
  // A folder that is already gone raises no error and counts as removed.
  fs::remove_all(ToFsPath(path), error);
  return !error;
}

bool ReplaceFileWithCopy(std::string source, std::string destination) {
  try {
    const fs::path target = ToFsPath(destination);
    // Staged in the target's own folder because a rename cannot cross volumes.
    const fs::path staged = MakeUniqueFile(target.parent_path(), target.filename().string());
    if (staged.empty()) return false;
    std::error_code error;
    // overwrite_existing is needed because MakeUniqueFile has already created the staged file.
    if (!fs::copy_file(ToFsPath(source), staged, fs::copy_options::overwrite_existing, error) || error) {
      fs::remove(staged, error);
      return false;
    }
    fs::rename(staged, target, error);
    if (error) {
      std::error_code ignored;
      fs::remove(staged, ignored);
      return false;
    }
    return true;
  } catch (...) {
    return false;
  }
}

bool CanCreateFileIn(std::string folder) {
  try {
    const fs::path probe = MakeUniqueFile(ToFsPath(folder), "zavik-probe");
    if (probe.empty()) return false;
    std::error_code error;
    // Answers true only if the probe is gone again as well.
    return fs::remove(probe, error) && !error;
  } catch (...) {
    return false;
  }
}
