#pragma once
// Files that are either written whole or not at all: the bytes go to a
// unique file beside the target, which is renamed over the target only once
// every write, the flush and the close succeeded. A full disk or a file
// size limit then leaves whatever stood at the target as it was.
#include <initializer_list>
#include <string>
#include <string_view>

namespace hostapp {

// A unique empty file in the target's folder; removed when the scope ends
// unless Commit renamed it over the target. A target that exists and is no
// regular file or link (a device, a pipe) is written in place: renaming
// over it would replace the device itself.
class StagedFile {
 public:
  explicit StagedFile(const std::string& target);
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  bool Ready() const { return fd_ >= 0; }
  // Where the bytes go until Commit.
  const std::string& Path() const { return inPlace_ ? target_ : path_; }
  // Writes every byte to the staged file; false on any short write.
  bool Append(std::string_view bytes);
  // Flushes and closes the staged file, then renames it over the target.
  bool Commit();

 private:
  std::string target_;
  std::string path_;  // the staged file; empty when written in place
  bool inPlace_ = false;
  int fd_ = -1;
};

// The pieces one after the other, as the whole file at `native`.
bool WriteWholeFile(const std::string& native, std::initializer_list<std::string_view> pieces);
inline bool WriteWholeFile(const std::string& native, std::string_view bytes) {
  return WriteWholeFile(native, {bytes});
}

}  // namespace hostapp
