/*
 * Builds a keyed parameter block and plays the host's save-a-copy action with it. SaveACopy owns
 * the block and fills in the entries common to the formats, then hands it to the writer's
 * callback, which adds its own options through the typed setters. Those setters read a JSON item,
 * fall back to a default and answer an empty string for success, so a caller can pass the first
 * non-empty answer straight on as the error. The block must be complete before the action is
 * played and is deleted only afterwards.
 */
#include "export/SaveACopy.h"

#include "core/JsonFields.h"
#include "core/Suites.h"
#include "sdk/UnicodeString.h"

namespace {

// Holds a parameter block; releases it unless Release took it back first.
class ParameterBlock {
 public:
  ParameterBlock() = default;
  // Two holders of one block would each delete it.
  ParameterBlock(const ParameterBlock&) = delete;
  ParameterBlock& operator=(const ParameterBlock&) = delete;
  // Covers the early returns and exceptions in SaveACopy; after Release the pointer is null and
  // nothing happens here.
  ~ParameterBlock() {
    if (block_ != nullptr) sAIActionManager->AIDeleteActionParamValue(block_);
  }
  bool Create() { return sAIActionManager->AINewActionParamValue(&block_) == kNoErr && block_ != nullptr; }
  AIActionParamValueRef Get() const { return block_; }
  bool Release() {
    AIActionParamValueRef block = block_;
    // Cleared before the delete call, so the destructor won't delete the block a second time even
    // when the host reports an error.
    block_ = nullptr;
    return sAIActionManager->AIDeleteActionParamValue(block) == kNoErr;
  }

 private:
  AIActionParamValueRef block_ = nullptr;
};

std::string Result(AIErr error, const std::string& key) { return error == kNoErr ? std::string() : CantSetParameter(key); }

// The converted string is a local, so it stays alive for the whole host call that reads its
// reference.
AIErr SendUnicode(AIActionParamValueRef block, ActionKey key, const std::string& text) {
  ai::UnicodeString string(text);
  return sAIActionManager->AIActionSetStringUS(block, key, string.Ref());
}

}  // namespace

std::string CantSetParameter(const std::string& key) { return "Can't set the " + key + " parameter"; }

std::string SetIntegerActionParam(const json& item, const std::string& key, ActionKey actionKey, int32_t defaultValue,
                                  AIActionParamValueRef block) {
  // Starts at the default, which stays in place when ReadField finds nothing usable.
  int32_t value = defaultValue;
  ReadField(item, key, &value);
  return Result(sAIActionManager->AIActionSetInteger(block, actionKey, value), key);
}

// An integer in the JSON counts as a number, so 2 is sent as 2.0, while the text "2" leaves the
// default.
std::string SetRealActionParam(const json& item, const std::string& key, ActionKey actionKey, double defaultValue,
                               AIActionParamValueRef block) {
  double value = defaultValue;
  // Any number; a boolean is no real here.
  if (HasKey(item, key) && item.at(key).is_number()) value = item.at(key).get<double>();
  return Result(sAIActionManager->AIActionSetReal(block, actionKey, value), key);
}

std::string SetBooleanActionParam(const json& item, const std::string& key, ActionKey actionKey, bool defaultValue,
                                  AIActionParamValueRef block) {
  bool value = defaultValue;
  ReadField(item, key, &value);
  return Result(sAIActionManager->AIActionSetBoolean(block, actionKey, value ? 1 : 0), key);
}

std::string SetStringActionParam(const json& item, const std::string& key, ActionKey actionKey,
                                 const std::string& defaultValue, AIActionParamValueRef block) {
  std::string value = defaultValue;
  ReadField(item, key, &value);
  return Result(SendUnicode(block, actionKey, value), key);
}

bool LookupEnumValue(const json& item, const std::string& key, const EnumTable& table, uint32_t defaultValue,
                     uint32_t& value) {
  value = defaultValue;
  std::string text;
  // Neither a missing text nor one absent from the table is an error; both leave the default set
  // above.
  if (!ReadField(item, key, &text)) return true;
  if (const auto row = table.find(text); row != table.end()) value = row->second;
  return true;
}

std::string SetEnumActionParam(const json& item, const std::string& key, ActionKey actionKey, const EnumTable& table,
                               const char* name, uint32_t defaultValue, AIActionParamValueRef block) {
  uint32_t value = defaultValue;
  LookupEnumValue(item, key, table, defaultValue, value);
  // The cast to signed is how a table can hold a negative host value: 0xffffffff is sent as -1.
  return Result(sAIActionManager->AIActionSetEnumerated(block, actionKey, name, static_cast<ai_int32>(value)), key);
}

std::string SetBooleanOptions(const json& item, const BooleanOptionRow* rows, size_t count,
                              AIActionParamValueRef block) {
  for (size_t i = 0; i < count; ++i) {
    std::string failure = SetBooleanActionParam(item, rows[i].jsonKey, rows[i].actionKey, rows[i].defaultValue, block);
    // Rows before the failing one are already in the block, so the caller should give the block up
    // rather than play it.
    if (!failure.empty()) return failure;
  }
  return {};
}

bool SaveACopy(const ai::FilePath& file, const SaveACopyFormat& format, const SaveACopyOptions& options,
               std::string& error) {
  // The callback and the JSON and string work can throw. The block is declared inside the try, so
  // unwinding deletes it before the handler runs, and no exception leaves this function.
  try {
    ParameterBlock block;
    if (!block.Create()) {
      error = "Can't create action params";
      return false;
    }
    AIActionParamValueRef params = block.Get();
    if (SendUnicode(params, MakeActionKey("name"), file.GetFullPath().as_UTF8()) != kNoErr) {
      error = "Can't set the kAISaveDocumentAsNameKey";
      return false;
    }
    // The two steps are lambdas so that the format can choose their order below; each sets its own
    // error sentence.
    const auto sendFormat = [&] {
      if (sAIActionManager->AIActionSetString(params, MakeActionKey("frmt"), format.format) == kNoErr) return true;
      error = "Can't set the kAISaveDocumentAsFormatKey";
      return false;
    };
    const auto sendExtensions = [&] {
      const AIErr sent = format.unicodeExtensions
                             ? SendUnicode(params, MakeActionKey("extn"), format.extensions)
                             : sAIActionManager->AIActionSetString(params, MakeActionKey("extn"), format.extensions);
      if (sent == kNoErr) return true;
      error = "Can't set the kAIExportDocumentExtensionKey";
      return false;
    };
    // The && stops at the first step that fails, so the second can't overwrite its error.
    if (format.extensionsFirst ? !(sendExtensions() && sendFormat()) : !(sendFormat() && sendExtensions())) {
      return false;
    }
    if (sAIActionManager->AIActionSetBoolean(params, MakeActionKey("bams"), 0) != kNoErr) {
      error = "Can't set the kAINativeSaveMultipleArtboardsKey";
      return false;
    }
    if (sAIActionManager->AIActionSetBoolean(params, MakeActionKey("sall"), 1) != kNoErr) {
      error = "Can't set the kAINativeSaveAllKey";
      return false;
    }
    // The writer's options go in after the common entries and before the action; a non-empty
    // answer means the action is never played.
    if (std::string failure = options(params); !failure.empty()) {
      error = failure;
      return false;
    }
    // Played with the dialog off, so the parameters in the block have to carry every choice.
    if (sAIActionManager->PlayActionEvent("adobe_saveACopyAs", kDialogOff, params) != kNoErr) {
      error = "Can't play an action event";
      return false;
    }
    // Released by hand rather than left to the destructor, which has no way to report a failed
    // delete. By this point the action has already been played successfully, so false from here
    // doesn't mean that nothing was saved.
    if (!block.Release()) {
      error = "Can't delete action params";
      return false;
    }
    return true;
  } catch (...) {
    error = "Can't play an action event";
    return false;
  }
}
