/*
 * Reads the tags a request asks for and puts them on finished art, either on one result or as a
 * series numbered over a list.
 */
#include "objects/ResultTags.h"

#include "tags/TagPayload.h"

ResultTags ReadResultTags(const json& request, bool withTags) {
  ResultTags result;
  if (withTags) {
    const TagList texts = ReadStrictStringList(request, "tags").value_or(TagList{});
    result.tags = TagSet(texts.begin(), texts.end());
  }
  result.seriesTag = ReadStrictString(request, "seriesTag").value_or("");
  result.seriesStart = ReadStrictInt(request, "seriesStart").value_or(1);
  return result;
}

void AddResultTags(AIArtHandle art, const ResultTags& tags) {
  if (!tags.tags.empty()) AddTagsToArt(art, tags.tags);
  // An empty series tag means no series is wanted.
  if (!tags.seriesTag.empty()) AddTagsToArt(art, {SeriesTagName(tags.seriesTag, tags.seriesStart)});
}

void NumberResultSeries(const ArtList& art, const ResultTags& tags) {
  if (!art.empty() && !tags.seriesTag.empty()) TagArtSeries(art, tags.seriesTag, tags.seriesStart);
}

std::string SeriesTagOf(const std::string& seriesTag, int64_t number) {
  // Going through uint64_t keeps the low 32 bits, so large numbers wrap: 2147483648 becomes
  // -2147483648.
  return SeriesTagName(seriesTag, static_cast<int32_t>(static_cast<uint64_t>(number)));
}
