#include "files/NativeDocument.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "files/NativeFormat.h"

namespace hostapp {
namespace {

using json = nlohmann::json;

}  // namespace

std::unique_ptr<Document> NativeDocumentFromText(const std::string& text, std::string& reason) {
  const json file = json::parse(text, nullptr, false);
  if (file.is_discarded()) {
    reason = "not JSON";
    return nullptr;
  }
  return DocumentFromNativeJson(file, reason);
}

std::unique_ptr<Document> ReadNativeDocument(const std::string& path, std::string& reason) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    reason = "cannot open " + path + ": not a file";
    return nullptr;
  }
  if (std::filesystem::file_size(path, error) > kMaxNativeFileBytes || error) {
    reason = path + " is larger than 512 MiB";
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    reason = "cannot open " + path;
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  const json file = json::parse(text.str(), nullptr, false);
  if (file.is_discarded()) {
    reason = path + " is not a hostsim document: not JSON";
    return nullptr;
  }
  std::string why;
  std::unique_ptr<Document> document = DocumentFromNativeJson(file, why);
  if (!document) {
    reason = path + ": " + why;
    return nullptr;
  }
  if (!file.contains("name")) document->name = std::filesystem::path(path).stem().string();
  document->filePath = DocumentPath(path);
  return document;
}

// The file is written under a unique name beside the target and renamed
// over it, so a failed write leaves the old file as it was.
bool WriteNativeDocument(const Document& document, const std::string& path, std::string& reason) {
  std::string text;
  try {
    text = NativeDocumentText(document);
  } catch (const json::exception& failure) {
    reason = std::string("cannot write ") + path + ": " + failure.what();
    return false;
  }
  reason = "cannot write " + path;
  const std::filesystem::path target(path);
  std::error_code error;
  if (std::filesystem::is_directory(target, error)) return false;
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return false;
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  const bool complete = written == text.size() && ::fsync(fd) == 0;
  ::fchmod(fd, 0644);
  if (::close(fd) != 0 || !complete || std::rename(pattern.c_str(), path.c_str()) != 0) {
    std::filesystem::remove(pattern, error);
    return false;
  }
  reason.clear();
  return true;
}

}  // namespace hostapp
