#include "suites/ArtStyleSuite.h"

#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

#define STYLE_FAULT(name) HOST_FAULT(kAIArtStyleSuite, name)

AIArtStyleHandle HandleOf(const StyleRef& style) { return App().Paint().HandleOfStyle(style); }

AIErr GetArtStyle(AIArtHandle art, AIArtStyleHandle* style) {
  STYLE_FAULT("GetArtStyle");
  if (style == nullptr) return kBadParameterErr;
  Art* a = App().Documents().LiveArt(art);
  if (a == nullptr) return kStaleHandleErr;
  *style = HandleOf(a->style);
  return kNoErr;
}

AIErr GetArtStyleByName(AIArtStyleHandle* style, AIUnicodeStringRef name, AIBoolean) {
  STYLE_FAULT("GetArtStyleByName");
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  HostString* text = App().Strings().Resolve(name);
  if (style == nullptr || text == nullptr) return kBadParameterErr;
  for (const auto& named : d->styles) {
    if (named->name == HostStringBytes(*text)) {
      *style = HandleOf(named->style);
      return kNoErr;
    }
  }
  return kNotFoundErr;
}

AIErr CountNamedArtStyles(ai_int32* count) {
  STYLE_FAULT("CountNamedArtStyles");
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  if (count == nullptr) return kBadParameterErr;
  *count = static_cast<ai_int32>(d->styles.size());
  return kNoErr;
}

AIErr GetNthNamedArtStyle(ai_int32 index, AIArtStyleHandle* style) {
  STYLE_FAULT("GetNthNamedArtStyle");
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  if (style == nullptr) return kBadParameterErr;
  if (index < 0 || static_cast<size_t>(index) >= d->styles.size()) return kNotFoundErr;
  *style = HandleOf(d->styles[index]->style);
  return kNoErr;
}

AIErr SetArtStyle(AIArtHandle art, AIArtStyleHandle style) {
  STYLE_FAULT("SetArtStyle");
  Art* a = App().Documents().LiveArt(art);
  StyleRef value = App().Paint().ResolveStyle(style);
  if (a == nullptr || value == nullptr) return kStaleHandleErr;
  if (a->document != nullptr) a->document->Edit(*a);
  a->style = std::move(value);
  return kNoErr;
}

AIErr GetArtStyleName(AIArtStyleHandle style, AIUnicodeStringRef name, AIBoolean* isDefaultName) {
  STYLE_FAULT("GetArtStyleName");
  StyleRef value = App().Paint().ResolveStyle(style);
  if (value == nullptr) return kStaleHandleErr;
  HostString* target = App().Strings().Resolve(name);
  if (target == nullptr) return kBadParameterErr;
  std::string found;
  bool defaultName = false;
  if (Document* d = App().Documents().Current()) {
    for (const auto& named : d->styles) {
      if (named->style == value) {
        found = named->name;
        defaultName = named->defaultName;
        break;
      }
    }
  }
  SetHostString(*target, found);
  if (isDefaultName != nullptr) *isDefaultName = defaultName;
  return kNoErr;
}


AIErr GetStyledArt(AIArtHandle art, AIArtHandle* styledArt) {
  HOST_FAULT(kAIArtStyleSuite, "GetStyledArt");
  if (App().Documents().LiveArt(art) == nullptr) return kStaleHandleErr;
  if (styledArt == nullptr) return kBadParameterErr;
  *styledArt = art;
  return kNoErr;
}

const AIArtStyleSuite kSuite = {GetArtStyle,         GetArtStyleByName, CountNamedArtStyles, GetNthNamedArtStyle,
                                SetArtStyle,         GetArtStyleName,   GetStyledArt};

}  // namespace

void PublishArtStyleSuite(SuiteRegistry& registry) {
  registry.Publish(kAIArtStyleSuite, kAIArtStyleSuiteVersion, &kSuite);
}

}  // namespace hostapp
