#pragma once
// Strict payload reads: an absent key answers nothing, a key of the wrong
// JSON type throws PayloadError, which the entry points turn into
// "Invalid payload: <what>". Integers are range-checked before conversion.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/JsonFields.h"

// Thrown by the strict payload readers; the text says what was wrong.
class PayloadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses a payload text; throws PayloadError("not JSON") when it is not,
// and for a payload past the size or nesting limit (RequestLimits.h).
json ParsePayload(const std::string& payload);
// The limit checks alone (they throw PayloadError).
void CheckPayloadLimits(const std::string& payload);
// Whether arrays and objects of a JSON text nest deeper than `limit`;
// exact for valid JSON, and it never builds a value.
bool NestsDeeperThan(std::string_view text, int limit);

std::optional<std::string> ReadStrictString(const json& request, const std::string& key);
std::optional<int32_t> ReadStrictInt(const json& request, const std::string& key);
std::optional<double> ReadStrictDouble(const json& request, const std::string& key);
std::optional<bool> ReadStrictBool(const json& request, const std::string& key);
// Arrays and objects come back as they are.
std::optional<json> ReadStrictArray(const json& request, const std::string& key);
std::optional<json> ReadStrictObject(const json& request, const std::string& key);

// A reply dumped compact; invalid UTF-8 inside it is replaced, never thrown.
std::string DumpReply(const json& reply);
// The value DumpReply's text of `reply` reads back as (discarded when the
// text is not JSON), without making the text where it needn't: every value
// prints as it reads back. Only a key with a byte past ASCII may be invalid
// UTF-8, whose replacement can move it among its siblings or make it equal
// another, and a discarded value prints as no JSON; those take the text.
json ReplyAsReadBack(json reply);
// {"eventType": command} plus the request's "uid" (read strictly).
json NewReply(const std::string& command, const json& request);
