#include "model/Uuid.h"

#include <cstring>

namespace hostapp {
namespace {

constexpr int kCounterBytes = 6;  // the last 12 hex digits

// Where each byte's two digits stand in the 8-4-4-4-12 text.
constexpr std::array<uint8_t, 16> kPairAt = {0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34};
constexpr std::array<uint8_t, 4> kDashAt = {8, 13, 18, 23};

// The value of each byte as a hex digit of either case; -1 for the rest.
constexpr std::array<int8_t, 256> MakeHexValues() {
  std::array<int8_t, 256> values{};
  values.fill(-1);
  for (int c = '0'; c <= '9'; ++c) values[c] = static_cast<int8_t>(c - '0');
  for (int c = 'a'; c <= 'f'; ++c) values[c] = values[c - 'a' + 'A'] = static_cast<int8_t>(c - 'a' + 10);
  return values;
}
constexpr std::array<int8_t, 256> kHexValues = MakeHexValues();

// What every counter UUID starts with: version 4, variant 1, then zeros.
constexpr Uuid MakeCounterPrefix() {
  Uuid uuid{};
  uuid[6] = 0x40;
  uuid[8] = 0x80;
  return uuid;
}
constexpr Uuid kCounterPrefix = MakeCounterPrefix();

}  // namespace

Uuid CounterUuid(uint64_t counter) {
  Uuid uuid = kCounterPrefix;
  for (int i = 0; i < kCounterBytes; ++i) uuid[15 - i] = static_cast<uint8_t>(counter >> (8 * i));
  return uuid;
}

std::optional<uint64_t> UuidCounter(const Uuid& uuid) {
  // Every art read from a file is asked: no branch a byte, no call.
  int differ = 0;
  for (int i = 0; i < 16 - kCounterBytes; ++i) differ |= uuid[i] ^ kCounterPrefix[i];
  if (differ != 0) return std::nullopt;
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
  if (text.size() != kUuidTextLength) return std::nullopt;
  for (uint8_t at : kDashAt) {
    if (text[at] != '-') return std::nullopt;
  }
  Uuid uuid{};
  for (size_t i = 0; i < uuid.size(); ++i) {
    const int high = kHexValues[static_cast<unsigned char>(text[kPairAt[i]])];
    const int low = kHexValues[static_cast<unsigned char>(text[kPairAt[i] + 1])];
    if ((high | low) < 0) return std::nullopt;
    uuid[i] = static_cast<uint8_t>(high << 4 | low);
  }
  return uuid;
}

}  // namespace hostapp
