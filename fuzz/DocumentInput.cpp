/*
 * Tests the native reader and writer against each other, with no expected output stored anywhere.
 * A refusal passes if it gives a reason. An accepted text goes through the quick reader, the full
 * reader, the consistency check and a second write and read, and the first broken expectation
 * becomes the returned message.
 */
#include "DocumentInput.h"

#include <nlohmann/json.hpp>

#include "files/NativeDocument.h"
#include "files/NativeFormat.h"
#include "files/NativeQuickReader.h"
#include "model/Consistency.h"

namespace fuzzing {

std::string RunDocumentInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    std::string reason;
    const auto document = hostapp::NativeDocumentFromText(text, reason);
    if (!document) return reason.empty() ? "refused without a reason" : std::string();
    // What the quick reader takes, the full reader must read the same.
    if (hostapp::QuickRead quick = hostapp::QuickNativeDocument(text); quick.document) {
      // With exceptions switched off, malformed JSON gives a discarded value, which counts here as
      // a refusal by the full reader, with `why` left empty.
      const nlohmann::json file = nlohmann::json::parse(text, nullptr, false);
      std::string why;
      const auto full = file.is_discarded() ? nullptr : hostapp::DocumentFromNativeJson(file, why);
      if (!full) return "the quick reader takes what the full reader refuses: " + why;
      if (hostapp::NativeDocumentText(*quick.document) != hostapp::NativeDocumentText(*full))
        return "the quick and the full reader read different documents";
    }
    if (std::string fault = hostapp::FindInconsistency(*document); !fault.empty()) return "read inconsistent: " + fault;
    const std::string written = hostapp::NativeDocumentText(*document);
    const auto again = hostapp::NativeDocumentFromText(written, reason);
    if (!again) return "the written document is refused: " + reason;
    if (std::string fault = hostapp::FindInconsistency(*again); !fault.empty()) return "read back inconsistent: " + fault;
    // Compares the two written texts and not the input, so an input with other spacing still
    // passes as long as writing is stable.
    if (hostapp::NativeDocumentText(*again) != written) return "the document changes in the round trip";
  } catch (const std::exception& error) {
    return std::string("an exception escaped the reader or writer: ") + error.what();
  }
  return {};
}

}  // namespace fuzzing
