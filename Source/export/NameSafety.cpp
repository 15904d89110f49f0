/*
 * Cleans name parts one byte at a time, so a text keeps its length, and separately tests whether a
 * name stays within one folder.
 */
#include "export/NameSafety.h"

namespace {

// Bytes from 0x80 up pass, which keeps UTF-8 sequences whole; with a signed char they would be
// negative and count as below 0x20.
bool IsUnsafe(unsigned char c) { return c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7F; }

}  // namespace

std::string PathSafeNamePart(const std::string& text) {
  if (text == "." || text == "..") return std::string(text.size(), '_');
  std::string out = text;
  for (char& c : out) {
    if (IsUnsafe(static_cast<unsigned char>(c))) c = '_';
  }
  return out;
}

bool IsSingleFileName(const std::string& name) {
  return name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}
