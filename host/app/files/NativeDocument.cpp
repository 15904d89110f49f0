#include "files/NativeDocument.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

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

// A file's bytes followed by kQuickReadPadding zero bytes, so that the quick
// reader parses them in place. Not zeroed first: the file fills them.
struct FileBytes {
  std::unique_ptr<char[]> data;
  size_t size = 0;
};

enum class FileRead { kWhole, kCannotRead, kTooLarge };

// Reads the whole file, also past `expected` bytes if it has grown since its
// size was taken, up to the size limit.
FileRead ReadFileBytes(const std::string& path, size_t expected, FileBytes& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FileRead::kCannotRead;
  size_t room = expected + 1;  // one byte more: the end shows without growing
  bytes.data.reset(new char[room + kQuickReadPadding]);
  FileRead result = FileRead::kWhole;
  for (;;) {
    if (bytes.size > kMaxNativeFileBytes) {
      result = FileRead::kTooLarge;
      break;
    }
    if (bytes.size == room) {
      room *= 2;
      std::unique_ptr<char[]> larger(new char[room + kQuickReadPadding]);
      std::memcpy(larger.get(), bytes.data.get(), bytes.size);
      bytes.data = std::move(larger);
    }
    const ssize_t n = ::read(fd, bytes.data.get() + bytes.size, room - bytes.size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) result = FileRead::kCannotRead;  // never a short file taken for the whole
    if (n <= 0) break;
    bytes.size += static_cast<size_t>(n);
  }
  ::close(fd);
  std::memset(bytes.data.get() + bytes.size, 0, kQuickReadPadding);
  return result;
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
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (size > kMaxNativeFileBytes || error) {
    reason = path + " is larger than 512 MiB";
    return nullptr;
  }
  FileBytes bytes;
  switch (ReadFileBytes(path, static_cast<size_t>(size), bytes)) {
    case FileRead::kWhole: break;
    case FileRead::kCannotRead: reason = "cannot open " + path; return nullptr;
    case FileRead::kTooLarge: reason = path + " is larger than 512 MiB"; return nullptr;
  }
  QuickRead quick = QuickNativeDocument(bytes.data.get(), bytes.size);
  if (quick.document) return Opened(std::move(quick.document), quick.named, path);
  const char* text = bytes.data.get();
  const json file = json::parse(text, text + bytes.size, nullptr, false);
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
