#pragma once
// Temporary folder trees and preference file texts for the Kestrin tests.
#include <filesystem>
#include <string>
#include <string_view>

namespace kestrin::test {

namespace fs = std::filesystem;

// A fresh folder under the system's temp folder, removed with everything in it.
// Its name holds non-ASCII characters, so every path below it does too.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

fs::path Utf8(std::string_view text);

void WriteFile(const fs::path& path, std::string_view content);
std::string ReadFile(const fs::path& path);

// Lower-case hex of the bytes.
std::string HexOf(std::string_view bytes);

// A preference file as the host writes it: CR LF line ends, values nested in
// blocks around the two keys, the folder's hex split over lines of 32 digits.
std::string RawPrefsText(std::string_view loadAdditionalPlugins, std::string_view pluginsFolder);
std::string PrefsText(bool loadAdditionalPlugins, const fs::path& pluginsFolder);

}  // namespace kestrin::test
