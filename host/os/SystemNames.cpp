/*
 * Looks up the user and host names from the system and treats an empty name as unknown.
 */
#include "os/SystemNames.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

namespace hostos {

bool GetUserName(std::string& out) {
  // The effective user decides; USER is consulted only when the password database gives no name.
  if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name && *entry->pw_name) {
    out = entry->pw_name;
    return true;
  }
  if (const char* user = std::getenv("USER"); user && *user) {
    out = user;
    return true;
  }
  return false;
}

bool GetComputerName(std::string& out) {
  std::array<char, 256> buffer{};
  // One byte is held back so that a truncated name still ends in zero.
  if (gethostname(buffer.data(), buffer.size() - 1) != 0 || buffer[0] == '\0') return false;
  out = buffer.data();
  return true;
}

}  // namespace hostos
