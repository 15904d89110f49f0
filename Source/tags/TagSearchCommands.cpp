// "validateTagSearches" and "testTokens": what the panel asks of searches
// before it uses them.
#include <string>

#include "core/PayloadReaders.h"
#include "core/TeskUtilsPlugin.h"
#include "tags/AnPlusB.h"
#include "tags/TagPayload.h"
#include "tags/TagSearch.h"
#include "tags/TagSearchEvaluation.h"
#include "tags/TagText.h"

std::string TeskUtilsPlugin::ValidateTagSearches(std::string payload) {
  const json request = ParsePayload(payload);
  json reply = NewReply("validateTagSearches", request);
  const TagList searches = ReadStrictStringList(request, "tagSearches").value_or(TagList{});
  json valid = json::array();
  json exists = json::array();
  const char* limitError = nullptr;  // the first search not evaluated for its size or cost
  TagSearcher searcher;
  for (const std::string& search : searches) {
    ArtList found;
    const TagSearchOutcome outcome = searcher.Find(search, found);
    valid.push_back(IsValidTagSearch(search));
    exists.push_back(!found.empty());
    if (limitError == nullptr) limitError = TagSearchLimitError(outcome);
  }
  reply["valid"] = std::move(valid);
  reply["exists"] = std::move(exists);
  if (limitError != nullptr) reply["error"] = limitError;
  return DumpReply(reply);
}

// Answers "<1|0> <A> <B>" for the An+B text of "tagSearch", taken as it is.
std::string TeskUtilsPlugin::TestTokens(std::string payload) {
  const json request = ParsePayload(payload);
  const std::string text = ReadStrictString(request, "tagSearch").value_or("");
  int32_t A = 0;
  int32_t B = 0;
  const bool accepted = ParseAnPlusB(Utf8ToUtf32(text), A, B);
  const std::string answer = std::string(accepted ? "1" : "0") + " " + std::to_string(A) + " " + std::to_string(B);
  return DumpReply(json{{"eventType", "testTokens"}, {"tagSearch", answer}});
}
