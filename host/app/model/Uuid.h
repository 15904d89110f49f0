#pragma once
// Art UUIDs. New ones come from a per-document counter, so the same
// document built the same way has the same UUIDs on every run.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hostapp {

using Uuid = std::array<uint8_t, 16>;

// "00000000-0000-4000-8000-" followed by the counter in 12 hex digits.
Uuid CounterUuid(uint64_t counter);
// The counter of a UUID made by CounterUuid, else nothing.
std::optional<uint64_t> UuidCounter(const Uuid& uuid);
// Canonical lower-case 8-4-4-4-12 text.
std::string UuidText(const Uuid& uuid);
constexpr size_t kUuidTextLength = 36;
// The same text into a buffer of the caller.
void WriteUuidText(const Uuid& uuid, char (&text)[kUuidTextLength]);
// Reads 8-4-4-4-12 hex text (either case); nothing for anything else.
std::optional<Uuid> ParseUuid(std::string_view text);

}  // namespace hostapp
