#pragma once
// The one rule that maps the Windows path forms of the plug-in onto POSIX:
//
// - A POSIX path as a Linux user types it, starting with "/" or "~", is taken
//   as it is.
// - A path in Windows form, a drive letter and ":" followed by nothing or by
//   "\" or "/" ("C:\dir\file", "d:/out"), maps to one folder per drive letter
//   under the drive root: <root>/<upper-case letter>/dir/file. The root is
//   $HOSTSIM_DRIVE_ROOT, else $HOME/.hostsim/drives.
// - Any other text is a relative path; its "\" separators become "/".
#include <string>
#include <string_view>

namespace hostos {

bool IsPosixForm(std::string_view path);
bool IsWindowsForm(std::string_view path);

// The folder under which drive letters live, without a trailing "/".
std::string DriveRoot();

// The native path a text names, by the rule above.
std::string ToNativePath(std::string_view path);

}  // namespace hostos
