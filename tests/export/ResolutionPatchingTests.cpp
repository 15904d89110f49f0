// The PSD and TIFF patchers on crafted files: the fields they write, the
// sentences of files that are not what they must be, and files whose
// lengths never change. TIFF files written by libtiff are read back by it.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <tiffio.h>

#include "export/ResolutionPatching.h"

namespace {

namespace fs = std::filesystem;

// Builds small PSD and TIFF files in memory byte by byte, writes them to a folder of their own,
// patches them in place and compares the bytes read back with the bytes built. The Put helpers
// append numbers in either byte order, and Psd and Tiff use them to lay out files whose offsets
// the tests work out by hand. A failing patch must give an exact sentence in the shared error
// string and leave the file as it was. The last test swaps the crafted input for files made by
// libtiff, so that the patched result is also judged by a reader that knows the format.
void Put16(Bytes& b, uint16_t v, bool big = true) {
  if (big) b.insert(b.end(), {uint8_t(v >> 8), uint8_t(v)});
  else b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)});
}
void Put32(Bytes& b, uint32_t v, bool big = true) {
  if (big) b.insert(b.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
  else b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
}
// The range must lie within b, since nothing here checks it; the tests compare the sizes of two
// files before they slice the patched one.
Bytes Slice(const Bytes& b, size_t at, size_t n) { return Bytes(b.begin() + at, b.begin() + at + n); }

class PatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time in separate processes
    // out of each other's files.
    folder_ = fs::temp_directory_path() / ("patch-tests-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // With the default name a second call in the same test replaces the first file, which lets the
  // table loops reuse one path. The stream is a temporary that closes at the end of its statement,
  // so the bytes are on disk before the path is returned.
  std::string Write(const Bytes& bytes, const std::string& name = "file") {
    const fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path.string();
  }
  static Bytes Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }

  fs::path folder_;
  // Filled by the patchers when they fail. It is not reset between calls in one test, so it only
  // means something right after a call that returned false.
  std::string error;
};

// ---- PSD ----

struct Block {
  uint16_t id;
  // Stored behind a single length byte, so a name can have at most 255 characters.
  std::string name;
  Bytes data;
};

// Header, `colourMode` bytes of colour mode data, then the resource blocks.
Bytes Psd(const std::vector<Block>& blocks, uint32_t colourMode = 3) {
  Bytes psd = {'8', 'B', 'P', 'S'};
  // Everything in the 26-byte header after the signature stays zero. The colour mode length then
  // sits at 26 to 29, and with the default 3 bytes of data the section length is at 33 to 36 and
  // the first block starts at 37.
  psd.resize(26, 0);
  Put32(psd, colourMode);
  psd.insert(psd.end(), colourMode, 0xCC);
  Bytes section;
  for (const Block& block : blocks) {
    section.insert(section.end(), {'8', 'B', 'I', 'M'});
    Put16(section, block.id);
    section.push_back(uint8_t(block.name.size()));
    section.insert(section.end(), block.name.begin(), block.name.end());
    // The length byte and the name together take an even number of bytes: "xmp" is 1 + 3 and needs
    // no padding, "ab" is 1 + 2 and gets one zero, and an empty name becomes two zero bytes.
    if ((block.name.size() + 1) % 2) section.push_back(0);
    // The size written is the one without padding, while the data itself is padded to an even
    // length below. A reader has to round the size up to find the next block.
    Put32(section, uint32_t(block.data.size()));
    section.insert(section.end(), block.data.begin(), block.data.end());
    if (block.data.size() % 2) section.push_back(0);
  }
  Put32(psd, uint32_t(section.size()));
  psd.insert(psd.end(), section.begin(), section.end());
  psd.insert(psd.end(), {0, 0, 0, 0, 0xEE, 0xEE});  // layer section, image data
  return psd;
}

// 72 dpi, horizontal unit inches (1), width unit cm (2), the same vertically.
const Bytes kResolutionInfo = {0, 72, 0, 0, 0, 1, 0, 2, 0, 72, 0, 0, 0, 1, 0, 2};

// The two blocks in front have odd data sizes, 7 and 3, and "ab" needs a padded name. A walk that
// forgot any of these padding bytes would miss the signature of the next block and never reach
// 1005.
TEST_F(PatchTest, PsdResolutionIsFoundPastOddNamesAndSizesAndUnitsStay) {
  const Bytes psd = Psd({{1060, "xmp", Bytes(7, 'x')}, {1000, "ab", Bytes(3, 1)}, {1005, "", kResolutionInfo},
                         {1006, "", Bytes(2, 9)}});
  const std::string path = Write(psd);
  ASSERT_TRUE(SetPsdResolution(path, 300, error)) << error;
  const Bytes after = Read(path);
  ASSERT_EQ(after.size(), psd.size());
  // The position comes from the original bytes, because the patch changes the pattern searched
  // for. Here the blocks start at 37 and take 22 and 18 bytes, so 1005 starts at 77 and its data,
  // 12 bytes on, at 89.
  const size_t data = std::search(psd.begin(), psd.end(), kResolutionInfo.begin(), kResolutionInfo.end()) - psd.begin();
  // The resolution is fixed point with 16 bits on each side of the point: 300 is 0x012C in the
  // upper half and zero in the lower. The units 1 and 2 behind each of the two numbers must
  // survive.
  EXPECT_EQ(Slice(after, data, 16), (Bytes{0x01, 0x2C, 0, 0, 0, 1, 0, 2, 0x01, 0x2C, 0, 0, 0, 1, 0, 2}));
  Bytes rest = after;
  // Putting the old 16 bytes back into the patched copy must give the original file again, which
  // proves that no byte outside them changed.
  std::copy(kResolutionInfo.begin(), kResolutionInfo.end(), rest.begin() + data);
  EXPECT_EQ(rest, psd);  // nothing else moved
}

TEST_F(PatchTest, PsdFilesThatAreNotWhatTheyMustBeAreLeftAlone) {
  Bytes badSignature = Psd({{1005, "", kResolutionInfo}});
  badSignature[3] = 'X';
  Bytes hugeColourMode = Psd({{1005, "", kResolutionInfo}});
  // Byte 26 is the top byte of the colour mode length, so 3 becomes 0xFF000003 and the section
  // would start far past the end of the file.
  hugeColourMode[26] = 0xFF;
  Bytes hugeSection = Psd({{1005, "", kResolutionInfo}});
  // Byte 33 is the top byte of the section length, which turns 28 into 0xFF00001C.
  hugeSection[33] = 0xFF;
  hugeSection[32] = 0xFF;
  Bytes pastSection = Psd({{1000, "", Bytes(4, 1)}, {1005, "", kResolutionInfo}});
  // The sum is 48: 30 bytes up to the colour mode data, 3 of data, 4 of section length, 4 of
  // signature, 4 of id and empty name, then the last byte of the size at 45 to 48. The block
  // claims 127 bytes where 32 are left in the section.
  pastSection[30 + 3 + 4 + 4 + 4 + 3] = 0x7F;  // the first block claims more than the section holds
  Bytes hugeBlock = Psd({{1000, "", Bytes(4, 1)}, {1005, "", kResolutionInfo}});
  hugeBlock[30 + 3 + 4 + 4 + 4] = 0xFF;  // 0xFF000004: the walk must not wrap
  // 29 bytes is one short of the header and the colour mode length, 26 + 4. In the last row 1005
  // is found but holds 8 bytes instead of 16; writing the full structure would run into the block
  // behind it, so the patch must refuse although the file itself is long enough.
  const std::pair<Bytes, const char*> rows[] = {
      {Bytes(29, 0), "File size is less than 30 bytes"},
      {badSignature, "File signature doesn't match"},
      {hugeColourMode, "Image Resources Section offset is too large"},
      {hugeSection, "Image Resources Section is too large"},
      {Psd({{1000, "", Bytes(20, 1)}}), "Can't find ResolutionInfo structure"},
      {Psd({}), "Can't find ResolutionInfo structure"},
      {pastSection, "Can't find ResolutionInfo structure"},
      {hugeBlock, "Can't find ResolutionInfo structure"},
      {Psd({{1005, "", Bytes(8, 0)}, {1006, "", Bytes(8, 7)}}), "Can't write ResolutionInfo structure"},
  };
  for (const auto& [bytes, sentence] : rows) {
    const std::string path = Write(bytes);
    EXPECT_FALSE(SetPsdResolution(path, 300, error)) << sentence;
    EXPECT_EQ(error, sentence);
    EXPECT_EQ(Read(path), bytes) << sentence;
  }
  EXPECT_FALSE(SetPsdResolution((folder_ / "missing").string(), 300, error));
  EXPECT_EQ(error, "Can't open a file");
}

// The whole part of the field has 16 bits, so 65535 is the largest value that fits and 65536 must
// be refused before anything is written.
TEST_F(PatchTest, PsdResolutionsThatDoNotFitTheFieldAreRefused) {
  const Bytes psd = Psd({{1005, "", kResolutionInfo}});
  const std::string path = Write(psd);
  EXPECT_FALSE(SetPsdResolution(path, 65536, error));
  EXPECT_EQ(error, "Resolution is too large for a PSD file");
  EXPECT_EQ(Read(path), psd);
  EXPECT_TRUE(SetPsdResolution(path, 65535, error));
}

// ---- TIFF ----

struct Entry {
  uint16_t tag;
  uint16_t type;
  uint32_t count;
  // Holds the value itself when it fits into four bytes, otherwise the file offset of the data, as
  // with the rationals at 200 and 208.
  uint32_t value;
};

// Header, the first IFD at 8 with the entries, next-IFD offset 0x01020304,
// then two rationals (72/1) at the offsets the resolution entries use.
Bytes Tiff(const std::vector<Entry>& entries, bool big) {
  Bytes tiff = big ? Bytes{'M', 'M'} : Bytes{'I', 'I'};
  Put16(tiff, 42, big);
  Put32(tiff, 8, big);
  // The count is at 8 and the entries start at 10, 12 bytes each, so entry i has its value field
  // at 10 + 12 * i + 8.
  Put16(tiff, uint16_t(entries.size()), big);
  for (const Entry& e : entries) {
    Put16(tiff, e.tag, big);
    Put16(tiff, e.type, big);
    Put32(tiff, e.count, big);
    // A single 16-bit value sits in the first two bytes of the four-byte field in either byte
    // order. Written as 32 bits, a big-endian 3 would land in the last two bytes and be read as 0.
    if (e.type == 3 && e.count == 1) {
      Put16(tiff, uint16_t(e.value), big);
      Put16(tiff, 0, big);
    } else {
      Put32(tiff, e.value, big);
    }
  }
  // Four different bytes, so that a shift or a swapped byte order shows when the offset has to
  // move with the entries.
  Put32(tiff, 0x01020304, big);
  while (tiff.size() < 200) tiff.push_back(0xAB);
  // The offsets hold only while the directory ends by 200, which allows 15 entries: 10 + 12 * 15 +
  // 4 is 194. The finished file has 216 bytes.
  for (int rational = 0; rational < 2; ++rational) {  // at 200 and 208
    Put32(tiff, 72, big);
    Put32(tiff, 1, big);
  }
  return tiff;
}

const std::vector<Entry> kResolutionEntries = {
    {256, 3, 1, 10}, {282, 5, 1, 200}, {283, 5, 1, 208}, {296, 3, 1, 3}, {305, 2, 4, 0}};

TEST_F(PatchTest, TiffResolutionIsWrittenInTheFilesByteOrder) {
  struct Row {
    bool big;
    Bytes rational;
    Bytes unit;
  };
  // 300 is 0x0000012C over a denominator of 1. The unit entry starts out as 3, centimetres, and
  // must become 2, inches, because the resolution is given per inch.
  const Row rows[] = {
      {false, {0x2C, 0x01, 0, 0, 1, 0, 0, 0}, {0x02, 0, 0, 0}},
      {true, {0, 0, 0x01, 0x2C, 0, 0, 0, 1}, {0, 0x02, 0, 0}},
  };
  for (const Row& row : rows) {
    const Bytes tiff = Tiff(kResolutionEntries, row.big);
    const std::string path = Write(tiff);
    ASSERT_TRUE(SetTiffResolution(path, 300, error)) << error;
    const Bytes after = Read(path);
    ASSERT_EQ(after.size(), tiff.size());
    EXPECT_EQ(Slice(after, 200, 8), row.rational);
    EXPECT_EQ(Slice(after, 208, 8), row.rational);
    // The unit is the fourth entry, so its value field is at 10 + 36 + 8 = 54.
    EXPECT_EQ(Slice(after, 10 + 12 * 3 + 8, 4), row.unit);
  }
}

TEST_F(PatchTest, TiffFilesThatAreNotWhatTheyMustBeGiveTheirSentence) {
  Bytes badOrder = Tiff(kResolutionEntries, false);
  // The two order marks must be the same letter; "IM" is neither order.
  badOrder[1] = 'M';
  Bytes notTiff = Tiff(kResolutionEntries, true);
  notTiff[3] = 43;
  Bytes farIfd = Tiff(kResolutionEntries, false);
  // Little-endian, so byte 6 is the third lowest of the offset and 8 becomes 0x00FF0008.
  farIfd[6] = 0xFF;
  Bytes manyEntries = Tiff(kResolutionEntries, true);
  // The top byte of a big-endian count: 5 entries become 0xFF05, or 65285, which need far more
  // than the 216 bytes of the file.
  manyEntries[8] = 0xFF;
  Bytes farRational = Tiff({{282, 5, 1, 0xFFFFFFF0}}, false);
  // The middle rows each break one property of an entry: a resolution that is not a rational, one
  // with a count of 2, a unit of 32 bits instead of 16. In the last row the rational would end at
  // 212 + 8 = 220 in a file of 216 bytes.
  const std::pair<Bytes, const char*> rows[] = {
      {Bytes{'I', 'I', 42}, "File size is less than 8 bytes"},
      {badOrder, "Can't read endianness"},
      {notTiff, "Not a TIFF file"},
      {farIfd, "IFD offset is too large"},
      {manyEntries, "IFD size is too large"},
      {Tiff({{282, 3, 1, 200}}, false), "Can't read XResolution offset"},
      {Tiff({{283, 5, 2, 208}}, true), "Can't read YResolution offset"},
      {Tiff({{296, 4, 1, 2}}, true), "Can't read ResolutionUnit"},
      {farRational, "Can't write XResolution"},
      {Tiff({{283, 5, 1, 212}}, true), "Can't write YResolution"},  // 4 bytes short of the end
  };
  for (const auto& [bytes, sentence] : rows) {
    const std::string path = Write(bytes);
    EXPECT_FALSE(SetTiffResolution(path, 300, error)) << sentence;
    EXPECT_EQ(error, sentence);
    EXPECT_EQ(Read(path), bytes) << sentence;
  }
  // The first five rows fail on the header or the directory's size, before any single entry
  // matters, so removing tags must answer them with the same sentences.
  for (const auto& [bytes, sentence] : {rows[0], rows[1], rows[2], rows[3], rows[4]}) {
    EXPECT_FALSE(RemoveTiffTags(Write(bytes), {700}, error));
    EXPECT_EQ(error, sentence);
  }
  EXPECT_FALSE(RemoveTiffTags(Write(Tiff(kResolutionEntries, true)), {}, error));
  EXPECT_EQ(error, "No IFD tags to remove");
  EXPECT_FALSE(SetTiffResolution((folder_ / "missing").string(), 300, error));
  EXPECT_EQ(error, "Can't open a file");
}

// Missing resolution entries are no error: the call succeeds, and no entry is added, since that
// would change the length of the file.
TEST_F(PatchTest, ATiffWithoutResolutionTagsIsLeftAsItIs) {
  const Bytes tiff = Tiff({{256, 3, 1, 10}}, false);
  const std::string path = Write(tiff);
  EXPECT_TRUE(SetTiffResolution(path, 300, error)) << error;
  EXPECT_EQ(Read(path), tiff);
}

TEST_F(PatchTest, RemovingTagsMovesTheRestUpAndZeroesTheFreedBytes) {
  std::vector<Entry> entries;
  // Thirteen entries with tags 256 to 268, each holding its own tag as its value, so that a
  // misplaced entry is noticed. With the two inserted below they make 15, the most Tiff has room
  // for.
  for (uint16_t tag = 256; entries.size() < 13; ++tag) entries.push_back({tag, 3, 1, tag});
  // The tag stands out of ascending order and points to byte 300, past the end of the file.
  // Removal has to match on the tag alone and must not need the data it points to.
  entries.insert(entries.begin() + 4, {700, 1, 40, 300});
  entries.insert(entries.begin() + 9, {34665, 4, 1, 400});
  for (bool big : {false, true}) {
    const Bytes tiff = Tiff(entries, big);
    const std::string path = Write(tiff);
    // 34377 is not in the file; a tag that is absent is passed over while the others are removed.
    ASSERT_TRUE(RemoveTiffTags(path, {700, 34665, 34377}, error)) << error;
    const Bytes after = Read(path);
    ASSERT_EQ(after.size(), tiff.size());
    std::vector<Entry> kept = entries;
    // The later index goes first, because erasing 4 would move the entry at 9 down to 8.
    kept.erase(kept.begin() + 9);
    kept.erase(kept.begin() + 4);
    // The shortened directory ends at 8 + 2 + 156 + 4 = 170, with the count lowered to 13 and the
    // next-IFD offset moved up behind the last entry. The old one ended at 194, and the 24 bytes
    // between must be zero.
    Bytes expected = Slice(Tiff(kept, big), 0, 8 + 2 + 12 * 13 + 4);
    expected.resize(8 + 2 + 12 * 15 + 4, 0);  // 24 zero bytes
    EXPECT_EQ(Slice(after, 0, expected.size()), expected);
    EXPECT_EQ(Slice(after, expected.size(), after.size() - expected.size()),
              Slice(tiff, expected.size(), tiff.size() - expected.size()));
  }
}

// A TIFF directory needs at least one entry, so a request that would empty it succeeds without
// touching the file, just like one that matches nothing.
TEST_F(PatchTest, RemovingNoneOrAllTagsWritesNothing) {
  const Bytes tiff = Tiff({{700, 1, 4, 0}, {34377, 7, 4, 0}}, true);
  const std::string path = Write(tiff);
  EXPECT_TRUE(RemoveTiffTags(path, {700, 34377}, error));
  EXPECT_EQ(Read(path), tiff);
  EXPECT_TRUE(RemoveTiffTags(path, {1}, error));
  EXPECT_EQ(Read(path), tiff);
}

// A real file of libtiff, in both byte orders, patched and read back by it.
TEST_F(PatchTest, LibtiffReadsThePatchedResolution) {
  // "l" and "b" make libtiff write little-endian and big-endian files whatever the machine's own
  // order is.
  for (const char* mode : {"wl", "wb"}) {
    const std::string path = (folder_ / (std::string(mode) + ".tif")).string();
    TIFF* out = TIFFOpen(path.c_str(), mode);
    ASSERT_NE(out, nullptr);
    TIFFSetField(out, TIFFTAG_IMAGEWIDTH, 4);
    TIFFSetField(out, TIFFTAG_IMAGELENGTH, 2);
    TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(out, TIFFTAG_XRESOLUTION, 72.0f);
    TIFFSetField(out, TIFFTAG_YRESOLUTION, 72.0f);
    TIFFSetField(out, TIFFTAG_RESOLUTIONUNIT, RESUNIT_CENTIMETER);
    // Five bytes do not fit into the entry's value field, so the packet is stored elsewhere and
    // the entry holds an offset.
    TIFFSetField(out, TIFFTAG_XMLPACKET, 5, "<x/>x");
    uint8_t row[4] = {0, 50, 100, 150};
    TIFFWriteScanline(out, row, 0, 0);
    TIFFWriteScanline(out, row, 1, 0);
    // Closing writes the directory, so the file can only be patched after this.
    TIFFClose(out);
    const auto size = fs::file_size(path);

    ASSERT_TRUE(SetTiffResolution(path, 300, error)) << mode << ": " << error;
    ASSERT_TRUE(RemoveTiffTags(path, {TIFFTAG_XMLPACKET, TIFFTAG_PHOTOSHOP}, error)) << mode << ": " << error;
    EXPECT_EQ(fs::file_size(path), size);

    TIFF* in = TIFFOpen(path.c_str(), "r");
    ASSERT_NE(in, nullptr);
    float x = 0, y = 0;
    uint16_t unit = 0;
    uint32_t length = 0;
    void* packet = nullptr;
    EXPECT_TRUE(TIFFGetField(in, TIFFTAG_XRESOLUTION, &x));
    EXPECT_TRUE(TIFFGetField(in, TIFFTAG_YRESOLUTION, &y));
    EXPECT_TRUE(TIFFGetField(in, TIFFTAG_RESOLUTIONUNIT, &unit));
    EXPECT_FALSE(TIFFGetField(in, TIFFTAG_XMLPACKET, &length, &packet));
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 300);
    EXPECT_EQ(unit, RESUNIT_INCH);
    uint8_t read[4] = {};
    // Reading the second row needs the strip entries, so this shows that they are still intact
    // after the entries behind the removed one moved up.
    ASSERT_EQ(TIFFReadScanline(in, read, 1, 0), 1);
    EXPECT_EQ(read[3], 150);
    TIFFClose(in);
  }
}

}  // namespace
