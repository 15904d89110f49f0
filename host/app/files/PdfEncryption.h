#pragma once
// The protection a PDF copy is asked for in its save parameters: the user
// and permissions passwords, what the permissions allow, and the strongest
// encryption the compatibility's PDF version holds.
#include <string>

#include "actions/ActionParams.h"

class QPDFWriter;

namespace hostapp {

enum class PdfCipher { Rc4Bits40, Rc4Bits128, Aes128, Aes256 };
enum class PdfPrinting { None, LowResolution, HighResolution };

struct PdfChanges {
  bool assemble = true;  // insert, delete and rotate pages
  bool fillForms = true;
  bool annotate = true;  // comments, and form fields of their own
  bool modifyOther = true;
};

struct PdfEncryption {
  bool wanted = false;  // a user or a permissions password was given
  PdfCipher cipher = PdfCipher::Aes128;
  std::string userPassword;
  std::string ownerPassword;
  // What the permissions password guards; everything when there is none.
  PdfPrinting printing = PdfPrinting::HighResolution;
  PdfChanges changes;
  bool copying = true;
};

// The protection of the parameters ('comp', 'usrq'/'usps', 'msrq'/'msps',
// 'pmpr', 'pmch', 'ebcp').
PdfEncryption PdfEncryptionOf(const ActionParamBlock& parameters);

// Sets the writer's encryption; false when a password can't be held by the
// cipher (a character the older ciphers' encoding lacks).
bool ApplyPdfEncryption(QPDFWriter& writer, const PdfEncryption& encryption);

}  // namespace hostapp
