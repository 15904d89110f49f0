/*
 * Compares refused with tried: 3 of 3 writes the error, 1 of 3 the warning.
 */
#include "objects/RefusedTransforms.h"

void ReportRefusals(const RefusalTally& tally, const RefusalTexts& texts, nlohmann::json& reply) {
  if (tally.refused == 0) return;
  if (tally.refused == tally.tried) {
    reply["error"] = texts.none;
  } else {
    reply["warning"] = texts.some;
  }
}
