/*
 * Answers a plug-in's request for a colour of the current user interface theme; kind must lie from
 * 0 to Theme::kKinds - 1, because it goes straight to the theme's Color lookup.
 */
#include "suites/UserInterfaceThemeSuite.h"

#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

AIErr GetUIThemeColor(ai_int32 selector, ai_int32 kind, AIUIThemeColor* color) {
  HOST_FAULT(kAIUIThemeSuite, "GetUIThemeColor");
  if (color == nullptr || selector != kAIUIThemeSelectorCurrent || kind < 0 || kind >= Theme::kKinds) {
    return kBadParameterErr;
  }
  *color = App().UITheme().Color(kind);
  return kNoErr;
}

const AIUIThemeSuite kSuite = {
    .GetUIThemeColor = GetUIThemeColor,
};

}  // namespace

void PublishUIThemeSuite(SuiteRegistry& registry) {
  registry.Publish(kAIUIThemeSuite, kAIUIThemeSuiteVersion, &kSuite);
}

}  // namespace hostapp
