#include "model/Uuid.h"

#include <cctype>

namespace hostapp {
namespace {

constexpr int kCounterBytes = 6;  // the last 12 hex digits
constexpr size_t kTextLength = kUuidTextLength;

bool IsDashPosition(size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

Uuid CounterPrefix() {
  Uuid uuid{};
  uuid[6] = 0x40;  // version 4
  uuid[8] = 0x80;  // variant 1
  return uuid;
}

}  // namespace

Uuid CounterUuid(uint64_t counter) {
  Uuid uuid = CounterPrefix();
  for (int i = 0; i < kCounterBytes; ++i) uuid[15 - i] = static_cast<uint8_t>(counter >> (8 * i));
  return uuid;
}

std::optional<uint64_t> UuidCounter(const Uuid& uuid) {
  const Uuid prefix = CounterPrefix();
  for (int i = 0; i < 16 - kCounterBytes; ++i) {
    if (uuid[i] != prefix[i]) return std::nullopt;
  }
  uint64_t counter = 0;
  for (int i = 16 - kCounterBytes; i < 16; ++i) counter = (counter << 8) | uuid[i];
  return counter;
}

void WriteUuidText(const Uuid& uuid, char (&text)[kUuidTextLength]) {
  static constexpr char kDigits[] = "0123456789abcdef";
  size_t at = 0;
  for (size_t i = 0; i < uuid.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text[at++] = '-';
    text[at++] = kDigits[uuid[i] >> 4];
    text[at++] = kDigits[uuid[i] & 0xf];
  }
}

std::string UuidText(const Uuid& uuid) {
  char text[kUuidTextLength];
  WriteUuidText(uuid, text);
  return std::string(text, kUuidTextLength);
}

std::optional<Uuid> ParseUuid(const std::string& text) {
  if (text.size() != kTextLength) return std::nullopt;
  Uuid uuid{};
  size_t byte = 0;
  for (size_t i = 0; i < text.size();) {
    if (IsDashPosition(i)) {
      if (text[i] != '-') return std::nullopt;
      ++i;
      continue;
    }
    const int high = HexValue(text[i]);
    const int low = HexValue(text[i + 1]);
    if (high < 0 || low < 0 || IsDashPosition(i + 1)) return std::nullopt;
    uuid[byte++] = static_cast<uint8_t>(high << 4 | low);
    i += 2;
  }
  return uuid;
}

}  // namespace hostapp
