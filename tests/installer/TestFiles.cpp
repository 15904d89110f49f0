/*
 * Supplies the tests with temporary folders, file access and preference texts. PrefsText turns a
 * path into UTF-8 bytes and passes them to RawPrefsText, which writes them as hex through HexOf.
 * RawPrefsText takes flag and folder as plain bytes, so tests can also build malformed files.
 */
#include "TestFiles.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kestrin::test {

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "kestrin-Jürgen-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so the pattern must be a writable string.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // With an error code remove_all doesn't throw, which would end the program from a destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

fs::path Utf8(std::string_view text) { return fs::path(std::u8string(text.begin(), text.end())); }

void WriteFile(const fs::path& path, std::string_view content) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string HexOf(std::string_view bytes) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  // Unsigned, so that bytes from 0x80 up don't give a negative index.
  for (unsigned char byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0x0f];
  }
  return hex;
}

std::string RawPrefsText(std::string_view loadAdditionalPlugins, std::string_view pluginsFolder) {
  const std::string hex = HexOf(pluginsFolder);
  std::string text = "/preferences {\r\n\t/showToolTips 1\r\n}\r\n";
  text += "/loadAdditionalPlugins " + std::string(loadAdditionalPlugins) + "\r\n";
  // A decoy: its name starts like the real key, and it comes first.
  text += "/pluginsFolderHistory [ 2\r\n\t6869\r\n]\r\n";
  // The count is in bytes: 20 bytes give 40 digits, on lines of 32 and 8.
  text += "/plugins [ " + std::to_string(pluginsFolder.size()) + "\r\n";
  for (std::size_t pos = 0; pos < hex.size(); pos += 32) {
    text += '\t';
    text.append(hex, pos, 32);
    text += "\r\n";
  }
  text += "]\r\n/recentFiles {\r\n}\r\n";
  return text;
}

std::string PrefsText(bool loadAdditionalPlugins, const fs::path& pluginsFolder) {
  const std::u8string folder = pluginsFolder.u8string();
  return RawPrefsText(loadAdditionalPlugins ? "1" : "0", std::string(folder.begin(), folder.end()));
}

}  // namespace kestrin::test
