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

// The application's tables that colour records and swatch handles are
// resolved against; the colour code takes them as arguments.
inline ColorHandles SuiteColorHandles() {
  return {App().Paint().customColors, App().Paint().gradients, App().SymbolHandles()};
}
inline PaintPlaces SuitePaintPlaces() { return {App().Documents(), App().Libraries(), App().Paint()}; }

}  // namespace hostapp

#define HOST_FAULT(suiteName, functionName)                                    \
  do {                                                                         \
    if (AIErr hostFault = ::hostapp::App().Fault(suiteName, functionName)) {   \
      return hostFault;                                                        \
    }                                                                          \
  } while (false)
