/*
 * Turns path texts into host paths, finds open documents by number or path, and opens documents
 * through QuietOpen. FindOpenDocument first passes its path through ToHostFilePath, so that both
 * sides of the comparison are in the host's form. OpenDocumentAt sends cloud paths to
 * OpenCloudDocument, which wraps them in the JSON text built by CloudDescription. Exceptions from
 * text and path conversion are caught in the lookup and opening functions and become a plain
 * failure.
 */
#include "common/Documents.h"

#include <utf8.h>

#include <iterator>

#include <nlohmann/json.hpp>

#include "common/QuietOpen.h"
#include "core/FileUtilities.h"
#include "core/SharedUtilities.h"
#include "core/Suites.h"
#include "os/WindowsPaths.h"

namespace {

// Throws on invalid UTF-8; ToHostFilePath catches that and answers false.
std::u32string ToUtf32(const std::string& text) {
  std::u32string out;
  utf8::utf8to32(text.begin(), text.end(), std::back_inserter(out));
  return out;
}

std::string ToUtf8(const std::u32string& text) {
  std::string out;
  utf8::utf32to8(text.begin(), text.end(), std::back_inserter(out));
  return out;
}

// The case variants stand for how a user may have typed a path of a file
// system that ignores case. The host has no upper-casing; ASCII is enough.
std::string LowerCased(const std::string& text) { return ai::UnicodeString(text).toLower().as_UTF8(); }

std::string UpperCased(std::string text) {
  for (char& c : text) {
    // Bytes of multi-byte UTF-8 characters lie outside a to z, so they pass through unchanged.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

bool ExistingPath(const std::string& text, ai::FilePath& out) {
  ai::FilePath candidate{ai::UnicodeString(text)};
  if (!candidate.Exists(true)) return false;
  out = candidate;
  return true;
}

std::string DocumentPathText(AIDocumentHandle document) {
  ai::UnicodeString text;
  sAIDocument->GetDocumentPath(document, text.Ref());
  return text.as_UTF8();
}

}  // namespace

bool ToHostFilePath(const std::string& path, ai::FilePath& out) {
  try {
    std::u32string text = ToUtf32(path);
    // The length is counted in code points, not bytes, and guarantees that text[1] exists below.
    if (text.size() < 2) return false;
    // A POSIX path is taken as typed; the separator and drive rules are
    // those of Windows paths.
    if (!hostos::IsPosixForm(path)) {
      for (char32_t& c : text) {
        if (c == U'/') c = U'\\';
      }
      // "C/Art/a.ai" has become "C\Art\a.ai" by now; its second character is no colon, so one is
      // inserted, giving "C:\Art\a.ai". A text that already has the colon is left as it is.
      if (text[1] != U':') text.insert(1, 1, U':');
    }
    const std::string rewritten = ToUtf8(text);
    return ExistingPath(rewritten, out) || ExistingPath(LowerCased(rewritten), out) ||
           ExistingPath(UpperCased(rewritten), out);
  } catch (...) {
    return false;
  }
}

AIDocumentHandle FindOpenDocument(int32_t number, const std::string& path) {
  ai_int32 count = 0;
  // With a count of zero no number is in range and the search loop does not run, so a host error
  // ends in null.
  if (sAIDocumentList->Count(&count) != kNoErr) count = 0;
  AIDocumentHandle document = nullptr;
  if (number >= 0 && number < count) {
    // A number in range decides alone: if the host refuses it, the path is not tried. A caller
    // that wants only the path passes -1.
    return sAIDocumentList->GetNthDocument(number, &document) == kNoErr ? document : nullptr;
  }
  if (path.empty()) return nullptr;
  // The text as given stays the one to compare when it can't be resolved to an existing file.
  std::string wanted = path;
  try {
    ai::FilePath hostPath;
    if (ToHostFilePath(path, hostPath)) wanted = hostPath.GetFullPath().as_UTF8();
  } catch (...) {
  }
  for (ai_int32 index = 0; index < count; ++index) {
    document = nullptr;
    if (sAIDocumentList->GetNthDocument(index, &document) != kNoErr || document == nullptr) continue;
    // An exception while reading one document's path skips that document only, and the search goes
    // on.
    try {
      if (DocumentPathText(document) == wanted) return document;
    } catch (...) {
    }
  }
  return nullptr;
}

std::string CloudDescription(const std::string& path) {
  // The replace handler puts a substitute character for invalid UTF-8, where the default would
  // throw.
  return nlohmann::json{{"path", "/cloud-content/" + path}}.dump(-1, ' ', false,
                                                                  nlohmann::json::error_handler_t::replace);
}

bool OpenCloudDocument(const std::string& path) {
  try {
    const ai::UnicodeString description(CloudDescription(path));
    AIDocumentHandle document = nullptr;
    const AIErr error = QuietOpen([&] { return sAICloudDocument->OpenCloudDocument(description.Ref(), &document); });
    return error == kNoErr && document != nullptr;
  } catch (...) {
    return false;
  }
}

bool OpenDocumentAt(const std::string& path, int16_t colorModel) {
  if (ToLower(FileExtensionOf(path)) == "aic") return OpenCloudDocument(path);
  try {
    const ai::FilePath file{ai::UnicodeString(path)};
    // Everything but RGB falls to CMYK, including the -1 that ColorModelOfWord gives for an
    // unknown word.
    const ai_int16 model = colorModel == kDocRGBColor ? kDocRGBColor : kDocCMYKColor;
    AIDocumentHandle document = nullptr;
    const AIErr error = QuietOpen([&] { return sAIDocumentList->Open(file.Ref(), model, 3, false, &document); });
    return error == kNoErr && document != nullptr;
  } catch (...) {
    return false;
  }
}
