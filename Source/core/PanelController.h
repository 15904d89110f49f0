#pragma once
// The controller of the HTML panel: one listener per panel event.
#include "sdk/HtmlUIController.h"

constexpr const char* kPanelExtensionId = "com.zavik.panel";
constexpr const char* kTeskUtilsExtensionId = "com.zavik.TeskUtils";
constexpr const char* kPanelEventPrefix = "com.zavik.event.";

class TeskPanelController : public HtmlUIController {
 public:
  TeskPanelController();

  int32_t AddEventListeners() override;
  int32_t RemoveEventListeners() override;
  int32_t SendData() override { return 0; }
  void ParseData(const std::string&) override {}
};
