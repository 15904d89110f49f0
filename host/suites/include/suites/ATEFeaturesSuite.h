#pragma once
// Features objects: character and paragraph features, each assigned or
// not (ATETypes.h lists them with the kind of value each takes).
#include "suites/ATETypes.h"

constexpr const char* kATECharFeaturesSuite = "ATE CharFeatures Suite";
constexpr ai_int32 kATECharFeaturesSuiteVersion = 1;
constexpr const char* kATEParaFeaturesSuite = "ATE ParaFeatures Suite";
constexpr ai_int32 kATEParaFeaturesSuiteVersion = 1;

// Errors of the getters and setters: kBadParameterErr for a feature of
// another kind or an id out of range.
struct ATECharFeaturesSuite {
  // A new object with nothing assigned.
  AIErr (*New)(ATECharFeaturesRef* features);
  AIErr (*Clone)(ATECharFeaturesRef features, ATECharFeaturesRef* copy);
  AIErr (*AddRef)(ATECharFeaturesRef features);
  AIErr (*Release)(ATECharFeaturesRef features);
  AIErr (*GetReal)(ATECharFeaturesRef features, ai_int32 feature, AIReal* value, AIBoolean* assigned);
  AIErr (*SetReal)(ATECharFeaturesRef features, ai_int32 feature, AIReal value);
  AIErr (*GetInteger)(ATECharFeaturesRef features, ai_int32 feature, ai_int32* value, AIBoolean* assigned);
  AIErr (*SetInteger)(ATECharFeaturesRef features, ai_int32 feature, ai_int32 value);
  AIErr (*GetBoolean)(ATECharFeaturesRef features, ai_int32 feature, AIBoolean* value, AIBoolean* assigned);
  AIErr (*SetBoolean)(ATECharFeaturesRef features, ai_int32 feature, AIBoolean value);
  // Makes the feature unassigned.
  AIErr (*Clear)(ATECharFeaturesRef features, ai_int32 feature);
  AIErr (*GetFont)(ATECharFeaturesRef features, ATEFontRef* font, AIBoolean* assigned);
  AIErr (*SetFont)(ATECharFeaturesRef features, ATEFontRef font);
  // Fill and stroke colours (ATEPaintSuite.h); a get hands out a new paint.
  AIErr (*GetFillColor)(ATECharFeaturesRef features, ATEApplicationPaintRef* paint, AIBoolean* assigned);
  AIErr (*SetFillColor)(ATECharFeaturesRef features, ATEApplicationPaintRef paint);
  AIErr (*GetStrokeColor)(ATECharFeaturesRef features, ATEApplicationPaintRef* paint, AIBoolean* assigned);
  AIErr (*SetStrokeColor)(ATECharFeaturesRef features, ATEApplicationPaintRef paint);
};

struct ATEParaFeaturesSuite {
  AIErr (*New)(ATEParaFeaturesRef* features);
  AIErr (*Clone)(ATEParaFeaturesRef features, ATEParaFeaturesRef* copy);
  AIErr (*AddRef)(ATEParaFeaturesRef features);
  AIErr (*Release)(ATEParaFeaturesRef features);
  AIErr (*GetReal)(ATEParaFeaturesRef features, ai_int32 feature, AIReal* value, AIBoolean* assigned);
  AIErr (*SetReal)(ATEParaFeaturesRef features, ai_int32 feature, AIReal value);
  AIErr (*GetInteger)(ATEParaFeaturesRef features, ai_int32 feature, ai_int32* value, AIBoolean* assigned);
  AIErr (*SetInteger)(ATEParaFeaturesRef features, ai_int32 feature, ai_int32 value);
  AIErr (*GetBoolean)(ATEParaFeaturesRef features, ai_int32 feature, AIBoolean* value, AIBoolean* assigned);
  AIErr (*SetBoolean)(ATEParaFeaturesRef features, ai_int32 feature, AIBoolean value);
  AIErr (*Clear)(ATEParaFeaturesRef features, ai_int32 feature);
  // The character features text of a paragraph style with these features takes.
  AIErr (*SetDefaultCharFeatures)(ATEParaFeaturesRef features, ATECharFeaturesRef charFeatures);
};
