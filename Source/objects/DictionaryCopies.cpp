// "copyToDictionary" and "restoreFromDictionary": a copy of an art kept in
// the art's own dictionary, and the art put back to that stored state.
#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"
#include "objects/NewArtLimit.h"
#include "tags/TagSearch.h"

namespace {

constexpr const char* kStoredCopyKey = "com.zavik.TeskUtils_Tag";

// The art's dictionary for the length of a scope; null when the host has
// none to give.
class ArtDictionary {
 public:
  explicit ArtDictionary(AIArtHandle art) {
    if (sAIArt->GetDictionary(art, &dictionary_) != kNoErr) dictionary_ = nullptr;
  }
  ArtDictionary(const ArtDictionary&) = delete;
  ArtDictionary& operator=(const ArtDictionary&) = delete;
  ~ArtDictionary() {
    if (dictionary_ != nullptr) sAIDictionary->Release(dictionary_);
  }
  AIDictionaryRef get() const { return dictionary_; }

 private:
  AIDictionaryRef dictionary_ = nullptr;
};

struct TaggedRequest {
  json reply;
  ArtList art;
};

TaggedRequest ReadTaggedRequest(const std::string& command, const std::string& payload) {
  const json request = ParsePayload(payload);
  const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  TaggedRequest r{NewReply(command, request), FindArtByTagSearch(tagSearch)};
  r.reply["tagSearch"] = tagSearch;
  if (r.art.empty()) r.reply["error"] = "No artwork found";
  return r;
}

bool HasDictionary(AIArtHandle art) {
  AIBoolean has = false;
  return sAIArt->HasDictionary(art, &has) == kNoErr && has;
}

}  // namespace

std::string TeskUtilsPlugin::CopyToDictionary(std::string payload) {
  TaggedRequest r = ReadTaggedRequest("copyToDictionary", payload);
  if (r.art.empty()) return DumpReply(r.reply);
  // Each art keeps a copy of itself with all it holds.
  if (TooManyNewArt(ArtWithContents(r.art))) {
    r.reply["error"] = TooManyCopiesError();
    return DumpReply(r.reply);
  }
  AIDictKey key = sAIDictionary->Key(kStoredCopyKey);
  bool refused = false;
  for (AIArtHandle art : r.art) {
    const ArtDictionary dictionary(art);
    if (dictionary.get() == nullptr) continue;
    // Stored over the old copy, so that a refused store keeps it.
    if (sAIDictionary->SetArtEntry(dictionary.get(), key, art) != kNoErr) refused = true;
  }
  if (refused) r.reply["warning"] = "Can't copy an art into its dictionary";
  return DumpReply(r.reply);
}

std::string TeskUtilsPlugin::RestoreFromDictionary(std::string payload) {
  TaggedRequest r = ReadTaggedRequest("restoreFromDictionary", payload);
  if (r.art.empty()) return DumpReply(r.reply);
  AIDictKey key = sAIDictionary->Key(kStoredCopyKey);
  for (AIArtHandle art : r.art) {
    // A tagged child of a group restored before it went with the group.
    if (!sAIArt->ValidArt(art, false) || !HasDictionary(art)) continue;
    const ArtDictionary dictionary(art);
    if (dictionary.get() == nullptr || !sAIDictionary->IsKnown(dictionary.get(), key)) continue;
    AIArtHandle copy = nullptr;
    if (sAIDictionary->PlaceArtEntry(dictionary.get(), key, kPlaceAbove, art, &copy) != kNoErr) continue;
    sAIArt->DisposeArt(art);
  }
  return DumpReply(r.reply);
}
