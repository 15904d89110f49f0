#include "export/ZlibCompress.h"

#include <climits>
#include <cstdlib>

#include <zlib.h>

namespace {

// Ends the stream on every way out.
struct DeflateStream {
  DeflateStream() = default;
  DeflateStream(const DeflateStream&) = delete;
  DeflateStream& operator=(const DeflateStream&) = delete;
  ~DeflateStream() {
    if (open) deflateEnd(&stream);
  }
  z_stream stream{};
  bool open = false;
};

// The zlib format with its header and Adler-32 checksum, as PNG stores
// it. Level 6 is zlib's and libpng's default.
constexpr int kLevel = 6;
constexpr int kWindowBits = 15;
constexpr int kMemoryLevel = 8;

}  // namespace

unsigned ZlibCompress(unsigned char** out, size_t* outSize, const unsigned char* in, size_t inSize,
                      const LodePNGCompressSettings* /*settings*/) {
  if (inSize > UINT_MAX) return 1;  // one call of deflate takes an unsigned count
  DeflateStream z;
  if (deflateInit2(&z.stream, kLevel, Z_DEFLATED, kWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK) return 1;
  z.open = true;
  const uLong bound = deflateBound(&z.stream, static_cast<uLong>(inSize));
  if (bound > UINT_MAX) return 1;
  auto* buffer = static_cast<unsigned char*>(std::malloc(bound == 0 ? 1 : bound));
  if (buffer == nullptr) return 1;
  z.stream.next_in = const_cast<Bytef*>(in);
  z.stream.avail_in = static_cast<uInt>(inSize);
  z.stream.next_out = buffer;
  z.stream.avail_out = static_cast<uInt>(bound);
  // The bound holds the whole stream, so one finishing call completes it.
  if (deflate(&z.stream, Z_FINISH) != Z_STREAM_END) {
    std::free(buffer);
    return 1;
  }
  *out = buffer;
  *outSize = static_cast<size_t>(z.stream.total_out);
  return 0;
}
