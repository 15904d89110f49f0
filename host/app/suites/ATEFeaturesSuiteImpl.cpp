/*
 * Publishes two function tables through which callers read and write character and paragraph
 * features by handle. FeaturesCalls is written once and instantiated for both; its Table
 * specialisations pick the engine's handle table, and each call resolves its handle there anew.
 * The typed getters and setters go through Get and Set, where Check refuses a feature of another
 * kind. Fonts, colours and a paragraph's default character features have functions of their own. A
 * feature can be unassigned, which getters report through a flag and not as an error.
 */
#include "suites/ATEFeaturesSuite.h"

#include "suites/TextSuiteSupport.h"
#include "text/Fonts.h"

namespace hostapp {
namespace {

// One body for both kinds of features object.
template <typename Handle, typename Object, int Count, const ATEFeatureKind (&Kinds)[Count], const char* const& Suite>
struct FeaturesCalls {
  static auto& Table();
  static auto* Values(Handle handle) {
    Object* object = Table().Resolve(handle);
    return object != nullptr ? &object->features.values : nullptr;
  }
  // A stale handle is reported before a bad index. The range test has to come before
  // Kinds[feature], and a feature of another kind is refused like an unknown one, so GetInteger on
  // a real feature fails.
  static AIErr Check(Handle handle, ai_int32 feature, ATEFeatureKind kind) {
    if (Values(handle) == nullptr) return kStaleHandleErr;
    return feature >= 0 && feature < Count && Kinds[feature] == kind ? kNoErr : kBadParameterErr;
  }
  template <typename Value>
  static AIErr Get(Handle handle, ai_int32 feature, ATEFeatureKind kind, Value* value, AIBoolean* assigned) {
    if (AIErr error = Check(handle, feature, kind)) return error;
    if (value == nullptr || assigned == nullptr) return kBadParameterErr;
    const auto& slot = (*Values(handle))[static_cast<size_t>(feature)];
    *assigned = slot.has_value();
    // Values of all kinds are set as doubles, hence the cast. An unassigned feature leaves *value
    // as the caller had it, and the call still succeeds.
    if (slot) *value = static_cast<Value>(*slot);
    return kNoErr;
  }
  static AIErr Set(Handle handle, ai_int32 feature, ATEFeatureKind kind, double value) {
    if (AIErr error = Check(handle, feature, kind)) return error;
    (*Values(handle))[static_cast<size_t>(feature)] = value;
    return kNoErr;
  }
  static AIErr New(Handle* features) {
    HOST_FAULT(Suite, "New");
    if (features == nullptr) return kBadParameterErr;
    *features = Table().Add(Object{});
    return kNoErr;
  }
  // The copy is a new table entry with a handle of its own, where AddRef works on the existing
  // entry.
  static AIErr Clone(Handle features, Handle* copy) {
    HOST_FAULT(Suite, "Clone");
    Object* object = Table().Resolve(features);
    if (object == nullptr) return kStaleHandleErr;
    if (copy == nullptr) return kBadParameterErr;
    *copy = Table().Add(*object);
    return kNoErr;
  }
  static AIErr AddRef(Handle features) {
    HOST_FAULT(Suite, "AddRef");
    return Table().AddRef(features) ? kNoErr : kStaleHandleErr;
  }
  static AIErr Release(Handle features) {
    HOST_FAULT(Suite, "Release");
    return Table().Release(features) ? kNoErr : kStaleHandleErr;
  }
  static AIErr GetReal(Handle h, ai_int32 f, AIReal* v, AIBoolean* a) {
    HOST_FAULT(Suite, "GetReal");
    return Get(h, f, kATERealFeature, v, a);
  }
  static AIErr SetReal(Handle h, ai_int32 f, AIReal v) {
    HOST_FAULT(Suite, "SetReal");
    // The limits themselves are allowed. This test runs before the handle is resolved, so a font
    // size out of range gives kBadParameterErr even with a stale handle.
    if (Count == kATECharFeatureCount && f == kATEFontSize && (v < kMinFontSize || v > kMaxFontSize)) {
      return kBadParameterErr;
    }
    return Set(h, f, kATERealFeature, v);
  }
  static AIErr GetInteger(Handle h, ai_int32 f, ai_int32* v, AIBoolean* a) {
    HOST_FAULT(Suite, "GetInteger");
    return Get(h, f, kATEIntegerFeature, v, a);
  }
  static AIErr SetInteger(Handle h, ai_int32 f, ai_int32 v) {
    HOST_FAULT(Suite, "SetInteger");
    return Set(h, f, kATEIntegerFeature, v);
  }
  static AIErr GetBoolean(Handle h, ai_int32 f, AIBoolean* v, AIBoolean* a) {
    HOST_FAULT(Suite, "GetBoolean");
    if (AIErr error = Get(h, f, kATEBooleanFeature, v, a)) return error;
    // *v was written only if the feature is assigned, so it is read only then. Any non-zero value
    // becomes 1.
    if (*a) *v = *v != 0;
    return kNoErr;
  }
  static AIErr SetBoolean(Handle h, ai_int32 f, AIBoolean v) {
    HOST_FAULT(Suite, "SetBoolean");
    return Set(h, f, kATEBooleanFeature, v != 0 ? 1 : 0);
  }
  static AIErr Clear(Handle h, ai_int32 f) {
    HOST_FAULT(Suite, "Clear");
    // Check is not used because clearing works for a feature of any kind, which leaves just the
    // handle and range tests. Clearing an unassigned feature succeeds and changes nothing.
    if (Values(h) == nullptr) return kStaleHandleErr;
    if (f < 0 || f >= Count) return kBadParameterErr;
    (*Values(h))[static_cast<size_t>(f)].reset();
    return kNoErr;
  }
};

constexpr const char* kCharSuiteName = kATECharFeaturesSuite;
constexpr const char* kParaSuiteName = kATEParaFeaturesSuite;
using CharCalls = FeaturesCalls<ATECharFeaturesRef, CharFeaturesObject, kATECharFeatureCount, kATECharFeatureKinds,
                                kCharSuiteName>;
using ParaCalls = FeaturesCalls<ATEParaFeaturesRef, ParaFeaturesObject, kATEParaFeatureCount, kATEParaFeatureKinds,
                                kParaSuiteName>;
// Both specialisations have to stand before the suite tables below: those instantiate the calls,
// and a deduced return type must be known by then.
template <>
auto& CharCalls::Table() {
  return Engine().charFeatures;
}
template <>
auto& ParaCalls::Table() {
  return Engine().paraFeatures;
}

AIErr GetFont(ATECharFeaturesRef features, ATEFontRef* font, AIBoolean* assigned) {
  HOST_FAULT(kATECharFeaturesSuite, "GetFont");
  CharFeaturesObject* object = Engine().charFeatures.Resolve(features);
  if (object == nullptr) return kStaleHandleErr;
  if (font == nullptr || assigned == nullptr) return kBadParameterErr;
  const int index = FontCatalog::Installed().IndexOf(object->features.font);
  *assigned = index >= 0;
  // The handle is the catalogue index plus one, so that the font at index 0 is not a null handle:
  // index 4 goes out as 5, and SetFont turns 5 back into 4. Without an index *font is left alone.
  if (index >= 0) *font = reinterpret_cast<ATEFontRef>(static_cast<uintptr_t>(index) + 1);
  return kNoErr;
}

AIErr SetFont(ATECharFeaturesRef features, ATEFontRef font) {
  HOST_FAULT(kATECharFeaturesSuite, "SetFont");
  CharFeaturesObject* object = Engine().charFeatures.Resolve(features);
  if (object == nullptr) return kStaleHandleErr;
  const auto id = reinterpret_cast<uintptr_t>(font);
  // Zero is caught before the subtraction, which would otherwise wrap round to the largest index.
  Font* f = id == 0 ? nullptr : FontCatalog::Installed().At(id - 1);
  if (f == nullptr) return kBadParameterErr;
  object->features.font = f;
  return kNoErr;
}

// One body serves fill and stroke, chosen at compile time by the member pointer, which also picks
// the name given to HOST_FAULT.
template <std::optional<Color> CharFeatures::*Member>
AIErr GetColor(ATECharFeaturesRef features, ATEApplicationPaintRef* paint, AIBoolean* assigned) {
  HOST_FAULT(kATECharFeaturesSuite, Member == &CharFeatures::fillColor ? "GetFillColor" : "GetStrokeColor");
  CharFeaturesObject* object = Engine().charFeatures.Resolve(features);
  if (object == nullptr) return kStaleHandleErr;
  if (paint == nullptr || assigned == nullptr) return kBadParameterErr;
  const std::optional<Color>& color = object->features.*Member;
  *assigned = color.has_value();
  // An unassigned colour makes no paint object and leaves *paint alone.
  if (color) *paint = Engine().paints.Add(PaintObject{*color});
  return kNoErr;
}

template <std::optional<Color> CharFeatures::*Member>
AIErr SetColor(ATECharFeaturesRef features, ATEApplicationPaintRef paint) {
  HOST_FAULT(kATECharFeaturesSuite, Member == &CharFeatures::fillColor ? "SetFillColor" : "SetStrokeColor");
  CharFeaturesObject* object = Engine().charFeatures.Resolve(features);
  const PaintObject* p = Engine().paints.Resolve(paint);
  // Both handles are resolved before anything is written, so a stale one of either kind leaves the
  // colour unchanged.
  if (object == nullptr || p == nullptr) return kStaleHandleErr;
  object->features.*Member = p->color;
  return kNoErr;
}

AIErr SetDefaultCharFeatures(ATEParaFeaturesRef features, ATECharFeaturesRef charFeatures) {
  HOST_FAULT(kATEParaFeaturesSuite, "SetDefaultCharFeatures");
  ParaFeaturesObject* para = Engine().paraFeatures.Resolve(features);
  CharFeaturesObject* character = Engine().charFeatures.Resolve(charFeatures);
  if (para == nullptr || character == nullptr) return kStaleHandleErr;
  // The features are stored, not the handle, so the paragraph does not refer back to the character
  // object's table entry.
  para->defaultChar = character->features;
  return kNoErr;
}

const ATECharFeaturesSuite kCharSuite = {
    .New = CharCalls::New,
    .Clone = CharCalls::Clone,
    .AddRef = CharCalls::AddRef,
    .Release = CharCalls::Release,
    .GetReal = CharCalls::GetReal,
    .SetReal = CharCalls::SetReal,
    .GetInteger = CharCalls::GetInteger,
    .SetInteger = CharCalls::SetInteger,
    .GetBoolean = CharCalls::GetBoolean,
    .SetBoolean = CharCalls::SetBoolean,
    .Clear = CharCalls::Clear,
    .GetFont = GetFont,
    .SetFont = SetFont,
    .GetFillColor = GetColor<&CharFeatures::fillColor>,
    .SetFillColor = SetColor<&CharFeatures::fillColor>,
    .GetStrokeColor = GetColor<&CharFeatures::strokeColor>,
    .SetStrokeColor = SetColor<&CharFeatures::strokeColor>,
};

const ATEParaFeaturesSuite kParaSuite = {
    .New = ParaCalls::New,
    .Clone = ParaCalls::Clone,
    .AddRef = ParaCalls::AddRef,
    .Release = ParaCalls::Release,
    .GetReal = ParaCalls::GetReal,
    .SetReal = ParaCalls::SetReal,
    .GetInteger = ParaCalls::GetInteger,
    .SetInteger = ParaCalls::SetInteger,
    .GetBoolean = ParaCalls::GetBoolean,
    .SetBoolean = ParaCalls::SetBoolean,
    .Clear = ParaCalls::Clear,
    .SetDefaultCharFeatures = SetDefaultCharFeatures,
};

}  // namespace

// The registry is given pointers to tables with static storage, which stay valid while the program
// runs.
void PublishATEFeaturesSuites(SuiteRegistry& registry) {
  registry.Publish(kATECharFeaturesSuite, kATECharFeaturesSuiteVersion, &kCharSuite);
  registry.Publish(kATEParaFeaturesSuite, kATEParaFeaturesSuiteVersion, &kParaSuite);
}

}  // namespace hostapp
