// The artboard record read from payloads, and the preset table.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "KitSuites.h"
#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "model/Document.h"
#include "objects/ArtboardSpec.h"

namespace {

// Turns JSON text into an artboard record and checks what each key leaves behind. A template fills
// sizes and ratio, explicit keys override it, absent keys stay unset, and a key of the wrong type
// throws PayloadError. Read is the shared path for the payloads here. Cases that convert lengths
// sit in a fixture that skips without the document suite and opens a document before the test
// body.
ArtboardSpec Read(const char* payload) { return ReadArtboardSpec(json::parse(payload)); }

}  // namespace

TEST(ArtboardPresets, SheetAndVideoRowsAndExactNames) {
  EXPECT_EQ(ArtboardPresetTable.size(), 41u);
  std::set<std::string_view> names;
  for (const ArtboardPreset& preset : ArtboardPresetTable) names.insert(preset.name);
  // The set collapses equal names, so 41 entries from 41 rows means that no name repeats and a
  // lookup by name has one possible answer.
  EXPECT_EQ(names.size(), 41u);

  const struct {
    const char* name;
    double width, height, par;
  } rows[] = {{"Letter", 612, 792, 1},       {"A4", 595.2756, 841.8898, 1},     {"B4", 728.5039, 1031.811, 1},
              {"NTSC DV", 654, 480, 0.9091}, {"800 x 600 (SVGA)", 800, 600, 1}, {"HDV 1080", 1920, 1080, 1.3333},
              {"Film(4K)", 4096, 3112, 1}};
  for (const auto& row : rows) {
    const ArtboardPreset* preset = FindArtboardPreset(row.name);
    ASSERT_NE(preset, nullptr) << row.name;
    EXPECT_EQ(preset->width, row.width) << row.name;
    EXPECT_EQ(preset->height, row.height) << row.name;
    EXPECT_EQ(preset->par, row.par) << row.name;
  }
  // The match is exact: a different case or a trailing space finds nothing.
  EXPECT_EQ(FindArtboardPreset("letter"), nullptr);
  EXPECT_EQ(FindArtboardPreset("A4 "), nullptr);
}

TEST(ReadArtboardSpec, PresetsMarksNamesAndRulerWithoutLengths) {
  const ArtboardSpec a4 = Read(R"({"template":"A4"})");
  EXPECT_EQ(a4.width, 595.2756);
  EXPECT_EQ(a4.height, 841.8898);
  EXPECT_EQ(a4.par, 1.0);
  EXPECT_EQ(a4.anchorPoint, "C");
  EXPECT_FALSE(a4.x || a4.y || a4.newName || a4.rulerOrigin || a4.centerMark);

  // An unmatched template is no error. It leaves the sizes and ratio unset while the other keys
  // are still read.
  const ArtboardSpec unknown = Read(R"({"template":"letter","anchorPoint":"tl"})");
  EXPECT_FALSE(unknown.width || unknown.height || unknown.par);
  EXPECT_EQ(unknown.anchorPoint, "tl");

  // "par" is a ratio: "units" leave it alone, and it wins over the preset's.
  const ArtboardSpec video = Read(R"({"template":"NTSC DV","units":"mm","par":2})");
  // Preset sizes are already in points. Converted from mm, 654 would come out near 1853.9.
  EXPECT_EQ(video.width, 654);
  EXPECT_EQ(video.par, 2.0);

  const ArtboardSpec marks = Read(R"({"centerMark":true,"crossHairMark":false,"newName":"Cover \u00e9","rulerX":5})");
  EXPECT_EQ(marks.centerMark, true);
  EXPECT_EQ(marks.crossHairMark, false);
  EXPECT_FALSE(marks.safeAreasMark);
  EXPECT_EQ(marks.newName, "Cover \xc3\xa9");
  EXPECT_FALSE(marks.rulerOrigin);  // a lone "rulerX" is ignored
}

TEST(ReadArtboardSpec, WrongTypesFailTheRead) {
  // A null counts as a wrong type here, not as an absent key.
  for (const char* payload : {R"({"width":"10"})", R"({"template":4})", R"({"centerMark":1})", R"({"newName":null})",
                              R"({"rulerX":1,"rulerY":"2"})"}) {
    EXPECT_THROW(Read(payload), PayloadError) << payload;
  }
}

class ArtboardSpecUnits : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running, so nothing there reaches the null
    // suite pointer.
    if (sAIDocument == nullptr) GTEST_SKIP() << "needs the host's \"AI Document Suite\"";
    kit.App().Documents().New();
  }
  testing_support::KitSuites kit;
};

TEST_F(ArtboardSpecUnits, LengthsAreConvertedAndReplaceThePreset) {
  // An explicit width replaces the preset's width alone, so the height stays at Letter's 792.
  const ArtboardSpec letter = Read(R"({"template":"Letter","width":700})");
  EXPECT_EQ(letter.width, 700);
  EXPECT_EQ(letter.height, 792);

  const ArtboardSpec mm = Read(R"({"units":"mm","width":210,"x":0,"y":-10,"rulerX":10,"rulerY":20})");
  // 210 mm * 72 / 25.4 = 595.2756 pt, the same width as the A4 preset.
  EXPECT_NEAR(*mm.width, 595.2756, 1e-4);
  EXPECT_EQ(mm.x, 0);
  EXPECT_NEAR(*mm.y, -28.3465, 1e-4);
  ASSERT_TRUE(mm.rulerOrigin);
  EXPECT_NEAR(mm.rulerOrigin->h, 28.3465, 1e-4);
  EXPECT_NEAR(mm.rulerOrigin->v, 56.6929, 1e-4);
}
