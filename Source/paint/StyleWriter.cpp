/*
 * Writes a style request into a host style parser. GStyle::AddToParser leads: it writes the
 * blending, then the pre and post effects, then the paint fields, and last removes what was not
 * written if asked to. Beside the host's lists it keeps bookkeeping lists with one entry per host
 * entry, so that a request's index still means the position before any change. WriteEffects serves
 * the style's effects and a paint field's through three callbacks, and MakeLiveEffect and
 * MakeParserPaintField build the host objects that get inserted. A change counts in the
 * bookkeeping only after the host accepted it.
 */
#include "paint/StyleWriter.h"

#include <cfloat>
#include <charconv>
#include <functional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "paint/ArtStyleParsing.h"
#include "paint/EffectTemplates.h"
#include "paint/HostColor.h"
#include "paint/StrokeWriting.h"
#include "paint/StyleHandles.h"
#include "paint/SwatchOperations.h"

namespace {

// Real positions start at 0, so "target < 0" covers both this and kAppend; edits, replacements and
// removals use that test to skip a request without a target.
constexpr int32_t kUnset = -3;   // no position
constexpr int32_t kAppend = -1;  // after the last entry
constexpr const char* kEmptyParametersKey = "zavikAIEmptyKey";

// A default stroke record (the host's new stroke) with a colour.
AIStrokeStyle NewStrokeRecord(const AIColor& color, bool overprint) {
  AIStrokeStyle stroke;
  stroke.color = color;
  stroke.overprint = overprint;
  return stroke;
}

// A plain decimal: an optional minus, digits, and for a real an optional
// point with digits. Such a text reads whole, to the same (correctly
// rounded) value, by a stream extraction and by from_chars.
bool IsPlainDecimal(std::string_view text, bool allowPoint) {
  // Blanks, a plus sign, an exponent or a bare trailing point make the text not plain, and
  // ExtractNumber then leaves it to the stream. "-12.5" passes for a real; "12." and ".5" do not.
  size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
  const size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == digits) return false;
  if (i == text.size()) return true;
  if (!allowPoint || text[i] != '.') return false;
  const size_t fraction = ++i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  return i > fraction && i == text.size();
}

// Numbers as a stream extraction reads them: leading blanks skipped, the
// longest prefix that is a number, 0 when there is none (or it is out of
// range).
template <typename Number>
Number ExtractNumber(const std::string& text) {
  constexpr bool kReal = std::is_floating_point_v<Number>;
  // Integers of up to nine digits cannot overflow.
  if (IsPlainDecimal(text, kReal) && (kReal || text.size() <= 9)) {
    Number value{};
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc()) return value;
  }
  // One stream for all: setting up a stream costs more than the reading.
  thread_local std::istringstream stream;
  // Reading to the end of a text leaves the stream in an end or fail state, and without this the
  // next extraction would fail. "12abc" gives 12, "abc" gives 0.
  stream.clear();
  stream.str(text);
  Number value{};
  if (!(stream >> value)) return Number{};
  return value;
}

// The entry an effect list writes: how to read, insert and remove at a
// position of the list being written.
struct EffectListAccess {
  std::function<bool(int32_t, Effect&)> read;
  std::function<bool(const Effect&, int32_t)> insert;
  std::function<bool(int32_t)> remove;
};

// Finds where the entry that had the requested index now stands. Entries inserted meanwhile carry
// kUnset and are not found, so indexes go on meaning the original list. An index that matches
// nothing gives kUnset, except -1, which asks for the end.
int32_t EffectTarget(const Effect& request, const std::vector<GStyle::EffectInfo>& info) {
  if (!request.effectIndexGiven) return kUnset;
  for (size_t i = 0; i < info.size(); ++i) {
    if (info[i].index == request.effectIndex && info[i].index != kUnset) return static_cast<int32_t>(i);
  }
  return request.effectIndex == kAppend ? kAppend : kUnset;
}

// Mirrors a host insertion: a negative position, or one past the end, appends. It must follow each
// successful insertion, or later targets would point at the wrong host entries.
template <typename Info>
void InsertInfo(std::vector<Info>& info, int32_t at, Info entry) {
  if (at < 0 || static_cast<size_t>(at) > info.size()) {
    info.push_back(entry);
  } else {
    info.insert(info.begin() + at, entry);
  }
}

// One algorithm for the style's pre and post effects and a paint field's.
void WriteEffects(const std::vector<Effect>& requests, std::vector<GStyle::EffectInfo> info,
                  const EffectListAccess& list, bool removeUnlisted) {
  for (const Effect& request : requests) {
    int32_t target = EffectTarget(request, info);
    if (request.mode.empty() || request.mode == "add") {
      // An add whose index matches nothing still goes in, at the end.
      if (target == kUnset) target = kAppend;
      Effect completed;
      CompleteEffectFromTemplate(request, completed);
      if (list.insert(completed, target)) InsertInfo(info, target, GStyle::EffectInfo{kUnset, true});
    } else if (request.mode == "edit" || request.mode == "replace") {
      if (target < 0) continue;
      Effect written = request;
      // An edit starts from the effect as the host has it now and lays the request over it; a
      // replacement is written just as requested.
      if (request.mode == "edit") {
        Effect current;
        if (!list.read(target, current)) continue;
        MergeEffectOverExisting(request, current, written);
      }
      // The new entry goes in before the old one goes out, so a failed insertion leaves the old
      // effect alone. Editing entry 1 of A, B, C gives A, new, B, C, and then removing position 2
      // gives A, new, C.
      if (!list.insert(written, target)) continue;
      InsertInfo(info, target, GStyle::EffectInfo{kUnset, true});
      // The bookkeeping entry is erased only when the host removed its effect; otherwise both stay
      // and the lists still run parallel.
      if (list.remove(target + 1)) info.erase(info.begin() + target + 1);
    } else if (request.mode == "remove") {
      if (target >= 0 && list.remove(target)) info.erase(info.begin() + target);
    }
  }
  if (!removeUnlisted) return;
  // From the end, so that a removal does not shift the positions still to come. Inserted entries
  // are marked written and stay, which leaves just the effects of the request.
  for (size_t i = info.size(); i-- > 0;) {
    if (!info[i].written && list.remove(static_cast<int32_t>(i))) info.erase(info.begin() + i);
  }
}

// Paint-field bookkeeping: where each entry of the parser's list came from.
struct PfInfo {
  int32_t pfIndex = kUnset;
  int32_t request = kUnset;
  int32_t fillIndex = kUnset;
  int32_t strokeIndex = kUnset;
  bool written = false;
};

// The kUnset test keeps a request without a usable index from matching an entry that lacks this
// number, such as a stroke when searching by fillIndex.
int32_t FindInfo(const std::vector<PfInfo>& info, int32_t PfInfo::*member, int32_t value) {
  for (size_t i = 0; i < info.size(); ++i) {
    if (info[i].*member == value && value != kUnset) return static_cast<int32_t>(i);
  }
  return value == kAppend ? kAppend : kUnset;
}

int32_t PaintFieldTarget(const PField& request, const std::vector<PfInfo>& info) {
  int32_t target = kUnset;
  if (request.fillIndexGiven) {
    target = FindInfo(info, &PfInfo::fillIndex, request.fillIndex);
  } else if (request.strokeIndexGiven) {
    target = FindInfo(info, &PfInfo::strokeIndex, request.strokeIndex);
  }
  // pfIndex is the fallback when the index by kind was not given or found nothing. An index by
  // kind of -1 already means the end and is not overridden.
  if (target == kUnset && request.pfIndexGiven) target = FindInfo(info, &PfInfo::pfIndex, request.pfIndex);
  return target;
}

// The request's effects with their open modes resolved against the
// effects of paint field `position` (none past the end).
PField WithPaintFieldEffectModes(const PField& request, int32_t position, AIStyleParser parser) {
  // Stays 0 when there is no such paint field, so the modes are then resolved as for a field
  // without effects.
  int32_t existing = 0;
  AIParserPaintField field = nullptr;
  if (position >= 0 && sAIArtStyleParser->GetNthPaintField(parser, position, &field) == kNoErr) {
    existing = sAIArtStyleParser->CountEffectsOfPaintField(field);
  }
  PField resolved = request;
  resolved.pfEffects = FillDefaultEffectModes(request.pfEffects, existing);
  return resolved;
}

bool SetEntry(AIDictionaryRef dictionary, const std::string& key, AIEntryRef entry) {
  const AIErr error = sAIDictionary->SetEntry(dictionary, sAIDictionary->Key(key.c_str()), entry);
  // Released whether or not it was stored, so the caller must not use the entry afterwards.
  sAIEntry->Release(entry);
  return error == kNoErr;
}

// The paint field's own effects, written over those it has.
void AddPaintFieldEffects(const PField& request, AIStyleParser& parser, AIParserPaintField& field,
                          bool removeUnlisted) {
  const PField current(field);
  std::vector<GStyle::EffectInfo> info;
  // Read from the field before any change: the entries get their present positions as indexes and
  // start as not written.
  for (size_t i = 0; i < current.pfEffects.size(); ++i) info.push_back({static_cast<int32_t>(i), false});
  // The callbacks hold references to parser and field, which is sound because WriteEffects runs
  // and returns before this function does.
  EffectListAccess list{
      [&](int32_t at, Effect& out) {
        AIParserLiveEffect entry = nullptr;
        if (sAIArtStyleParser->GetNthEffectOfPaintField(field, at, &entry) != kNoErr) return false;
        out = Effect(entry);
        return true;
      },
      [&](const Effect& effect, int32_t at) { return InsertPaintFieldEffect(effect, at, parser, field); },
      [&](int32_t at) { return RemovePaintFieldEffect(Effect(), at, parser, field); }};
  WriteEffects(request.pfEffects, std::move(info), list, removeUnlisted);
}

}  // namespace

// Fails before building anything if the effect has no name or the host has no effect installed
// under it. Otherwise the parameters and colours go into one new dictionary, from which the parser
// effect is made. The caller still has to insert the result.
bool MakeLiveEffect(const Effect& effect, AIParserLiveEffect& out) {
  if (effect.name.empty()) return false;
  AILiveEffectHandle installed = nullptr;
  if (sAILiveEffect->GetLiveEffectByName(effect.name.c_str(), &installed) != kNoErr) return false;
  OwnedDictionary dictionary = OwnedDictionary::New();
  if (!dictionary) return false;
  for (const auto& [key, value] : effect.parameters) {
    // A key is a type letter, a space and the entry name: "R width" with "2.5" sets the real entry
    // "width" to 2.5. Shorter keys, or ones without the space, are skipped, as are unknown type
    // letters.
    if (key.size() < 3 || key[1] != ' ') continue;
    const AIDictKey name = sAIDictionary->Key(key.c_str() + 2);
    switch (key[0]) {
      case 'I':
        sAIDictionary->SetIntegerEntry(dictionary.get(), name, ExtractNumber<int32_t>(value));
        break;
      case 'B':
        // Only the exact text "1" is true; "true" is stored as false.
        sAIDictionary->SetBooleanEntry(dictionary.get(), name, value == "1");
        break;
      case 'R':
        sAIDictionary->SetRealEntry(dictionary.get(), name, ExtractNumber<double>(value));
        break;
      case 'S':
        sAIDictionary->SetStringEntry(dictionary.get(), name, value.c_str());
        break;
      default:
        break;
    }
  }
  // Colours are stored as whole fill or stroke records, and their keys are used as they stand,
  // without a type letter.
  for (const auto& [key, color] : effect.fillColors) {
    AIFillStyle fill;
    fill.color = ToAIColor(color);
    SetEntry(dictionary.get(), key, sAIEntry->FromFillStyle(&fill));
  }
  for (const auto& [key, color] : effect.strokeColors) {
    AIStrokeStyle stroke = NewStrokeRecord(ToAIColor(color), false);
    SetEntry(dictionary.get(), key, sAIEntry->FromStrokeStyle(&stroke));
  }
  // Keeps the dictionary from being empty when the effect brought no usable parameter or colour.
  // The test comes after both colour loops, since those can fill it too.
  if (sAIDictionary->Size(dictionary.get()) == 0) {
    sAIDictionary->SetStringEntry(dictionary.get(), sAIDictionary->Key(kEmptyParametersKey), "");
  }
  if (sAIArtStyleParser->NewParserLiveEffect(installed, dictionary.get(), &out) != kNoErr) return false;
  // An effect is visible unless the request says otherwise.
  sAIArtStyleParser->SetLiveEffectVisible(out, effect.visibleGiven ? effect.visible : true);
  return true;
}

bool InsertStyleEffect(const Effect& effect, int32_t position, AIStyleParser& parser, bool isPre) {
  AIParserLiveEffect entry = nullptr;
  if (!MakeLiveEffect(effect, entry)) return false;
  const AIErr error = isPre ? sAIArtStyleParser->InsertNthPreEffect(parser, position, entry)
                            : sAIArtStyleParser->InsertNthPostEffect(parser, position, entry);
  return error == kNoErr;
}

bool InsertPaintFieldEffect(const Effect& effect, int32_t position, AIStyleParser& parser,
                            AIParserPaintField& paintField) {
  AIParserLiveEffect entry = nullptr;
  if (!MakeLiveEffect(effect, entry)) return false;
  return sAIArtStyleParser->InsertNthEffectOfPaintField(parser, paintField, position, entry) == kNoErr;
}

// The effect argument is not used; the position alone decides, so it must be right for the list at
// the moment of the call.
bool RemoveStyleEffect(const Effect&, int32_t position, AIStyleParser& parser, bool isPre) {
  AIParserLiveEffect entry = nullptr;
  if (isPre) {
    return sAIArtStyleParser->GetNthPreEffect(parser, position, &entry) == kNoErr &&
           sAIArtStyleParser->RemovePreEffect(parser, entry, true) == kNoErr;
  }
  return sAIArtStyleParser->GetNthPostEffect(parser, position, &entry) == kNoErr &&
         sAIArtStyleParser->RemovePostEffect(parser, entry, true) == kNoErr;
}

bool RemovePaintFieldEffect(const Effect&, int32_t position, AIStyleParser& parser, AIParserPaintField& paintField) {
  AIParserLiveEffect entry = nullptr;
  return sAIArtStyleParser->GetNthEffectOfPaintField(paintField, position, &entry) == kNoErr &&
         sAIArtStyleParser->RemoveEffectOfPaintField(parser, paintField, entry, true) == kNoErr;
}

bool RemovePaintField(const PField&, int32_t position, AIStyleParser& parser) {
  AIParserPaintField field = nullptr;
  return sAIArtStyleParser->GetNthPaintField(parser, position, &field) == kNoErr &&
         sAIArtStyleParser->RemovePaintField(parser, field, true) == kNoErr;
}

namespace {

// Shared by both blending writers: a dictionary from the defaults or the
// current entries, the request's fields over it.
template <typename Read, typename Write, typename ReadEnabled, typename WriteEnabled>
void WriteBlending(Blending& blending, bool fromDefaults, Read read, Write write, ReadEnabled readEnabled,
                   WriteEnabled writeEnabled) {
  OwnedDictionary dictionary = OwnedDictionary::New();
  if (!dictionary) return;
  bool enabled = true;
  // A new target starts from the defaults, an existing one from its current entries, so that
  // fields the request leaves out get a defined value or keep theirs. If the current entries
  // cannot be read, nothing is written.
  if (fromDefaults) {
    Blending defaults;
    defaults.Reset();
    defaults.ToDictionary(dictionary.get());
  } else {
    if (read(dictionary.get()) != kNoErr) return;
    AIBoolean current = true;
    if (readEnabled(&current) == kNoErr) enabled = current != 0;
  }
  blending.ToDictionary(dictionary.get());
  write(dictionary.get());
  // Opacity stays as it was when the request is silent; a start from the defaults, or a state that
  // cannot be read, counts as enabled.
  if (blending.opacityEnabled) enabled = *blending.opacityEnabled;
  writeEnabled(enabled);
}

}  // namespace

void WritePaintFieldBlending(Blending blending, AIParserPaintField& paintField, bool fromDefaults) {
  AIParserPaintField field = paintField;
  WriteBlending(
      blending, fromDefaults, [&](AIDictionaryRef d) { return sAIArtStyleParser->GetPaintBlendDictionary(field, d); },
      [&](AIDictionaryRef d) { sAIArtStyleParser->SetPaintBlendDictionary(field, d); },
      [&](AIBoolean* flag) { return sAIArtStyleParser->GetPaintOpacityEnabled(field, flag); },
      [&](bool flag) { sAIArtStyleParser->SetPaintOpacityEnabled(field, flag); });
}

void WriteStyleBlending(Blending blending, AIStyleParser& parser, bool fromDefaults) {
  AIParserBlendField blend = nullptr;
  // A style without a blend field is left as it is, without an error.
  if (sAIArtStyleParser->GetStyleBlendField(parser, &blend) != kNoErr || blend == nullptr) return;
  WriteBlending(
      blending, fromDefaults, [&](AIDictionaryRef d) { return sAIArtStyleParser->GetBlendDictionary(blend, d); },
      [&](AIDictionaryRef d) { sAIArtStyleParser->SetBlendDictionary(blend, d); },
      [&](AIBoolean* flag) { return sAIArtStyleParser->GetBlendOpacityEnabled(blend, flag); },
      [&](bool flag) { sAIArtStyleParser->SetBlendOpacityEnabled(blend, flag); });
}

// Builds a paint field that is not yet in any list. out is null when the host makes no field, so
// callers can test the result or the pointer; effects are not included, because InsertPaintField
// adds them after the insertion.
bool MakeParserPaintField(const PField& request, AIParserPaintField& out) {
  if (!request.IsComplete()) return false;
  const AIColor color = ToAIColor(request.color);
  // A colour that names a swatch that exists nowhere paints nothing.
  if (color.kind == kNoneColor && request.color.colorSpace != kColorSpaceNone) return false;
  const bool overprint = request.overprint.value_or(false);
  AIArtStylePaintData paintData = UnchangedPaintData();
  out = nullptr;
  if (request.isFill) {
    AIFillStyle fill;
    fill.color = color;
    fill.overprint = overprint;
    if (sAIArtStyleParser->NewFillPaintField(&fill, true, &paintData, &out) != kNoErr) out = nullptr;
  } else {
    AIStrokeStyle stroke = NewStrokeRecord(color, overprint);
    // WriteStrokeToParser returns no result; a failure to make the field shows only as out still
    // being null, which is tested below for both kinds.
    WriteStrokeToParser(request.pFieldStroke, out, stroke, false);
  }
  if (out == nullptr) return false;
  sAIArtStyleParser->SetPaintFieldVisible(out, request.visible);
  sAIArtStyleParser->SetEvenOdd(out, request.evenOdd.value_or(false));
  // A new paint field has no blending worth keeping, so it starts from the defaults.
  WritePaintFieldBlending(request.blending, out, true);
  return true;
}

bool InsertPaintField(const PField& request, int32_t position, AIStyleParser& parser) {
  if (!request.IsComplete()) return false;
  AIParserPaintField field = nullptr;
  if (!MakeParserPaintField(request, field)) return false;
  if (sAIArtStyleParser->InsertNthPaintField(parser, position, field) != kNoErr) return false;
  // Inserted at the front one by one, so they end in list order; written
  // as requested, without templates.
  for (size_t i = request.pfEffects.size(); i-- > 0;) {
    AIParserLiveEffect entry = nullptr;
    // An effect that cannot be made is left out, and the paint field still counts as inserted.
    if (MakeLiveEffect(request.pfEffects[i], entry)) {
      sAIArtStyleParser->InsertNthEffectOfPaintField(parser, field, 0, entry);
    }
  }
  return true;
}

// Reads the present state, lays the request over it, and then takes one of two ways: the same kind
// is changed in place, a different kind means a new paint field at the same position. False means
// that the field was not found, could not be read or could not be replaced.
bool EditPaintField(const PField& request, int32_t position, AIStyleParser& parser, bool removeUnlistedEffects) {
  AIParserPaintField field = nullptr;
  if (sAIArtStyleParser->GetNthPaintField(parser, position, &field) != kNoErr) return false;
  const bool isFill = sAIArtStyleParser->IsFill(field) != 0;
  const bool isStroke = sAIArtStyleParser->IsStroke(field) != 0;
  // A paint field that is neither fill nor stroke has no colour or stroke record to edit, so only
  // its effects are written.
  if (!isFill && !isStroke) {
    AddPaintFieldEffects(request, parser, field, removeUnlistedEffects);
    return true;
  }
  AIBoolean evenOddNow = false;
  if (sAIArtStyleParser->GetEvenOdd(field, &evenOddNow) != kNoErr) evenOddNow = false;

  AIFillStyle fill;
  AIStrokeStyle stroke;
  AIArtStylePaintData paintData = UnchangedPaintData();
  AIColor currentColor;
  bool currentOverprint = false;
  if (isFill) {
    if (sAIArtStyleParser->GetFill(field, &fill, &paintData) != kNoErr) return false;
    currentColor = fill.color;
    currentOverprint = fill.overprint != 0;
  } else {
    if (sAIArtStyleParser->GetStroke(field, &stroke, &paintData) != kNoErr) return false;
    currentColor = stroke.color;
    currentOverprint = stroke.overprint != 0;
  }
  const PFieldColor current = FromAIColor(currentColor);
  const std::optional<PFieldColor>& override = isFill ? request.fillColorOverride : request.strokeColorOverride;
  // The colour that a partial colour request builds on: the override for the present kind if there
  // is one, otherwise the field's own colour.
  const PFieldColor base = override ? *override : current;
  // Without a kind in the request the paint field keeps its own, so the replacing branch needs an
  // explicit and different kind.
  const bool wantFill = request.isFillGiven ? request.isFill : isFill;

  // A colour the request does not give keeps its swatch link and tint.
  AIColor newColor = currentColor;
  if (!request.colorSpec.IsEmpty()) {
    PFieldColor updated;
    bool updatedOk = false;
    UpdateSwatchColor(request.colorSpec, current, base, updated, newColor, updatedOk);
    // Drops whatever a failed update left in newColor.
    if (!updatedOk) newColor = currentColor;
  }
  const bool overprint = request.overprint.value_or(currentOverprint);
  const bool evenOdd = request.evenOdd.value_or(evenOddNow != 0);
  AIBoolean visibleNow = true;
  if (sAIArtStyleParser->GetPaintFieldVisible(field, &visibleNow) != kNoErr) visibleNow = true;
  const bool visible = request.visibleGiven ? request.visible : visibleNow != 0;

  if (wantFill == isFill) {
    if (isFill) {
      fill.color = newColor;
      fill.overprint = overprint;
      sAIArtStyleParser->SetFill(field, &fill, &paintData);
    } else {
      stroke.color = newColor;
      stroke.overprint = overprint;
      // With edit set, this reads the stroke from the field again and takes just colour and
      // overprint from the record, so those two must be set first.
      WriteStrokeToParser(request.pFieldStroke, field, stroke, true);
    }
    sAIArtStyleParser->SetPaintFieldVisible(field, visible);
    sAIArtStyleParser->SetEvenOdd(field, evenOdd);
    AddPaintFieldEffects(request, parser, field, removeUnlistedEffects);
    WritePaintFieldBlending(request.blending, field, false);
    return true;
  }

  // A kind change: a new paint field in the old one's place, with its effects.
  AIParserPaintField made = nullptr;
  if (wantFill) {
    AIFillStyle newFill;
    newFill.color = newColor;
    newFill.overprint = overprint;
    AIArtStylePaintData copy = paintData;
    if (sAIArtStyleParser->NewFillPaintField(&newFill, false, &copy, &made) != kNoErr) made = nullptr;
  } else {
    AIStrokeStyle newStroke = NewStrokeRecord(newColor, overprint);
    WriteStrokeToParser(request.pFieldStroke, made, newStroke, false);
  }
  if (made == nullptr) return false;
  // The old paint field moves to position + 1 but the handle in field still reaches it, which the
  // copying below needs. It is removed only after its effects were cloned.
  if (sAIArtStyleParser->InsertNthPaintField(parser, position, made) != kNoErr) return false;
  // Cloned from last to first and inserted at the front, so the order is kept. An effect that
  // cannot be read or cloned is left out.
  for (ai_int32 k = sAIArtStyleParser->CountEffectsOfPaintField(field); k-- > 0;) {
    AIParserLiveEffect effect = nullptr, copy = nullptr;
    if (sAIArtStyleParser->GetNthEffectOfPaintField(field, k, &effect) != kNoErr) continue;
    if (sAIArtStyleParser->CloneLiveEffect(effect, &copy) != kNoErr) continue;
    sAIArtStyleParser->InsertNthEffectOfPaintField(parser, made, 0, copy);
  }
  AIParserPaintField old = nullptr;
  if (sAIArtStyleParser->GetNthPaintField(parser, position + 1, &old) == kNoErr) {
    sAIArtStyleParser->RemovePaintField(parser, old, true);
  }
  sAIArtStyleParser->SetPaintFieldVisible(made, visible);
  sAIArtStyleParser->SetEvenOdd(made, evenOdd);
  // Runs after the old effects were cloned over, so that effect indexes in the request find the
  // same effects as before the change of kind.
  AddPaintFieldEffects(request, parser, made, removeUnlistedEffects);
  WritePaintFieldBlending(request.blending, made, true);
  return true;
}

// Binds the shared algorithm to the style's pre or post list. info must describe that list as it
// is now, one entry per effect in order, because its positions are passed straight to the host.
void GStyle::ApplyEffects(std::vector<Effect> effects, std::vector<EffectInfo> info, AIStyleParser& parser,
                          bool isPre, bool removeUnlisted) const {
  EffectListAccess list{
      [&](int32_t at, Effect& out) {
        AIParserLiveEffect entry = nullptr;
        const AIErr error = isPre ? sAIArtStyleParser->GetNthPreEffect(parser, at, &entry)
                                  : sAIArtStyleParser->GetNthPostEffect(parser, at, &entry);
        if (error != kNoErr) return false;
        out = Effect(entry);
        return true;
      },
      [&](const Effect& effect, int32_t at) { return InsertStyleEffect(effect, at, parser, isPre); },
      [&](int32_t at) { return RemoveStyleEffect(Effect(), at, parser, isPre); }};
  WriteEffects(effects, std::move(info), list, removeUnlisted);
}

// Writes this style into the parser. Effects and paint fields that the request does not mention
// are removed only if the matching replace flag is set. writtenStyle, when given, must be another
// object, since its paint fields are cleared while this one's are still read.
void GStyle::AddToParser(AIStyleParser& parser, bool replacePaintFields, bool replaceEffects,
                         GStyle* writtenStyle) const {
  if (built) WriteStyleBlending(blending, parser, replacePaintFields);
  const StyleLayout current = ReadStyleLayout(parser);
  std::vector<EffectInfo> preInfo, postInfo;
  for (int32_t i = 0; i < current.preEffects; ++i) preInfo.push_back({i, false});
  for (int32_t i = 0; i < current.postEffects; ++i) postInfo.push_back({i, false});
  std::vector<PfInfo> pfInfo;
  // Counted from 0, matching the request's indexes: for fill, stroke, fill the fill indexes are 0
  // and 1 and the stroke index is 0.
  int32_t fills = 0, strokes = 0;
  for (const StyleLayout::Field& field : current.paintFields) {
    PfInfo info;
    info.pfIndex = field.position;
    if (field.isFill) {
      info.fillIndex = fills++;
    } else {
      info.strokeIndex = strokes++;
    }
    pfInfo.push_back(info);
  }

  ApplyEffects(preEffects, preInfo, parser, true, replaceEffects);
  ApplyEffects(postEffects, postInfo, parser, false, replaceEffects);

  for (size_t i = 0; i < paintFields.size(); ++i) {
    const PField& request = paintFields[i];
    int32_t target = PaintFieldTarget(request, pfInfo);
    const std::string mode = request.modeGiven ? request.mode : "add";
    // Carries no original index, so a later request cannot address the new field by number, and is
    // marked written, so the final sweep spares it.
    const PfInfo inserted{kUnset, static_cast<int32_t>(i), kUnset, kUnset, true};
    if (mode == "add") {
      if (target == kUnset) target = kAppend;
      if (InsertPaintField(request, target, parser)) InsertInfo(pfInfo, target, inserted);
    } else if (mode == "edit" || mode == "editRE") {
      if (target < 0) continue;
      // The effect modes are resolved here and not earlier, because the target position depends on
      // the requests already written.
      const PField resolved = WithPaintFieldEffectModes(request, target, parser);
      if (EditPaintField(resolved, target, parser, mode == "editRE")) {
        // An edited field keeps its original indexes, so a second request can edit it again;
        // request then names the later one.
        pfInfo[target].written = true;
        pfInfo[target].request = static_cast<int32_t>(i);
      }
    } else if (mode == "replace") {
      // Inserted first, so a replacement that cannot be made leaves the old paint field in place.
      // The old one has then moved to target + 1.
      if (target < 0 || !InsertPaintField(request, target, parser)) continue;
      InsertInfo(pfInfo, target, inserted);
      if (RemovePaintField(request, target + 1, parser)) pfInfo.erase(pfInfo.begin() + target + 1);
    } else if (mode == "remove") {
      if (target >= 0 && RemovePaintField(request, target, parser)) pfInfo.erase(pfInfo.begin() + target);
    }
  }

  if (replacePaintFields) {
    // Backwards, so the positions still to be visited stay valid. A field whose removal fails
    // keeps its entry, and the positions reported below stay right.
    for (size_t j = pfInfo.size(); j-- > 0;) {
      if (!pfInfo[j].written && RemovePaintField(PField(), static_cast<int32_t>(j), parser)) {
        pfInfo.erase(pfInfo.begin() + j);
      }
    }
  }
  if (contentsPosition) sAIArtStyleParser->SetContentsPosition(parser, *contentsPosition);

  if (writtenStyle == nullptr) return;
  *writtenStyle = *this;
  writtenStyle->paintFields.clear();
  for (size_t j = 0; j < pfInfo.size(); ++j) {
    // Existing paint fields that no request touched have kUnset here and are not reported.
    const int32_t k = pfInfo[j].request;
    if (k < 0 || static_cast<size_t>(k) >= paintFields.size()) continue;
    PField written = paintFields[k];
    // The report gives final positions in list order. With two fields, editing index 1 and
    // appending one gives pfIndex 1 and 2; ApplyStrokeAlignment can look strokes up by them once
    // the style is on the art. The indexes by kind are switched off, since they still hold the
    // request's numbers.
    written.pfIndex = static_cast<int32_t>(j);
    written.pfIndexGiven = true;
    written.fillIndexGiven = false;
    written.strokeIndexGiven = false;
    writtenStyle->paintFields.push_back(std::move(written));
  }
}
