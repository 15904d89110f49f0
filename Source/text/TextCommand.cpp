// "text": search and replace in the stories of tagged art, then fitting.
#include <set>

#include "core/CommandFailure.h"
#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"
#include "tags/TagSearch.h"
#include "text/StoryRanges.h"
#include "text/StoryText.h"
#include "text/TextCommand.h"
#include "text/TextFitting.h"
#include "text/TextTemplates.h"

namespace {

constexpr const char* kNoSearchAtAll = "No search string and no search text found";

// Modes 0, 4 and 5 drop the art's stored template.
bool DropsTemplate(int32_t mode) { return mode == 0 || mode == 4 || mode == 5; }

// The overset test before and after a change: true when it made the story
// overset.
struct OversetWatch {
  // The first test runs here, so the watch must be made before the text changes.
  explicit OversetWatch(AIArtHandle art) : art(art) { before = IsArtTextOverset(art, wasOverset); }
  bool BecameOverset() const {
    bool isOverset = false;
    // A story that was overset already doesn't count, nor does one where either test failed.
    return before && IsArtTextOverset(art, isOverset) && !wasOverset && isOverset;
  }
  AIArtHandle art;
  bool before = false;
  bool wasOverset = false;
};

}  // namespace

// Turns "\r\n" and lone "\n" into "\r", the break the story code looks for: "a\r\nb" becomes
// "a\rb", and "\n\n" becomes "\r\r".
std::string NormalizeLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      if (i > 0 && text[i - 1] == '\r') continue;
      out += '\r';
    } else {
      out += text[i];
    }
  }
  return out;
}

// Edits the story behind one art. The caller keeps the same set through a run, as it holds the ids
// of the stories already handled.
bool ReplaceInArtText(AIArtHandle art, const std::u32string& search, const std::u32string& replacement, int32_t mode,
                      const std::string& regExFlag, const TextReplaceOptions& options, std::set<uint32_t>& stories) {
  if (mode < 0 || mode > 5) return false;
  // Needs no story, so it comes before the lookup and works on each art, even frames sharing a
  // story.
  if (mode == 5) return RemoveTemplateTokens(art);
  ATE::ITextRange story;
  uint32_t id = 0;
  // A second frame of the same story stops here. Otherwise replacing "a" with "aa" would run twice
  // and turn "a" into "aaaa".
  if (!GetArtStoryRange(art, story, id) || !stories.insert(id).second) return false;
  if (mode == 0 || mode == 4) {
    RemoveTemplateTokens(art);
    // Any flag text selects the regex search; an empty one selects the plain search.
    return regExFlag.empty() ? ReplaceAllPlain(story, search, replacement, options)
                             : ReplaceAllRegex(story, search, replacement, regExFlag, options);
  }
  return ReplaceInTemplate(art, story, search, replacement, mode, regExFlag, options);
}

std::string SearchReplaceText(const std::string& payload) {
  const json request = ParsePayload(payload);
  json reply = NewReply("text", request);
  const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  reply["tagSearch"] = tagSearch;
  std::string search;
  ReadField(request, "searchText", &search);
  const bool hasReplace = HasKey(request, "replaceText");
  // With no "replaceText", search and replacement are equal, which in mode 0 makes the replace
  // functions restyle the matches and leave the text alone.
  std::string replace = search;
  if (hasReplace) {
    replace.clear();
    ReadField(request, "replaceText", &replace);
  }
  search = NormalizeLineBreaks(search);
  replace = NormalizeLineBreaks(replace);
  if (tagSearch.empty() && search.empty()) {
    reply["error"] = kNoSearchAtAll;
    return DumpReply(reply);
  }
  const std::optional<double> modeValue = ReadStrictDouble(request, "mode");
  int32_t mode = search.empty() ? 4 : 3;
  if (modeValue) {
    // The limits lie one beyond the int32 range because the cast truncates: 2147483647.5 still
    // becomes 2147483647. The negated test also turns away NaN, which fails both comparisons.
    if (!(*modeValue > -2147483649.0 && *modeValue < 2147483648.0)) {
      throw PayloadError("\"mode\" must be a 32-bit integer");
    }
    mode = static_cast<int32_t>(*modeValue);
  }
  // Mode 4 works on the whole story and mode 5 only on templates, so these two can do without
  // search text.
  if (search.empty() && mode != 4 && mode != 5) {
    reply["error"] = "No search text found";
    return DumpReply(reply);
  }
  TextReplaceOptions options;
  if (HasKey(request, "textFeatures")) options.features = TextFeatures(request["textFeatures"]);
  options.clearOverridesChar = ReadStrictBool(request, "clearOverridesChar").value_or(false);
  options.clearOverridesPara = ReadStrictBool(request, "clearOverridesPara").value_or(false);
  options.clearOverridesOfWholeParagraph = ReadStrictBool(request, "clearOverridesOfWholeParagraph").value_or(false);
  std::string regExFlag;
  ReadField(request, "regExFlag", &regExFlag);

  const ArtList art = tagSearch.empty() ? GetAllArt(false) : FindArtByTagSearch(tagSearch);
  if (art.empty()) {
    reply["error"] = "No artwork found";
    return DumpReply(reply);
  }
  std::u32string search32 = Utf8ToUtf32(search);
  const std::u32string replace32 = Utf8ToUtf32(replace);
  // An empty search makes the replace functions treat the whole text as the single match.
  if (mode == 4) search32.clear();
  // Done for the whole list first, since the loops below skip further frames of a story already
  // handled.
  if (DropsTemplate(mode)) {
    for (AIArtHandle item : art) RemoveTemplateTokens(item);
  }

  bool overset = false;
  std::set<uint32_t> stories;
  // Only modes 4 and 5 get here, as an empty search was refused for the others. An explicit empty
  // "replaceText" deletes the story's text; a missing one only applies the options.
  if (search.empty() && replace.empty()) {
    for (AIArtHandle item : art) {
      ATE::ITextRange story;
      uint32_t id = 0;
      if (!GetArtStoryRange(item, story, id) || !stories.insert(id).second) continue;
      const OversetWatch watch(item);
      try {
        if (hasReplace) {
          story.Remove();
        } else {
          ApplyReplaceFeatures(story, options.features, options.clearOverridesChar, options.clearOverridesPara,
                               options.clearOverridesOfWholeParagraph);
        }
      } catch (...) {
        continue;
      }
      overset = watch.BecameOverset() || overset;
    }
  } else {
    for (AIArtHandle item : art) {
      const OversetWatch watch(item);
      ReplaceInArtText(item, search32, replace32, mode, regExFlag, options, stories);
      overset = watch.BecameOverset() || overset;
    }
  }
  if (overset) reply["warning"] = "Some text is overset because a text was replaced";
  return DumpReply(reply);
}

// Runs the replacing phase, then fitting on the same payload if it was asked for, and merges both
// into one reply.
std::string TeskUtilsPlugin::Text(std::string payload) {
  json reply = json::parse(SearchReplaceText(payload));
  const std::string error = reply.value("error", "");
  // A request may ask for fitting alone, so the lack of any search isn't final here. That error is
  // erased below when fitting runs and stays in the reply when it doesn't.
  if (!error.empty() && error != kNoSearchAtAll) return DumpReply(reply);
  const json request = ParsePayload(payload);
  if (HasKey(request, "fittingMethod")) {
    reply.erase("error");
    const json fitted = json::parse(FitText(payload));
    if (fitted.contains("error")) reply["error"] = fitted["error"];
  }
  return DumpReply(reply);
}
