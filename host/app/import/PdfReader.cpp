// PDF through poppler: page 1 drawn by cairo's SVG surface into memory and
// read back by the SVG reader, so text arrives as outlines.
#include <cairo-svg.h>
#include <poppler.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "import/ImportLimits.h"
#include "import/PdfFormUses.h"
#include "import/PdfOperators.h"
#include "import/VectorContent.h"

namespace hostapp::import {
namespace {

cairo_status_t Collect(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::string*>(closure);
  if (out->size() + length > kMaxInflatedSvgBytes) return CAIRO_STATUS_WRITE_ERROR;
  out->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Counts the painting operators of PDF content as it streams past. Strings and comments are passed over; a token split between two
// pieces is read whole.
class OperatorCount {
 public:
  size_t count = 0;

  void Feed(const unsigned char* data, size_t size) {
    for (const unsigned char* end = data + size; data != end; ++data) {
      const char c = static_cast<char>(*data);
      if (comment_) {
        comment_ = c != '\n' && c != '\r';
      } else if (stringDepth_ > 0) {
        if (escaped_) {
          escaped_ = false;
        } else if (c == '\\') {
          escaped_ = true;
        } else {
          stringDepth_ += c == '(' ? 1 : c == ')' ? -1 : 0;
        }
      } else if (!kDelimiters[static_cast<unsigned char>(c)]) {
        if (length_ < sizeof token_) token_[length_] = c;
        ++length_;
      } else {
        EndToken();
        stringDepth_ = c == '(' ? 1 : 0;
        comment_ = c == '%';
      }
    }
  }
  void End() {
    EndToken();
    stringDepth_ = 0;
    escaped_ = comment_ = false;
  }

 private:
  static constexpr std::array<bool, 256> kDelimiters = [] {
    std::array<bool, 256> table{};
    for (unsigned char c : std::string_view(" \n\r\t\f()<>[]{}/%")) table[c] = true;
    table[0] = true;
    return table;
  }();

  void EndToken() {
    if (length_ > 0 && length_ <= sizeof token_ && IsPaintingOperator(std::string_view(token_, length_))) ++count;
    length_ = 0;
  }

  char token_[2] = {};
  size_t length_ = 0;
  int stringDepth_ = 0;
  bool escaped_ = false;
  bool comment_ = false;
};

// Inflates every stream of the file in turn, handing the pieces to `take`,
// until `limit` bytes came out; false past the limit. Every "stream" keyword
// is tried; what doesn't inflate is passed over.
template <typename Take>
bool InflateStreams(const std::vector<uint8_t>& bytes, size_t limit, Take take) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::vector<unsigned char> scratch(1 << 16);
  size_t total = 0;
  for (size_t at = text.find("stream"); at != std::string_view::npos; at = text.find("stream", at + 6)) {
    if (at >= 3 && text.substr(at - 3, 3) == "end") continue;
    size_t start = at + 6;
    if (start < text.size() && text[start] == '\r') ++start;
    if (start >= text.size() || text[start] != '\n') continue;
    ++start;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(bytes.data() + start);
    z.avail_in = static_cast<uInt>(std::min<size_t>(bytes.size() - start, UINT32_MAX));
    // Until the stream ends, the data is no Flate data, or the limit is passed.
    int status = Z_OK;
    while (status == Z_OK && total <= limit) {
      z.next_out = scratch.data();
      z.avail_out = static_cast<uInt>(scratch.size());
      status = inflate(&z, Z_NO_FLUSH);
      const size_t made = scratch.size() - z.avail_out;
      total += made;
      take(scratch.data(), made, false);
    }
    inflateEnd(&z);
    take(scratch.data(), 0, true);
    if (total > limit) return false;
  }
  return true;
}

// A few kilobytes of Flate data can stand for gigabytes of page content or
// millions of shapes, which poppler would draw before anything could be
// refused: the streams inflate to `limit` bytes at most, all together, and
// the painting operators, raw and inflated, number kMaxPdfOperations at most.
bool StreamsWithinLimits(const std::vector<uint8_t>& bytes, size_t limit) {
  if (!InflateStreams(bytes, limit, [](const unsigned char*, size_t, bool) {})) return false;
  OperatorCount operators;
  operators.Feed(bytes.data(), bytes.size());
  operators.End();
  InflateStreams(bytes, limit, [&](const unsigned char* data, size_t size, bool ended) {
    operators.Feed(data, size);
    if (ended) operators.End();
  });
  return operators.count <= kMaxPdfOperations;
}

template <typename T>
struct GObjectRef {
  T* object = nullptr;
  ~GObjectRef() {
    if (object != nullptr) g_object_unref(object);
  }
};

}  // namespace

std::optional<VectorContent> ReadPdf(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 5 || std::string(bytes.begin(), bytes.begin() + 5) != "%PDF-") return std::nullopt;
  if (!StreamsWithinLimits(bytes, kMaxPdfStreamBytes)) return std::nullopt;
  if (!PdfPageOperationsWithin(bytes, kMaxPdfOperations)) return std::nullopt;
  GBytes* data = g_bytes_new(bytes.data(), bytes.size());
  GObjectRef<PopplerDocument> document{poppler_document_new_from_bytes(data, nullptr, nullptr)};
  g_bytes_unref(data);
  if (document.object == nullptr || poppler_document_get_n_pages(document.object) < 1) return std::nullopt;
  GObjectRef<PopplerPage> page{poppler_document_get_page(document.object, 0)};
  if (page.object == nullptr) return std::nullopt;
  double width = 0, height = 0;
  poppler_page_get_size(page.object, &width, &height);
  if (!(width > 0 && height > 0 && width <= kMaxPageSide && height <= kMaxPageSide)) return std::nullopt;

  std::string svg;
  cairo_surface_t* surface = cairo_svg_surface_create_for_stream(Collect, &svg, width, height);
  cairo_t* cr = cairo_create(surface);
  poppler_page_render_for_printing(page.object, cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!written) return std::nullopt;
  std::optional<VectorContent> content = ReadSvg(std::vector<uint8_t>(svg.begin(), svg.end()));
  // The drawing's own nesting of plain groups around the page says nothing
  // of the page's content.
  while (content && content->art->children.size() == 1 && content->art->children.front()->type == kGroupArt &&
         !content->art->children.front()->As<GroupData>()->clipped &&
         content->art->children.front()->style->blend == std::nullopt) {
    content->art = content->art->children.Release(*content->art->children.front());
    content->art->parent = nullptr;
  }
  return content;
}

}  // namespace hostapp::import
