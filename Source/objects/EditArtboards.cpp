// "editArtboards": adds, removes and edits artboards of the current
// document, taking the art lying on them along.
#include <array>
#include <string_view>

#include "common/Units.h"
#include "core/CommandFailure.h"
#include "core/PayloadReaders.h"
#include "core/TeskUtilsPlugin.h"
#include "objects/ArtInRect.h"
#include "objects/ArtboardEditing.h"
#include "objects/ArtboardLookup.h"
#include "objects/NewArtLimit.h"
#include "objects/RearrangeArtboards.h"
#include "objects/RectMath.h"

namespace {

// Runs one of four modes on the current document's artboards, chosen by the payload's "mode". The
// payload is read whole into one request struct, its 1-based numbers are echoed into the reply,
// and only then are they made 0-based. A table then gives the function for the mode, which gets
// the request, the artboard list and the reply. Each mode function returns an error text, empty on
// success, which the entry point stores under "error". Adding inserts an artboard first, fills in
// its properties next, and copies art last, with a guard object deleting the artboard if a step
// before its update fails.
constexpr AIReal kDefaultArtboardGap = 20;  // points

// The 0-based fields hold that form only after the entry point has run ZeroBased on them.
// ReadRequest fills them with the payload's 1-based numbers, and with 0 where the key is missing.
struct EditArtboardsRequest {
  std::string mode;
  ai_int32 artboard = -1;  // 0-based, −1 for none
  std::string artboardName;
  ai_int32 index = -1;  // 0-based, −1 for none
  bool includeArtwork = true;
  bool selectArtwork = false;
  bool activate = false;
  ai_int32 numberOfArtboards = 0;
  AIReal gap = kDefaultArtboardGap;
  ArtboardSpec spec;
  RearrangeRequest rearrange;
};

// Result of a mode: the error text, empty on success.
using ModeResult = std::string;
using ArtboardMode = ModeResult (*)(const EditArtboardsRequest&, ai::ArtboardList&, json& reply);

// 1 becomes 0 and 3 becomes 2, while 0 and anything negative become -1. A missing number, read as
// 0, so ends up as "none".
ai_int32 ZeroBased(ai_int32 number) { return number > 0 ? number - 1 : -1; }

// The artboard named by number or name; −1 when neither names one.
ai_int32 ResolveArtboard(const EditArtboardsRequest& r, const ai::ArtboardList& artboards) {
  // A number wins over a name: the name is looked up only when no number was given.
  if (r.artboard < 0 && !r.artboardName.empty()) return FindArtboardIndexByName(artboards, r.artboardName);
  return r.artboard;
}

// The offset between the centres, not the corners, so art keeps its place relative to the middle
// when the two rectangles differ in size. From centre (50, 100) to centre (170, 100) it is (120,
// 0).
AIRealPoint CentreShift(const AIRealRect& from, const AIRealRect& to) {
  const AIRealPoint a = RectCenter(from);
  const AIRealPoint b = RectCenter(to);
  return {b.h - a.h, b.v - a.v};
}

void CopyArtOntoArtboard(const EditArtboardsRequest& r, ArtList& art, const AIRealRect& source,
                         const AIRealRect& target) {
  // Measured from the source for each new artboard, not from the one added before it, because the
  // art list still holds the source's art.
  const AIRealPoint shift = CentreShift(source, target);
  for (AIArtHandle copy : MoveArtWithArtboard(art, source, shift.h, shift.v, true)) {
    if (r.selectArtwork) SelectArtDeep(copy);
  }
}

// An artboard this call added, taken away again unless the call keeps it:
// until its update succeeds it is only a copy of its source.
class AddedArtboard {
 public:
  // Construct this only after AddNew has succeeded, since the destructor deletes whatever lies at
  // the index. While it is unkept, nothing may be inserted or deleted at or before that index.
  AddedArtboard(ai::ArtboardList& artboards, ai_int32 index) : artboards_(artboards), index_(index) {}
  // A copy would delete the same index a second time, taking the artboard that had moved into it.
  AddedArtboard(const AddedArtboard&) = delete;
  AddedArtboard& operator=(const AddedArtboard&) = delete;
  // Runs on every return between AddNew and Keep, so those error paths need no cleanup of their
  // own.
  ~AddedArtboard() {
    if (!kept_) artboards_.Delete(index_);
  }
  void Keep() { kept_ = true; }

 private:
  ai::ArtboardList& artboards_;
  ai_int32 index_;
  bool kept_ = false;
};

// Further artboards in a row to the right of the first new one.
ModeResult AddFurtherArtboards(const EditArtboardsRequest& r, ai::ArtboardList& artboards,
                               const ai::ArtboardProperties& first, ai_int32 index, const std::string& base,
                               int64_t firstNumber, ArtList& art, const AIRealRect& source) {
  AIRealRect rect;
  if (first.GetPosition(rect) != kNoErr) return "Can't add multiple artboards";
  // With a width of 200 and a gap of 20 the step is 220, so a first artboard with its left edge at
  // 0 is followed by ones at 220 and 440.
  const AIReal step = RectWidth(rect) + r.gap;
  // Starts at 1 because the caller has already made the first artboard: a request for 3 adds two
  // here. When one fails, those kept in earlier rounds stay in the document together with their
  // art.
  for (ai_int32 i = 1; i < r.numberOfArtboards; ++i) {
    rect.left += step;
    rect.right += step;
    index += 1;
    ai::ArtboardProperties next = first;
    if (!next.IsValid() || next.SetPosition(rect) != kNoErr) return "Can't add multiple artboards";
    SetArtboardName(next, MakeNumberedName(base, firstNumber + i));
    if (artboards.AddNew(next, index) != kNoErr) return "Can't add multiple artboards";
    AddedArtboard added(artboards, index);
    if (artboards.Update(index, next) != kNoErr) return "Can't update an artboard";
    added.Keep();
    // The art is copied only onto an artboard that stays.
    if (r.includeArtwork) CopyArtOntoArtboard(r, art, source, rect);
  }
  return {};
}

ModeResult AddArtboard(const EditArtboardsRequest& r, ai::ArtboardList& artboards, json&) {
  ai_int32 source = ResolveArtboard(r, artboards);
  // With no artboard named, GetActive writes the active artboard's index into source, which then
  // serves as the one to copy.
  if (source < 0 && artboards.GetActive(source) != kNoErr) return "Can't get an artboard";
  ai::ArtboardProperties properties = artboards.GetArtboardProperties(source);
  if (!properties.IsValid()) return "Can't get an artboard";
  // Taken before properties is moved and renamed below, so that the placement is worked out from
  // the source as it stands.
  const ai::ArtboardProperties sourceProperties = properties;
  if (!sourceProperties.IsValid()) return "Can't get an artboard";
  AIRealRect sourceRect;
  if (properties.GetPosition(sourceRect) != kNoErr) return "Can't get an artboard position";

  // Taken before anything is copied, so that copies aren't copied again.
  ArtList art = r.includeArtwork ? TopLevelArtList() : ArtList{};
  // Every new artboard takes a copy of the source's art.
  const double artboardCount = r.numberOfArtboards > 1 ? r.numberOfArtboards : 1;
  // With 40 pieces of art and 3 artboards, 120 new pieces are tested against the limit. The
  // product is a double, so a large artboard count can't overflow an integer. Testing before
  // AddNew means a refusal leaves the document unchanged.
  if (TooManyNewArt(ArtWithContents(FilterArtInsideRect(art, sourceRect)) * artboardCount)) {
    return TooManyCopiesError();
  }

  // Without an index the new artboard goes right after its source: source 2 gives index 3.
  ai_int32 index = r.index >= 0 ? r.index : source + 1;
  if (artboards.AddNew(properties, index) != kNoErr) return "Can't add an artboard";
  AddedArtboard added(artboards, index);
  AIRealRect placed;
  // When NewArtboardRect finds no place, the copied position stays and this is no error; only a
  // failing SetPosition is.
  if (NewArtboardRect(artboards, sourceProperties, r.gap, placed) && properties.SetPosition(placed) != kNoErr) {
    return "Can't set a position of an artboard";
  }
  // Applied after the placement, so that what the request sets comes on top of the values taken
  // from the source.
  ApplyArtboardSpec(r.spec, properties);

  std::string base = "Artboard";
  int64_t firstNumber = 1;
  if (r.spec.newName) {
    base = *r.spec.newName;
  } else {
    // The count is taken after AddNew and so includes the new artboard: with 3 before, it is 4,
    // the first new one is numbered 4 and the next 5. With "newName" given, the first keeps that
    // name and the second gets number 2.
    ai_int32 count = 0;
    if (artboards.GetCount(count) != kNoErr) count = 0;
    firstNumber = count;
    SetArtboardName(properties, MakeNumberedName(base, count));
  }
  if (artboards.Update(index, properties) != kNoErr) return "Can't update an artboard";
  // From here on the artboard stays, even if copying its art or adding further artboards fails.
  added.Keep();

  if (r.includeArtwork) {
    AIRealRect added;
    // Read back from the list, so the art follows the position the document now holds.
    if (artboards.GetArtboardProperties(index).GetPosition(added) != kNoErr) return "Can't get an artboard position";
    CopyArtOntoArtboard(r, art, sourceRect, added);
  }
  if (r.numberOfArtboards > 1) {
    return AddFurtherArtboards(r, artboards, properties, index, base, firstNumber, art, sourceRect);
  }
  return {};
}

ModeResult RemoveArtboard(const EditArtboardsRequest& r, ai::ArtboardList& artboards, json&) {
  const ai_int32 index = ResolveArtboard(r, artboards);
  // Unlike adding, removing never falls back to the active artboard: the request must name one.
  if (index < 0) return "Can't get an artboard";
  AIRealRect rect;
  if (r.includeArtwork) {
    // The rectangle has to be read now, as it can't be asked for once the artboard is deleted.
    const ai::ArtboardProperties properties = artboards.GetArtboardProperties(index);
    if (!properties.IsValid()) return "Can't get an artboard";
    if (properties.GetPosition(rect) != kNoErr) return "Can't get an artboard position";
  }
  // The art goes only once the artboard has: a refused deletion keeps both.
  if (artboards.Delete(index) != kNoErr) return "Can't delete an artboard";
  if (r.includeArtwork) RemoveArtInRect(TopLevelArtList(), rect);
  return {};
}

ModeResult EditArtboardMode(const EditArtboardsRequest& r, ai::ArtboardList& artboards, json&) {
  const ai_int32 index = ResolveArtboard(r, artboards);
  if (index < 0) return "Can't get an artboard";
  if (!EditArtboard(r.spec, index, r.includeArtwork, r.activate, r.selectArtwork)) return "Can't edit an artboard";
  return {};
}

ModeResult RearrangeMode(const EditArtboardsRequest& r, ai::ArtboardList& artboards, json& reply) {
  const RearrangeResult result = RearrangeArtboards(r.rearrange, artboards);
  // A warning doesn't make the mode fail; it can stand in the reply with or without an error.
  if (!result.warning.empty()) reply["warning"] = result.warning;
  return result.error;
}

struct ModeEntry {
  std::string_view name;
  ArtboardMode run;
};

constexpr std::array<ModeEntry, 4> kModes = {{
    {"add", AddArtboard},
    {"remove", RemoveArtboard},
    {"rearrange", RearrangeMode},
    {"edit", EditArtboardMode},
}};

// Names must match exactly, including case. A missing mode is read as an empty string, matches no
// entry and gives nullptr.
ArtboardMode FindMode(const std::string& mode) {
  for (const ModeEntry& entry : kModes) {
    if (entry.name == mode) return entry.run;
  }
  return nullptr;
}

// "reorder" holds integers, each within 32 bits.
std::vector<int64_t> ReadReorder(const json& request) {
  std::vector<int64_t> numbers;
  const json* reorder = HasKey(request, "reorder") ? &request.at("reorder") : nullptr;
  if (reorder == nullptr) return numbers;
  if (!reorder->is_array()) throw PayloadError("\"reorder\" must be an array of integers");
  for (const json& entry : *reorder) {
    // A number written as 2.0 is refused too, because the JSON library holds it as a float.
    if (!entry.is_number_integer()) throw PayloadError("\"reorder\" must be an array of integers");
    int32_t number = 0;
    if (!JsonToInt32(entry, &number)) throw PayloadError("\"reorder\" holds a number out of range");
    numbers.push_back(number);
  }
  return numbers;
}

// Needs a frame whose gap and artwork flags are already filled in, as it copies them; the gap is
// in points by then.
RearrangeRequest ReadRearrangeRequest(const json& request, const EditArtboardsRequest& frame) {
  RearrangeRequest r;
  r.layout = ReadStrictString(request, "layout").value_or("arrangeByRow");
  r.rows = ReadStrictInt(request, "rows").value_or(0);
  r.columns = ReadStrictInt(request, "columns").value_or(0);
  r.reorder = ReadReorder(request);
  r.gap = frame.gap;
  r.includeArtwork = frame.includeArtwork;
  r.selectArtwork = frame.selectArtwork;
  return r;
}

// Every key is read before anything changes, so a key of the wrong type
// fails the command with the document untouched.
EditArtboardsRequest ReadRequest(const json& request) {
  EditArtboardsRequest r;
  r.mode = ReadStrictString(request, "mode").value_or("");
  r.artboard = ReadStrictInt(request, "artboardNumber").value_or(0);
  r.artboardName = ReadStrictString(request, "artboardName").value_or("");
  r.index = ReadStrictInt(request, "index").value_or(0);
  r.includeArtwork = ReadStrictBool(request, "includeArtwork").value_or(true);
  r.selectArtwork = ReadStrictBool(request, "selectArtwork").value_or(false);
  r.activate = ReadStrictBool(request, "activate").value_or(false);
  r.numberOfArtboards = ReadStrictInt(request, "numberOfArtboards").value_or(0);
  const std::string units = ReadStrictString(request, "units").value_or("");
  // Only a given gap is converted from "units"; the default is already in points.
  if (auto gap = ReadStrictDouble(request, "gap")) r.gap = ConvertUnitsToPoints(*gap, units);
  // The new name is put into a copy, so the request itself keeps the keys as they came.
  json record = request;
  // A new artboard is named after "artboardName" unless "newName" says else.
  if (r.mode == "add" && HasKey(request, "artboardName") && !HasKey(request, "newName")) {
    record["newName"] = request["artboardName"];
  }
  r.spec = ReadArtboardSpec(record);
  if (r.mode == "rearrange") r.rearrange = ReadRearrangeRequest(request, r);
  return r;
}

}  // namespace

std::string TeskUtilsPlugin::EditArtboards(std::string payload) {
  const json request = ParsePayload(payload);
  EditArtboardsRequest r = ReadRequest(request);
  json reply = NewReply("editArtboards", request);
  reply["artboardName"] = r.artboardName;
  // 0 stands for a missing number, so the key is left out of the reply.
  if (r.artboard != 0) reply["artboardNumber"] = r.artboard;
  if (r.index != 0) reply["index"] = r.index;
  // Must follow the echo above, or the reply would return numbers one lower than those sent.
  r.artboard = ZeroBased(r.artboard);
  r.index = ZeroBased(r.index);

  ai::ArtboardList artboards;
  if (!artboards.IsValid()) {
    reply["error"] = "Can't get artboards";
  } else if (ArtboardMode mode = FindMode(r.mode); mode == nullptr) {
    reply["error"] = "No valid mode";
  } else if (ModeResult error = mode(r, artboards, reply); !error.empty()) {
    reply["error"] = error;
  }
  return DumpReply(reply);
}
