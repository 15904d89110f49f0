// "barcode" from the request to zint: which symbology a name picks, the
// options handed to zint, dry runs and zint's refusals. Each drawn symbol
// is compared rectangle by rectangle with zint's own output.
#include "BarcodeRoad.h"

namespace barcode_test {
namespace {

// Draws barcodes through the plug-in and compares them with zint's encoding of the same data.
// ExpectDrawnAs also removes the group it has checked, so a test can draw again and know that the
// group it finds next is new.
class Encoding : public BarcodeRoad {
 protected:
  // How far QR "HELLO" at level H lies from the same at zint's default.
  double CoverageOfDifferentCodes() {
    // Only the drawing asks for level H; the reference below passes no setup and keeps zint's
    // default. An area above 0 therefore means that the level changed the modules.
    EXPECT_EQ(Barcode({{"format", "QR Code"}, {"data", "HELLO WORLD 12345"}, {"ecLevel", "H"}})["OK"], true);
    const double difference =
        CoverageDifference(Part(Group(), "Symbol"), EncodeWithZint(58, "HELLO WORLD 12345"));
    doc->Doc().Dispose(doc->Model(Group()));
    return difference;
  }
  // The drawn symbol equals zint's for `reference` at k = 1.
  void ExpectDrawnAs(const ZintReference& reference) {
    AIArtHandle group = Group();
    ASSERT_NE(group, nullptr);
    AIArtHandle symbol = Part(group, "Symbol");
    ASSERT_NE(symbol, nullptr);
    // A QR Code's symbol holds a finder group and one united data shape, so its children no longer
    // pair up with zint's rectangles. The covered area is compared instead.
    if (reference.symbology == 58) {
      // Split into finder and data parts: the same modules covered.
      EXPECT_NEAR(CoverageDifference(symbol, reference), 0, 1e-6);
      doc->Doc().Dispose(doc->Model(group));
      return;
    }
    const std::vector<AIRealRect> drawn = SymbolRects(symbol);
    ASSERT_EQ(drawn.size(), reference.rects.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
      const AIRealRect& z = reference.rects[i];
      // zint's y grows downward and the host's upward, so tops and bottoms change sign: a bar from
      // y 0 to 50 is expected with top 0 and bottom -50.
      EXPECT_RECT(drawn[i], z.left, -z.top, z.right, -z.bottom);
    }
    EXPECT_RECT(Bounds(Part(group, "Background")), 0, 0, reference.width, -reference.height);
    doc->Doc().Dispose(doc->Model(group));
  }
};

TEST_F(Encoding, NamesPickTheirSymbology) {
  struct Case {
    const char* format;
    const char* variant;
    const char* data;
    int symbology;  // what zint is asked for
    const char* zintData;
  };
  // An unknown name and a name in the wrong case both fall back to 20, as a request without a
  // format does. Short EAN data gets leading zeros, because zint picks the EAN form by digit
  // count: 1234567 as EAN-13 becomes 000001234567, twelve digits that zint completes with a check
  // digit, while 1234 as EAN-8 becomes seven. An add-on after the plus sign is not counted, so
  // 123+12 gets nine zeros.
  const Case cases[] = {
      {"Code 39", "Extended", "Ab-1", 9, "Ab-1"},
      {"Aztec", "Rune", "25", 128, "25"},
      {"", "rMQR", "HELLO", 145, "HELLO"},
      {"rMQR Code", "", "HELLO", 145, "HELLO"},
      {"Code 39", "", "AB-1", 8, "AB-1"},
      {"No Such Code", "Extended", "ABC", 20, "ABC"},
      {"qr code", "", "ABC", 20, "ABC"},
      {"Data Matrix", "", "HELLO", 71, "HELLO"},
      {"PDF417", "", "HELLO", 55, "HELLO"},
      // The single EAN symbols reach the installed zint as EAN/UPC.
      {"EAN-13", "", "1234567", 13, "000001234567"},
      {"EAN-13", "", "4006381333931", 13, "4006381333931"},
      {"EAN-8", "", "1234", 13, "0001234"},
      {"EAN-8", "", "96385074", 14, "96385074"},
      {"EAN-5", "", "123", 13, "00123"},
      {"EAN-2", "", "7", 13, "07"},
      {"EAN-13", "", "123+12", 13, "000000000123+12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " / " + c.variant + " / " + c.data);
    const json reply = Barcode({{"format", c.format}, {"variant", c.variant}, {"data", c.data}});
    EXPECT_EQ(reply["OK"], true) << reply.dump();
    EXPECT_EQ(reply["format"], c.format);
    EXPECT_EQ(reply["variant"], c.variant);
    // The reply echoes the request as sent: an unknown format name stays, and the data comes back
    // without the zeros added for zint.
    EXPECT_EQ(reply["content"], c.data);
    const ZintReference reference = EncodeWithZint(c.symbology, c.zintData);
    // EncodeWithZint fills in rectangles only for results below 5, so a higher one would leave an
    // empty reference to compare with.
    ASSERT_LT(reference.result, 5);
    ExpectDrawnAs(reference);
  }
}

TEST_F(Encoding, OptionsReachZint) {
  struct Case {
    const char* name;
    json request;
    int symbology;
    std::function<void(zint_symbol&)> setup;
  };
  // An empty setup means that the option must change nothing. Level H on a QR Code becomes
  // option_1 = 4, while h, HQ and a level on Micro QR Code must give zint's default.
  const Case cases[] = {
      {"ecLevel H on QR Code", {{"format", "QR Code"}, {"ecLevel", "H"}}, 58, [](zint_symbol& s) { s.option_1 = 4; }},
      {"lower-case level ignored", {{"format", "QR Code"}, {"ecLevel", "h"}}, 58, {}},
      {"two letters ignored", {{"format", "QR Code"}, {"ecLevel", "HQ"}}, 58, {}},
      {"Micro QR keeps its own level", {{"format", "Micro QR Code"}, {"ecLevel", "L"}}, 97, {}},
      {"quiet zones", {{"addQuietZones", true}}, 20, [](zint_symbol& s) { s.output_options |= BARCODE_QUIET_ZONES; }},
      {"no quiet zones",
       {{"format", "EAN-13"}, {"addQuietZones", false}},
       13,
       [](zint_symbol& s) { s.output_options |= BARCODE_NO_QUIET_ZONES; }},
      {"text hidden", {{"addHRT", false}}, 20, [](zint_symbol& s) { s.show_hrt = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json request = c.request;
    // Long enough that level H needs a larger QR Code than zint's own choice.
    const std::string data =
        c.symbology == 13 ? "123456789012" : c.symbology == 58 ? "HELLO WORLD 12345" : "HELLO";
    request["data"] = data;
    const json reply = Barcode(request);
    EXPECT_EQ(reply["OK"], true) << reply.dump();
    ExpectDrawnAs(EncodeWithZint(c.symbology, data, c.setup));
  }
  // The level changes the code, so the check above tells them apart.
  EXPECT_GT(CoverageOfDifferentCodes(), 0);
}

TEST_F(Encoding, DataIsEncodedWholeWithItsNulBytes) {
  // The length is passed because construction from the literal alone would stop at the NUL and
  // keep just A.
  const std::string data("A\0B", 3);
  const json reply = Barcode({{"data", data}});
  EXPECT_EQ(reply["OK"], true) << reply.dump();
  EXPECT_EQ(reply["content"], data);
  ExpectDrawnAs(EncodeWithZint(20, data));
}

TEST_F(Encoding, DryRunsAndRefusalsDrawNothing) {
  const size_t before = ArtCount();
  struct Case {
    json request;
    json expected;
  };
  // An empty expected error stands for zint's own text, which is filled in from the reply below.
  // The Codabar case asks zint first: should zint accept this data, the expected text becomes a
  // question mark, which is not replaced.
  const Case cases[] = {
      {{{"dryRun", true}, {"format", "QR Code"}, {"data", "HELLO"}, {"uid", "u1"}},
       {{"eventType", "Barcode"}, {"uid", "u1"}, {"dryRun", true}, {"OK", true}, {"format", "QR Code"},
        {"variant", ""}, {"content", "HELLO"}}},
      {{{"dryRun", true}, {"format", "Codabar"}, {"data", "12345670"}},
       {{"eventType", "Barcode"}, {"dryRun", true}, {"OK", false}, {"format", "Codabar"}, {"variant", ""},
        {"content", "12345670"}, {"error", EncodeWithZint(18, "12345670").result >= 5 ? "" : "?"}}},
      {json::object(),
       {{"eventType", "Barcode"}, {"dryRun", false}, {"OK", false}, {"format", ""}, {"variant", ""},
        {"content", ""}, {"error", "Error 778: No input data"}}},
      {{{"format", "DX Film Edge"}, {"data", "77-2"}},
       {{"eventType", "Barcode"}, {"dryRun", false}, {"OK", false}, {"format", "DX Film Edge"}, {"variant", ""},
        {"content", "77-2"}, {"error", "DX Film Edge is not supported by the installed zint"}}},
      {{{"format", "EAN-8"}, {"data", "123456789"}},
       {{"eventType", "Barcode"}, {"dryRun", false}, {"OK", false}, {"format", "EAN-8"}, {"variant", ""},
        {"content", "123456789"}, {"error", "Input too long for EAN-8"}}},
      {{{"format", "EAN-2"}, {"data", "123"}},
       {{"eventType", "Barcode"}, {"dryRun", false}, {"OK", false}, {"format", "EAN-2"}, {"variant", ""},
        {"content", "123"}, {"error", "Input too long for EAN-2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request.dump());
    json reply = Barcode(c.request);
    json expected = c.expected;
    // zint's own wording of its refusal.
    if (expected.contains("error") && expected["error"] == "") {
      ASSERT_TRUE(reply.contains("error"));
      expected["error"] = reply["error"];
      EXPECT_TRUE(reply["error"].get<std::string>().starts_with("Error")) << reply.dump();
    }
    // Whole objects are compared, so an extra key fails as well: uid comes back only where it was
    // sent, and neither a refusal nor a dry run carries instances.
    EXPECT_EQ(reply, expected);
    EXPECT_EQ(ArtCount(), before);
  }
}

TEST_F(Encoding, EveryRoadDrawsTheSameBarcode) {
  const json request = {{"format", "QR Code"}, {"data", "HELLO"}, {"uid", "q"}};
  const ZintReference z = EncodeWithZint(58, "HELLO");
  const json script = Script("barcode", request);
  EXPECT_EQ(script["OK"], true) << script.dump();
  EXPECT_EQ(script["uid"], "q");
  // This also removes the script's barcode. If it stayed, the lookup by name after the batch could
  // find it and hide a batch that drew nothing.
  ExpectDrawnAs(z);
  const json batch = host.Batch(json::array({{{"eventType", "com.zavik.event.barcode"}, {"data", request}}}));
  EXPECT_FALSE(batch["errorsPresent"]) << batch.dump();
  ExpectDrawnAs(z);
}

TEST_F(Encoding, BadPayloadsAnswerAnError) {
  // The first payload is not JSON at all; the second parses, but its uid is a number. ScriptText
  // takes raw text, which lets the malformed one through to the plug-in.
  for (const std::string payload : {"not json", R"({"uid": 7, "data": "A"})"}) {
    SCOPED_TRACE(payload);
    const json reply = json::parse(host.ScriptText("barcode", payload));
    EXPECT_TRUE(reply["error"].get<std::string>().starts_with("Invalid payload")) << reply.dump();
    EXPECT_FALSE(reply.contains("OK"));
  }
  EXPECT_EQ(Group(), nullptr);
}

TEST_F(Encoding, WrongTypesKeepTheirDefaults) {
  // A value of the wrong type counts as not given. With dryRun false the barcode is drawn, and the
  // comparison at the end would fail if the modules had been doubled in size or united.
  const json reply = Barcode({{"data", "HELLO"},
                              {"format", 5},
                              {"dryRun", "yes"},
                              {"scale", "2"},
                              {"unite", "bars"},
                              {"parts", {{"text", {{"name", "Caption"}, {"tags", "x"}}}}},
                              {"replace", "no"}});
  EXPECT_EQ(reply["OK"], true) << reply.dump();
  EXPECT_EQ(reply["dryRun"], false);
  EXPECT_EQ(reply["format"], "");
  ExpectDrawnAs(EncodeWithZint(20, "HELLO"));
}

}  // namespace
}  // namespace barcode_test
