/*
 * Stages bytes in a temporary file and swaps it in with a rename. The constructor opens a
 * descriptor, then either Append writes to it or another writer opens Path. Commit ends the use:
 * it closes the descriptor, after which Append and a second Commit answer false. A staged file
 * that was not renamed is unlinked by the destructor.
 */
#include "files/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace hostapp {

StagedFile::StagedFile(const std::string& target) : target_(target) {
  std::error_code error;
  const std::filesystem::path where(target);
  if (target.empty() || std::filesystem::is_directory(where, error)) return;
  struct stat existing {};
  if (::lstat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode) && !S_ISLNK(existing.st_mode)) {
    inPlace_ = true;
    fd_ = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    return;
  }
  const std::filesystem::path folder = where.has_parent_path() ? where.parent_path() : ".";
  // Staying in the target's folder keeps the rename within one file system; pic.tif gives
  // .pic.tif.XXXXXX, whose X's mkstemp replaces.
  std::string pattern = (folder / ("." + where.filename().string() + ".XXXXXX")).string();
  fd_ = ::mkstemp(pattern.data());
  if (fd_ < 0) return;
  ::fchmod(fd_, 0644);
  path_ = pattern;
}

StagedFile::~StagedFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!path_.empty()) ::unlink(path_.c_str());
}

bool StagedFile::Append(std::string_view bytes) {
  if (fd_ < 0) return false;
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<size_t>(n);
  }
  return true;
}

bool StagedFile::Commit() {
  if (fd_ < 0) return false;
  // Devices and pipes may not support fsync, so writing in place skips it.
  const bool flushed = inPlace_ || ::fsync(fd_) == 0;
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  if (inPlace_) return closed;
  // On failure path_ stays set, so the destructor removes the staged file.
  if (!flushed || !closed || std::rename(path_.c_str(), target_.c_str()) != 0) return false;
  path_.clear();
  return true;
}

bool WriteWholeFile(const std::string& native, std::initializer_list<std::string_view> pieces) {
  StagedFile file(native);
  if (!file.Ready()) return false;
  for (std::string_view piece : pieces) {
    if (!file.Append(piece)) return false;
  }
  return file.Commit();
}

}  // namespace hostapp
