// "removeTags" and "removeTagsSelected": removing tags by their exact text,
// or all program tags, from found or selected art.
#include "core/PayloadReaders.h"
#include "core/TeskUtilsPlugin.h"
#include "tags/TagPayload.h"
#include "tags/TagStorage.h"

std::string TeskUtilsPlugin::RemoveTags(std::string payload) {
  const json request = ParsePayload(payload);
  json reply = NewReply("removeTags", request);
  TagList tags = ReadStrictStringList(request, "tags").value_or(TagList{});
  const bool all = ReadStrictBool(request, "all").value_or(false);
  const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  bool applyToContents = true;
  ReadField(request, "applyToContents", &applyToContents);
  // With `all` the listed tags play no part: the list is emptied before both the reply and the
  // removal.
  if (all) tags.clear();
  reply["all"] = all;
  reply["tags"] = tags;

  const ArtSet targets = TagCommandTargets(tagSearch, false, applyToContents);
  // The reply already holds `all` and `tags`, so the error answer carries them too.
  if (targets.empty()) {
    reply["error"] = "No artwork found";
    return DumpReply(reply);
  }
  RemoveTagsFromArtList(ArtList(targets.begin(), targets.end()), tags, all);
  return DumpReply(reply);
}

std::string TeskUtilsPlugin::RemoveTagsSelected(std::string payload) {
  const json request = ParsePayload(payload);
  json reply = NewReply("removeTagsSelected", request);
  TagList tags = ReadStrictStringList(request, "tags").value_or(TagList{});
  const bool all = ReadStrictBool(request, "all").value_or(false);
  const bool contents = ReadStrictBool(request, "contents").value_or(true);

  const ArtList selected = GetSelectedArt();
  // The selected art comes first; the loop below then takes the contents of each one in a call of
  // its own.
  RemoveTagsFromArtList(selected, tags, all);
  if (contents) {
    for (AIArtHandle art : selected) {
      ArtList inside = CollectArtTree(art);
      // The art itself was handled by the call above, so only what lies inside it is left.
      std::erase(inside, art);
      if (!inside.empty()) RemoveTagsFromArtList(inside, tags, all);
    }
  }

  // The list is emptied after the removals here, so the calls above receive it together with
  // `all`, while the reply still shows an empty list.
  if (all) tags.clear();
  reply["all"] = all;
  reply["tags"] = tags;
  reply["contents"] = contents;
  return DumpReply(reply);
}
