/*
 * Checks the command table while compiling, finds rows by name and adapts handlers of other shapes
 * to the table's signatures. FindCommand goes through an index that is built on first use and
 * points into kCommands, so the rows it returns stay valid for the life of the program. The index
 * relies on the compile-time check that names are unique.
 */
#include "core/Commands.h"

#include <map>
#include <string>
#include <utility>

#include "core/TextUtilities.h"

namespace {

constexpr bool SameName(const char* a, const char* b) { return std::string_view(a) == std::string_view(b); }

// Payload results and the start-up answer exist on the panel alone.
constexpr bool RowIsWhole(const Command& command) {
  const bool panelOnly = !command.on.script && !command.on.batch;
  const bool panelAnswerOnly =
      command.panelAnswer == PanelAnswer::PayloadResult || command.panelAnswer == PanelAnswer::StartupCallback;
  // applyPaint passes because it is on neither the script nor the batch entry; putting it on one
  // of them would stop the build.
  return !panelAnswerOnly || panelOnly;
}

constexpr bool TableIsSound() {
  for (size_t i = 0; i < kCommands.size(); ++i) {
    if (kCommands[i].name == nullptr || !RowIsWhole(kCommands[i])) return false;
    for (size_t j = i + 1; j < kCommands.size(); ++j) {
      if (SameName(kCommands[i].name, kCommands[j].name)) return false;
    }
  }
  return true;
}
static_assert(TableIsSound(), "every command has one whole row");

const std::map<std::string_view, const Command*>& CommandsByName() {
  static const auto byName = [] {
    std::map<std::string_view, const Command*> rows;
    for (const Command& command : kCommands) rows.emplace(command.name, &command);
    return rows;
  }();
  return byName;
}

}  // namespace

const Command* FindCommand(std::string_view name, bool Entries::*entry) {
  const auto& byName = CommandsByName();
  const auto it = byName.find(name);
  // `entry` selects the flag to test: "applyPaint" asked for with &Entries::script has a row, yet
  // the answer is nullptr.
  if (it == byName.end() || !(it->second->on.*entry)) return nullptr;
  return it->second;
}

// The rows' adapters for handlers of other shapes.
std::string TeskUtilsPlugin::DuplicateArt(std::string payload) { return Duplicate(std::move(payload), false); }

std::string TeskUtilsPlugin::ArrangeZOrder(std::string payload) { return Duplicate(std::move(payload), true); }

// The empty reply is not sent to the panel, since this row's answer is PanelAnswer::Nothing.
std::string TeskUtilsPlugin::TagNotifyOn(std::string) {
  tagNotifyEnabled = true;
  return std::string();
}

std::string TeskUtilsPlugin::TagNotifyOff(std::string) {
  tagNotifyEnabled = false;
  return std::string();
}

ai::UnicodeString TeskUtilsPlugin::ApplyPaintFromPanel(std::string payload) {
  const ai::UnicodeString data(payload, kAIUTF8CharacterEncoding);
  return ApplyPaint(ExtractTagText(data, ai::UnicodeString("payload")));
}

ai::UnicodeString TeskUtilsPlugin::SymbolListForPanel(std::string) { return PercentEncode(GetSymbolList()); }

ai::UnicodeString TeskUtilsPlugin::ArtStyleListForPanel(std::string) { return PercentEncode(GetArtStyleList()); }
