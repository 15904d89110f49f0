#pragma once
// The live effects the stand-in has installed (names only: an effect is
// data on a style and changes neither geometry nor bounds), and the
// parameter dictionaries handed out for them, kept for the session.
#include <memory>
#include <string>
#include <vector>

#include "HandleTable.h"
#include "model/Dictionary.h"

#include "suites/AITypes.h"

namespace hostapp {

struct InstalledEffect {
  std::string name;
};

class LiveEffects {
 public:
  LiveEffects();
  // Installs one more effect (tests); an installed name is kept once.
  void Install(const std::string& name);
  AILiveEffectHandle Find(const std::string& name);
  const InstalledEffect* Resolve(AILiveEffectHandle effect) const { return handles_.Resolve(effect); }
  // A new empty dictionary the application owns.
  Dictionary& NewDictionary();

 private:
  std::vector<std::unique_ptr<InstalledEffect>> installed_;
  HandleTable<AILiveEffectHandle, InstalledEffect> handles_;
  std::vector<std::unique_ptr<Dictionary>> dictionaries_;
};

}  // namespace hostapp
