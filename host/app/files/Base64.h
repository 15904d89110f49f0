#pragma once
// Base64 (RFC 4648, with padding) for the pixels native files carry.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hostapp {

std::string EncodeBase64(const std::vector<uint8_t>& bytes);
// Nothing for text that is not padded base64.
std::optional<std::vector<uint8_t>> DecodeBase64(const std::string& text);

}  // namespace hostapp
