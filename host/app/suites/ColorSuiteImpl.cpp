/*
 * Compares two colours for plug-ins, first by kind and then by the fields that belong to that
 * kind.
 */
#include "suites/ColorSuite.h"

#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

// Two null pointers count as equal, and a null never equals a colour.
AIBoolean IsEqual(const AIColor* a, const AIColor* b) {
  if (a == nullptr || b == nullptr) return a == b;
  if (a->kind != b->kind) return false;
  const AIColorUnion& x = a->c;
  const AIColorUnion& y = b->c;
  // Only the union member selected by kind is read, so leftover bytes of other members can't
  // affect the result. Numbers are compared exactly, without tolerance: a gray of 0.5 differs from
  // 0.5001. Gradients and patterns are compared by handle, not by content.
  switch (a->kind) {
    case kGrayColor: return x.g.gray == y.g.gray;
    case kFourColor:
      return x.f.cyan == y.f.cyan && x.f.magenta == y.f.magenta && x.f.yellow == y.f.yellow && x.f.black == y.f.black;
    case kThreeColor: return x.rgb.red == y.rgb.red && x.rgb.green == y.rgb.green && x.rgb.blue == y.rgb.blue;
    case kCustomColor: return x.c.color == y.c.color && x.c.tint == y.c.tint;
    case kGradient:
      return x.b.gradient == y.b.gradient && x.b.originH == y.b.originH && x.b.originV == y.b.originV &&
             x.b.angle == y.b.angle && x.b.length == y.b.length;
    case kPattern:
      return x.p.pattern == y.p.pattern && x.p.shiftDistance == y.p.shiftDistance &&
             x.p.shiftAngle == y.p.shiftAngle && x.p.scaleH == y.p.scaleH && x.p.scaleV == y.p.scaleV &&
             x.p.rotate == y.p.rotate;
    case kNoneColor: return true;
  }
  // Reached for a kind without a case above, which compares as unequal.
  return false;
}

const AIColorSuite kSuite = {
    .IsEqual = IsEqual,
};

}  // namespace

void PublishColorSuite(SuiteRegistry& registry) { registry.Publish(kAIColorSuite, kAIColorSuiteVersion, &kSuite); }

}  // namespace hostapp
