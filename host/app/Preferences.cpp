#include "Preferences.h"

namespace hostapp {

Preferences::Preferences() {
  // Bounds are measured without strokes until the user turns preview
  // bounds on; new corners keep their shape when scaled.
  Set("", "includeStrokeInBounds", false);
  Set("", "policyForPreservingCorners", 1);
  Set("", "DontShowMissingFontDialogPreference", false);
  Set("", "warning/colorConversion", true);
  Set("", "warning/fontProblem", true);
  Set("", "warning/legacyTextConversion", true);
  Set("", "warning/liveTrace", true);
}

bool Preferences::Exists(const std::string& prefix, const std::string& key) const {
  return values_.count({prefix, key}) > 0;
}

const Preferences::Value* Preferences::Find(const std::string& prefix, const std::string& key) const {
  auto it = values_.find({prefix, key});
  return it == values_.end() ? nullptr : &it->second;
}

void Preferences::Set(const std::string& prefix, const std::string& key, Value value) {
  values_[{prefix, key}] = value;
}

bool Preferences::Remove(const std::string& prefix, const std::string& key) {
  return values_.erase({prefix, key}) > 0;
}

}  // namespace hostapp
