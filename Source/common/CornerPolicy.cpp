#include "common/CornerPolicy.h"

#include <cmath>

#include "common/PreferenceWrites.h"
#include "core/SharedUtilities.h"
#include "core/Suites.h"

namespace {

constexpr const char* kCornerPolicyKey = "policyForPreservingCorners";
// Objects, fill and stroke patterns, line scaling and the host's flags 32
// and 64.
constexpr ai_int32 kAllTransformFlags = 125;

}  // namespace

CornerPolicyScope::CornerPolicyScope(int32_t policy, bool onlyOverKnownValue) {
  int32_t value = 0;
  const bool read = GetIntegerPreference("", kCornerPolicyKey, &value);
  // Unread, the setting could not be put back: it is left alone.
  if (!read || (onlyOverKnownValue && value != kScaleCorners && value != kKeepCorners)) return;
  if (SetIntegerPreference("", kCornerPolicyKey, policy)) previous_ = value;
}

CornerPolicyScope::~CornerPolicyScope() {
  if (previous_) SetIntegerPreference("", kCornerPolicyKey, *previous_);
}

bool TransformArtWithCornerPolicy(ArtList art, const AIRealMatrix& matrix) {
  const CornerPolicyScope corners(kScaleCorners, false);
  const AIReal lineScale = std::sqrt(std::fabs(matrix.a * matrix.d));
  for (AIArtHandle item : art) {
    if (sAITransformArt->TransformArt(item, &matrix, lineScale, kAllTransformFlags) != kNoErr) return false;
  }
  return true;
}
