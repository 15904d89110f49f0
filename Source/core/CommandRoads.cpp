/*
 * Wraps a command's callback in the host context, undo kind and started-context flag its road asks
 * for; the AppContext is a local, so it lasts until the callback returns or throws, while a
 * changed flag stays changed.
 */
#include "core/CommandRoads.h"

#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"
#include "sdk/AppContext.h"

void RunOnRoad(Road road, TeskUtilsPlugin& plugin, const std::function<void()>& run) {
  switch (road) {
    case Road::UndoStep: {
      ai::AppContext appContext(plugin.GetPluginRef());
      plugin.SetUndoContextKind();
      run();
      return;
    }
    case Road::InContext: {
      ai::AppContext appContext(plugin.GetPluginRef());
      run();
      return;
    }
    case Road::StartsContext: {
      plugin.contextStarted = true;
      ai::AppContext appContext(plugin.GetPluginRef());
      if (sAIUndo) sAIUndo->SetKind(kAIStandardUndoContext);
      run();
      return;
    }
    case Road::EndsContext: {
      plugin.contextStarted = false;
      ai::AppContext appContext(plugin.GetPluginRef());
      run();
      return;
    }
    case Road::EndsContextUndoStep: {
      ai::AppContext appContext(plugin.GetPluginRef());
      // Cleared first, so SetUndoContextKind and the handler both run with the flag already down.
      plugin.contextStarted = false;
      plugin.SetUndoContextKind();
      run();
      return;
    }
    case Road::HandlerOnly:
      run();
      return;
  }
}
