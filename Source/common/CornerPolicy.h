#pragma once
// The host's corner policy ("policyForPreservingCorners": 1 scales corners
// with the art, 2 does not) set for the length of one scope.
#include <cstdint>
#include <optional>

#include "common/ArtCollection.h"

constexpr int32_t kScaleCorners = 1;
constexpr int32_t kKeepCorners = 2;

// Writes `policy` and, at the end of the scope, the value read before it
// (whatever it was). When the value can't be read nothing is written at
// all; a refused write is not undone. With `onlyOverKnownValue` the policy
// is written only over a value of 1 or 2, leaving any other setting alone.
class CornerPolicyScope {
 public:
  CornerPolicyScope(int32_t policy, bool onlyOverKnownValue);
  CornerPolicyScope(const CornerPolicyScope&) = delete;
  CornerPolicyScope& operator=(const CornerPolicyScope&) = delete;
  ~CornerPolicyScope();

 private:
  std::optional<int32_t> previous_;
};

// Transforms each art itself (no target collection) with the matrix, line
// scale √|a·d| and every transform flag, while the host scales corners.
// False at the first refusal; the art after it are left alone.
bool TransformArtWithCornerPolicy(ArtList art, const AIRealMatrix& matrix);
