#pragma once
// JSON text written in one pass, laid out like the native documents: two-
// space indentation for the outer levels, anything nested deeper on one
// line. Values come out exactly as nlohmann's dump writes them; a caller
// puts an object's keys in ascending order, as nlohmann's objects keep
// them, so that the text is the same as a dump of the same tree.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace hostapp {

class JsonStream {
 public:
  // Containers nested this deep or deeper are written on one line.
  static constexpr size_t kIndentedLevels = 8;

  explicit JsonStream(std::string& out);

  void BeginObject() { Open('{', true); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('[', false); }
  void EndArray() { Close(']'); }
  // The key of an object's next value.
  void Key(std::string_view key);

  // Throws nlohmann::json::exception for a text that is not UTF-8.
  void String(std::string_view text);
  void Number(double value);
  void Integer(int64_t value) { Scalar(nlohmann::json(value)); }
  void Bool(bool value) { Scalar(nlohmann::json(value)); }
  void Null() { Scalar(nlohmann::json(nullptr)); }
  // A whole value, laid out as if it had been streamed piece by piece.
  void Value(const nlohmann::json& value);

 private:
  struct Level {
    bool object = false;
    bool empty = true;
  };

  bool Indented() const { return levels_.size() <= kIndentedLevels; }
  void Open(char bracket, bool object);
  void Close(char bracket);
  // The separator and indentation before the next value (or key).
  void BeforeItem();
  void WriteString(std::string_view text);
  void Scalar(const nlohmann::json& value);

  std::string& out_;
  nlohmann::detail::serializer<nlohmann::json> dump_;
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

}  // namespace hostapp
