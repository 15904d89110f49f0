#include "os/WindowsPaths.h"

#include <cctype>
#include <cstdlib>

#include "os/KnownFolders.h"

namespace hostos {

bool IsPosixForm(std::string_view path) { return !path.empty() && (path[0] == '/' || path[0] == '~'); }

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

std::string ToNativePath(std::string_view path) {
  if (IsPosixForm(path)) return std::string(path);
  std::string native;
  std::string_view rest = path;
  if (IsWindowsForm(path)) {
    native = DriveRoot() + "/" + static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
    rest = path.substr(2);
  }
  for (char c : rest) native += (c == '\\') ? '/' : c;
  return native;
}

}  // namespace hostos
