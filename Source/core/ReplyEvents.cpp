/*
 * Builds the events sent to the panel and hands them to the controller. The senders prepare the
 * data text, as a ready reply or as XML, and pass it through Dispatch, which fills in the
 * application scope and host id. Replies name a target extension, while the theme and startup
 * events pass null for it. Apart from SendThemeChange, which returns a query status, the senders
 * answer 0 whatever the dispatch does.
 */
#include "core/ReplyEvents.h"

#include <cstdio>
#include <utility>

#include "core/PanelController.h"
#include "core/Suites.h"

namespace {

// The event only borrows its pointers, so the type, extension id and data must stay alive until
// DispatchEvent returns.
void Dispatch(TeskPanelController* controller, const char* type, const char* extensionId, const std::string& data) {
  csxs::event::Event event;
  event.type = type;
  event.scope = csxs::event::kEventScopeApplication;
  event.appId = kHostApplicationId;
  event.extensionId = extensionId;
  event.data = data.c_str();
  controller->DispatchEvent(&event);
}

// The %g format keeps up to six significant digits and drops trailing zeros: 1.0 becomes "1" and
// 0.5 becomes "0.5". Its longest output fits well within the 32 bytes.
std::string FormatAlpha(double alpha) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", alpha);
  return buffer;
}

std::string Channel(double component) { return std::to_string(static_cast<long long>(component * 255)); }

}  // namespace

int32_t SendResultEvent(TeskPanelController* controller, const std::string& reply, const std::string& extensionId) {
  Dispatch(controller, kResultEventType, extensionId.c_str(), reply);
  return 0;
}

int32_t SendPayloadResult(TeskPanelController* controller, const ai::UnicodeString& text) {
  const std::string data =
      "<payload><result>" + text.getInStdString(kAIUTF8NamedCharacterEncoding) + "</result></payload>";
  Dispatch(controller, kResultEventType, kTeskUtilsExtensionId, data);
  return 0;
}

// Alpha stays on its own scale while the three colour channels are scaled by 255, so alpha 1 with
// red 1 prints 1 and 255.
std::string FormatColorXml(const AIUIThemeColor& color) {
  return "<color><alpha>" + FormatAlpha(color.alpha) + "</alpha><red>" + Channel(color.red) + "</red><green>" +
         Channel(color.green) + "</green><blue>" + Channel(color.blue) + "</blue></color>";
}

AIErr SendThemeChange(TeskPanelController* controller) {
  // Query order and element order differ: the kinds are asked 0..4, the
  // event lists input background (4) before input text (3).
  AIUIThemeColor colors[5];
  AIErr status = kNoErr;
  for (ai_int32 kind = 0; kind < 5; ++kind) {
    status = sAIUITheme->GetUIThemeColor(kAIUIThemeSelectorCurrent, kind, &colors[kind]);
  }
  // Each pair joins an element name to the index of its colour in the array filled above, so the
  // constants must stay within 0 to 4.
  static constexpr std::pair<const char*, int> kElements[] = {
      {"backgroundColor", kAIUIBackgroundColor}, {"textColor", kAIUITextColor},
      {"focusColor", kAIUIFocusColor},           {"inputBackgroundColor", kAIUIInputBackgroundColor},
      {"inputTextColor", kAIUIInputTextColor},
  };
  std::string data = "<payload><theme>";
  for (const auto& [element, kind] : kElements) {
    data += "<" + std::string(element) + ">" + FormatColorXml(colors[kind]) + "</" + element + ">";
  }
  data += "</theme></payload>";
  Dispatch(controller, kBrightnessChangeEventType, nullptr, data);
  return status;
}

int32_t SendStartupCallback(TeskPanelController* controller) {
  Dispatch(controller, kStartupCallbackEventType, nullptr,
           "<payload><pluginInfo>TeskUtils Plugin v.0.0.1</pluginInfo></payload>");
  return 0;
}
