/*
 * Translates colours and custom colour definitions between the tagged host records and the model's
 * values. On the way in, the kind picks the union member to read, its numbers must be finite, and
 * a handle must lead to something this document holds; the output is assigned only on success. On
 * the way out, stored numbers are turned back into handles. Custom colours and gradients are
 * stored by their own number, patterns by their place in the document's list, so both directions
 * must agree on that numbering and on the slot each value takes.
 */
#include "color/HostColors.h"

#include <algorithm>
#include <cmath>

#include "model/Document.h"

namespace hostapp {
namespace {

// Refuses infinities and NaN. NaN is unequal even to itself, which would upset comparisons such as
// the one the colour walk uses to detect a change.
bool Finite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

Symbol* PatternOf(AIPatternHandle handle, const Document& document, const ColorHandles& handles) {
  // Patterns share their handle table with symbols, so a handle that resolves may still name
  // something that is not a pattern of this document. The scan settles that by comparing
  // addresses.
  Symbol* pattern = handles.patterns.Resolve(handle);
  for (const auto& p : document.patterns) {
    if (p.get() == pattern) return pattern;
  }
  return nullptr;
}

// Numbers are one-based: the pattern at index 0 gets 1, and 0 means it was not found. The number
// is a position, so it depends on the order of document.patterns.
uint32_t PatternNumber(const Symbol* pattern, const Document& document) {
  for (size_t i = 0; i < document.patterns.size(); ++i) {
    if (document.patterns[i].get() == pattern) return static_cast<uint32_t>(i + 1);
  }
  return 0;
}

}  // namespace

bool ToModelColor(const AIColor& color, const Document& document, const ColorHandles& handles, Color& out) {
  // Built apart from out, so a refused colour leaves the caller's value alone. For kNoneColor this
  // default value is the answer.
  Color result;
  const AIColorUnion& c = color.c;
  switch (color.kind) {
    case kGrayColor:
      if (!Finite({c.g.gray})) return false;
      result = {ColorKind::Gray, {c.g.gray, 0, 0, 0}};
      break;
    case kFourColor:
      if (!Finite({c.f.cyan, c.f.magenta, c.f.yellow, c.f.black})) return false;
      result = {ColorKind::Four, {c.f.cyan, c.f.magenta, c.f.yellow, c.f.black}};
      break;
    case kThreeColor:
      if (!Finite({c.rgb.red, c.rgb.green, c.rgb.blue})) return false;
      // The unused fourth slot is set to 0, so two equal colours match whatever else their host
      // records contain.
      result = {ColorKind::Three, {c.rgb.red, c.rgb.green, c.rgb.blue, 0}};
      break;
    case kCustomColor: {
      CustomColor* custom = handles.customColors.Resolve(c.c.color);
      // Membership is tested before the number is read, so the number stored is one that belongs
      // to this document.
      if (!document.paint.Holds(custom) || !Finite({c.c.tint})) return false;
      result = {ColorKind::Custom, {}, 0, custom->number, c.c.tint};
      break;
    }
    case kGradient: {
      NamedPaint* gradient = handles.gradients.Resolve(c.b.gradient);
      if (!document.paint.Holds(gradient) || !Finite({c.b.originH, c.b.originV, c.b.length, c.b.angle})) return false;
      // The angle has a field of its own and the length goes into the third slot. Origin 10, 20
      // with length 100 and angle 45 becomes values {10, 20, 100, 0} and angle 45.
      result = {ColorKind::Gradient, {c.b.originH, c.b.originV, c.b.length, 0}, c.b.angle, gradient->number};
      break;
    }
    case kPattern: {
      Symbol* pattern = PatternOf(c.p.pattern, document, handles);
      if (pattern == nullptr || !Finite({c.p.shiftDistance, c.p.shiftAngle, c.p.scaleH, c.p.scaleV, c.p.rotate})) {
        return false;
      }
      result = {ColorKind::Pattern, {c.p.shiftDistance, c.p.shiftAngle, c.p.scaleH, c.p.scaleV}, c.p.rotate,
                PatternNumber(pattern, document)};
      break;
    }
    case kNoneColor: break;
    default: return false;
  }
  out = result;
  return true;
}

AIColor ToHostColor(const Color& color, const Document& document, const ColorHandles& handles) {
  AIColor out{};
  const auto& v = color.values;
  switch (color.kind) {
    case ColorKind::Gray:
      out.kind = kGrayColor;
      out.c.g.gray = v[0];
      break;
    case ColorKind::Four:
      out.kind = kFourColor;
      out.c.f = {v[0], v[1], v[2], v[3]};
      break;
    case ColorKind::Three:
      out.kind = kThreeColor;
      out.c.rgb = {v[0], v[1], v[2]};
      break;
    case ColorKind::Custom:
      out.kind = kCustomColor;
      out.c.c = {handles.customColors.HandleOf(document.paint.Custom(color.ref)), color.tint};
      break;
    case ColorKind::Gradient:
      out.kind = kGradient;
      // The host record wants the angle before the length, hence v[2] comes last.
      out.c.b = {handles.gradients.HandleOf(document.paint.Gradient(color.ref)), v[0], v[1], color.angle, v[2]};
      break;
    case ColorKind::Pattern: {
      // Undoes the one-based numbering with a range check. With three patterns, ref 3 picks index
      // 2, while 0 and 4 give a null pattern.
      Symbol* pattern = color.ref == 0 || color.ref > document.patterns.size() ? nullptr
                                                                               : document.patterns[color.ref - 1].get();
      out.kind = kPattern;
      out.c.p = {handles.patterns.HandleOf(pattern), v[0], v[1], v[2], v[3], color.angle};
      break;
    }
    case ColorKind::None: out.kind = kNoneColor; break;
  }
  return out;
}

bool ToModelDefinition(const AICustomColor& definition, CustomDefinition& out) {
  CustomDefinition result;
  const AICustomColorUnion& c = definition.c;
  switch (definition.kind) {
    case kCustomFourColor:
      if (!Finite({c.f.cyan, c.f.magenta, c.f.yellow, c.f.black})) return false;
      result = {CustomKind::Four, {c.f.cyan, c.f.magenta, c.f.yellow, c.f.black}};
      break;
    case kCustomThreeColor:
      if (!Finite({c.rgb.red, c.rgb.green, c.rgb.blue})) return false;
      result = {CustomKind::Three, {c.rgb.red, c.rgb.green, c.rgb.blue, 0}};
      break;
    case kCustomLabColor:
      if (!Finite({c.lab.l, c.lab.a, c.lab.b})) return false;
      result = {CustomKind::Lab, {c.lab.l, c.lab.a, c.lab.b, 0}};
      break;
    default: return false;
  }
  // Only the spot bit of the flags is carried over; ToHostDefinition writes back that bit or 0.
  result.spot = (definition.flag & kCustomSpotColor) != 0;
  out = result;
  return true;
}

// The switch has no default, so a new CustomKind needs a case here or its values would not reach
// the record.
AICustomColor ToHostDefinition(const CustomDefinition& definition) {
  AICustomColor out{};
  const auto& v = definition.values;
  switch (definition.kind) {
    case CustomKind::Four:
      out.kind = kCustomFourColor;
      out.c.f = {v[0], v[1], v[2], v[3]};
      break;
    case CustomKind::Three:
      out.kind = kCustomThreeColor;
      out.c.rgb = {v[0], v[1], v[2]};
      break;
    case CustomKind::Lab:
      out.kind = kCustomLabColor;
      out.c.lab = {v[0], v[1], v[2]};
      break;
  }
  out.flag = definition.spot ? kCustomSpotColor : 0;
  return out;
}

}  // namespace hostapp
