// "pathfinder" and the routines behind it.
#include "objects/Pathfinder.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_set>

#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"
#include "common/DocumentScope.h"
#include "objects/ResultTags.h"
#include "tags/TagSearch.h"
#include "tags/TagStorage.h"
#include "text/TextOutlines.h"

namespace {

using PathfinderOperation = AIErr (*AIPathfinderSuite::*)(AIPathfinderData*, AIPathfinderMessage*);

// One row per mode word. resultIsNewArt tells CombineArt where to find the result: by comparing
// the art before and after the call, or in the record the host fills.
struct PathfinderMode {
  std::string_view name;
  PathfinderOperation operation;
  bool resultIsNewArt;  // else the record's result field
};

constexpr std::array<PathfinderMode, 10> kPathfinderModes = {{
    {"unite", &AIPathfinderSuite::DoUniteEffect, true},
    {"intersect", &AIPathfinderSuite::DoIntersectEffect, true},
    {"exclude", &AIPathfinderSuite::DoExcludeEffect, true},
    {"minusFront", &AIPathfinderSuite::DoMinusFrontEffect, true},
    {"minusBack", &AIPathfinderSuite::DoMinusBackEffect, true},
    {"divide", &AIPathfinderSuite::DoDivideEffect, false},
    {"trim", &AIPathfinderSuite::DoTrimEffect, false},
    {"merge", &AIPathfinderSuite::DoMergeEffect, false},
    {"crop", &AIPathfinderSuite::DoCropEffect, false},
    {"outline", &AIPathfinderSuite::DoOutlineEffect, false},
}};

// Matches the exact spelling, case included. The pointer leads into the constant table, so it
// stays valid; an unknown or empty name gives null.
const PathfinderMode* FindMode(const std::string& name) {
  for (const PathfinderMode& mode : kPathfinderModes) {
    if (mode.name == name) return &mode;
  }
  return nullptr;
}

}  // namespace

AIPathfinderOptions PathfinderOptions(int32_t flags, int64_t a, int64_t b, int64_t c) {
  return AIPathfinderOptions{flags, a, b, c};
}

// Goes by handles alone and doesn't look at the selection. `before` has to be gathered ahead of
// the change whose new art is wanted.
ArtList CollectNewlySelectedArt(const ArtList& before) {
  // A hash set: the lists are the whole document, twice per call.
  const std::unordered_set<AIArtHandle> known(before.begin(), before.end());
  ArtList fresh;
  for (AIArtHandle art : GetAllArt(false)) {
    if (known.count(art) == 0) fresh.push_back(art);
  }
  return fresh;
}

// Checks the mode, prepares the operands, runs the host operation, then finds and tags the result.
// An empty list returns null with `error` untouched, so callers need a text of their own for that
// case.
AIArtHandle CombineArt(ArtList art, const std::string& modeName, std::string& error) {
  if (art.empty()) return nullptr;
  const PathfinderMode* mode = FindMode(modeName);
  if (mode == nullptr) {
    error = "Invalid mode";
    return nullptr;
  }
  // Read from the full list, before operands are dropped, outlined or combined, so the result also
  // carries the tags of art that KeepTopmostArt leaves out.
  const TagSet tags = ReadTagsOfArtList(art);
  art = StackOperands(KeepTopmostArt(art));
  if (art.empty()) {
    error = "Tagged art not found";
    return nullptr;
  }
  // Crop needs the last operand first, the others keeping their order: A, B, C becomes C, A, B.
  if (mode->name == "crop") std::rotate(art.begin(), art.end() - 1, art.end());
  art = OutlineTextOfArtList(art);
  std::erase(art, nullptr);
  // The new art is looked for where the host puts the result, so that the
  // cost does not grow with the document.
  const AIArtHandle scope = mode->resultIsNewArt ? ResultScope(art) : nullptr;
  // Taken after the text is outlined; an earlier snapshot would let the outlines pass for the
  // result.
  ArtList before;
  if (mode->resultIsNewArt) before = scope != nullptr ? CollectArtTree(scope) : GetAllArt(false);

  AIPathfinderData data;
  // The record borrows the list's buffer, so `art` must not change size until the operation
  // returns.
  data.fSelectedArt = art.data();
  data.fSelectedArtCount = static_cast<ai_int32>(art.size());
  AIPathfinderMessage message{PathfinderOptions(0, 0, 0, 0), nullptr, nullptr};
  if ((sAIPathfinder->*(mode->operation))(&data, &message) != kNoErr) {
    error = "Can't combine objects";
    return nullptr;
  }
  AIArtHandle result = data.result;
  if (mode->resultIsNewArt) {
    if (scope != nullptr) {
      result = FirstNewArtWithin(scope, before);
    } else {
      const ArtList fresh = CollectNewlySelectedArt(before);
      result = fresh.empty() ? nullptr : fresh.front();
    }
  }
  // The host can report success and still leave no result; null then goes back with an empty
  // error.
  if (result != nullptr) AddTagsToArt(result, tags);
  return result;
}

std::string TeskUtilsPlugin::Pathfinder(std::string payload) {
  const json request = ParsePayload(payload);
  const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  const std::string mode = ReadStrictString(request, "mode").value_or("");
  const ResultTags resultTags = ReadResultTags(request, false);
  json reply = NewReply("pathfinder", request);
  reply["tagSearch"] = tagSearch;

  // An empty search text counts as nothing found and is not passed to the search.
  const ArtList found = tagSearch.empty() ? ArtList{} : FindArtByTagSearch(tagSearch);
  if (found.empty()) {
    reply["error"] = "Tagged art not found";
    return DumpReply(reply);
  }
  std::string error;
  AIArtHandle result = CombineArt(found, mode, error);
  if (result == nullptr) {
    // An empty error here means the operation ran but no result turned up, hence the general text.
    reply["error"] = error.empty() ? "Can't combine objects" : error;
  } else {
    // These come on top of the operands' tags, which CombineArt has already added.
    AddResultTags(result, resultTags);
  }
  return DumpReply(reply);
}
