/*
 * Answers folder lookups from environment variables, with the password database as fallback for
 * the home folder. RoamingAppData builds on HomeFolder when neither of its variables is set. The
 * result is assigned only once a value is found, which leaves the caller's string alone on
 * failure.
 */
#include "os/KnownFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace hostos {
namespace {

// An unset variable and an empty one look the same to callers.
std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

bool HomeFolder(std::string& out) {
  std::string home = EnvOrEmpty("HOME");
  if (home.empty()) {
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) home = entry->pw_dir;
  }
  if (home.empty()) return false;
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  // Trailing slashes are gone by now: "/home/ann//" became "/home/ann", while a lone "/" stays.
  out = home;
  return true;
}

}  // namespace

bool GetKnownFolderPath(KnownFolder folder, std::string& out) {
  switch (folder) {
    case KnownFolder::Profile:
      return HomeFolder(out);
    case KnownFolder::RoamingAppData: {
      for (const char* name : {"APPDATA", "XDG_CONFIG_HOME"}) {
        if (std::string value = EnvOrEmpty(name); !value.empty()) {
          out = value;
          return true;
        }
      }
      std::string home;
      if (!HomeFolder(home)) return false;
      out = home + "/.config";
      return true;
    }
  }
  return false;
}

}  // namespace hostos
