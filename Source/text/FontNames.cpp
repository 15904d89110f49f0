/*
 * Copies one font name out of the host into a std::string, either as raw bytes or converted to
 * UTF-8, leaving `name` untouched when the host reports an error.
 */
#include "text/FontNames.h"

#include <memory>

#include "sdk/UnicodeString.h"

namespace {

// Must not exceed the 65535 bytes allocated in ReadByteFontName.
constexpr uint16_t kNameBufferSize = 0xFFFF;

}  // namespace

bool ReadByteFontName(AIErr (*call)(AIFontKey, char*, uint16_t), AIFontKey font, std::string& name) {
  auto buffer = std::make_unique<char[]>(65535);
  // Keeps the assign below within bounds if the host succeeds without writing anything.
  buffer[0] = '\0';
  if (call(font, buffer.get(), kNameBufferSize) != kNoErr) return false;
  name.assign(buffer.get());
  return true;
}

bool ReadUnicodeFontName(AIErr (*call)(AIFontKey, AIUnicodeStringRef, AIBoolean), AIFontKey font, bool native,
                         std::string& name) {
  try {
    ai::UnicodeString text;
    if (call(font, text.Ref(), native) != kNoErr) return false;
    name = text.as_UTF8();
    return true;
  } catch (...) {
    return false;
  }
}
