// The PSD and TIFF writer in-process against the stand-in: each step's
// sentence when the host refuses it, and the steps that fail quietly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "DocumentBuilder.h"
#include "KitSuites.h"
#include "export/PsdTiffWriter.h"
#include "sdk/FilePath.h"
#include "suites/ArtSuite.h"
#include "suites/RasterExportSuite.h"
#include "suites/RasterSuite.h"
#include "suites/TransformArtSuite.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

class PsdTiffWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = std::make_unique<testing_support::DocumentBuilder>(kit.App());
    // The square lies 10 points inside the 100-point area that Write exports, so there is art to
    // rasterize.
    doc->AddRect(doc->FirstLayer(), {10, 90, 90, 10});
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // The writer on a 100-point square area, the preparation's border in it.
  bool Write(const json& item, const std::string& format, std::string& error, const std::string& name = "out") {
    const ai::FilePath path(ai::UnicodeString((folder / name).string()));
    return ExportPsdTiff(item, path, format, AIRealRect{0, 100, 100, 0}, error);
  }
  void Fail(const char* suite, const char* function, int afterCalls = 0) {
    kit.App().FaultInjection().Fail(suite, function, kInjectedFaultErr, 1, afterCalls);
  }

  // Declared before `doc` and so destroyed after it: the builder was given this kit's App.
  testing_support::KitSuites kit;
  std::unique_ptr<testing_support::DocumentBuilder> doc;
  // The process id keeps test processes that run side by side out of each other's folder;
  // otherwise one TearDown could remove files another still needs.
  fs::path folder = fs::temp_directory_path() / ("psd-tiff-writer-" + std::to_string(::getpid()));
};

TEST_F(PsdTiffWriter, WritesAndPatchesBothFormats) {
  for (const char* format : {"psd", "tif"}) {
    // A word no step writes, so the check below shows that success leaves the caller's error
    // alone.
    std::string error = "untouched";
    EXPECT_TRUE(Write({{"fileResolution", 36}}, format, error, format)) << error;
    EXPECT_EQ(error, "untouched");
    EXPECT_TRUE(fs::file_size(folder / format) > 0);
  }
}

TEST_F(PsdTiffWriter, EachRefusedStepAnswersItsSentence) {
  struct Case {
    const char* suite;
    const char* function;
    const char* sentence;
  };
  const Case cases[] = {
      {kAIRasterSuite, "GetRasterInfo", "Can't get a raster record"},
      {kAIRasterSuite, "GetRasterTile", "Can't create a raster buffer"},
      {kAIArtSuite, "NewArt", "Can't create a trimmed art"},
      {kAIRasterSuite, "SetRasterTile", "Can't create a trimmed art"},
      {kAIArtSuite, "GetArtBounds", "Can't get a raster bounding box"},
      {kAITransformArtSuite, "TransformArt", "Can't scale a trimmed art"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    Fail(c.suite, c.function);
    std::string error;
    EXPECT_FALSE(Write(json::object(), "tif", error));
    EXPECT_EQ(error, c.sentence);
    // Leaves no fault behind for the next case, which must fail at its own step.
    kit.App().FaultInjection().Clear();
  }
  // The log isn't cleared between cases, so this covers all of them: each refused step stops the
  // writer before the host is asked to write the file.
  EXPECT_TRUE(kit.App().RasterExportLog().Calls().empty());
}

TEST_F(PsdTiffWriter, OptionsAndFormatsItCannotTakeAreRefusedFirst) {
  std::string error;
  EXPECT_FALSE(Write(json::object(), "png", error));
  EXPECT_EQ(error, "File type isn't PSD or TIFF");
  for (const json& item : {json{{"colorSpace", "rgb"}}, json{{"antiAlias", "no"}}, json{{"resolution", "high"}}}) {
    // Emptied each round, so a sentence left by the round before can't pass the check.
    error.clear();
    EXPECT_FALSE(Write(item, "psd", error)) << item.dump();
    EXPECT_EQ(error, "Can't read export options") << item.dump();
  }
  // Nothing is left that small once the border is cut.
  error.clear();
  // Called directly, as Write always passes a 100-point area.
  EXPECT_FALSE(ExportPsdTiff(json::object(), ai::FilePath(ai::UnicodeString((folder / "x").string())), "psd",
                             AIRealRect{0, 6, 6, 0}, error));
  EXPECT_EQ(error, "Can't trim a raster buffer");
}

TEST_F(PsdTiffWriter, HostRefusalsAndABadFileResolutionFailQuietly) {
  std::string error = "untouched";
  // The -300 export below has to get through this same call, so the fault must be spent by then.
  Fail(kAIRasterExportSuite, "Export");
  EXPECT_FALSE(Write(json::object(), "psd", error));
  EXPECT_EQ(error, "untouched");
  // The same bad word under "resolution" is refused with a sentence; under "fileResolution" only
  // the false result tells of it.
  EXPECT_FALSE(Write({{"fileResolution", "high"}}, "psd", error));
  EXPECT_EQ(error, "untouched");
  // Below one dot per inch is no failure: the file declares 72.
  EXPECT_TRUE(Write({{"fileResolution", -300}}, "tif", error));
  // A resolution the PSD field can't hold is the patch's sentence.
  EXPECT_FALSE(Write({{"fileResolution", 70000}}, "psd", error));
  // The whole part of the PSD field has 16 bits, 65535 at most, so 70000 doesn't fit.
  EXPECT_EQ(error, "Resolution is too large for a PSD file");
}

}  // namespace
