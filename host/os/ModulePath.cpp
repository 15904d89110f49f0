/*
 * Asks the dynamic linker which loaded module covers an address and turns its file name into an
 * absolute path. Normalising is purely textual, so symbolic links stay unresolved.
 */
#include "os/ModulePath.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace hostos {

bool GetModulePathOfAddress(const void* address, std::string& out) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr || *info.dli_fname == '\0') return false;
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(info.dli_fname, error);
  if (error) return false;
  out = path.lexically_normal().string();
  return true;
}

}  // namespace hostos
