#pragma once
// Envelopes: plug-in group art that distorts a contents art.
#include "suites/AITypes.h"

constexpr const char* kAIEnvelopeSuite = "AI Envelope Suite";
constexpr ai_int32 kAIEnvelopeSuiteVersion = 4;

struct AIEnvelopeSuite {
  AIBoolean (*IsEnvelope)(AIArtHandle art);
  // The distorted art of an envelope. Errors: kBadParameterErr for other art.
  AIErr (*GetEnvelopeObject)(AIArtHandle envelope, AIArtHandle* contents);
};
