// PDF items asking for protection and carrying metadata, read back by qpdf,
// pdfinfo and exiftool: the cipher each compatibility gets, the passwords
// that open the file, the permissions, and the XMP packet the file holds.
#include "ExportRoad.h"

namespace export_test {
namespace {

// Wraps the export of one PDF and the command line readers that judge it. Passwords and paths go
// into shell commands between single quotes, so spaces are fine but a single quote in them would
// end the argument.
class PdfFiles : public ExportRoad {
 protected:
  // Exports artboard 1 as a PDF with the options; answers the path.
  std::string ExportPdf(const json& options) {
    json payload = {{"formats", {"pdf"}}, {"artboardRange", "1"}};
    // Options win over the defaults above if both have the same key, since update overwrites.
    payload.update(options);
    const json reply = Export(payload);
    // An EXPECT, because an ASSERT can't be used in a function that returns a value; after a
    // failure the path is still answered and the readers run on it.
    EXPECT_EQ(reply["Results"][0]["exportSuccessful"], true) << reply.dump();
    return OutPath("name.pdf");
  }
  // qpdf's account of the file's encryption, opened with `password`.
  static std::string Encryption(const std::string& path, const std::string& password) {
    // Error output is merged into the text, so a refused password shows up in the answer and in
    // the failure message.
    return Run("qpdf --show-encryption --password='" + password + "' '" + path + "' 2>&1");
  }
  // pdfinfo's "Pages" line, or its complaint, with the user password given.
  static std::string OpenWith(const std::string& path, const std::string& option) {
    const std::string info = Run("pdfinfo " + option + " '" + path + "' 2>&1");
    // Answers one fixed word on success and the tool's own words otherwise, so a failed comparison
    // shows why the file didn't open.
    return info.find("Pages:") != std::string::npos ? "opens" : info;
  }
  static bool Has(const std::string& text, const std::string& line) { return text.find(line) != std::string::npos; }
};

TEST_F(PdfFiles, EachCompatibilityGetsTheStrongestCipherItsVersionHolds) {
  struct Case {
    const char* compatibility;
    const char* revision;   // qpdf: 2 is 40-bit RC4, 3 128-bit RC4
    const char* algorithm;  // pdfinfo
  };
  // Versions 1.4 and 1.5 share 128-bit RC4, 1.6 moves to AES and 1.7 to AES-256. The line break
  // after the revision keeps "R = 2" from matching a longer number.
  const Case cases[] = {
      {"Acrobat 4 (PDF 1.3)", "R = 2\n", "algorithm:RC4)"},
      {"Acrobat 5 (PDF 1.4)", "R = 3\n", "algorithm:RC4)"},
      {"Acrobat 6 (PDF 1.5)", "R = 3\n", "algorithm:RC4)"},
      {"Acrobat 7 (PDF 1.6)", "R = 4\n", "algorithm:AES)"},
      {"Acrobat 8 (PDF 1.7)", "R = 6\n", "algorithm:AES-256)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.compatibility);
    // Two different passwords, so the checks below can tell opening as the user from opening as
    // the owner. Every round writes the same "name.pdf" over the one before.
    const std::string path = ExportPdf({{"pdfCompatibility", c.compatibility},
                                        {"pdfUserPassword", "open sesame"},
                                        {"pdfPermissionsPassword", "owner words"}});
    const std::string encryption = Encryption(path, "owner words");
    EXPECT_TRUE(Has(encryption, c.revision)) << encryption;
    EXPECT_TRUE(Has(encryption, "Supplied password is owner password")) << encryption;
    // The file is locked, so pdfinfo needs a password before it can report the algorithm.
    const std::string info = Run("pdfinfo -opw 'owner words' '" + path + "' 2>&1");
    EXPECT_TRUE(Has(info, c.algorithm)) << info;
    // No password and a wrong one must both fail, and then each of the two right ones opens the
    // file.
    EXPECT_NE(OpenWith(path, ""), "opens");
    EXPECT_NE(OpenWith(path, "-upw 'wrong'"), "opens");
    EXPECT_EQ(OpenWith(path, "-upw 'open sesame'"), "opens");
    EXPECT_EQ(OpenWith(path, "-opw 'owner words'"), "opens");
  }
  // Without passwords nothing is encrypted.
  EXPECT_TRUE(Has(Encryption(ExportPdf(json::object()), ""), "File is not encrypted"));
}

TEST_F(PdfFiles, APermissionsPasswordGuardsWhatThePermissionsAllow) {
  struct Case {
    json options;
    std::vector<std::string> lines;
  };
  // Options left out restrict nothing: the third row names no printing option and high resolution
  // stays allowed. Without copying, extraction for accessibility still stays allowed. The last row
  // uses the oldest cipher and repeats the check of changes there.
  const Case cases[] = {
      {{{"pdfPrintingPerm", "None"}, {"pdfChangesPerm", "None"}, {"pdfEnableCopy", false}},
       {"print low resolution: not allowed", "print high resolution: not allowed",
        "modify document assembly: not allowed", "modify forms: not allowed", "modify annotations: not allowed",
        "modify other: not allowed", "extract for any purpose: not allowed", "extract for accessibility: allowed"}},
      {{{"pdfPrintingPerm", "Low Resolution"}, {"pdfChangesPerm", "Inserting, Deleting and Rotating of pages"}},
       {"print low resolution: allowed", "print high resolution: not allowed", "modify document assembly: allowed",
        "modify forms: not allowed", "modify other: not allowed", "extract for any purpose: allowed"}},
      {{{"pdfChangesPerm", "Commenting, filling in form fields and signing"}},
       {"print high resolution: allowed", "modify document assembly: not allowed", "modify forms: allowed",
        "modify annotations: allowed", "modify other: not allowed"}},
      {{{"pdfChangesPerm", "Any except extracting of pages"}},
       {"modify document assembly: allowed", "modify forms: allowed", "modify annotations: allowed",
        "modify other: allowed"}},
      {{{"pdfCompatibility", "Acrobat 4 (PDF 1.3)"}, {"pdfPrintingPerm", "None"},
        {"pdfChangesPerm", "Commenting, filling in form fields and signing"}},
       {"R = 2", "print high resolution: not allowed", "modify annotations: allowed", "modify other: not allowed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.dump());
    json options = c.options;
    // Added to every case, because without this password the permissions have no effect.
    options["pdfPermissionsPassword"] = "owner words";
    const std::string path = ExportPdf(options);
    // No user password: anyone opens it, as a user bound by the permissions.
    EXPECT_EQ(OpenWith(path, ""), "opens");
    // Opened with an empty password, which counts as the user's; with the owner's the report
    // wouldn't show the user's side.
    const std::string encryption = Encryption(path, "");
    EXPECT_TRUE(Has(encryption, "Supplied password is user password")) << encryption;
    // The line break makes the end of the line part of the match, so a longer line with the same
    // start doesn't pass.
    for (const std::string& line : c.lines) EXPECT_TRUE(Has(encryption, line + "\n")) << line << "\n" << encryption;
  }
}

TEST_F(PdfFiles, AUserPasswordAloneLocksTheFileWithNothingRestricted) {
  // Asks for no printing, but gives no permissions password; the request must have no effect in
  // the checks below.
  const std::string path = ExportPdf({{"pdfUserPassword", "open sesame"}, {"pdfPrintingPerm", "None"}});
  EXPECT_NE(OpenWith(path, ""), "opens");
  const std::string encryption = Encryption(path, "open sesame");
  // The one password opens the file with the owner's rights, so there is no lesser user for the
  // permissions to bind.
  EXPECT_TRUE(Has(encryption, "Supplied password is owner password")) << encryption;
  EXPECT_TRUE(Has(encryption, "print high resolution: allowed\n")) << encryption;
  EXPECT_TRUE(Has(encryption, "modify other: allowed\n")) << encryption;
}

TEST_F(PdfFiles, PasswordsBeyondLatinNeedAes256) {
  // Six Cyrillic letters, written as escapes so the test doesn't depend on the encoding of the
  // source.
  const std::string password = "\u043F\u0430\u0440\u043E\u043B\u044C";
  const std::string path = ExportPdf({{"pdfCompatibility", "Acrobat 8 (PDF 1.7)"}, {"pdfUserPassword", password}});
  EXPECT_EQ(OpenWith(path, "-upw '" + password + "'"), "opens");
  // The older ciphers can't hold it: the item fails and writes nothing.
  const json reply = Export({{"formats", {"pdf"}}, {"artboardRange", "1"}, {"fileName", {"older"}},
                             {"pdfCompatibility", "Acrobat 5 (PDF 1.4)"}, {"pdfUserPassword", password}});
  EXPECT_EQ(reply["Results"][0]["exportSuccessful"], false) << reply.dump();
  EXPECT_EQ(reply["Results"][0]["error"], "Can't export a file of type 'pdf'");
  EXPECT_FALSE(fs::exists(OutPath("older.pdf")));
}

TEST_F(PdfFiles, ThePacketIsTheFilesMetadataStreamAsInAPsd) {
  // Holds lists, plain texts, a number and a boolean, and a description with "&" and angle
  // brackets, which must be escaped in the packet to come back unchanged.
  const json metadata = {{"author", {"Ann Example", "Bo"}},
                         {"authorTitle", "Editor"},
                         {"description", {"A square & a <line>"}},
                         {"keywords", {"red", "square"}},
                         {"rating", 4},
                         {"copyrightStatus", true},
                         {"copyrightNotice", {"Ann Example 2026"}},
                         {"copyrightInfoURL", "https://example.org/rights"}};
  const json reply = Export({{"formats", {"pdf", "psd"}}, {"artboardRange", "1"}, {"metadata", metadata}});
  for (const json& result : reply["Results"]) ASSERT_EQ(result["exportSuccessful"], true) << reply.dump();
  // Names the tag groups to read, so other tags in which the two file types differ don't enter the
  // comparison. The doubled -s gives plain "Tag: value" lines.
  const std::string fields = "exiftool -s -s -XMP-dc:all -XMP-photoshop:all -XMP-xmpRights:all -XMP-xmp:Rating ";
  const std::string pdf = Run(fields + "'" + OutPath("name.pdf") + "'");
  // The PSD serves as the reference: both formats get the same metadata, so the two reports must
  // be equal as text.
  EXPECT_EQ(pdf, Run(fields + "'" + OutPath("name.psd") + "'"));
  for (const char* line : {"Creator: Ann Example, Bo\n", "AuthorsPosition: Editor\n",
                           "Description: A square & a <line>\n", "Subject: red, square\n", "Rating: 4\n",
                           "Marked: true\n", "Rights: Ann Example 2026\n",
                           "WebStatement: https://example.org/rights\n"}) {
    EXPECT_TRUE(Has(pdf, line)) << line << pdf;
  }
  // Prints the packet itself, which shows that the author is an item of a list there and not one
  // joined text.
  const std::string meta = Run("pdfinfo -meta '" + OutPath("name.pdf") + "'");
  EXPECT_TRUE(Has(meta, "<rdf:li>Ann Example</rdf:li>")) << meta;
  // The information dictionary keeps telling the same.
  EXPECT_EQ(PdfInfo(OutPath("name.pdf"))["Author"], "Ann Example; Bo");
}

}  // namespace
}  // namespace export_test
