/*
 * Sorts a path by its form and rewrites it for the local file system. ToNativePath is the entry
 * point: POSIX forms pass through unchanged, with "~" left unexpanded, drive paths are rebuilt
 * from DriveRoot and DrivePath, and the rest only has its separators swapped. No step checks
 * whether the path exists.
 */
#include "os/WindowsPaths.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "os/KnownFolders.h"

namespace hostos {

bool IsPosixForm(std::string_view path) { return !path.empty() && (path[0] == '/' || path[0] == '~'); }

// "C:" and "C:\x" match, but "C:x" does not and is handled as a relative path. The cast is needed
// because isalpha is undefined for negative char values.
bool IsWindowsForm(std::string_view path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
         (path.size() == 2 || path[2] == '\\' || path[2] == '/');
}

std::string DriveRoot() {
  if (const char* root = std::getenv("HOSTSIM_DRIVE_ROOT"); root && *root) {
    std::string value = root;
    while (value.size() > 1 && value.back() == '/') value.pop_back();
    return value;
  }
  std::string home;
  if (!GetKnownFolderPath(KnownFolder::Profile, home)) home = "/tmp";
  return home + "/.hostsim/drives";
}

namespace {

// The part of a Windows path after "C:", as "/dir/file": "." parts go, and
// ".." goes up no further than the drive's root, as on Windows.
std::string DrivePath(std::string_view rest) {
  std::vector<std::string> parts;
  std::string part;
  // Ends one part at a separator or at the end of the text. For "\a\..\..\b\" a is pushed, the
  // first ".." removes it, the second finds nothing to remove, and b remains, giving "/b/".
  const auto flush = [&] {
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    part.clear();
  };
  for (char c : rest) {
    if (c == '\\' || c == '/') {
      flush();
    } else {
      part += c;
    }
  }
  flush();
  std::string joined;
  for (const std::string& name : parts) joined += "/" + name;
  if (!rest.empty() && (rest.back() == '\\' || rest.back() == '/')) joined += "/";
  return joined;
}

}  // namespace

std::string ToNativePath(std::string_view path) {
  if (IsPosixForm(path)) return std::string(path);
  if (IsWindowsForm(path)) {
    // The letter is upper-cased so that "c:" and "C:" share a folder: with root /r, "c:\a" becomes
    // "/r/C/a".
    return DriveRoot() + "/" + static_cast<char>(std::toupper(static_cast<unsigned char>(path[0]))) +
           DrivePath(path.substr(2));
  }
  std::string native;
  for (char c : path) native += (c == '\\') ? '/' : c;
  return native;
}

}  // namespace hostos
