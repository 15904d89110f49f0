/*
 * Looks up, renames and copies swatches through the host's swatch list, and works out the colour
 * that a paint request ends up with. Lookups go by name and hand back a converted PFieldColor,
 * with a flag or bool telling whether it may be used. UpdateSwatchColor builds on them: it picks a
 * starting colour, lays the requested fields over it and converts the result to a host colour, or
 * copies a swatch when the base is a gradient or pattern.
 */
#include "paint/SwatchOperations.h"

#include "core/Suites.h"
#include "paint/HostColor.h"
#include "sdk/UnicodeString.h"

namespace {

std::string SwatchName(AISwatchRef swatch, bool& ok) {
  ai::UnicodeString name;
  ok = swatch != nullptr && sAISwatchList->GetSwatchName(swatch, name.Ref()) == kNoErr;
  return ok ? name.as_UTF8() : std::string();
}

PFieldColor Applied(const ColorSpec& spec, const PFieldColor& color) {
  return spec.HasAnyField() ? ApplyColorSpec(spec, color) : color;
}

bool IsSwatchOnlySpace(const std::string& space) { return space == kColorSpaceGradient || space == kColorSpacePattern; }

}  // namespace

PFieldColor FindSwatchColor(const std::string& name, bool& found) {
  found = false;
  const ai::UnicodeString text(name);
  AISwatchRef swatch = sAISwatchList->GetSwatchByName(nullptr, text.Ref());
  AIColor color{};
  if (swatch == nullptr || sAISwatchList->GetAIColor(swatch, &color) != kNoErr) return PFieldColor();
  found = true;
  return FromAIColor(color);
}

bool FindSwatchColor(const json& colorObject, PFieldColor& color) {
  std::string name;
  if (!ReadField(colorObject, "swatchName", &name)) return false;
  bool found = false;
  PFieldColor read = FindSwatchColor(name, found);
  // The caller's colour is replaced only on success, so a failed lookup leaves it as it was.
  if (found) color = read;
  return found;
}

std::string SwatchNameByIndex(int32_t index) {
  if (index < 0 || index >= sAISwatchList->CountSwatches(nullptr)) return {};
  bool ok = false;
  return SwatchName(sAISwatchList->GetNthSwatch(nullptr, index), ok);
}

bool RenameSwatch(const std::string& oldName, const std::string& newName) {
  const ai_int32 count = sAISwatchList->CountSwatches(nullptr);
  for (ai_int32 i = 0; i < count; ++i) {
    AISwatchRef swatch = sAISwatchList->GetNthSwatch(nullptr, i);
    bool ok = false;
    // The name is read first because that call sets ok. Without the !ok test, an unreadable
    // swatch, whose name comes back empty, would match an empty oldName. Only the first match is
    // renamed.
    if (SwatchName(swatch, ok) != oldName || !ok) continue;
    const ai::UnicodeString text(newName);
    return sAISwatchList->SetSwatchName(swatch, text.Ref()) == kNoErr;
  }
  return false;
}

bool DuplicateSwatch(const std::string& source, const std::string& target, AIColor& color) {
  if (source.empty() || target.empty()) return false;
  const ai::UnicodeString sourceName(source);
  AISwatchRef swatch = sAISwatchList->GetSwatchByName(nullptr, sourceName.Ref());
  // The source colour is read before anything is inserted, so a missing source adds no swatch to
  // the document.
  if (swatch == nullptr || sAISwatchList->GetAIColor(swatch, &color) != kNoErr) return false;
  AISwatchRef copy = sAISwatchList->InsertNthSwatch(nullptr, -1);
  if (copy == nullptr || sAISwatchList->SetAIColor(copy, &color) != kNoErr) return false;
  const ai::UnicodeString targetName(target);
  return sAISwatchList->SetSwatchName(copy, targetName.Ref()) == kNoErr;
}

void UpdateSwatchColor(const ColorSpec& spec, const PFieldColor& current, const PFieldColor& base,
                       PFieldColor& result, AIColor& hostColor, bool& success) {
  success = true;
  const std::string& named = spec.color.swatchName;
  bool found = false;
  const PFieldColor swatchColor = named.empty() ? PFieldColor() : FindSwatchColor(named, found);
  if (named.empty()) {
    PFieldColor detached = current;
    // With no swatch named, the paint keeps its current colour values but drops the spot and
    // global flags and the name, so it no longer refers to a swatch.
    detached.spot = false;
    detached.global = false;
    detached.swatchName.clear();
    result = Applied(spec, detached);
  } else if (found) {
    result = Applied(spec, swatchColor);
  } else if (current.swatchName.empty()) {
    if (spec.HasAnyField()) {
      result = ApplyColorSpec(spec, current);
    } else {
      result = current;
      result.swatchName = named;
    }
  } else if (!IsSwatchOnlySpace(base.colorSpace)) {
    bool baseFound = false;
    PFieldColor start = FindSwatchColor(base.swatchName, baseFound);
    if (!baseFound) start = base;
    start.swatchName = named;
    result = Applied(spec, start);
  } else {
    // Gradients and patterns are carried over by copying the base swatch under the new name. This
    // path fills hostColor and leaves result untouched.
    success = DuplicateSwatch(base.swatchName, named, hostColor);
    return;
  }
  // A gradient or pattern needs a swatch name here. For example, a request with no name and no
  // fields on a gradient paint loses the name in the first branch and fails at this test.
  if (IsSwatchOnlySpace(result.colorSpace) && result.swatchName.empty()) {
    success = false;
    return;
  }
  // A colour the host cannot make (a swatch that exists nowhere) is a
  // failure, not a paint of none.
  const AIColor made = ToAIColor(result);
  if (made.kind == kNoneColor && result.colorSpace != kColorSpaceNone) {
    success = false;
    return;
  }
  // On this path hostColor is set only after every check has passed, whereas result may already
  // have changed when success is false.
  hostColor = made;
}
