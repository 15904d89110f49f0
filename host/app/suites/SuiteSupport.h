#pragma once
// What every suite implementation needs: the current application and the
// fault check at the top of each function.
#include "Application.h"
#include "color/HostColors.h"
#include "color/PaintLookup.h"

namespace hostapp {

// Records the art for undo before a suite function changes it (see
// host/README.md, "Undo"); nothing for a stale handle.
inline void BeforeEdit(AIArtHandle art) {
  if (Art* a = App().Documents().LiveArt(art)) a->document->Edit(*a);
}

// A plug-in reads the art of a matching query one after another, and a
// query numbers the handles it hands out first in document order; so the
// questions a plug-in asks of every art in turn (type, parent, UUID) fetch
// the art a few handles on into the cache. Only a hint: nothing is read
// through it. An art's hot fields lie on two cache lines (see Art.h): its
// own (attributes, UUID, tags, type, what the live check reads) and its
// links; a question fetches ahead only the lines it reads, since a pass
// over a large document waits on memory traffic more than on any one miss.
// Sixteen handles on: the art's own line is not in the cache from the
// query's walk, which reads only links when the query takes every art.
constexpr uintptr_t kArtReadAhead = 16;

enum class ArtLines { kOwn, kOwnAndLinks };

template <ArtLines kLines>
inline void ReadAheadOfArt(AIArtHandle art) {
  const auto ahead = reinterpret_cast<AIArtHandle>(reinterpret_cast<uintptr_t>(art) + kArtReadAhead);
  if (const Art* next = App().Documents().Handles().art.Resolve(ahead)) {
    __builtin_prefetch(&next->attributes);
    if constexpr (kLines == ArtLines::kOwnAndLinks) __builtin_prefetch(&next->nextSibling);
  }
}

// The same for the tag list of a nearer art, read from that art's fields,
// which were fetched ahead some calls ago: for the question a reader of
// every art's tags asks first (the type), with a dozen more calls on each
// art before the next. (A group's links, asked about whether it is a
// layer's group, are not fetched: waiting on the type to tell a group
// costs more than the miss.)
inline void ReadAheadOfTags(AIArtHandle art) {
  const auto nearer = reinterpret_cast<AIArtHandle>(reinterpret_cast<uintptr_t>(art) + kArtReadAhead / 2);
  if (const Art* next = App().Documents().Handles().art.Resolve(nearer)) __builtin_prefetch(next->tags.data());
}

// The application's tables that colour records and swatch handles are
// resolved against; the colour code takes them as arguments.
inline ColorHandles SuiteColorHandles() {
  return {App().Paint().customColors, App().Paint().gradients, App().SymbolHandles()};
}
inline PaintPlaces SuitePaintPlaces() { return {App().Documents(), App().Libraries(), App().Paint()}; }

// HOST_FAULT (below) for the suite functions a plug-in calls for every art
// or tag, with the check's call out of line: while no fault is set the body
// runs alone, and a body that calls nothing keeps no registers for a call.
template <auto Body, typename... Args>
[[gnu::noinline]] AIErr FaultCheckedSlowly(const char* suite, const char* function, Args... args) {
  if (AIErr fault = App().Fault(suite, function)) return fault;
  return Body(args...);
}

template <auto Body, typename... Args>
inline AIErr FaultChecked(const char* suite, const char* function, Args... args) {
  if (App().FaultInjection().Any()) [[unlikely]] return FaultCheckedSlowly<Body>(suite, function, args...);
  return Body(args...);
}

}  // namespace hostapp

#define HOST_FAULT(suiteName, functionName)                                    \
  do {                                                                         \
    if (AIErr hostFault = ::hostapp::App().Fault(suiteName, functionName)) {   \
      return hostFault;                                                        \
    }                                                                          \
  } while (false)
