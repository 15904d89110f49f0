// Named undo points: "startContext", "undoChanges" and "listUndoPoints".
// The entry points keep the plug-in's context flag and the host's undo
// context kind around them.
#include <map>

#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"

namespace {

constexpr const char* kTagDictionaryKey = "com.zavik.TeskUtils_Tag";

bool CountTransactions(ai_int32& past, ai_int32& future) {
  return sAIUndo->CountTransactions(&past, &future) == kNoErr;
}

// The tag of the transaction at `offset`; false when it can't be read.
bool TagAt(ai_int32 offset, std::string& tag) {
  // An exception while the text is made or converted counts as an unreadable tag, so one bad
  // transaction doesn't end a caller's search.
  try {
    ai::UnicodeString text;
    if (sAIUndo->GetTag(offset, text.Ref(), nullptr) != kNoErr) return false;
    tag = text.as_UTF8();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

// Tags the current transaction with the request's "key", or a built-in tag when it is empty, and
// then changes the document's dictionary so that the transaction has content. UndoChanges later
// finds the point by the same text.
std::string TeskUtilsPlugin::StartContext(std::string payload) {
  const json request = ParsePayload(payload);
  std::string key;
  ReadField(request, "key", &key);
  json reply = NewReply("startContext", request);
  const ai::UnicodeString tag(key.empty() ? kTagDictionaryKey : key);
  sAIUndo->SetTag(tag.Ref(), 0);
  AIDictionaryRef dictionary = nullptr;
  if (sAIDocument->GetDictionary(&dictionary) != kNoErr || dictionary == nullptr) {
    reply["error"] = "Dictionary not found";
    return DumpReply(reply);
  }
  // The mark is a change of the document inside the tagged transaction.
  AIDictKey entry = sAIDictionary->Key(kTagDictionaryKey);
  // The entry is deleted before it is set, so the dictionary is edited even when the mark is
  // already there from an earlier call.
  if (sAIDictionary->IsKnown(dictionary, entry)) sAIDictionary->DeleteEntry(dictionary, entry);
  sAIDictionary->SetBooleanEntry(dictionary, entry, true);
  // GetDictionary hands over a counted reference, which has to be given back; the early return
  // above holds none.
  sAIDictionary->Release(dictionary);
  return DumpReply(reply);
}

// With a key, moves the document to the transaction that carries this tag, backwards or forwards
// in the history. Offsets count from the current transaction: negative ones lie in the past,
// positive ones can be redone.
std::string TeskUtilsPlugin::UndoChanges(std::string payload) {
  const json request = ParsePayload(payload);
  std::string key;
  ReadField(request, "key", &key);
  json reply = NewReply("undoChanges", request);
  ai_int32 past = 0;
  ai_int32 future = 0;
  if (!CountTransactions(past, future)) return DumpReply(reply);
  if (key.empty()) {
    for (ai_int32 step = 0; step <= past; ++step) sAIDocument->Undo();
    return DumpReply(reply);
  }
  // The search starts at the oldest transaction, so when several carry the same tag, the oldest
  // one is taken.
  for (ai_int32 offset = -past; offset <= future; ++offset) {
    std::string tag;
    if (!TagAt(offset, tag) || tag != key) continue;
    if (offset == 0) break;
    // The distance is the number of steps: offset -3 means three undos, offset 2 means two redos.
    for (ai_int32 step = 0; step < (offset < 0 ? -offset : offset); ++step) {
      if (offset < 0) {
        sAIDocument->Undo();
      } else {
        sAIDocument->Redo();
      }
    }
    return DumpReply(reply);
  }
  reply["error"] = "Key not found";
  return DumpReply(reply);
}

// Replies with the tagged transactions as pairs of offset and tag, such as [-2, "start"]. The
// offsets are relative to the present state, so they are out of date as soon as the history moves.
std::string TeskUtilsPlugin::ListUndoPoints(std::string payload) {
  const json request = ParsePayload(payload);
  json reply = NewReply("listUndoPoints", request);
  AIDocumentHandle document = nullptr;
  if (sAIDocument->GetDocument(&document) != kNoErr || document == nullptr) {
    reply["error"] = "Document not found";
    return DumpReply(reply);
  }
  ai_int32 past = 0;
  ai_int32 future = 0;
  if (!CountTransactions(past, future)) return DumpReply(reply);
  std::map<ai_int32, std::string> points;
  for (ai_int32 offset = -past; offset <= future; ++offset) {
    std::string tag;
    // Transactions without a tag, or with an unreadable one, are left out, so the listed offsets
    // can have gaps.
    if (TagAt(offset, tag) && !tag.empty()) points[offset] = tag;
  }
  json list = json::array();
  // The map is ordered by offset, so the list runs from the oldest point to the newest.
  for (const auto& [offset, tag] : points) list.push_back(json::array({offset, tag}));
  reply["undoPoints"] = std::move(list);
  return DumpReply(reply);
}
