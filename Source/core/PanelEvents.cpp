// The panel event callbacks. Each event has its own callback so that the
// listener triple (type, callback, controller) is unique; the callbacks
// differ only in the road their command takes.
#include "core/PanelEvents.h"

#include <array>
#include <string>
#include <utility>

#include "core/CommandFailure.h"
#include "core/PanelController.h"
#include "core/ReplyEvents.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"
#include "core/TextUtilities.h"
#include "sdk/AppContext.h"

namespace {

enum class Road {
  Common,        // context, undo step, handler, result event
  NoUndo,        // context, handler, result event
  Duplicate,     // Duplicate(move = false) on the common road
  ZOrder,        // Duplicate(move = true) on the common road
  StartContext,  // contextStarted = true, context, undo kind 0, handler
  UndoChanges,   // contextStarted = false, context, handler
  ExportFile,    // context, contextStarted = false, undo step, handler
  Comment,       // handler only
  PanelReady,    // context, start-up answer
  TagNotifyOn,   // flag only
  TagNotifyOff,  // flag only
  ApplyPaint,    // context, <payload> text to the handler, payload result
  SymbolList,    // context, percent-encoded list, payload result
  ArtStyleList,  // context, percent-encoded list, payload result
};

struct PanelCommand {
  const char* command;
  Road road;
  CommandHandler handler;
};

using P = TeskUtilsPlugin;

constexpr PanelCommand kPanelCommands[] = {
    {"panelready", Road::PanelReady, nullptr},
    {"setTags", Road::Common, &P::SetTags},
    {"getTags", Road::NoUndo, &P::GetTags},
    {"tagNotify", Road::NoUndo, &P::TagNotify},
    {"tagNotifyOn", Road::TagNotifyOn, nullptr},
    {"tagNotifyOff", Road::TagNotifyOff, nullptr},
    {"getAllTags", Road::NoUndo, &P::GetAllTags},
    {"getByTags", Road::NoUndo, &P::GetByTags},
    {"selectByTags", Road::Common, &P::SelectByTags},
    {"validateTagSearches", Road::NoUndo, &P::ValidateTagSearches},
    {"removeTags", Road::Common, &P::RemoveTags},
    {"removeTagsSelected", Road::Common, &P::RemoveTagsSelected},
    {"rotate", Road::Common, &P::Rotate},
    {"translate", Road::Common, &P::Translate},
    {"transform", Road::Common, &P::Transform},
    {"duplicate", Road::Duplicate, nullptr},
    {"z-order", Road::ZOrder, nullptr},
    {"startContext", Road::StartContext, &P::StartContext},
    {"undoChanges", Road::UndoChanges, &P::UndoChanges},
    {"listUndoPoints", Road::Common, &P::ListUndoPoints},
    {"place", Road::Common, &P::Place},
    {"testTokens", Road::Common, &P::TestTokens},
    {"tagsToName", Road::Common, &P::TagsToName},
    {"nameToTags", Road::Common, &P::NameToTags},
    {"getGraphicStyle", Road::Common, &P::GetGraphicStyle},
    {"editGraphicStyle", Road::Common, &P::EditGraphicStyle},
    {"createGraphicStyle", Road::Common, &P::CreateGraphicStyle},
    {"makeSwatch", Road::Common, &P::MakeSwatch},
    {"reduceToBasicAppearance", Road::Common, &P::ReduceToBasicAppearance},
    {"copyToDictionary", Road::Common, &P::CopyToDictionary},
    {"restoreFromDictionary", Road::Common, &P::RestoreFromDictionary},
    {"getTextStyle", Road::Common, &P::GetTextStyle},
    {"text", Road::Common, &P::Text},
    {"editTextStyle", Road::Common, &P::EditTextStyle},
    {"checkTextOverset", Road::Common, &P::CheckTextOverset},
    {"getFontList", Road::Common, &P::GetFontList},
    {"barcode", Road::Common, &P::Barcode},
    {"remove", Road::Common, &P::Remove},
    {"revert", Road::Common, &P::Revert},
    {"arrange", Road::Common, &P::Arrange},
    {"version", Road::Common, &P::Version},
    {"outlineText", Road::Common, &P::OutlineText},
    {"getObjectAttributes", Road::Common, &P::GetObjectAttributes},
    {"setObjectAttributes", Road::Common, &P::SetObjectAttributes},
    {"setDocumentColorMode", Road::Common, &P::SetDocumentColorMode},
    {"getDocumentUnits", Road::Common, &P::GetDocumentUnits},
    {"openFile", Road::Common, &P::OpenFile},
    {"saveFile", Road::Common, &P::SaveFile},
    {"closeDocument", Road::Common, &P::CloseDocument},
    {"exportFile", Road::ExportFile, &P::ExportFile},
    {"openCloudFile", Road::Common, &P::OpenCloudFile},
    {"saveCloudFile", Road::Common, &P::SaveCloudFile},
    {"copyFile", Road::Common, &P::CopyFile},
    {"groupObjects", Road::Common, &P::GroupObjects},
    {"ungroupObjects", Road::Common, &P::UngroupObjects},
    {"compoundPath", Road::Common, &P::CompoundPath},
    {"makeCompoundPath", Road::Common, &P::MakeCompoundPath},
    {"releaseCompoundPath", Road::Common, &P::ReleaseCompoundPath},
    {"clipping", Road::Common, &P::Clipping},
    {"makeClipGroup", Road::Common, &P::MakeClipGroup},
    {"releaseClipGroup", Road::Common, &P::ReleaseClipGroup},
    {"expand", Road::Common, &P::Expand},
    {"editLayer", Road::Common, &P::EditLayer},
    {"editArtboards", Road::Common, &P::EditArtboards},
    {"fitArtboardToBounds", Road::Common, &P::FitArtboardToBounds},
    {"alignObjects", Road::Common, &P::AlignObjects},
    {"distributeObjects", Road::Common, &P::DistributeObjects},
    {"pathfinder", Road::Common, &P::Pathfinder},
    {"cleanDocument", Road::Common, &P::CleanDocument},
    {"mergeSwatches", Road::Common, &P::MergeSwatches},
    {"rasterize", Road::Common, &P::Rasterize},
    {"counters", Road::Common, &P::Counters},
    {"batchCall", Road::Common, &P::BatchCall},
    {"comment", Road::Comment, &P::Comment},
    {"applyPaint", Road::ApplyPaint, nullptr},
    {"getSymbolList", Road::SymbolList, nullptr},
    {"getArtStyleList", Road::ArtStyleList, nullptr},
};
constexpr size_t kPanelCommandCount = std::size(kPanelCommands);

void ApplyUndoContext() { gPlugin->SetUndoContextKind(); }

// Only the plug-in's own panels may drive it; events that other extensions
// send under our event names run nothing.
bool IsOwnPanel(const csxs::event::Event* event) {
  if (event == nullptr || event->extensionId == nullptr) return false;
  const std::string sender = event->extensionId;
  return sender == kPanelExtensionId || sender == kTeskUtilsExtensionId;
}

std::string RunHandler(const PanelCommand& entry, const std::string& payload) {
  return RunGuarded(entry.command, payload, [&] {
    switch (entry.road) {
      case Road::Duplicate:
        return gPlugin->Duplicate(payload, false);
      case Road::ZOrder:
        return gPlugin->Duplicate(payload, true);
      default:
        return (gPlugin->*entry.handler)(payload);
    }
  });
}

void SendPayloadSafely(TeskPanelController* controller, const PanelCommand& entry,
                       const std::function<ai::UnicodeString()>& produce) {
  try {
    SendPayloadResult(controller, produce());
  } catch (...) {
    SendPayloadResult(controller, ai::UnicodeString(FailureReply(entry.command, "", DescribeCurrentFailure())));
  }
}

void HandleEvent(const PanelCommand& entry, const csxs::event::Event* event, void* context) {
  auto* controller = static_cast<TeskPanelController*>(context);
  if (gPlugin == nullptr || controller == nullptr || !IsOwnPanel(event)) return;
  const std::string payload = event->data ? event->data : "";
  const std::string sender = event->extensionId;
  const SPPluginRef ref = gPlugin->GetPluginRef();

  try {
    switch (entry.road) {
      case Road::Common:
      case Road::Duplicate:
      case Road::ZOrder: {
        ai::AppContext appContext(ref);
        ApplyUndoContext();
        SendResultEvent(controller, RunHandler(entry, payload), sender);
        return;
      }
      case Road::NoUndo: {
        ai::AppContext appContext(ref);
        SendResultEvent(controller, RunHandler(entry, payload), sender);
        return;
      }
      case Road::StartContext: {
        gPlugin->contextStarted = true;
        ai::AppContext appContext(ref);
        if (sAIUndo) sAIUndo->SetKind(kAIStandardUndoContext);
        SendResultEvent(controller, RunHandler(entry, payload), sender);
        return;
      }
      case Road::UndoChanges: {
        gPlugin->contextStarted = false;
        ai::AppContext appContext(ref);
        SendResultEvent(controller, RunHandler(entry, payload), sender);
        return;
      }
      case Road::ExportFile: {
        ai::AppContext appContext(ref);
        gPlugin->contextStarted = false;
        ApplyUndoContext();
        SendResultEvent(controller, RunHandler(entry, payload), sender);
        return;
      }
      case Road::Comment:
        SendResultEvent(controller, RunHandler(entry, payload), sender);
        return;
      case Road::PanelReady: {
        ai::AppContext appContext(ref);
        SendStartupCallback(controller);
        return;
      }
      case Road::TagNotifyOn:
        gPlugin->tagNotifyEnabled = true;
        return;
      case Road::TagNotifyOff:
        gPlugin->tagNotifyEnabled = false;
        return;
      case Road::ApplyPaint: {
        ai::AppContext appContext(ref);
        SendPayloadSafely(controller, entry, [&] {
          const ai::UnicodeString data(payload, kAIUTF8CharacterEncoding);
          return gPlugin->ApplyPaint(ExtractTagText(data, ai::UnicodeString("payload")));
        });
        return;
      }
      case Road::SymbolList: {
        ai::AppContext appContext(ref);
        SendPayloadSafely(controller, entry, [&] { return PercentEncode(gPlugin->GetSymbolList()); });
        return;
      }
      case Road::ArtStyleList: {
        ai::AppContext appContext(ref);
        SendPayloadSafely(controller, entry, [&] { return PercentEncode(gPlugin->GetArtStyleList()); });
        return;
      }
    }
  } catch (...) {
    // Nothing may leave a callback into the panel library.
  }
}

template <size_t Index>
void Callback(const csxs::event::Event* event, void* context) {
  HandleEvent(kPanelCommands[Index], event, context);
}

template <size_t... Indices>
constexpr std::array<PanelListener, sizeof...(Indices)> MakeListeners(std::index_sequence<Indices...>) {
  return {PanelListener{kPanelCommands[Indices].command, &Callback<Indices>}...};
}

constexpr auto kListeners = MakeListeners(std::make_index_sequence<kPanelCommandCount>{});
static_assert(kListeners.size() == 77);

}  // namespace

std::span<const PanelListener> PanelListeners() { return kListeners; }
