// The current document's own settings: scale, ruler units, colour model,
// the redraw at the end of a command and the normalised file path.
#include "HostTest.h"

namespace host_tests {
namespace {

// Checks the settings that the document suite reads and writes. Most calls name no document and
// act on the current one, so the tests change the answers by creating, switching and closing
// documents. The path is the exception: it is asked for by handle, and that handle goes stale when
// its document is closed.
class DocumentInfoTest : public HostTest {
 protected:
  DocumentBuilder doc{app};
};

TEST_F(DocumentInfoTest, ANewDocumentMeasuresInPointsAtScaleOneInRgb) {
  // The scale and the model start at values a new document does not have, so the checks fail if a
  // call writes nothing.
  AIReal scale = 0;
  ai_int16 units = 0;
  ai_int16 model = -1;
  EXPECT_EQ(documentInfo->GetDocumentScale(&scale), kNoErr);
  EXPECT_EQ(documentInfo->GetDocumentRulerUnits(&units), kNoErr);
  EXPECT_EQ(documentInfo->GetDocumentColorModel(&model), kNoErr);
  EXPECT_EQ(scale, 1);
  EXPECT_EQ(units, kPointsUnits);
  EXPECT_EQ(model, kDocRGBColor);
}

TEST_F(DocumentInfoTest, SettingsFollowTheCurrentDocument) {
  // The new document becomes the current one, so the queries answer for it until doc is made
  // current again.
  DocumentBuilder large(app);
  large.SetScale(10).SetRulerUnits(kMillimetersUnits).SetColorModel(kDocCMYKColor);
  AIReal scale = 0;
  ai_int16 units = 0;
  ai_int16 model = -1;
  EXPECT_EQ(documentInfo->GetDocumentScale(&scale), kNoErr);
  EXPECT_EQ(scale, 10);
  EXPECT_EQ(documentInfo->GetDocumentRulerUnits(&units), kNoErr);
  EXPECT_EQ(units, kMillimetersUnits);
  EXPECT_EQ(documentInfo->GetDocumentColorModel(&model), kNoErr);
  EXPECT_EQ(model, kDocCMYKColor);
  doc.MakeCurrentDocument();
  EXPECT_EQ(documentInfo->GetDocumentScale(&scale), kNoErr);
  EXPECT_EQ(scale, 1);
  AIDocumentHandle current = nullptr;
  EXPECT_EQ(documentInfo->GetDocument(&current), kNoErr);
  EXPECT_EQ(app.DocumentHandles().Resolve(current), &doc.Doc());
}

TEST_F(DocumentInfoTest, RulerUnitsTakeTheTwelveCodesOnly) {
  for (ai_int16 units : {kUnknownUnits, kInchesUnits, kPixelsUnits, kFeetUnits}) {
    EXPECT_EQ(documentInfo->SetDocumentRulerUnits(units), kNoErr);
    EXPECT_EQ(doc.Doc().rulerUnits, units);
  }
  // 12 and -1 lie just outside the accepted codes. Neither changes the setting, which stays at the
  // last accepted unit.
  EXPECT_EQ(documentInfo->SetDocumentRulerUnits(12), kBadParameterErr);
  EXPECT_EQ(documentInfo->SetDocumentRulerUnits(-1), kBadParameterErr);
  EXPECT_EQ(doc.Doc().rulerUnits, kFeetUnits);
}

TEST_F(DocumentInfoTest, RedrawsAreCountedAndPathsComeNormalised) {
  EXPECT_EQ(documentInfo->RedrawDocument(), kNoErr);
  EXPECT_EQ(documentInfo->RedrawDocument(), kNoErr);
  EXPECT_EQ(doc.Doc().redrawCount, 2u);

  AIDocumentHandle handle = app.DocumentHandles().HandleOf(&doc.Doc());
  // The string starts with text in it, so the empty answer shows that the call clears what was
  // there.
  AIUnicodeStringRef path = String("stale text");
  EXPECT_EQ(documentInfo->GetDocumentPath(handle, path), kNoErr);
  EXPECT_EQ(Text(path), "") << "never saved";
  // The ".." removes "work" and the double slash becomes a single one.
  doc.SetFilePath("/tmp/work/../posters//spring.ai");
  EXPECT_EQ(documentInfo->GetDocumentPath(handle, path), kNoErr);
  EXPECT_EQ(Text(path), "/tmp/posters/spring.ai");

  // A second document stays open while doc is closed, so the error below is about the stale handle
  // and not about having no document.
  DocumentBuilder other(app);
  ASSERT_TRUE(app.Documents().Close(&doc.Doc()));
  EXPECT_EQ(documentInfo->GetDocumentPath(handle, path), kStaleHandleErr);
  ASSERT_TRUE(app.Documents().Close(&other.Doc()));
  // With no document open the call fails and leaves the 7 in place.
  AIReal scale = 7;
  EXPECT_EQ(documentInfo->GetDocumentScale(&scale), kNoDocumentErr);
  EXPECT_EQ(scale, 7);
  EXPECT_EQ(documentInfo->RedrawDocument(), kNoDocumentErr);
}

}  // namespace
}  // namespace host_tests
