/*
 * Turns payload text into JSON under size and depth limits, reads typed members from it and writes
 * replies back as text. ParsePayload runs the limit checks before the parser, and the strict
 * readers then work on its result. They separate an absent key, which gives an empty optional,
 * from a wrong type, which throws; a key holding null counts as present and throws. A request that
 * is not an object has no keys, so every read of it comes back empty.
 */
#include "core/PayloadReaders.h"

#include "core/RequestLimits.h"

namespace {

bool KeyIsAscii(const std::string& key) {
  for (const char c : key) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Walks the whole tree, since one non-ASCII key or discarded value at any depth is enough to need
// the text round trip.
bool ReadsBackAsItself(const json& value) {
  if (value.is_discarded()) return false;
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) {
      if (!KeyIsAscii(key) || !ReadsBackAsItself(member)) return false;
    }
  } else if (value.is_array()) {
    for (const json& member : value) {
      if (!ReadsBackAsItself(member)) return false;
    }
  }
  return true;
}

[[noreturn]] void WrongType(const std::string& key, const char* type) {
  throw PayloadError("\"" + key + "\" must be " + type);
}

}  // namespace

// Counts open brackets in one pass without recursion, so deep input costs no stack. With limit 1,
// "[[1]]" reaches depth 2 at the second bracket and answers true.
bool NestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so an escaped quote does not end the string and brackets
      // after it are still read as text.
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// Both limits are inclusive: exactly 67108864 bytes or 512 levels pass, and 513 levels throw.
// Testing the size first also bounds the depth scan.
void CheckPayloadLimits(const std::string& payload) {
  if (payload.size() > kMaxPayloadBytes) throw PayloadError("larger than 64 MiB");
  // Copying and writing JSON values recurses per level: the depth is
  // bounded before any value is built.
  if (NestsDeeperThan(payload, kMaxJsonDepth))
    throw PayloadError("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
}

json ParsePayload(const std::string& payload) {
  CheckPayloadLimits(payload);
  // The false argument turns parser exceptions off; a syntax error comes back as a discarded
  // value, which the next line turns into PayloadError.
  json request = json::parse(payload, nullptr, false);
  if (request.is_discarded()) throw PayloadError("not JSON");
  return request;
}

std::optional<std::string> ReadStrictString(const json& request, const std::string& key) {
  if (!HasKey(request, key)) return std::nullopt;
  if (!request.at(key).is_string()) WrongType(key, "a string");
  return request.at(key).get<std::string>();
}

std::optional<int32_t> ReadStrictInt(const json& request, const std::string& key) {
  if (!HasKey(request, key)) return std::nullopt;
  const json& value = request.at(key);
  // Booleans must be refused here, because JsonToInt32 would accept them as 1 or 0. Fractions
  // still pass: 2.9 reads as 2.
  if (!value.is_number()) WrongType(key, "a number");
  int32_t out = 0;
  if (!JsonToInt32(value, &out)) throw PayloadError("\"" + key + "\" is out of range");
  return out;
}

std::optional<double> ReadStrictDouble(const json& request, const std::string& key) {
  if (!HasKey(request, key)) return std::nullopt;
  if (!request.at(key).is_number()) WrongType(key, "a number");
  return request.at(key).get<double>();
}

std::optional<bool> ReadStrictBool(const json& request, const std::string& key) {
  if (!HasKey(request, key)) return std::nullopt;
  if (!request.at(key).is_boolean()) WrongType(key, "a boolean");
  return request.at(key).get<bool>();
}

std::optional<json> ReadStrictArray(const json& request, const std::string& key) {
  if (!HasKey(request, key)) return std::nullopt;
  if (!request.at(key).is_array()) WrongType(key, "an array");
  return request.at(key);
}

std::optional<json> ReadStrictObject(const json& request, const std::string& key) {
  if (!HasKey(request, key)) return std::nullopt;
  if (!request.at(key).is_object()) WrongType(key, "an object");
  return request.at(key);
}

// Indent -1 gives one line, and the false keeps non-ASCII characters as UTF-8 instead of escaping
// them.
std::string DumpReply(const json& reply) { return reply.dump(-1, ' ', false, json::error_handler_t::replace); }

json ReplyAsReadBack(json reply) {
  if (ReadsBackAsItself(reply)) return reply;
  // For example, the keys with the single bytes FE and FF both dump as the replacement character
  // and parse back as one member.
  return json::parse(DumpReply(reply), nullptr, false);
}

// A request without "uid" gets a reply without one; a "uid" that is not a string throws
// PayloadError before any reply exists.
json NewReply(const std::string& command, const json& request) {
  json reply = {{"eventType", command}};
  if (auto uid = ReadStrictString(request, "uid")) reply["uid"] = *uid;
  return reply;
}
