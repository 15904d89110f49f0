// "tagsToName" and "nameToTags": an art's tags written into its name, and
// its name turned back into tags.
#include "tags/TagNameCommands.h"

#include <algorithm>
#include <iterator>

#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"
#include "tags/TagPayload.h"
#include "tags/TagStorage.h"
#include "tags/TagText.h"

// Each character of delimiters separates on its own, and runs of them collapse: "a,,b" split at
// "," gives "a" and "b". Text made only of delimiters gives an empty list, whereas empty text
// gives a list of one empty string, so callers must cope with both.
std::vector<std::u32string> SplitText(std::u32string_view text, std::u32string_view delimiters) {
  if (text.empty()) return {std::u32string()};
  std::vector<std::u32string> runs;
  std::u32string run;
  for (char32_t c : text) {
    if (delimiters.find(c) == std::u32string_view::npos) {
      run.push_back(c);
    } else if (!run.empty()) {
      runs.push_back(std::move(run));
      // A moved-from string has an unspecified value, so it is cleared before the next run is
      // collected.
      run.clear();
    }
  }
  if (!run.empty()) runs.push_back(std::move(run));
  return runs;
}

// Leading, trailing and repeated spaces vanish with the split: " big  red " becomes "big-red".
// Empty or all-space text gives an empty string, which TagsOfName uses to skip blank parts. Only
// the plain space separates words.
std::u32string HyphenateWords(std::u32string_view text) {
  std::u32string joined;
  for (const std::u32string& word : SplitText(text, U" ")) {
    if (!joined.empty()) joined += U'-';
    joined += word;
  }
  return joined;
}

namespace {

struct NameTargetRequest {
  std::string tagSearch;
  bool selected = false;
  bool applyToContents = true;
};

NameTargetRequest ReadNameTargetRequest(const json& request) {
  NameTargetRequest read;
  read.tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  read.selected = ReadStrictBool(request, "selected").value_or(false);
  // Read into the existing field, so the default of true stands unless ReadField overwrites it.
  ReadField(request, "applyToContents", &read.applyToContents);
  return read;
}

// The normalised values of the art's program tags in host order, joined
// with ", "; empty when the art has none or its tags cannot be counted.
std::string NameFromTags(AIArtHandle art) {
  TagReader reader;
  ai_int32 count = 0;
  std::string name;
  if (!reader.Count(art, count)) return name;
  for (ai_int32 n = 0; n < count; ++n) {
    // Copied into a string because Value takes a null-terminated name.
    const std::string tagName(reader.NameAt(art, n));
    std::string_view value;
    if (!IsTagName(tagName) || !reader.Value(art, tagName.c_str(), value)) continue;
    if (!name.empty()) name += ", ";
    name += NormalizeTagText(value);
  }
  return name;
}

// The tags a name stands for: its comma-separated parts, words hyphenated,
// normalised.
TagSet TagsOfName(const std::string& name) {
  // A name "big red, blue" splits into "big red" and " blue", which become "big-red" and "blue"
  // before normalising. The space that NameFromTags writes after each comma is lost in the word
  // split, so it never reaches a tag.
  TagSet tags;
  for (const std::u32string& part : SplitText(Utf8ToUtf32(name), U",")) {
    const std::u32string words = HyphenateWords(part);
    if (!words.empty()) tags.insert(Utf32ToUtf8(NormalizeTag(words)));
  }
  return tags;
}

// The art's own name; false for the host's default name or a failed read.
bool ReadOwnName(AIArtHandle art, std::string& name) {
  ai::UnicodeString text;
  // Starts true so that a read which fails without touching it counts as having no own name.
  AIBoolean isDefault = true;
  sAIArt->GetArtName(art, text.Ref(), &isDefault);
  if (isDefault) return false;
  name = text.as_UTF8();
  return true;
}

// Art without a name of its own is left before anything is changed, so it keeps its tags even when
// replacing. An own name that yields no tags, such as ",", does clear them in that mode.
void NameToTagsOfArt(AIArtHandle art, bool replace, bool selected) {
  std::string name;
  if (!ReadOwnName(art, name)) return;
  const TagSet fromName = TagsOfName(name);
  TagReader reader;
  ai_int32 before = 0;
  if (!reader.Count(art, before)) return;
  TagSet toWrite;
  bool changed = false;
  if (replace) {
    toWrite = fromName;
    RemoveAllArtTags(art);
    ai_int32 after = 0;
    if (!reader.Count(art, after)) return;
    // Removal alone counts as a change, seen by comparing the host's counts: 3 before and 1 after
    // is a change even if the name gives nothing to write. With equal counts only new tags can
    // make it one.
    changed = after != before;
  } else {
    const TagSet present = ReadArtTags(art);
    // Only tags the art lacks are written: a name giving {a, b} on an art holding {b} writes just
    // a. Both sets must share one sort order for this to work.
    std::set_difference(fromName.begin(), fromName.end(), present.begin(), present.end(),
                        std::inserter(toWrite, toWrite.end()));
  }
  changed = changed || !toWrite.empty();
  for (const std::string& text : toWrite) sAITag->SetTag(art, MakeTagName(text).c_str(), kAITagTypeString, text.c_str());
  // The selection is touched only for art whose tags changed, so adding tags that are all present
  // already leaves it alone.
  if (changed) ToggleSelection(art, selected);
}

}  // namespace

// Targets come from the search string, the selected flag and applyToContents together, and an
// empty set ends the command with an error before any art is renamed.
std::string TeskUtilsPlugin::TagsToName(std::string payload) {
  const json request = ParsePayload(payload);
  json reply = NewReply("tagsToName", request);
  const NameTargetRequest read = ReadNameTargetRequest(request);
  reply["tagSearch"] = read.tagSearch;
  reply["selected"] = read.selected;

  const ArtSet targets = TagCommandTargets(read.tagSearch, read.selected, read.applyToContents);
  if (targets.empty()) {
    reply["error"] = "No artwork found";
    return DumpReply(reply);
  }
  for (AIArtHandle art : targets) {
    const std::string name = NameFromTags(art);
    // Art with no usable tags keeps both its name and its selection state, rather than being given
    // an empty name.
    if (name.empty()) continue;
    // The joined tags are UTF-8 bytes, so the encoding is named explicitly to keep non-ASCII tags
    // intact.
    const ai::UnicodeString text(name, kAIUTF8CharacterEncoding);
    sAIArt->SetArtName(art, text.Ref());
    ToggleSelection(art, read.selected);
  }
  return DumpReply(reply);
}

std::string TeskUtilsPlugin::NameToTags(std::string payload) {
  const json request = ParsePayload(payload);
  json reply = NewReply("nameToTags", request);
  const NameTargetRequest read = ReadNameTargetRequest(request);
  const bool replace = ReadStrictBool(request, "replace").value_or(false);
  reply["tagSearch"] = read.tagSearch;
  reply["selected"] = read.selected;
  reply["replace"] = replace;

  const ArtSet targets = TagCommandTargets(read.tagSearch, read.selected, read.applyToContents);
  if (targets.empty()) {
    reply["error"] = "No artwork found";
    return DumpReply(reply);
  }
  // Each art is handled by itself: one that is passed over, for its default name or a failed
  // count, does not stop the others and is not reported in the reply.
  for (AIArtHandle art : targets) NameToTagsOfArt(art, replace, read.selected);
  return DumpReply(reply);
}
