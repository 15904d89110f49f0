// The vector writers called directly: the sentence of each failed step of
// the save-a-copy frame and of the options that stop a writer, the block
// released on every road.
#include <gtest/gtest.h>

#include "KitSuites.h"
#include "DocumentBuilder.h"
#include "export/VectorWriters.h"
#include "suites/ActionManagerSuite.h"

namespace {

using nlohmann::json;
using Writer = bool (*)(const json&, ai::FilePath, std::string&);

// A row arms one fault, on a suite function or on an action key, runs one writer and holds the
// exact sentence that must come back in `error`.
struct WriterCase {
  Writer write;
  const char* function;  // a suite function, or a key ("key 'thum'")
  const char* sentence;
};

TEST(VectorWriters, AFailedStepGivesItsSentenceAndReleasesTheBlock) {
  // One kit serves the whole test, so its count of live blocks adds up over the first loop: a
  // block lost by an early row still shows at the check after the last one.
  testing_support::KitSuites kit;
  testing_support::DocumentBuilder doc{kit.App()};
  // A row needs a writer that sets the failing key, or the fault would never fire and the write
  // would succeed: 'wfmt' goes with ExportEps, 'ToPt' with ExportSvg. In the first row no block is
  // made, so there is none to release.
  const WriterCase cases[] = {
      {ExportPdf, "AINewActionParamValue", "Can't create action params"},
      {ExportPdf, "key 'name'", "Can't set the kAISaveDocumentAsNameKey"},
      {ExportPdf, "key 'frmt'", "Can't set the kAISaveDocumentAsFormatKey"},
      {ExportSvg, "key 'extn'", "Can't set the kAIExportDocumentExtensionKey"},
      {ExportAi, "key 'bams'", "Can't set the kAINativeSaveMultipleArtboardsKey"},
      {ExportEps, "key 'sall'", "Can't set the kAINativeSaveAllKey"},
      {ExportAi, "key 'crtr'", "Can't set the aiVersion parameter"},
      {ExportAi, "key 'embd'", "Can't set the aiEmbedFonts parameter"},
      {ExportAi, "key 'sbst'", "Can't set the aiSubsetFonts parameter"},
      {ExportEps, "key 'wfmt'", "Can't set the epsPreview parameter"},
      {ExportEps, "key 'ithm'", "Can't set the epsThumbnails parameter"},
      {ExportSvg, "key 'ToPt'", "Can't set the svgTextPathElement parameter"},
      {ExportSvg, "key 'IDAK'", "Can't set the svgFewerTspans parameter"},
      {ExportPdf, "key 'comp'", "Can't set the pdfCompatibility parameter"},
      {ExportPdf, "key 'thum'", "Can't set the pdfThumbnails parameter"},
      {ExportPdf, "key 'cknd'", "Can't set the pdfColorImageCompression parameter"},
      {ExportPdf, "key 'blnk'", "Can't set the pdfBleedLink parameter"},
      {ExportPdf, "key 'post'", "Can't set the pdfMarksOffset parameter"},
      {ExportPdf, "PlayActionEvent", "Can't play an action event"},
      {ExportPdf, "AIDeleteActionParamValue", "Can't delete action params"},
  };
  const json jpegColors = {{"pdfColorImageCompressionKind", "JPEG"}};
  for (const WriterCase& c : cases) {
    kit.App().FaultInjection().Fail(kAIActionManagerSuite, c.function);
    std::string error;
    EXPECT_FALSE(c.write(jpegColors, ai::FilePath(ai::UnicodeString("/tmp/never-written")), error)) << c.function;
    // The fault is lifted before the next row arms its own, so a sentence can't come from an
    // earlier row's fault.
    kit.App().FaultInjection().Clear();
    EXPECT_EQ(error, c.sentence) << c.function;
  }
  // The one block whose release failed is the only one left.
  EXPECT_EQ(kit.App().Actions().LiveBlocks(), 1u);

  // Failures a writer goes on after.
  for (const char* ignored : {"key 'vpdf'", "key 'cres'", "key 'cart'", "key 'rato'", "key 'usps'", "key 'msrq'"}) {
    // The key fails just as in the table above, but the writer must still answer true.
    kit.App().FaultInjection().Fail(kAIActionManagerSuite, ignored);
    std::string error;
    EXPECT_TRUE(ExportPdf(json::object(), ai::FilePath(ai::UnicodeString("/tmp/zavik-writer-test.pdf")), error))
        << ignored << ": " << error;
    kit.App().FaultInjection().Clear();
  }
  // std::remove on a missing file only returns an error, ignored here, so it doesn't matter which
  // of the two paths was written.
  std::remove("/tmp/zavik-writer-test.pdf");
  std::remove("/tmp/never-written");
}

}  // namespace
