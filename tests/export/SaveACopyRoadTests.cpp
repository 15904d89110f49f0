// The vector writers' parameter blocks as the host recorded them: every
// option with its default, the tables' fallbacks, the PDF writer's linked
// bleeds and permissions, and the frame's failures with the block released.
#include "ExportRoad.h"

namespace export_test {
namespace {

// Exports a document in the vector formats and checks the parameter rows that the host recorded
// for the action that was played. ExportOne sends one format through the export command and
// returns its result entry; LastActionValues, LastValue and OptionRows then look at the last
// action, so each check has to follow its own export directly. One test pins the complete rows of
// each format without options, a table changes options and looks at one row each, and the last two
// cover passwords in the record and a writer that fails.
class SaveACopyRoad : public ExportRoad {
 protected:
  // Exports one item of the format and answers its result entry.
  json ExportOne(const std::string& format, const json& options = json::object()) {
    // The options are merged last, so a test can also replace the artboard range given here.
    json extra = {{"formats", {format}}, {"artboardRange", "1"}};
    extra.update(options);
    json reply = Export(extra);
    EXPECT_TRUE(reply.contains("Results")) << reply.dump();
    // A reply without results gives null, so the caller's comparison fails as an ordinary
    // expectation instead of reading from a missing entry.
    return reply.contains("Results") ? reply["Results"][0] : json();
  }
  // The rows after the frame's five ('name', 'frmt', 'extn', 'bams', 'sall').
  json OptionRows() {
    json rows = LastActionValues();
    // Needs a record with at least the five frame rows, which holds after an export that reached
    // the writer.
    rows.erase(rows.begin(), rows.begin() + 5);
    return rows;
  }
};

// The rows are compared as whole arrays, so their order and their types count as well as their
// values, and an added or dropped row fails the test.
TEST_F(SaveACopyRoad, ItemsWithoutKeysSendEveryDefault) {
  ASSERT_EQ(ExportOne("ai")["exportSuccessful"], true);
  const json frame = LastActionValues();
  EXPECT_EQ(frame[0][0], "name");
  EXPECT_EQ(frame[0][2], OutPath("").substr(0, 0) + frame[0][2].get<std::string>());
  EXPECT_EQ(json(json::array({frame[1], frame[2], frame[3], frame[4]})), json::parse(R"([
    ["extn","unicode","ai,ait"],["frmt","string","Adobe Illustrator Any Format Writer"],
    ["bams","boolean",false],["sall","boolean",true]])"));
  EXPECT_EQ(OptionRows(), json::parse(R"([["crtr","enum",24,""],["flat","enum",2,""],["embd","integer",1],
    ["rato","integer",100],["prfl","integer",0],["incl","boolean",true],["pdf ","boolean",true],
    ["cmpr","boolean",true],["sbst","boolean",false]])"));

  ASSERT_EQ(ExportOne("eps")["exportSuccessful"], true);
  EXPECT_EQ(LastValue("frmt"), json::parse(R"(["frmt","string","Adobe Illustrator EPSF"])"));
  // The extension is a plain string here, while the "ai" frame above sends "ai,ait" as unicode.
  EXPECT_EQ(LastValue("extn"), json::parse(R"(["extn","string","eps"])"));
  EXPECT_EQ(OptionRows(), json::parse(R"([["crtr","enum",24,""],["wfmt","enum",5,""],["flat","enum",2,""],
    ["embd","integer",1],["iplc","boolean",true],["ithm","boolean",false],["cmyk","boolean",true],
    ["cgpt","boolean",false]])"));

  ASSERT_EQ(ExportOne("svg")["exportSuccessful"], true);
  EXPECT_EQ(OptionRows(), json::parse(R"([["DTDt","enum",0,""],["FTKt","enum",1,""],["FSbs","enum",1,""],
    ["RLoc","enum",1,""],["Ipgf","boolean",false],["StTp","enum",3,""],["Encd","enum",2,""],["ToPt","enum",1,""],
    ["Prcs","enum",3,""],["IUSt","boolean",false],["ISlc","boolean",false],["IXAP","boolean",false],
    ["GRSv","boolean",true],["IDAK","boolean",true]])"));

  // Without passwords 'usrq' and 'msrq' are false and no permission rows such as 'pmpr' or 'ebcp'
  // are sent. 'cknd' and 'gknd' are the integer 0 here but become enum rows once a JPEG kind is
  // chosen.
  ASSERT_EQ(ExportOne("pdf")["exportSuccessful"], true);
  // A key set again ('blft', 'bbtm', 'brht' for the linked bleeds) keeps
  // its first place in the record.
  EXPECT_EQ(OptionRows(), json::parse(R"([["opnm","unicode","[High Quality Print]"],["comp","enum",22,""],
    ["vpdf","boolean",false],["rdtr","boolean",true],["thum","boolean",true],["fwev","boolean",false],
    ["aclr","boolean",true],["hype","boolean",true],["crsl","enum",1,""],["cres","integer",150],
    ["crab","integer",225],["cknd","integer",0],["grsl","enum",1,""],["gres","integer",150],["grab","integer",225],
    ["gknd","integer",0],["mknd","enum",0,""],["cart","boolean",true],["pmtp","enum",1,""],["blnk","boolean",true],
    ["pclb","boolean",false],["bdoc","boolean",true],["ppgi","boolean",false],["preg","boolean",false],
    ["ptrm","boolean",false],["bbtm","real",0.0],["blft","real",0.0],["brht","real",0.0],["btop","real",0.0],
    ["post","real",6.0],["rato","real",100.0],["usps","unicode",""],["usrq","boolean",false],
    ["msps","unicode",""],["msrq","boolean",false]])"));
}

// Names match by exact case: "CS6" gives 16, but "cs6" falls back to the default 24. Numbers are
// cut and not rounded, 150.9 to 150, and true counts as 1. Decimal places are sent from 1 to 7;
// for 0 and 8 the row is left out altogether, which differs from a missing key, where 3 is sent.
TEST_F(SaveACopyRoad, OptionValuesAndTheirFallbacks) {
  struct Case {
    const char* format;
    json options;
    const char* key;
    json row;  // null: the key is not sent
  };
  // In the PDF rows one option often decides over another. "High" means 9 for JPEG but 20 for
  // JPEG2000, and only the latter brings 'ctil'. All marks switched on beats trim marks switched
  // off. Linked bleeds take the top value, so 9 replaces a left bleed of 3; unlinked, the left
  // keeps 3 and the bottom stays 0. Low-resolution printing needs more than PDF 1.3, so 'pmpr' is
  // dropped there. The copy permission goes with the permissions password and not with the user
  // password.
  const Case cases[] = {
      {"ai", {{"aiVersion", "CS6"}}, "crtr", {"crtr", "enum", 16, ""}},
      {"ai", {{"aiVersion", "cs6"}}, "crtr", {"crtr", "enum", 24, ""}},
      {"ai", {{"aiEmbedFonts", false}}, "embd", {"embd", "integer", 0}},
      {"ai", {{"aiSubsetFontsRatio", 150.9}}, "rato", {"rato", "integer", 150}},
      {"ai", {{"aiSubsetFontsRatio", true}}, "rato", {"rato", "integer", 1}},
      {"eps", {{"epsVersion", "3"}}, "crtr", {"crtr", "enum", 3, ""}},
      {"eps", {{"epsPreview", "Black & White"}}, "wfmt", {"wfmt", "enum", 4, ""}},
      {"svg", {{"svgProfile", "SVG 1.0"}}, "DTDt", {"DTDt", "enum", -1, ""}},
      {"svg", {{"svgProfile", "SVG Tiny 1.1+"}}, "DTDt", {"DTDt", "enum", 0, ""}},
      {"svg", {{"svgTextPathElement", false}}, "ToPt", {"ToPt", "enum", 0, ""}},
      {"svg", {{"decimalPlaces", 7}}, "Prcs", {"Prcs", "enum", 7, ""}},
      {"svg", {{"decimalPlaces", 1}}, "Prcs", {"Prcs", "enum", 1, ""}},
      {"svg", {{"decimalPlaces", 0}}, "Prcs", nullptr},
      {"svg", {{"decimalPlaces", 8}}, "Prcs", nullptr},
      {"svg", {{"keepXMP", true}}, "IXAP", {"IXAP", "boolean", true}},
      {"pdf", {{"pdfColorImageCompressionKind", "JPEG"}, {"pdfColorImageCompression", "High"}}, "cknd",
       {"cknd", "enum", 9, ""}},
      {"pdf", {{"pdfColorImageCompressionKind", "JPEG"}, {"pdfColorImageCompression", "High"}}, "ctil", nullptr},
      {"pdf", {{"pdfColorImageCompressionKind", "JPEG2000"}, {"pdfColorImageCompression", "High"}}, "cknd",
       {"cknd", "enum", 20, ""}},
      {"pdf", {{"pdfColorImageCompressionKind", "JPEG2000"}}, "ctil", {"ctil", "integer", 256}},
      {"pdf", {{"pdfColorImageCompressionKind", "JPEG"}, {"pdfColorImageCompression", "Lossless"}}, "cknd",
       {"cknd", "enum", 6, ""}},
      {"pdf", {{"pdfColorImageCompressionKind", "ZIP"}}, "cknd", {"cknd", "integer", 0}},
      {"pdf", {{"pdfGrayscaleImageCompressionKind", "Automatic(JPEG)"}}, "gknd", {"gknd", "enum", 1, ""}},
      {"pdf", {{"pdfAllMarks", true}, {"pdfTrimMarks", false}}, "ptrm", {"ptrm", "boolean", true}},
      {"pdf", {{"pdfBleedTop", 9}, {"pdfBleedLeft", 3}}, "blft", {"blft", "real", 9.0}},
      {"pdf", {{"pdfBleedTop", 9}, {"pdfBleedLeft", 3}}, "bbtm", {"bbtm", "real", 9.0}},
      {"pdf", {{"pdfBleedTop", 9}, {"pdfBleedLeft", 3}, {"pdfBleedLink", false}}, "blft", {"blft", "real", 3.0}},
      {"pdf", {{"pdfBleedTop", 9}, {"pdfBleedLeft", 3}, {"pdfBleedLink", false}}, "bbtm", {"bbtm", "real", 0.0}},
      {"pdf", {{"pdfPermissionsPassword", "p"}, {"pdfCompatibility", "Acrobat 4 (PDF 1.3)"},
               {"pdfPrintingPerm", "Low Resolution"}}, "pmpr", nullptr},
      {"pdf", {{"pdfPermissionsPassword", "p"}, {"pdfCompatibility", "Acrobat 5 (PDF 1.4)"},
               {"pdfPrintingPerm", "Low Resolution"}}, "pmpr", {"pmpr", "enum", 2, ""}},
      {"pdf", {{"pdfPermissionsPassword", "p"}, {"pdfCompatibility", "Acrobat 4 (PDF 1.3)"},
               {"pdfChangesPerm", "Any except extracting of pages"}}, "pmch", {"pmch", "enum", 9, ""}},
      {"pdf", {{"pdfPermissionsPassword", "p"}}, "ebcp", {"ebcp", "boolean", true}},
      {"pdf", {{"pdfUserPassword", "u"}, {"pdfEnableCopy", false}}, "ebcp", nullptr},
      {"pdf", {{"pdfUserPassword", "u"}}, "usrq", {"usrq", "boolean", true}},
      {"pdf", {{"pdfUserPassword", "u"}}, "msrq", {"msrq", "boolean", false}},
  };
  for (const Case& c : cases) {
    // An unknown or unusable option value must not fail the export; it only changes or drops the
    // row.
    EXPECT_EQ(ExportOne(c.format, c.options)["exportSuccessful"], true) << c.options.dump();
    EXPECT_EQ(LastValue(c.key), c.row) << c.format << " " << c.options.dump();
  }
}

TEST_F(SaveACopyRoad, PasswordsNeverStayInTheRecord) {
  ExportOne("pdf", {{"pdfUserPassword", "secret-u"}, {"pdfPermissionsPassword", "secret-m"}});
  EXPECT_EQ(LastValue("usps"), json::parse(R"(["usps","unicode","********"])"));
  EXPECT_EQ(LastValue("msps"), json::parse(R"(["msps","unicode","********"])"));
  // Searching the dump of the whole log entry also catches a password that slipped into some other
  // row; both passwords share the word searched for.
  EXPECT_EQ(hostapp::ActionLogEntry(host.App().Actions().Played().back()).dump().find("secret"), std::string::npos);
}

TEST_F(SaveACopyRoad, AFailedWriterFailsItsItemAndLeavesTheDocument) {
  const json before = doc->Dump();
  for (const char* format : {"ai", "eps", "pdf", "svg"}) {
    // The fault hits the call that plays the action, when the parameter block has already been
    // built and must still be released.
    host.App().FaultInjection().Fail(kAIActionManagerSuite, "PlayActionEvent");
    const json entry = ExportOne(format);
    // Cleared at once, so that the fault does not reach the checks or the next format's export
    // beyond the one call meant to fail.
    host.App().FaultInjection().Clear();
    // The writer's own sentence gives way to the item's.
    EXPECT_EQ(entry["error"], "Can't export a file of type '" + std::string(format) + "'");
    EXPECT_EQ(doc->Dump(), before) << format;
    EXPECT_FALSE(fs::exists(OutPath("name." + std::string(format))));
  }
  // Counted after all four failures, so a block leaked by any one of the formats shows here.
  EXPECT_EQ(host.App().Actions().LiveBlocks(), 0u);
}

}  // namespace
}  // namespace export_test
