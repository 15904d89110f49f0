#include "files/NativeDocument.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "files/NativeFormat.h"
#include "files/NativeQuickReader.h"

namespace hostapp {
namespace {

using json = nlohmann::json;

// A document read from a file without a name is named after the file.
std::unique_ptr<Document> Opened(std::unique_ptr<Document> document, bool named, const std::string& path) {
  if (!named) document->name = std::filesystem::path(path).stem().string();
  document->filePath = DocumentPath(path);
  return document;
}

}  // namespace

// The quick reader first; what it declines, the full reader reads (and
// names the fault of).
std::unique_ptr<Document> NativeDocumentFromText(const std::string& text, std::string& reason) {
  if (QuickRead quick = QuickNativeDocument(text); quick.document) return std::move(quick.document);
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
  // Read with room past the end, so that the quick reader parses it in place.
  const uintmax_t size = std::filesystem::file_size(path, error);
  std::string text;
  text.reserve(size + kQuickReadPadding);
  text.resize(size);
  in.read(text.data(), static_cast<std::streamsize>(size));
  text.resize(static_cast<size_t>(in.gcount()));
  if (in) text.append(std::istreambuf_iterator<char>(in), {});  // grown since
  QuickRead quick = QuickNativeDocument(text);
  if (quick.document) return Opened(std::move(quick.document), quick.named, path);
  const json file = json::parse(text, nullptr, false);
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
  return Opened(std::move(document), file.contains("name"), path);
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
