// "createGraphicStyle": creates or redefines a named graphic style from the
// style of tagged art, or from a style request applied to a temporary
// rectangle.
#include <optional>

#include "common/ScopeGuards.h"
#include "core/CommandFailure.h"
#include "core/PayloadReaders.h"
#include "core/TeskUtilsPlugin.h"
#include "objects/ApplyStyle.h"
#include "paint/ArtStyleParsing.h"
#include "paint/NamedStyles.h"
#include "sdk/UnicodeString.h"
#include "tags/TagSearch.h"

namespace {

// A temporary rectangle, disposed on every way out.
class TemporaryArt {
 public:
  TemporaryArt() {
    if (sAIShapeConstruction->NewRect(1, 0, 0, 1, false, &art_) != kNoErr) art_ = nullptr;
  }
  ~TemporaryArt() {
    if (art_ != nullptr) sAIArt->DisposeArt(art_);
  }
  TemporaryArt(const TemporaryArt&) = delete;
  TemporaryArt& operator=(const TemporaryArt&) = delete;
  AIArtHandle Get() const { return art_; }

 private:
  AIArtHandle art_ = nullptr;
};

// A named style this call registered: removed again unless kept.
class NewNamedStyle {
 public:
  explicit NewNamedStyle(AIArtStyleHandle style) : style_(style) {}
  ~NewNamedStyle() {
    if (style_ != nullptr) sAIArtStyle->RemoveNamedStyle(style_, false);
  }
  NewNamedStyle(const NewNamedStyle&) = delete;
  NewNamedStyle& operator=(const NewNamedStyle&) = delete;
  void Keep() { style_ = nullptr; }

 private:
  AIArtStyleHandle style_;
};

// The definition from a request: the request applied to a temporary
// rectangle over the named style's resolution; without "replace" the
// rectangle wears the named style first. Empty text: success.
std::string DefineFromRequest(const json& newStyle, AIArtStyleHandle named, bool replace) {
  bool ok = false;
  // A request that fails to read is used with what was read before the failure.
  GStyle request = GStyle::FromJson(newStyle, ok);
  OwnedStyleParser parser;
  if (!parser || sAIArtStyleParser->ParseStyle(parser.get(), named) != kNoErr ||
      !sAIArtStyleParser->IsStyleParseable(parser.get())) {
    return "Can't parse named style";
  }
  AIArtStyleHandle rebuilt = nullptr;
  if (sAIArtStyleParser->CreateNewStyle(parser.get(), &rebuilt) == kNoErr) {
    sAIArtStyleParser->ParseStyle(parser.get(), rebuilt);
  }
  GStyle normalized = request;
  AIStyleParser handle = parser.get();
  normalized.Normalize(handle);

  const ArtUnlockGuard unlocked;
  const TemporaryArt rectangle;
  if (rectangle.Get() == nullptr) return "Can't create temp art";
  // Merging works on the named style as it is, not on a new rectangle's
  // black fill.
  if (!replace && sAIArtStyle->SetArtStyle(rectangle.Get(), named) != kNoErr) return "Can't change a named style";
  // A request that cannot be applied must not redefine the style.
  if (!ApplyGStyleToArt(normalized, rectangle.Get(), replace, replace)) return "Can't change a named style";
  OwnedStyleParser made;
  if (!ParseArtStyle(rectangle.Get(), made)) return "Can't parse temp art";
  AIArtStyleHandle definition = nullptr;
  if (sAIArtStyleParser->CreateNewStyle(made.get(), &definition) != kNoErr) return "Can't parse temp art";
  if (sAIArtStyle->RedefineNamedStyle(named, definition) != kNoErr) return "Can't change a named style";
  return {};
}

}  // namespace

std::string TeskUtilsPlugin::CreateGraphicStyle(std::string payload) {
  const json request = ParsePayload(payload);
  const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  const std::string styleName = ReadStrictString(request, "styleName").value_or("");
  bool replace = ReadStrictBool(request, "replace").value_or(false);
  const std::optional<json> newStyle = ReadStrictObject(request, "newStyle");
  if (newStyle) {
    // Checked before anything changes.
    bool ok = false;
    if (!CheckPaintFieldIndexKeys(GStyle::FromJson(*newStyle, ok))) {
      throw PayloadError("a paint field's index is neither a number nor a boolean");
    }
  }
  json reply = NewReply("createGraphicStyle", request);
  reply["tagSearch"] = tagSearch;
  auto fail = [&](const char* error) {
    reply["error"] = error;
    return DumpReply(reply);
  };
  if (styleName.empty()) return fail("No style name");
  const ai::UnicodeString name(styleName);
  AIArtStyleHandle named = nullptr;
  if (NamedArtStyleExists(styleName) && sAIArtStyle->GetArtStyleByName(&named, name.Ref(), false) != kNoErr) {
    return fail("Named style not found");
  }

  const ArtList art = FindArtByTagSearch(tagSearch);
  if (!art.empty()) {
    AIArtStyleHandle style = nullptr;
    if (sAIArtStyle->GetArtStyle(art.front(), &style) != kNoErr || style == nullptr) {
      return fail("Can't get artwork style");
    }
    if (named == nullptr) {
      AIArtStyleHandle registered = nullptr;
      if (sAIArtStyle->AddNamedStyle(style, name.Ref(), true, &registered) != kNoErr) {
        return fail("Can't create named style");
      }
      return DumpReply(reply);
    }
    AIArtStyleHandle definition = style;
    if (!replace && !MergeArtStyles(named, style, definition)) return fail("Can't merge styles");
    if (sAIArtStyle->RedefineNamedStyle(named, definition) != kNoErr) return fail("Can't change a named style");
    return DumpReply(reply);
  }

  if (!newStyle) return fail("No definition of a new style");
  std::optional<NewNamedStyle> created;
  if (named == nullptr) {
    replace = true;
    AIPathStyle unpainted;
    unpainted.fillPaint = false;
    unpainted.strokePaint = false;
    AIArtStyleHandle empty = nullptr;
    if (sAIArtStyle->CreateArtStyleFromPathStyle(&unpainted, nullptr, false, &empty) != kNoErr || empty == nullptr) {
      return fail("Can't create a new style");
    }
    if (sAIArtStyle->AddNamedStyle(empty, name.Ref(), true, &named) != kNoErr || named == nullptr) {
      return fail("Can't create named style");
    }
    created.emplace(named);
  }
  const std::string error = DefineFromRequest(*newStyle, named, replace);
  if (!error.empty()) {
    reply["error"] = error;
    return DumpReply(reply);
  }
  if (created) created->Keep();
  return DumpReply(reply);
}
