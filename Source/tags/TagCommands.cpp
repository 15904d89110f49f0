// "setTags", "getTags", "tagNotify", "getAllTags", "getByTags" and
// "selectByTags": writing tags, reading those of the selection and of the
// document, the selection report, and finding or selecting art by a search.
#include <algorithm>
#include <iterator>

#include "common/ArtId.h"
#include "core/PayloadReaders.h"
#include "core/SharedUtilities.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"
#include "tags/ArtSelection.h"
#include "tags/TagPayload.h"
#include "tags/TagSearchEvaluation.h"
#include "tags/TagStorage.h"

namespace {

// Relies on both sets iterating in the same sorted order, which set_intersection requires. For
// example {a, b} and {b, c} give {b}; an empty side gives an empty result.
TagSet Intersection(const TagSet& a, const TagSet& b) {
  TagSet both;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::inserter(both, both.end()));
  return both;
}

}  // namespace

// An empty or absent search string means the current selection is tagged, otherwise the art the
// search finds. The reply echoes the set built from the request, not what each art holds
// afterwards.
std::string TeskUtilsPlugin::SetTags(std::string payload) {
  const json request = ParsePayload(payload);
  json reply = NewReply("setTags", request);
  const TagList listed = ReadStrictStringList(request, "tags").value_or(TagList{});
  const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  const bool replace = ReadStrictBool(request, "replace").value_or(false);
  const TagSet tags(listed.begin(), listed.end());

  SetArtTags(tagSearch.empty() ? GetSelectedArt() : FindArtByTagSearch(tagSearch), tags, replace);

  reply["replace"] = replace;
  reply["tagSearch"] = tagSearch;
  reply["tags"] = tags;
  return DumpReply(reply);
}

// Folds the tags of the selected art into one set, a union when "mixed" is true or absent and an
// intersection when it is false, and reports whether the art differ. Content tags are gathered
// apart and are a union in both modes.
std::string TeskUtilsPlugin::GetTags(std::string payload) {
  const json request = ParsePayload(payload);
  json reply = NewReply("getTags", request);
  const bool unite = ReadStrictBool(request, "mixed").value_or(true);
  const bool contents = ReadStrictBool(request, "contents").value_or(true);

  TagSet tags;
  TagSet contentTags;
  bool mixed = false;
  size_t firstCount = 0;
  bool first = true;
  for (AIArtHandle art : GetSelectedArt()) {
    TagSet own = ReadArtTags(art);
    if (first) {
      firstCount = own.size();
    } else if (own.size() != firstCount) {
      mixed = true;
    }
    // The first art seeds the set in both modes. Intersecting it with the still empty set would
    // leave nothing for the rest of the loop.
    if (unite || first) {
      tags.insert(own.begin(), own.end());
    } else {
      tags = Intersection(tags, own);
    }
    if (contents) contentTags.merge(ReadContentTags(art));
    first = false;
  }
  // Sizes are enough to detect a difference. If every art has as many tags as the first and the
  // combined set has that size too, all the sets are equal: {a, b} twice stays at 2, while {a} and
  // {b} unite to 2 against a first count of 1. An empty result, such as from an empty selection,
  // also counts as mixed.
  if (tags.empty() || tags.size() != firstCount) mixed = true;

  reply["tags"] = tags;
  reply["mixed"] = mixed;
  reply["contents"] = contents;
  if (contents) reply["contentTags"] = contentTags;
  return DumpReply(reply);
}

// The mode is compared in lower case, so "ON" works like "on". Any other text, including an empty
// one, leaves the flag alone and puts the current state in the reply.
std::string TeskUtilsPlugin::TagNotify(std::string payload) {
  const json request = ParsePayload(payload);
  json reply = NewReply("tagNotify", request);
  std::string mode;
  ReadField(request, "mode", &mode);
  mode = ToLower(mode);
  if (mode == "on") {
    tagNotifyEnabled = true;
  } else if (mode == "off") {
    tagNotifyEnabled = false;
  } else {
    reply["mode"] = tagNotifyEnabled ? "On" : "Off";
  }
  return DumpReply(reply);
}

// Starts from the top-level art only and keeps two unions: the tags those art hold themselves, and
// those ReadContentTags returns for them. With "contents" false the second is neither read nor put
// in the reply.
std::string TeskUtilsPlugin::GetAllTags(std::string payload) {
  const json request = ParsePayload(payload);
  json reply = NewReply("getAllTags", request);
  const bool contents = ReadStrictBool(request, "contents").value_or(true);

  TagSet tags;
  TagSet contentTags;
  for (AIArtHandle art : GetTopLevelArt()) {
    tags.merge(ReadArtTags(art));
    if (contents) contentTags.merge(ReadContentTags(art));
  }

  reply["tags"] = tags;
  reply["contents"] = contents;
  if (contents) reply["contentTags"] = contentTags;
  return DumpReply(reply);
}

// Both refusals return with "error" set and no "uuid" field, so a caller can tell them from an
// answer. On success there is one entry per art found, in the order the search returned them.
std::string TeskUtilsPlugin::GetByTags(std::string payload) {
  const json request = ParsePayload(payload);
  json reply = NewReply("getByTags", request);
  const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  reply["tagSearch"] = tagSearch;
  if (tagSearch.empty()) {
    reply["error"] = "No search string";
    return DumpReply(reply);
  }
  const ArtList found = FindArtByTagSearch(tagSearch);
  if (found.empty()) {
    reply["error"] = "No artwork found";
    return DumpReply(reply);
  }
  json uuids = json::array();
  for (AIArtHandle art : found) uuids.push_back(GetArtUuidString(art));
  reply["uuid"] = std::move(uuids);
  return DumpReply(reply);
}

std::string TeskUtilsPlugin::SelectByTags(std::string payload) {
  const json request = ParsePayload(payload);
  json reply = NewReply("selectByTags", request);
  const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  const bool add = ReadStrictBool(request, "add").value_or(false);
  reply["tagSearch"] = tagSearch;
  reply["add"] = add;
  if (tagSearch.empty()) {
    reply["error"] = "Tag search is empty";
    return DumpReply(reply);
  }
  ArtList found;
  const bool parsed = TryFindArtByTagSearch(tagSearch, found);  // before anything changes: it may throw
  // Without "add" the old selection is dropped even when the search did not parse or found
  // nothing. Only the empty search, which returned earlier, leaves it as it was.
  if (!add) sAIMatchingArt->DeselectAll();
  if (!parsed) {
    reply["error"] = "Can't parse the tag search";
    return DumpReply(reply);
  }
  if (found.empty()) {
    reply["warning"] = "No artwork found";
    return DumpReply(reply);
  }
  // The result may hold both an art and something inside it. Selecting the inner one twice is
  // harmless, as it only sets the same attribute again.
  for (AIArtHandle art : found) SelectArtDeep(art);
  return DumpReply(reply);
}
