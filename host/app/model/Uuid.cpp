#include "model/Uuid.h"

#include <cctype>
#include <cstring>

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

namespace {

// Each byte's two digits as one pair, so a UUID is sixteen look-ups.
using DigitPairs = std::array<std::array<char, 2>, 256>;

constexpr DigitPairs MakeDigitPairs() {
  constexpr char kDigits[] = "0123456789abcdef";
  DigitPairs pairs{};
  for (size_t b = 0; b < pairs.size(); ++b) pairs[b] = {kDigits[b >> 4], kDigits[b & 0xf]};
  return pairs;
}

constexpr DigitPairs kDigitPairs = MakeDigitPairs();
// Where each byte's digits go in the 8-4-4-4-12 text.
constexpr std::array<uint8_t, 16> kPairAt = {0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34};

}  // namespace

void WriteUuidText(const Uuid& uuid, char (&text)[kUuidTextLength]) {
  for (size_t i = 0; i < uuid.size(); ++i) std::memcpy(text + kPairAt[i], kDigitPairs[uuid[i]].data(), 2);
  text[8] = text[13] = text[18] = text[23] = '-';
}

std::string UuidText(const Uuid& uuid) {
  char text[kUuidTextLength];
  WriteUuidText(uuid, text);
  return std::string(text, kUuidTextLength);
}

std::optional<Uuid> ParseUuid(std::string_view text) {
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
