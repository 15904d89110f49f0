/*
 * Implements named character and paragraph styles: finding and creating them through a document's
 * text resources, and reading or changing their features. StyleCalls holds the shared logic once,
 * and CharTraits and ParaTraits supply the tables, lookups and merge rules for each kind. A style
 * handle stores a document and a name rather than a pointer, so the style is looked up again on
 * each use. Edits check their arguments first, then call BeforeStyleEdit, and only then write to
 * the style or the map.
 */
#include "suites/ATEStyleSuites.h"

#include "suites/TextSuiteSupport.h"
#include "text/TextResources.h"
#include "text/Utf.h"

namespace hostapp {
namespace {

// Reads up to the terminating zero. A null pointer gives an empty string, the same as an empty
// name.
std::string NameOf(const uint16_t* name) {
  std::u16string units;
  for (const uint16_t* p = name; p != nullptr && *p != 0; ++p) units.push_back(static_cast<char16_t>(*p));
  return Utf16ToUtf8(units);
}

// Reads the open flag through the stored pointer, so a Document object has to stay allocated after
// closing for as long as handles may name it.
Document* LiveDocument(Document* document) { return document != nullptr && document->open ? document : nullptr; }

Document* ResourcesDocument(ATETextResourcesRef resources) {
  TextResourcesObject* object = Engine().resources.Resolve(resources);
  return object != nullptr ? LiveDocument(object->document) : nullptr;
}

// A style changed: text using it lays out again, the change is undoable.
void BeforeStyleEdit(Document& document) {
  // Callers reach this only after their checks have passed, so a refused call leaves the resources
  // version unchanged.
  document.EditTextStyles();
  ++document.textResources.version;
}

// One body for both kinds of style.
template <typename Traits>
struct StyleCalls {
  using StyleRef = typename Traits::StyleRef;
  using FeaturesRef = typename Traits::FeaturesRef;

  // The style's document and the style itself, or null.
  static typename Traits::Style* Live(StyleRef handle, Document** document = nullptr) {
    // Fails in three cases: the handle does not resolve, its document is no longer open, or the
    // document has no style under the stored name. Callers report all three as kStaleHandleErr.
    StyleObject* object = Traits::Styles().Resolve(handle);
    if (object == nullptr) return nullptr;
    Document* d = LiveDocument(object->document);
    if (d == nullptr) return nullptr;
    // Written before the style lookup, so it can be set even when the result is null; callers test
    // the returned style, not the document.
    if (document != nullptr) *document = d;
    return Traits::Find(d->textResources, object->name);
  }
  static AIErr AddRef(StyleRef style) {
    HOST_FAULT(Traits::kSuite, "AddRef");
    return Traits::Styles().AddRef(style) ? kNoErr : kStaleHandleErr;
  }
  static AIErr Release(StyleRef style) {
    HOST_FAULT(Traits::kSuite, "Release");
    return Traits::Styles().Release(style) ? kNoErr : kStaleHandleErr;
  }
  static AIErr GetFeatures(StyleRef style, FeaturesRef* features) {
    HOST_FAULT(Traits::kSuite, "GetFeatures");
    auto* s = Live(style);
    if (s == nullptr) return kStaleHandleErr;
    if (features == nullptr) return kBadParameterErr;
    *features = Traits::Features().Add(Traits::ObjectOf(*s));
    return kNoErr;
  }
  // Shared body of SetFeatures (replace is true) and ReplaceOrAddFeatures (replace is false). Both
  // handles are resolved before anything is touched. A bad style handle gives kStaleHandleErr, a
  // bad features handle kBadParameterErr.
  static AIErr Change(StyleRef style, FeaturesRef features, bool replace) {
    Document* document = nullptr;
    auto* s = Live(style, &document);
    if (s == nullptr) return kStaleHandleErr;
    auto* given = Traits::Features().Resolve(features);
    if (given == nullptr) return kBadParameterErr;
    BeforeStyleEdit(*document);
    const std::string& name = Traits::Styles().Resolve(style)->name;
    // The normal style keeps resolving every feature: replaced, it starts
    // again from its defaults.
    if (replace && name == Traits::kNormal) {
      *s = Traits::Normal();
      // Merging over the defaults, instead of replacing, keeps the features that were not given.
      // If the defaults set A and B and the caller gives only A, the normal style ends with the
      // new A and the default B.
      Traits::Apply(*s, *given, false);
    } else {
      // For other styles, replacing drops whatever the caller did not give, while merging keeps
      // it.
      Traits::Apply(*s, *given, replace);
    }
    return kNoErr;
  }
  static AIErr SetFeatures(StyleRef style, FeaturesRef features) {
    HOST_FAULT(Traits::kSuite, "SetFeatures");
    return Change(style, features, true);
  }
  static AIErr ReplaceOrAddFeatures(StyleRef style, FeaturesRef features) {
    HOST_FAULT(Traits::kSuite, "ReplaceOrAddFeatures");
    return Change(style, features, false);
  }
  // An unknown or empty name is not an error: the call returns kNoErr with a null handle, so
  // callers have to test *style as well as the result.
  static AIErr Get(ATETextResourcesRef resources, const uint16_t* name, StyleRef* style) {
    Document* document = ResourcesDocument(resources);
    if (document == nullptr) return kStaleHandleErr;
    if (name == nullptr || style == nullptr) return kBadParameterErr;
    const std::string text = NameOf(name);
    *style = !text.empty() && Traits::Find(document->textResources, text) != nullptr
                 ? Traits::Styles().Add(StyleObject{document, text})
                 : nullptr;
    return kNoErr;
  }
  // Unlike Get, this treats an empty name, or one already in use, as kBadParameterErr. A name
  // therefore never replaces an existing style that handles may refer to.
  static AIErr Create(ATETextResourcesRef resources, const uint16_t* name, FeaturesRef features, StyleRef* style) {
    Document* document = ResourcesDocument(resources);
    if (document == nullptr) return kStaleHandleErr;
    auto* given = Traits::Features().Resolve(features);
    if (name == nullptr || style == nullptr || given == nullptr) return kBadParameterErr;
    const std::string text = NameOf(name);
    // The empty name needs its own test because lookup can resolve it to the normal style, as the
    // Normal functions below rely on.
    if (text.empty() || Traits::Find(document->textResources, text) != nullptr) return kBadParameterErr;
    BeforeStyleEdit(*document);
    auto made = std::make_unique<typename Traits::Style>();
    Traits::Apply(*made, *given, true);
    // The map takes ownership of the style; the handle added next carries only the document and
    // the name.
    Traits::Map(document->textResources)[text] = std::move(made);
    *style = Traits::Styles().Add(StyleObject{document, text});
    return kNoErr;
  }
};

// What StyleCalls needs to work on character styles. ParaTraits has to offer the same members,
// since the template uses them by name.
struct CharTraits {
  using StyleRef = ATECharStyleRef;
  using FeaturesRef = ATECharFeaturesRef;
  using Style = CharStyle;
  static constexpr const char* kSuite = kATECharStyleSuite;
  static constexpr const char* kNormal = kNormalCharStyle;
  static const CharStyle& Normal() {
    // Built once, on the first call, and static because the function returns a reference into it.
    // Change copies from it and leaves it unmodified.
    static const TextResources defaults;
    return *defaults.FindCharStyle({});
  }
  static auto& Styles() { return Engine().charStyles; }
  static auto& Features() { return Engine().charFeatures; }
  static auto& Map(TextResources& r) { return r.charStyles; }
  static CharStyle* Find(const TextResources& r, const std::string& name) { return r.FindCharStyle(name); }
  static CharFeaturesObject ObjectOf(const CharStyle& s) { return CharFeaturesObject{s.features}; }
  static void Apply(CharStyle& s, const CharFeaturesObject& f, bool replace) {
    if (replace) {
      s.features = f.features;
    } else {
      s.features.Merge(f.features);
    }
  }
};

// The paragraph counterpart of CharTraits. A paragraph style also carries default character
// features, so ObjectOf and Apply handle both parts together; replacing or merging just one would
// leave the two out of step with the given features.
struct ParaTraits {
  using StyleRef = ATEParaStyleRef;
  using FeaturesRef = ATEParaFeaturesRef;
  using Style = ParaStyle;
  static constexpr const char* kSuite = kATEParaStyleSuite;
  static constexpr const char* kNormal = kNormalParaStyle;
  static const ParaStyle& Normal() {
    static const TextResources defaults;
    return *defaults.FindParaStyle({});
  }
  static auto& Styles() { return Engine().paraStyles; }
  static auto& Features() { return Engine().paraFeatures; }
  static auto& Map(TextResources& r) { return r.paraStyles; }
  static ParaStyle* Find(const TextResources& r, const std::string& name) { return r.FindParaStyle(name); }
  static ParaFeaturesObject ObjectOf(const ParaStyle& s) { return ParaFeaturesObject{s.features, s.defaultChar}; }
  static void Apply(ParaStyle& s, const ParaFeaturesObject& f, bool replace) {
    if (replace) {
      s.features = f.features;
      s.defaultChar = f.defaultChar;
    } else {
      s.features.Merge(f.features);
      s.defaultChar.Merge(f.defaultChar);
    }
  }
};

using CharCalls = StyleCalls<CharTraits>;
using ParaCalls = StyleCalls<ParaTraits>;

AIErr AddRefResources(ATETextResourcesRef resources) {
  HOST_FAULT(kATEDocumentTextResourcesSuite, "AddRef");
  return Engine().resources.AddRef(resources) ? kNoErr : kStaleHandleErr;
}
AIErr ReleaseResources(ATETextResourcesRef resources) {
  HOST_FAULT(kATEDocumentTextResourcesSuite, "Release");
  return Engine().resources.Release(resources) ? kNoErr : kStaleHandleErr;
}
// This wrapper and the three after it name the resources suite and the call in HOST_FAULT
// themselves, because Get and Create are reached through that suite and not through
// Traits::kSuite.
AIErr GetCharStyle(ATETextResourcesRef resources, const uint16_t* name, ATECharStyleRef* style) {
  HOST_FAULT(kATEDocumentTextResourcesSuite, "GetCharStyle");
  return CharCalls::Get(resources, name, style);
}
AIErr GetParaStyle(ATETextResourcesRef resources, const uint16_t* name, ATEParaStyleRef* style) {
  HOST_FAULT(kATEDocumentTextResourcesSuite, "GetParaStyle");
  return ParaCalls::Get(resources, name, style);
}
AIErr CreateCharStyle(ATETextResourcesRef resources, const uint16_t* name, ATECharFeaturesRef features,
                      ATECharStyleRef* style) {
  HOST_FAULT(kATEDocumentTextResourcesSuite, "CreateCharStyleWithFeatures");
  return CharCalls::Create(resources, name, features, style);
}
AIErr CreateParaStyle(ATETextResourcesRef resources, const uint16_t* name, ATEParaFeaturesRef features,
                      ATEParaStyleRef* style) {
  HOST_FAULT(kATEDocumentTextResourcesSuite, "CreateParaStyleWithFeatures");
  return ParaCalls::Create(resources, name, features, style);
}

const ATEDocumentTextResourcesSuite kResourcesSuite = {
    .AddRef = AddRefResources,
    .Release = ReleaseResources,
    .GetCharStyle = GetCharStyle,
    .GetParaStyle = GetParaStyle,
    .CreateCharStyleWithFeatures = CreateCharStyle,
    .CreateParaStyleWithFeatures = CreateParaStyle,
};
const ATECharStyleSuite kCharStyleSuite = {
    .AddRef = CharCalls::AddRef,
    .Release = CharCalls::Release,
    .GetFeatures = CharCalls::GetFeatures,
    .SetFeatures = CharCalls::SetFeatures,
    .ReplaceOrAddFeatures = CharCalls::ReplaceOrAddFeatures,
};
const ATEParaStyleSuite kParaStyleSuite = {
    .AddRef = ParaCalls::AddRef,
    .Release = ParaCalls::Release,
    .GetFeatures = ParaCalls::GetFeatures,
    .SetFeatures = ParaCalls::SetFeatures,
    .ReplaceOrAddFeatures = ParaCalls::ReplaceOrAddFeatures,
};

}  // namespace

// The tables are registered by address, which works because they are constants with static storage
// duration.
void PublishATEStyleSuites(SuiteRegistry& registry) {
  registry.Publish(kATEDocumentTextResourcesSuite, kATEDocumentTextResourcesSuiteVersion, &kResourcesSuite);
  registry.Publish(kATECharStyleSuite, kATECharStyleSuiteVersion, &kCharStyleSuite);
  registry.Publish(kATEParaStyleSuite, kATEParaStyleSuiteVersion, &kParaStyleSuite);
}

}  // namespace hostapp
