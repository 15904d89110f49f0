/*
 * Gives the renderer the art of linked files through a small cache of reads, keyed by path and
 * ordered by last use. A lookup first stamps the file with its time and size, then looks under the
 * mutex for a read with the same stamp, and decodes only when there is none. The mutex is let go
 * during decoding, so a slow file doesn't hold up lookups of other files.
 */
#include "import/PlacedDrawing.h"

#include <chrono>
#include <filesystem>
#include <list>
#include <mutex>
#include <string>

#include "import/PlaceRequest.h"
#include "import/PlacedFiles.h"
#include "render/Renderer.h"

namespace hostapp::import {
namespace {

// Enough for the files of one document without holding every image ever drawn.
constexpr size_t kFilesKept = 8;

struct FileStamp {
  std::filesystem::file_time_type written{};
  uintmax_t size = 0;
  bool operator==(const FileStamp&) const = default;
};

struct KeptRead {
  std::string file;
  FileStamp stamp;
  std::shared_ptr<const Art> art;
};

std::mutex gKeptMutex;
std::list<KeptRead> gKept;  // most recently used first

std::optional<FileStamp> StampOf(const std::string& file) {
  std::error_code error;
  FileStamp stamp;
  stamp.written = std::filesystem::last_write_time(file, error);
  if (error) return std::nullopt;
  stamp.size = std::filesystem::file_size(file, error);
  if (error) return std::nullopt;
  return stamp;
}

std::shared_ptr<const Art> ReadArt(const std::string& file) {
  ReadFailure failure = ReadFailure::None;
  const std::optional<PlacedContent> content = ReadPlacedFile(file, failure);
  if (!content) return nullptr;
  return EmbeddedArt(*content);
}

}  // namespace

std::shared_ptr<const Art> PlacedFileArt(const Art& placed) {
  const auto* data = placed.As<PlacedData>();
  if (data == nullptr) return nullptr;
  // Taken before the read: a file changed while it is being decoded is kept under its old stamp,
  // so the next lookup reads it again.
  const std::optional<FileStamp> stamp = StampOf(data->file);
  if (!stamp) return nullptr;
  {
    std::lock_guard lock(gKeptMutex);
    for (auto it = gKept.begin(); it != gKept.end(); ++it) {
      if (it->file != data->file) continue;
      if (it->stamp == *stamp) {
        gKept.splice(gKept.begin(), gKept, it);
        return gKept.front().art;
      }
      gKept.erase(it);
      break;
    }
  }
  std::shared_ptr<const Art> art = ReadArt(data->file);
  std::lock_guard lock(gKeptMutex);
  // A failed read is kept too, as null art, so a broken file isn't decoded again until its stamp
  // changes or it drops off the list.
  gKept.push_front(KeptRead{data->file, *stamp, art});
  if (gKept.size() > kFilesKept) gKept.pop_back();
  return art;
}

void DrawPlacedFiles() { render::SetPlacedContent(PlacedFileArt); }

}  // namespace hostapp::import
