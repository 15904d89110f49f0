#pragma once
// GetUserNameW and GetComputerNameW.
#include <string>

namespace hostos {

// The login name of the user running the process. False when unknown.
bool GetUserName(std::string& out);
// The machine's host name. False when unknown.
bool GetComputerName(std::string& out);

}  // namespace hostos
