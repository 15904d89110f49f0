#include "PluginCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "Paths.h"

namespace kestrin {
namespace {

// A target inside the source would be copied into itself again and again,
// until the names grow too long, filling the source folder on the way.
// The target's own name is not resolved: a link there is replaced, not followed.
bool LiesWithin(const std::filesystem::path& folder, const std::filesystem::path& source) {
  std::error_code ec;
  const std::filesystem::path innerPath = std::filesystem::weakly_canonical(folder, ec) / kTargetFolderName;
  if (ec) return false;
  const std::filesystem::path outerPath = std::filesystem::weakly_canonical(source, ec);
  if (ec) return false;
  const auto mismatch = std::mismatch(outerPath.begin(), outerPath.end(), innerPath.begin(), innerPath.end());
  return mismatch.first == outerPath.end();
}

// A folder of the copy. A link planted where it goes is replaced by a real
// folder, so that nothing is written where the link points.
bool MakeFolder(const std::filesystem::path& folder, std::error_code& ec) {
  namespace fs = std::filesystem;
  if (fs::is_symlink(fs::symlink_status(folder, ec)) && !fs::remove(folder, ec)) return false;
  ec.clear();
  fs::create_directory(folder, ec);
  if (ec) return false;
  return fs::is_directory(fs::symlink_status(folder, ec)) && !ec;
}

// Closes a descriptor on every exit.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool Close() {
    const bool closed = fd_ < 0 || ::close(fd_) == 0;
    fd_ = -1;
    return closed;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool CopyBytes(int from, int to) {
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(from, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!WriteAll(to, buffer, static_cast<size_t>(n))) return false;
  }
}

// The file is written whole to a new file beside `to` and then renamed over
// it: a link in its place is replaced, never written through, and a copy
// cut short never stands under the file's name.
bool CopyFileOver(const std::filesystem::path& from, const std::filesystem::path& to) {
  Descriptor source(::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  struct stat status {};
  if (source.get() < 0 || ::fstat(source.get(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  std::string temporary = (to.parent_path() / ("." + to.filename().string() + ".XXXXXX")).string();
  Descriptor target(::mkostemp(temporary.data(), O_CLOEXEC));
  if (target.get() < 0) return false;
  const bool written = CopyBytes(source.get(), target.get()) && ::fchmod(target.get(), status.st_mode & 07777) == 0;
  if (!target.Close() || !written || ::rename(temporary.c_str(), to.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

// Copies folders and regular files only. Links are passed over, so that
// the copy never leaves the source tree (a link to a system folder, or to
// "." over and over); so are devices, pipes and sockets.
bool CopyTree(const std::filesystem::path& source, const std::filesystem::path& target, std::error_code& ec) {
  namespace fs = std::filesystem;
  if (!MakeFolder(target, ec)) return false;
  fs::recursive_directory_iterator it(source, fs::directory_options::none, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::file_status status = it->symlink_status(ec);
    if (ec) return false;
    const fs::path to = target / fs::relative(it->path(), source, ec);
    if (ec) return false;
    if (fs::is_directory(status)) {
      if (!MakeFolder(to, ec)) return false;
    } else if (fs::is_regular_file(status)) {
      if (!CopyFileOver(it->path(), to)) return false;
    }
  }
  return !ec;
}

}  // namespace

bool CopyPluginFolder(const std::filesystem::path& source, const PathList& folders) {
  if (!IsDirectory(source)) return false;
  bool copied = false;
  for (const std::filesystem::path& folder : folders) {
    if (!IsDirectory(folder)) continue;
    const std::filesystem::path target = folder / kTargetFolderName;
    if (LiesWithin(folder, source)) continue;
    std::error_code ec;
    if (CopyTree(source, target, ec)) copied = true;
  }
  return copied;
}

}  // namespace kestrin
