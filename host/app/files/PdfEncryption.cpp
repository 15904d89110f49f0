#include "files/PdfEncryption.h"

#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

namespace hostapp {
namespace {

struct CipherRow {
  int32_t compatibility;  // 'comp'
  PdfCipher cipher;
};

// PDF 1.3 holds 40-bit RC4 only, 1.4 and 1.5 128-bit RC4, 1.6 AES-128,
// 1.7 AES-256 (through its extension mechanism).
constexpr CipherRow kCiphers[] = {
    {19, PdfCipher::Rc4Bits40}, {20, PdfCipher::Rc4Bits128}, {21, PdfCipher::Rc4Bits128},
    {22, PdfCipher::Aes128},    {23, PdfCipher::Aes256},
};
constexpr int32_t kDefaultCompatibility = 22;

struct PrintingRow {
  int32_t value;  // 'pmpr'; Acrobat 4 numbers its rows 4 and 5
  PdfPrinting printing;
};

constexpr PrintingRow kPrinting[] = {
    {1, PdfPrinting::None}, {2, PdfPrinting::LowResolution}, {3, PdfPrinting::HighResolution},
    {4, PdfPrinting::None}, {5, PdfPrinting::HighResolution},
};

struct ChangesRow {
  int32_t value;  // 'pmch'; Acrobat 4 numbers its rows 6 to 9
  PdfChanges changes;
};

constexpr ChangesRow kChanges[] = {
    {1, {false, false, false, false}},  // none
    {2, {true, false, false, false}},   // inserting, deleting and rotating pages
    {3, {false, true, false, false}},   // filling in form fields and signing
    {4, {false, true, true, false}},    // commenting, filling in and signing
    {5, {true, true, true, true}},      // any except extracting pages
    {6, {false, false, false, false}},  // none
    {7, {false, true, true, false}},    // commenting, filling in and signing
    {8, {true, true, false, false}},    // page layout, filling in and signing
    {9, {true, true, true, true}},      // any except extracting pages
};

PdfCipher CipherOf(int32_t compatibility) {
  for (const CipherRow& row : kCiphers) {
    if (row.compatibility == compatibility) return row.cipher;
  }
  return CipherOf(kDefaultCompatibility);
}

qpdf_r3_print_e QpdfPrinting(PdfPrinting printing) {
  switch (printing) {
    case PdfPrinting::None: return qpdf_r3p_none;
    case PdfPrinting::LowResolution: return qpdf_r3p_low;
    case PdfPrinting::HighResolution: return qpdf_r3p_full;
  }
  return qpdf_r3p_full;
}

std::string Password(const ActionParamBlock& parameters, const char (&required)[5], const char (&text)[5]) {
  const std::string* password = parameters.Text(ActionKey(text));
  return parameters.Boolean(ActionKey(required), false) && password != nullptr ? *password : std::string();
}

}  // namespace

PdfEncryption PdfEncryptionOf(const ActionParamBlock& parameters) {
  PdfEncryption encryption;
  encryption.cipher = CipherOf(parameters.Integer(ActionKey("comp"), kDefaultCompatibility));
  encryption.userPassword = Password(parameters, "usrq", "usps");
  encryption.ownerPassword = Password(parameters, "msrq", "msps");
  encryption.wanted = !encryption.userPassword.empty() || !encryption.ownerPassword.empty();
  if (encryption.ownerPassword.empty()) {
    // An empty owner password would open the file to anyone; with nothing
    // restricted the user's password may as well be the owner's.
    encryption.ownerPassword = encryption.userPassword;
    return encryption;
  }
  const int32_t printing = parameters.Integer(ActionKey("pmpr"), 0);
  for (const PrintingRow& row : kPrinting) {
    if (row.value == printing) encryption.printing = row.printing;
  }
  const int32_t changes = parameters.Integer(ActionKey("pmch"), 0);
  for (const ChangesRow& row : kChanges) {
    if (row.value == changes) encryption.changes = row.changes;
  }
  encryption.copying = parameters.Boolean(ActionKey("ebcp"), true);
  return encryption;
}

bool ApplyPdfEncryption(QPDFWriter& writer, const PdfEncryption& e) {
  if (!e.wanted) return true;
  const PdfChanges& c = e.changes;
  const qpdf_r3_print_e print = QpdfPrinting(e.printing);
  std::string user = e.userPassword, owner = e.ownerPassword;
  // The older ciphers take passwords in PDFDocEncoding, AES-256 in UTF-8.
  if (e.cipher != PdfCipher::Aes256 &&
      (!QUtil::utf8_to_pdf_doc(e.userPassword, user) || !QUtil::utf8_to_pdf_doc(e.ownerPassword, owner))) {
    return false;
  }
  switch (e.cipher) {
    case PdfCipher::Rc4Bits40:
      writer.setR2EncryptionParametersInsecure(user.c_str(), owner.c_str(), e.printing != PdfPrinting::None,
                                               c.assemble || c.modifyOther, e.copying, c.annotate);
      break;
    case PdfCipher::Rc4Bits128:
      writer.setR3EncryptionParametersInsecure(user.c_str(), owner.c_str(), true, e.copying, c.assemble, c.annotate,
                                               c.fillForms, c.modifyOther, print);
      break;
    case PdfCipher::Aes128:
      writer.setR4EncryptionParametersInsecure(user.c_str(), owner.c_str(), true, e.copying, c.assemble, c.annotate,
                                               c.fillForms, c.modifyOther, print, true, true);
      break;
    case PdfCipher::Aes256:
      writer.setR6EncryptionParameters(user.c_str(), owner.c_str(), true, e.copying, c.assemble, c.annotate,
                                       c.fillForms, c.modifyOther, print, true);
      break;
  }
  return true;
}

}  // namespace hostapp
