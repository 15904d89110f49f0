#pragma once
// Every command of the plug-in, declared once: its name, its handler, the
// entries it is on and the road it runs on. The panel listeners, the script
// commands and the batch commands are all read from this table, so adding a
// command is one row here plus the handler's own file.
#include <array>
#include <span>
#include <cstddef>
#include <string_view>

#include "core/CommandRoads.h"
#include "core/TeskUtilsPlugin.h"

// Payload text in, reply text out.
using CommandHandler = std::string (TeskUtilsPlugin::*)(std::string payload);
// The same reply as a value, where a command has it: the batch embeds it
// without printing it and reading it back.
using ReplyHandler = nlohmann::json (TeskUtilsPlugin::*)(const std::string& payload);
// Panel commands answered as a payload result (host strings).
using PayloadResultHandler = ai::UnicodeString (TeskUtilsPlugin::*)(std::string payload);

// The ways a command can arrive. A batch item runs its handler alone, inside
// the batch's own context and undo step.
struct Entries {
  bool panel = true;
  bool script = true;
  bool batch = true;
};

// What the panel is sent once the command has run.
enum class PanelAnswer {
  ResultEvent,      // the handler's reply, to the extension that asked
  PayloadResult,    // payloadHandler's text as a payload result; a failure as the failure reply
  StartupCallback,  // the start-up answer; no handler
  Nothing,          // the handler runs, nothing is sent
};

inline constexpr Entries kAllEntries{};
inline constexpr Entries kNotInBatch{.batch = false};
inline constexpr Entries kPanelOnly{.script = false, .batch = false};

struct Command {
  const char* name = nullptr;
  CommandHandler handler = nullptr;
  // When set, `handler` must answer DumpReply of its value.
  ReplyHandler replyHandler = nullptr;
  Road road = Road::UndoStep;
  Entries on = {};
  PanelAnswer panelAnswer = PanelAnswer::ResultEvent;
  PayloadResultHandler payloadHandler = nullptr;
};

namespace command_rows {
using P = TeskUtilsPlugin;

// In the order the panel listeners are registered.
inline constexpr Command kCommands[] = {
    {.name = "panelready", .road = Road::InContext, .on = kPanelOnly, .panelAnswer = PanelAnswer::StartupCallback},
    {.name = "setTags", .handler = &P::SetTags, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "getTags", .handler = &P::GetTags, .road = Road::InContext, .on = kAllEntries},
    {.name = "tagNotify", .handler = &P::TagNotify, .road = Road::InContext, .on = kAllEntries},
    {.name = "tagNotifyOn", .handler = &P::TagNotifyOn, .road = Road::HandlerOnly, .on = kNotInBatch,
      .panelAnswer = PanelAnswer::Nothing},
    {.name = "tagNotifyOff", .handler = &P::TagNotifyOff, .road = Road::HandlerOnly, .on = kNotInBatch,
      .panelAnswer = PanelAnswer::Nothing},
    {.name = "getAllTags", .handler = &P::GetAllTags, .road = Road::InContext, .on = kAllEntries},
    {.name = "getByTags", .handler = &P::GetByTags, .road = Road::InContext, .on = kAllEntries},
    {.name = "selectByTags", .handler = &P::SelectByTags, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "validateTagSearches", .handler = &P::ValidateTagSearches, .road = Road::InContext, .on = kAllEntries},
    {.name = "removeTags", .handler = &P::RemoveTags, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "removeTagsSelected", .handler = &P::RemoveTagsSelected, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "rotate", .handler = &P::Rotate, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "translate", .handler = &P::Translate, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "transform", .handler = &P::Transform, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "duplicate", .handler = &P::DuplicateArt, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "z-order", .handler = &P::ArrangeZOrder, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "startContext", .handler = &P::StartContext, .road = Road::StartsContext, .on = kNotInBatch},
    {.name = "undoChanges", .handler = &P::UndoChanges, .road = Road::EndsContext, .on = kNotInBatch},
    {.name = "listUndoPoints", .handler = &P::ListUndoPoints, .road = Road::UndoStep, .on = kNotInBatch},
    {.name = "place", .handler = &P::Place, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "testTokens", .handler = &P::TestTokens, .road = Road::UndoStep, .on = kPanelOnly},
    {.name = "tagsToName", .handler = &P::TagsToName, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "nameToTags", .handler = &P::NameToTags, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "getGraphicStyle", .handler = &P::GetGraphicStyle, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "editGraphicStyle", .handler = &P::EditGraphicStyle, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "createGraphicStyle", .handler = &P::CreateGraphicStyle, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "makeSwatch", .handler = &P::MakeSwatch, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "reduceToBasicAppearance", .handler = &P::ReduceToBasicAppearance, .road = Road::UndoStep,
      .on = kAllEntries},
    {.name = "copyToDictionary", .handler = &P::CopyToDictionary, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "restoreFromDictionary", .handler = &P::RestoreFromDictionary, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "getTextStyle", .handler = &P::GetTextStyle, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "text", .handler = &P::Text, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "editTextStyle", .handler = &P::EditTextStyle, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "checkTextOverset", .handler = &P::CheckTextOverset, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "getFontList", .handler = &P::GetFontList, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "barcode", .handler = &P::Barcode, .replyHandler = &P::BarcodeReply, .road = Road::UndoStep,
      .on = kAllEntries},
    {.name = "remove", .handler = &P::Remove, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "revert", .handler = &P::Revert, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "arrange", .handler = &P::Arrange, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "version", .handler = &P::Version, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "outlineText", .handler = &P::OutlineText, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "getObjectAttributes", .handler = &P::GetObjectAttributes, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "setObjectAttributes", .handler = &P::SetObjectAttributes, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "setDocumentColorMode", .handler = &P::SetDocumentColorMode, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "getDocumentUnits", .handler = &P::GetDocumentUnits, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "openFile", .handler = &P::OpenFile, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "saveFile", .handler = &P::SaveFile, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "closeDocument", .handler = &P::CloseDocument, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "exportFile", .handler = &P::ExportFile, .road = Road::EndsContextUndoStep, .on = kAllEntries},
    {.name = "openCloudFile", .handler = &P::OpenCloudFile, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "saveCloudFile", .handler = &P::SaveCloudFile, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "copyFile", .handler = &P::CopyFile, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "groupObjects", .handler = &P::GroupObjects, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "ungroupObjects", .handler = &P::UngroupObjects, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "compoundPath", .handler = &P::CompoundPath, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "makeCompoundPath", .handler = &P::MakeCompoundPath, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "releaseCompoundPath", .handler = &P::ReleaseCompoundPath, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "clipping", .handler = &P::Clipping, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "makeClipGroup", .handler = &P::MakeClipGroup, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "releaseClipGroup", .handler = &P::ReleaseClipGroup, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "expand", .handler = &P::Expand, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "editLayer", .handler = &P::EditLayer, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "editArtboards", .handler = &P::EditArtboards, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "fitArtboardToBounds", .handler = &P::FitArtboardToBounds, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "alignObjects", .handler = &P::AlignObjects, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "distributeObjects", .handler = &P::DistributeObjects, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "pathfinder", .handler = &P::Pathfinder, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "cleanDocument", .handler = &P::CleanDocument, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "mergeSwatches", .handler = &P::MergeSwatches, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "rasterize", .handler = &P::Rasterize, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "counters", .handler = &P::Counters, .road = Road::UndoStep, .on = kAllEntries},
    {.name = "batchCall", .handler = &P::BatchCall, .road = Road::UndoStep, .on = kNotInBatch},
    {.name = "comment", .handler = &P::Comment, .road = Road::HandlerOnly, .on = kAllEntries},
    {.name = "applyPaint", .road = Road::InContext, .on = kPanelOnly,
      .panelAnswer = PanelAnswer::PayloadResult, .payloadHandler = &P::ApplyPaintFromPanel},
    {.name = "getSymbolList", .road = Road::InContext, .on = kPanelOnly,
      .panelAnswer = PanelAnswer::PayloadResult, .payloadHandler = &P::SymbolListForPanel},
    {.name = "getArtStyleList", .road = Road::InContext, .on = kPanelOnly,
      .panelAnswer = PanelAnswer::PayloadResult, .payloadHandler = &P::ArtStyleListForPanel},
};
}  // namespace command_rows

inline constexpr std::span<const Command> kCommands = command_rows::kCommands;

// The row of a command on one entry, or nullptr when it is not on it.
const Command* FindCommand(std::string_view name, bool Entries::*entry);

// The rows on the panel entry, in table order, known when compiling: each
// gets a callback of its own.
inline constexpr size_t kPanelCommandCount = [] {
  size_t count = 0;
  for (const Command& command : kCommands) count += command.on.panel ? 1 : 0;
  return count;
}();

inline constexpr std::array<size_t, kPanelCommandCount> kPanelRows = [] {
  std::array<size_t, kPanelCommandCount> rows{};
  size_t next = 0;
  for (size_t i = 0; i < kCommands.size(); ++i) {
    if (kCommands[i].on.panel) rows[next++] = i;
  }
  return rows;
}();
