#pragma once
// GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) followed by
// GetModuleFileNameW: the file of the loaded module that holds `address`.
#include <string>

namespace hostos {

// Writes the absolute UTF-8 path of the module holding `address` to `out`.
// False when no loaded module holds it.
bool GetModulePathOfAddress(const void* address, std::string& out);

}  // namespace hostos
