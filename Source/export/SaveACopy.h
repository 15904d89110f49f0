#pragma once
// The host's save-a-copy action, which writes the vector formats: a block
// of keyed parameters naming the file, the format and its options, and the
// typed setters that send an export item's options into it.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/FilePath.h"
#include "suites/ActionManagerSuite.h"

using ActionKey = ActionParamKeyID;

// 'abcd' packed with the first character in the top byte.
constexpr ActionKey MakeActionKey(const char (&text)[5]) {
  return (static_cast<ActionKey>(static_cast<unsigned char>(text[0])) << 24) |
         (static_cast<ActionKey>(static_cast<unsigned char>(text[1])) << 16) |
         (static_cast<ActionKey>(static_cast<unsigned char>(text[2])) << 8) |
         static_cast<ActionKey>(static_cast<unsigned char>(text[3]));
}

// Option texts to host values; matched exactly.
using EnumTable = std::map<std::string, uint32_t>;

struct BooleanOptionRow {
  const char* jsonKey = "";
  ActionKey actionKey = 0;
  bool defaultValue = false;
};

// Each sends the item's value under `actionKey`, or the default when the
// item lacks the key (or holds another type); answers "" or "Can't set the
// <key> parameter".
std::string SetIntegerActionParam(const nlohmann::json& item, const std::string& key, ActionKey actionKey,
                                  int32_t defaultValue, AIActionParamValueRef block);
std::string SetRealActionParam(const nlohmann::json& item, const std::string& key, ActionKey actionKey,
                               double defaultValue, AIActionParamValueRef block);
std::string SetBooleanActionParam(const nlohmann::json& item, const std::string& key, ActionKey actionKey,
                                  bool defaultValue, AIActionParamValueRef block);
std::string SetStringActionParam(const nlohmann::json& item, const std::string& key, ActionKey actionKey,
                                 const std::string& defaultValue, AIActionParamValueRef block);
std::string SetEnumActionParam(const nlohmann::json& item, const std::string& key, ActionKey actionKey,
                               const EnumTable& table, const char* name, uint32_t defaultValue,
                               AIActionParamValueRef block);
// The table's value of the item's text, else the default; always true.
bool LookupEnumValue(const nlohmann::json& item, const std::string& key, const EnumTable& table,
                     uint32_t defaultValue, uint32_t& value);
// The rows in order; the first failure's sentence, or "".
std::string SetBooleanOptions(const nlohmann::json& item, const BooleanOptionRow* rows, size_t count,
                              AIActionParamValueRef block);
// "Can't set the <key> parameter".
std::string CantSetParameter(const std::string& key);

// How a writer names its format to the action.
struct SaveACopyFormat {
  const char* format = "";      // 'frmt'
  const char* extensions = "";  // 'extn'
  bool unicodeExtensions = false;
  bool extensionsFirst = false;
};

// The frame every vector writer shares: the block, 'name', 'frmt' and
// 'extn', 'bams' and 'sall', then `options` (answering "" or the sentence
// that stops the writer), then the action played and the block released.
// False with one sentence in `error` at the first step that failed; the
// block is released on every road.
using SaveACopyOptions = std::function<std::string(AIActionParamValueRef block)>;
bool SaveACopy(const ai::FilePath& file, const SaveACopyFormat& format, const SaveACopyOptions& options,
               std::string& error);
