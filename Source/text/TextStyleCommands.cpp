// "getTextStyle" and "editTextStyle": the document's named text styles read
// as features, and created or changed from features.
#include <set>

#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"
#include "tags/TagSearch.h"
#include "text/StoryRanges.h"
#include "text/StoryText.h"
#include "text/TextFeatures.h"

namespace {

constexpr const char* kNoSearchText = "No search text found";
constexpr const char* kNoTextFound = "No text found";
constexpr const char* kNoInputStyle = "No input style found";

// The art of the document whose text is overset now.
std::set<AIArtHandle> OversetArt() {
  std::set<AIArtHandle> overset;
  for (AIArtHandle art : GetAllArt(false)) {
    bool isOverset = false;
    // Both conditions count: art whose state can't be read is left out of the set, just like art
    // whose text fits.
    if (IsArtTextOverset(art, isOverset) && isOverset) overset.insert(art);
  }
  return overset;
}

std::u16string EngineName(const std::string& name) { return ToAteString(ai::UnicodeString(name)); }
// The pointer looks into the string's own buffer, so the string must outlive the call that uses
// it; the callers keep it in a local variable for that reason.
const uint16_t* Units(const std::u16string& name) { return reinterpret_cast<const uint16_t*>(name.c_str()); }

// Creates the named style with the features, or sets or merges them into
// the existing one; false when there is no style afterwards.
template <typename Style, typename Features, typename Get, typename Create>
bool EditStyle(const Features& features, bool replace, Get get, Create create) {
  Style style;
  // Exceptions from looking up or creating the style are turned into a false result, which the
  // command reports as an error in its reply.
  try {
    style = get();
    // A null style means that the name isn't in use yet. The new style is created with the
    // features already in it, so it skips the replace or merge step below.
    if (style.IsNull()) {
      style = create();
      return !style.IsNull();
    }
  } catch (...) {
    return false;
  }
  // A failure to change an existing style is the command's failure.
  if (replace) {
    style.SetFeatures(features);
  } else {
    style.ReplaceOrAddFeatures(features);
  }
  return !style.IsNull();
}

}  // namespace

// Answers from the first source that isn't empty: the character style, then the paragraph style,
// then a text search. A request that names both styles therefore gets the character style's
// features, and searchText is ignored as soon as either style is named.
std::string TeskUtilsPlugin::GetTextStyle(std::string payload) {
  const json request = ParsePayload(payload);
  json reply = NewReply("getTextStyle", request);
  const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  const std::string search = ReadStrictString(request, "searchText").value_or("");
  const std::string charStyle = ReadStrictString(request, "charStyle").value_or("");
  const std::string paraStyle = ReadStrictString(request, "paraStyle").value_or("");
  if (!charStyle.empty()) {
    reply["textFeatures"] = TextFeatures(charStyle, true).ToJson();
    reply["charStyle"] = charStyle;
  } else if (!paraStyle.empty()) {
    reply["textFeatures"] = TextFeatures(paraStyle, false).ToJson();
    reply["paraStyle"] = paraStyle;
  } else if (!search.empty()) {
    reply["tagSearch"] = tagSearch;
    ATE::ITextRange found;
    if (FindTextInArt(tagSearch, search, found)) {
      reply["textFeatures"] = TextFeatures(found, false).ToJson();
    } else {
      reply["error"] = kNoTextFound;
    }
  } else {
    reply["error"] = kNoSearchText;
  }
  return DumpReply(reply);
}

// Gathers the features first, from the request or from found text, and checks them before any
// style is touched. The same features then go to the character style, the paragraph style or both,
// depending on which names were given.
std::string TeskUtilsPlugin::EditTextStyle(std::string payload) {
  const json request = ParsePayload(payload);
  json reply = NewReply("editTextStyle", request);
  const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  const std::string search = ReadStrictString(request, "searchText").value_or("");
  const std::string charStyle = ReadStrictString(request, "charStyle").value_or("");
  const std::string paraStyle = ReadStrictString(request, "paraStyle").value_or("");
  const bool replace = ReadStrictBool(request, "replace").value_or(false);

  TextFeatures features;
  // Without a tagSearch the features must come from newStyle, and searchText is not used. With
  // one, newStyle is ignored and the features are those of the text that was found.
  if (tagSearch.empty()) {
    if (!HasKey(request, "newStyle")) {
      reply["error"] = kNoInputStyle;
      return DumpReply(reply);
    }
    features = TextFeatures(request["newStyle"]);
  } else {
    reply["tagSearch"] = tagSearch;
    ATE::ITextRange found;
    if (search.empty()) {
      reply["error"] = kNoSearchText;
      return DumpReply(reply);
    }
    if (!FindTextInArt(tagSearch, search, found)) {
      reply["error"] = kNoTextFound;
      return DumpReply(reply);
    }
    features = TextFeatures(found, false);
  }
  // Empty features are refused here, so a style is neither created from nothing nor, with replace
  // set, overwritten with nothing.
  if (!features.HasAny()) {
    reply["error"] = kNoInputStyle;
    return DumpReply(reply);
  }
  ATETextResourcesRef made = nullptr;
  if (sAIDocument->GetDocumentTextResources(&made) != kNoErr || made == nullptr) {
    reply["error"] = "Can't init document text resources";
    return DumpReply(reply);
  }
  ATE::IDocumentTextResources resources(made);
  // Taken before the styles change, so that text which was already overset can be told apart from
  // text the edit pushed out.
  const std::set<AIArtHandle> before = OversetArt();

  if (!charStyle.empty()) {
    reply["charStyle"] = charStyle;
    const std::u16string name = EngineName(charStyle);
    ATE::ICharFeatures written = ATE::ICharFeatures::New();
    features.WriteCharFeatures(written, true);
    const bool edited = EditStyle<ATE::ICharStyle>(
        written, replace, [&] { return resources.GetCharStyle(Units(name)); },
        [&] { return resources.CreateCharStyleWithFeatures(Units(name), written); });
    // A failed character style ends the command here, before the paragraph style is attempted.
    if (!edited) {
      reply["error"] = "Can't create a character style";
      return DumpReply(reply);
    }
  }
  if (!paraStyle.empty()) {
    reply["paraStyle"] = paraStyle;
    const std::u16string name = EngineName(paraStyle);
    ATE::IParaFeatures written = ATE::IParaFeatures::New();
    features.WriteParaFeatures(written, true);
    const bool edited = EditStyle<ATE::IParaStyle>(
        written, replace, [&] { return resources.GetParaStyle(Units(name)); },
        [&] { return resources.CreateParaStyleWithFeatures(Units(name), written); });
    if (!edited) {
      reply["error"] = "Can't create a paragraph style";
      return DumpReply(reply);
    }
  }
  // With no style name given nothing was changed, so the second pass over the document's art is
  // skipped. One newly overset art is enough for the warning, hence the break.
  if (!charStyle.empty() || !paraStyle.empty()) {
    for (AIArtHandle art : OversetArt()) {
      if (before.count(art) == 0) {
        reply["warning"] = "Some text is overset because a text style was modified";
        break;
      }
    }
  }
  return DumpReply(reply);
}
