#pragma once
// The events the plug-in sends to the panel.
#include <string>

#include "sdk/UnicodeString.h"
#include "suites/UserInterfaceThemeSuite.h"

class TeskPanelController;

constexpr const char* kResultEventType = "com.zavik.event.result";
constexpr const char* kStartupCallbackEventType = "com.zavik.event.startup_callback";
constexpr const char* kBrightnessChangeEventType = "com.adobe.csxs.events.BrightnessChange";
constexpr const char* kHostApplicationId = "ILST";

// A command reply, back to the extension that sent the command.
int32_t SendResultEvent(TeskPanelController* controller, const std::string& reply, const std::string& extensionId);
// A text wrapped as <payload><result>…</result></payload>, to "com.zavik.TeskUtils".
int32_t SendPayloadResult(TeskPanelController* controller, const ai::UnicodeString& text);
// The five interface colours; answers the status of the last colour query.
AIErr SendThemeChange(TeskPanelController* controller);
// The answer to "panelready".
int32_t SendStartupCallback(TeskPanelController* controller);

std::string FormatColorXml(const AIUIThemeColor& color);
