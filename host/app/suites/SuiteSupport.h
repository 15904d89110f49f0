#pragma once
// What every suite implementation needs: the current application and the
// fault check at the top of each function.
#include "Application.h"

#define HOST_FAULT(suiteName, functionName)                                    \
  do {                                                                         \
    if (AIErr hostFault = ::hostapp::App().Fault(suiteName, functionName)) {   \
      return hostFault;                                                        \
    }                                                                          \
  } while (false)
