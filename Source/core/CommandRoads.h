#pragma once
// How a command runs around its handler: the host context, the undo kind
// and the started-context flag. The panel and the script entry both run a
// command through RunOnRoad, so the two cannot drift apart.
#include <functional>

class TeskUtilsPlugin;

enum class Road {
  UndoStep,             // host context, undo kind of the open context, handler
  InContext,            // host context, handler (no undo step of its own)
  StartsContext,        // contextStarted = true, host context, standard undo kind, handler
  EndsContext,          // contextStarted = false, host context, handler
  EndsContextUndoStep,  // host context, contextStarted = false, undo kind, handler
  HandlerOnly,          // handler alone, outside any host context
};

// Runs `run` (the handler call and whatever the entry does with its reply)
// on the road, with the host context held until `run` returns.
void RunOnRoad(Road road, TeskUtilsPlugin& plugin, const std::function<void()>& run);
