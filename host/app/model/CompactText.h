#pragma once
// A text of 16 bytes that keeps up to 15 bytes in place, NUL-terminated,
// and longer texts on the heap. Art tags are mostly this short (a program
// tag's name is 15 bytes), so a tag of three of them fills 48 bytes and a
// walk over many art's tags touches half the memory std::string needs.
// A text also knows whether it is valid UTF-8, found out once when it is
// set, so that handing a tag value out as a host string checks nothing.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "text/Utf.h"

namespace hostapp {

class CompactText {
 public:
  CompactText() { SetInline({}); }
  CompactText(std::string_view text) { Set(text); }  // NOLINT: used like a string
  CompactText(const char* text) : CompactText(std::string_view(text)) {}  // NOLINT
  CompactText(const std::string& text) : CompactText(std::string_view(text)) {}  // NOLINT
  CompactText(const CompactText& other) { Copy(other); }
  CompactText(CompactText&& other) noexcept {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    other.SetInline({});
  }
  ~CompactText() { Free(); }

  CompactText& operator=(const CompactText& other) {
    if (this != &other) {
      CompactText copy(other);
      *this = std::move(copy);
    }
    return *this;
  }
  CompactText& operator=(CompactText&& other) noexcept {
    if (this != &other) {
      Free();
      std::memcpy(bytes_, other.bytes_, sizeof bytes_);
      other.SetInline({});
    }
    return *this;
  }
  CompactText& operator=(std::string_view text) { return assign(text); }
  CompactText& operator=(const char* text) { return assign(std::string_view(text)); }
  CompactText& operator=(const std::string& text) { return assign(std::string_view(text)); }

  CompactText& assign(std::string_view text) {
    // Copied first: `text` may lie inside this text.
    CompactText copy(text);
    return *this = std::move(copy);
  }

  const char* data() const { return IsInline() ? bytes_ : HeapData(); }
  const char* c_str() const { return data(); }
  size_t size() const { return IsInline() ? kInline - (Marker() & kInlineLengthBits) : HeapSize(); }
  // Whether the bytes are valid UTF-8 (read as they are, with no sequence
  // replaced).
  bool IsValidUtf8() const { return IsInline() ? (Marker() & kNotUtf8) == 0 : bytes_[kHeapNotUtf8] == 0; }
  // A text kept in place lies in a room of kRoom bytes, all of which may be
  // read (the text, its NUL, and what follows up to the room's end).
  static constexpr size_t kRoom = 16;
  bool InPlace() const { return IsInline(); }
  size_t length() const { return size(); }
  bool empty() const { return size() == 0; }
  char operator[](size_t i) const { return data()[i]; }

  std::string_view view() const { return {data(), size()}; }
  operator std::string_view() const { return view(); }  // NOLINT
  operator std::string() const { return std::string(view()); }  // NOLINT
  bool starts_with(std::string_view prefix) const { return view().starts_with(prefix); }

  friend bool operator==(const CompactText& a, const CompactText& b) { return a.view() == b.view(); }
  friend bool operator==(const CompactText& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const CompactText& a, const char* b) { return a.view() == b; }
  friend bool operator==(const CompactText& a, const std::string& b) { return a.view() == b; }
  friend auto operator<=>(const CompactText& a, const CompactText& b) { return a.view() <=> b.view(); }
  friend std::string operator+(std::string a, const CompactText& b) { return a.append(b.view()); }
  friend std::string operator+(const CompactText& a, std::string_view b) { return std::string(a.view()).append(b); }
  friend std::ostream& operator<<(std::ostream& out, const CompactText& text) { return out << text.view(); }

 private:
  static constexpr size_t kInline = 15;
  // The last byte: 15 minus the length in place (0 for 15 bytes, when it
  // is the terminating NUL), with kNotUtf8 added for a text that is not
  // valid UTF-8; or kOnHeap. A text of 15 bytes that is not valid UTF-8
  // has no room for the flag and goes on the heap.
  static constexpr unsigned char kOnHeap = 0xFF;
  static constexpr unsigned char kInlineLengthBits = 0x0F;
  static constexpr unsigned char kNotUtf8 = 0x20;
  static constexpr size_t kHeapNotUtf8 = sizeof(char*) + sizeof(uint32_t);  // a byte after the size

  unsigned char Marker() const { return static_cast<unsigned char>(bytes_[kInline]); }
  bool IsInline() const { return Marker() != kOnHeap; }
  char* HeapData() const {
    char* pointer = nullptr;
    std::memcpy(&pointer, bytes_, sizeof pointer);
    return pointer;
  }
  size_t HeapSize() const {
    uint32_t size = 0;
    std::memcpy(&size, bytes_ + sizeof(char*), sizeof size);
    return size;
  }

  void SetInline(std::string_view text, bool valid = true) {
    std::memset(bytes_, 0, sizeof bytes_);
    if (!text.empty()) std::memcpy(bytes_, text.data(), text.size());
    bytes_[kInline] = static_cast<char>((kInline - text.size()) | (valid ? 0 : kNotUtf8));
  }
  void Set(std::string_view text) { Set(text, hostapp::IsValidUtf8(text)); }
  // A copy takes the other text's flag instead of checking again.
  void Copy(const CompactText& other) {
    if (other.IsInline()) {
      std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    } else {
      Set(other.view(), other.IsValidUtf8());
    }
  }
  void Set(std::string_view text, bool valid) {
    if (text.size() < kInline || (text.size() == kInline && valid)) {
      SetInline(text, valid);
      return;
    }
    if (text.size() > UINT32_MAX - 1) throw std::length_error("text too long");
    char* heap = new char[text.size() + 1];
    std::memcpy(heap, text.data(), text.size());
    heap[text.size()] = '\0';
    const auto size = static_cast<uint32_t>(text.size());
    std::memset(bytes_, 0, sizeof bytes_);
    std::memcpy(bytes_, &heap, sizeof heap);
    std::memcpy(bytes_ + sizeof heap, &size, sizeof size);
    bytes_[kHeapNotUtf8] = valid ? 0 : 1;
    bytes_[kInline] = static_cast<char>(kOnHeap);
  }
  void Free() {
    if (!IsInline()) delete[] HeapData();
  }

  char bytes_[16];
};

}  // namespace hostapp
