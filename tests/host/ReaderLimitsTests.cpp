// Readers of placed and native files bound their work before doing it: a
// few bytes asking for many scans, lines, operations, inflated bytes or
// pixels are refused instead of holding the host.
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <lodepng.h>

#include "files/NativeDocument.h"
#include "import/ImportLimits.h"
#include "import/PdfFormUses.h"
#include "import/PlacedFiles.h"

namespace {

using namespace hostapp::import;
namespace fs = std::filesystem;

class ReaderLimits : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(folder_); }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path Write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
    return folder_ / name;
  }
  static bool Reads(const fs::path& path) {
    ReadFailure failure = ReadFailure::None;
    return ReadPlacedFile(path.string(), failure).has_value();
  }
  fs::path folder_ = fs::temp_directory_path() / ("reader-limits-" + std::to_string(getpid()));
};

// A 16 × 16 progressive JPEG (ten scans) whose last scan is repeated: the
// decoder warns of the repeats and goes on, scan after scan.
std::string ProgressiveJpeg(int repeats) {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = info.image_height = 16;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(16 * 3, 200);
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  std::string bytes(reinterpret_cast<char*>(buffer), size);
  jpeg_destroy_compress(&info);
  free(buffer);
  const size_t lastScan = bytes.rfind("\xFF\xDA");
  const std::string scan = bytes.substr(lastScan, bytes.size() - 2 - lastScan);  // up to the end marker
  std::string repeated;
  for (int i = 0; i < repeats; ++i) repeated += scan;
  return bytes.insert(bytes.size() - 2, repeated);
}

std::string Deflated(const std::string& text, size_t copies) {
  z_stream z{};
  deflateInit(&z, Z_BEST_SPEED);
  std::string out;
  std::vector<unsigned char> chunk(1 << 16);
  for (size_t i = 0; i < copies; ++i) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    const int flush = i + 1 == copies ? Z_FINISH : Z_NO_FLUSH;
    do {
      z.next_out = chunk.data();
      z.avail_out = static_cast<uInt>(chunk.size());
      deflate(&z, flush);
      out.append(reinterpret_cast<char*>(chunk.data()), chunk.size() - z.avail_out);
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  return out;
}

std::string Repeated(const std::string& text, size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (size_t i = 0; i < times; ++i) out += text;
  return out;
}

// A PDF of the given objects, numbered from 1 (the catalog).
std::string PdfOf(const std::vector<std::string>& objects) {
  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    char line[32];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  return pdf + "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
}

std::string Stream(const std::string& dictionary, const std::string& data) {
  return "<< " + dictionary + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// A one-page PDF whose page content is the given Flate stream.
std::string PdfWithContent(const std::string& flate) {
  return PdfOf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R >>",
      Stream("/Filter /FlateDecode", flate),
  });
}

// A page that draws form A `uses` times, and form A draws form B, one
// rectangle, `uses` times: uses² rectangles from a few hundred bytes.
std::string PdfWithNestedForms(size_t uses) {
  const std::string form = "/Type /XObject /Subtype /Form /BBox [0 0 100 100]";
  return PdfOf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources << /XObject << /Fa 5 0 R >> >> "
      "/Contents 4 0 R >>",
      Stream("", Repeated("/Fa Do\n", uses)),
      Stream(form + " /Resources << /XObject << /Fb 6 0 R >> >>", Repeated("/Fb Do\n", uses)),
      Stream(form, "0 0 1 1 re f\n"),
  });
}

// A PNG of one pixel whose header says width × height: its size is read,
// and counted, before its pixels fail to decode.
std::string PngClaiming(uint32_t width, uint32_t height) {
  std::vector<unsigned char> png;
  const unsigned char pixel[1] = {0};
  lodepng::encode(png, pixel, 1, 1, LCT_GREY, 8);
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<unsigned char>(width >> (24 - 8 * i));
    png[20 + i] = static_cast<unsigned char>(height >> (24 - 8 * i));
  }
  const uLong crc = crc32(0, png.data() + 12, 17);  // "IHDR" and its 13 bytes
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
  return std::string(png.begin(), png.end());
}

std::string Base64(const std::string& bytes) {
  static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[v >> 18 & 63];
    out += kDigits[v >> 12 & 63];
    out += i + 1 < bytes.size() ? kDigits[v >> 6 & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[v & 63] : '=';
  }
  return out;
}

std::string SvgWithImages(const std::string& png, int count) {
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)";
  for (int i = 0; i < count; ++i) {
    svg += R"(<image width="10" height="10" href="data:image/png;base64,)" + Base64(png) + R"("/>)";
  }
  return svg + "</svg>";
}

// Each row: what is within the bound reads, what passes it is refused.
TEST_F(ReaderLimits, WorkPastABoundIsRefusedAndWorkWithinItIsRead) {
  struct Case {
    const char* what;
    std::string name;
    std::string within;
    std::string past;
  };
  const Case cases[] = {
      {"progressive scans (100)", "scans.jpg", ProgressiveJpeg(90), ProgressiveJpeg(200)},
      {"line ends of a text file (100,000)", "lines.txt", Repeated("\n", 100000), Repeated("\n", 100001)},
      {"line ends of an RTF file", "lines.rtf", "{\\rtf1 " + Repeated("a\\par ", 100000) + "b}",
       "{\\rtf1 " + Repeated("a\\par ", 100001) + "b}"},
      {"drawing operations of a PDF page (200,000)", "many.pdf",
       PdfWithContent(Deflated("0 0 1 1 re f\n", 1000)), PdfWithContent(Deflated("0 0 1 1 re f\n", 200001))},
      {"drawing operations of a PDF page, forms counted each time they are drawn", "forms.pdf",
       PdfWithNestedForms(100), PdfWithNestedForms(500)},
      {"inflated PDF streams (256 MiB)", "bomb.pdf", PdfWithContent(Deflated(std::string(1 << 20, ' '), 10)),
       PdfWithContent(Deflated(std::string(1 << 20, ' '), 300))},
      {"pixels of every image of an SVG together (64 Mi)", "images.svg", SvgWithImages(PngClaiming(6000, 6000), 1),
       SvgWithImages(PngClaiming(6000, 6000), 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(Reads(Write(c.name, c.within)));
    EXPECT_FALSE(Reads(Write(c.name, c.past)));
  }
}

// Forms are counted before anything is drawn, once for every time they are
// drawn (n "Do" on the page, each drawing n "Do" and n fills: n + 2n²); a
// form that draws itself passes no bound.
TEST_F(ReaderLimits, PdfFormsCountOnceForEveryUse) {
  using hostapp::import::kMaxPdfOperations;
  using hostapp::import::PdfPageOperationsWithin;
  auto bytes = [](const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); };
  EXPECT_TRUE(PdfPageOperationsWithin(bytes(PdfWithNestedForms(315)), kMaxPdfOperations));  // 198,765 with the Do
  EXPECT_FALSE(PdfPageOperationsWithin(bytes(PdfWithNestedForms(317)), kMaxPdfOperations));  // 201,295
  const std::string form = "/Type /XObject /Subtype /Form /BBox [0 0 100 100]";
  const std::string drawsItself = PdfOf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources << /XObject << /Fa 5 0 R >> >> "
      "/Contents 4 0 R >>",
      Stream("", "/Fa Do\n"),
      Stream(form + " /Resources << /XObject << /Fa 5 0 R >> >>", "0 0 1 1 re f\n/Fa Do\n"),
  });
  EXPECT_FALSE(PdfPageOperationsWithin(bytes(drawsItself), kMaxPdfOperations));
  // A form that can't be read, drawn first, leaves the rest uncounted.
  const std::string brokenFirst = PdfOf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources << /XObject << /Fx 5 0 R /Fa 6 0 R >> >> "
      "/Contents 4 0 R >>",
      Stream("", "/Fx Do\n" + Repeated("/Fa Do\n", 317)),
      Stream(form + " /Filter /FlateDecode", "not deflated at all"),
      Stream(form + " /Resources << /XObject << /Fb 7 0 R >> >>", Repeated("/Fb Do\n", 317)),
      Stream(form, "0 0 1 1 re f\n"),
  });
  EXPECT_FALSE(PdfPageOperationsWithin(bytes(brokenFirst), kMaxPdfOperations));
  EXPECT_TRUE(PdfPageOperationsWithin(bytes("%PDF-1.4 not a PDF"), kMaxPdfOperations));
}

// Files past their size are refused from it, before anything is read
// (the files are sparse: nothing is written but their length).
TEST_F(ReaderLimits, FilesPastTheirSizeAreRefusedBeforeTheyAreRead) {
  const fs::path placed = Write("big.ai", "");
  fs::resize_file(placed, (256u << 20) + 1);
  EXPECT_FALSE(Reads(placed));
  const fs::path opened = Write("huge.ai", "");
  fs::resize_file(opened, (uintmax_t{512} << 20) + 1);
  std::string reason;
  EXPECT_EQ(hostapp::ReadNativeDocument(opened.string(), reason), nullptr);
  EXPECT_NE(reason.find("larger than 512 MiB"), std::string::npos) << reason;
}

}  // namespace
