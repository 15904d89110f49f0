#pragma once
// The limits that keep one request from taking the host down. A request
// past one answers an error and changes nothing; the README lists them.
#include <cstddef>
#include <cstdint>

// Payload text, in bytes.
constexpr size_t kMaxPayloadBytes = size_t{64} << 20;
// Arrays and objects inside one another, the payload's own braces included.
constexpr int kMaxJsonDepth = 512;
// Items of one batch.
constexpr size_t kMaxBatchItems = 100000;
// Art one command may make (copies, counted with everything inside them).
constexpr int64_t kMaxNewArtPerCommand = 100000;
// A counter's number width.
constexpr int32_t kMaxCounterPadding = 255;
