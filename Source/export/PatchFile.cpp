/*
 * Gives checked access to fixed positions of an existing file. The size is measured once, on
 * opening, and each read or write is held against it. The file counts as open only once its size
 * is known, so after a failed constructor both calls return false.
 */
#include "export/PatchFile.h"

#include <limits>

PatchFile::PatchFile(const std::string& path) {
  stream_.open(path, std::ios::in | std::ios::out | std::ios::binary);
  if (!stream_.is_open()) return;
  stream_.seekg(0, std::ios::end);
  const std::streamoff end = stream_.tellg();
  if (!stream_ || end < 0) return;
  size_ = static_cast<uint64_t>(end);
  open_ = true;
}

bool PatchFile::Read(uint64_t at, uint64_t length, Bytes& out) {
  if (!open_ || !FitsInside(size_, at, length)) return false;
  if (at > static_cast<uint64_t>(std::numeric_limits<std::streamoff>::max())) return false;
  out.assign(length, 0);
  // Error bits left by an earlier failed call would make the seek and the read fail too.
  stream_.clear();
  stream_.seekg(static_cast<std::streamoff>(at));
  stream_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(length));
  return static_cast<uint64_t>(stream_.gcount()) == length;
}

bool PatchFile::Write(uint64_t at, const Bytes& bytes) {
  if (!open_ || !FitsInside(size_, at, bytes.size())) return false;
  if (at > static_cast<uint64_t>(std::numeric_limits<std::streamoff>::max())) return false;
  stream_.clear();
  stream_.seekp(static_cast<std::streamoff>(at));
  stream_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Flushed before the state is tested, so that a failure to hand the buffered bytes on shows in
  // the result.
  stream_.flush();
  return static_cast<bool>(stream_);
}
