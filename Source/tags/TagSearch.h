#pragma once
// How commands pick their art: a tag search turned into an art list.
#include <memory>
#include <string>

#include "common/ArtCollection.h"
#include "core/CommandFailure.h"

class SearchIndex;

// What became of a search.
enum class TagSearchOutcome {
  Found,      // evaluated (possibly finding nothing)
  Malformed,  // empty, without tokens, failing the syntax check, or a host that hands out no string
  TooLong,    // longer than the search limit
  TooCostly,  // stopped: its work passed the budget
};

extern const char* const kTagSearchTooLong;    // "Tag search too long"
extern const char* const kTagSearchTooCostly;  // "Tag search too costly"

// The sentence for a search that was not evaluated for its size or its
// cost; null for the other outcomes.
const char* TagSearchLimitError(TagSearchOutcome outcome);

// The syntax check alone: not empty, with tokens, every token where it
// may stand. Length and cost play no part.
bool IsValidTagSearch(const std::string& search);

// The searches of one command: the document is read once, at the first
// search that is evaluated, and serves every later one (the document does
// not change between them). A searcher made for one search instead reads,
// for each search, only the tags that search asks about.
class TagSearcher {
 public:
  explicit TagSearcher(bool oneSearch = false);
  ~TagSearcher();
  TagSearcher(const TagSearcher&) = delete;
  TagSearcher& operator=(const TagSearcher&) = delete;

  // `found` holds the found art when the outcome is Found, else nothing.
  TagSearchOutcome Find(const std::string& search, ArtList& found);

 private:
  std::unique_ptr<SearchIndex> index_;
  bool oneSearch_ = false;
};

// The found art in ascending id order (art of equal id in document order),
// each once, layer groups never included; empty for an empty or malformed
// search. A search too long or too costly throws CommandError with its
// sentence, so that the command answers it and goes no further.
ArtList FindArtByTagSearch(const std::string& search);
// False, leaving `out` alone, for an empty search, one without tokens and
// one that fails the syntax check; else true with the found art (possibly
// none). Throws as FindArtByTagSearch does.
bool TryFindArtByTagSearch(const std::string& search, ArtList& out);
