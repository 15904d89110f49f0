#pragma once
// A document's named text styles through the text engine: the document's
// text resources, character styles and paragraph styles. Style names are
// zero-terminated UTF-16. Every object handed out needs a Release.
#include "suites/ATETypes.h"

constexpr const char* kATEDocumentTextResourcesSuite = "ATE DocumentTextResources Suite";
constexpr ai_int32 kATEDocumentTextResourcesSuiteVersion = 1;
constexpr const char* kATECharStyleSuite = "ATE CharStyle Suite";
constexpr ai_int32 kATECharStyleSuiteVersion = 1;
constexpr const char* kATEParaStyleSuite = "ATE ParaStyle Suite";
constexpr ai_int32 kATEParaStyleSuiteVersion = 1;

struct ATEDocumentTextResourcesSuite {
  AIErr (*AddRef)(ATETextResourcesRef resources);
  AIErr (*Release)(ATETextResourcesRef resources);
  // The named style, or null (no error) when the document has none.
  AIErr (*GetCharStyle)(ATETextResourcesRef resources, const uint16_t* name, ATECharStyleRef* style);
  AIErr (*GetParaStyle)(ATETextResourcesRef resources, const uint16_t* name, ATEParaStyleRef* style);
  // A new style with these features. Errors: kBadParameterErr for an empty
  // name or one the document has already.
  AIErr (*CreateCharStyleWithFeatures)(ATETextResourcesRef resources, const uint16_t* name,
                                       ATECharFeaturesRef features, ATECharStyleRef* style);
  AIErr (*CreateParaStyleWithFeatures)(ATETextResourcesRef resources, const uint16_t* name,
                                       ATEParaFeaturesRef features, ATEParaStyleRef* style);
};

// A style's features: a copy to read; SetFeatures makes them exactly the
// given ones, ReplaceOrAddFeatures lets the given ones replace or join them.
// Text using the style lays out again. Errors: kStaleHandleErr once the
// style or its document is gone.
struct ATECharStyleSuite {
  AIErr (*AddRef)(ATECharStyleRef style);
  AIErr (*Release)(ATECharStyleRef style);
  AIErr (*GetFeatures)(ATECharStyleRef style, ATECharFeaturesRef* features);
  AIErr (*SetFeatures)(ATECharStyleRef style, ATECharFeaturesRef features);
  AIErr (*ReplaceOrAddFeatures)(ATECharStyleRef style, ATECharFeaturesRef features);
};

// A paragraph style's features carry its default character features.
struct ATEParaStyleSuite {
  AIErr (*AddRef)(ATEParaStyleRef style);
  AIErr (*Release)(ATEParaStyleRef style);
  AIErr (*GetFeatures)(ATEParaStyleRef style, ATEParaFeaturesRef* features);
  AIErr (*SetFeatures)(ATEParaStyleRef style, ATEParaFeaturesRef features);
  AIErr (*ReplaceOrAddFeatures)(ATEParaStyleRef style, ATEParaFeaturesRef features);
};
