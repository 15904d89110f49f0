/*
 * Turns the stroke options of a request into host data, in two stages. While a style is being
 * built, WriteStrokeToParser gathers the stroke record and its parameter dictionary, lets
 * WriteStrokeExtras lay the given options over both, and hands the result to a paint field of the
 * parser. Once the style is on an art, ApplyStrokeAlignment goes through the written strokes,
 * makes one at a time the focus stroke and sets its side through the art-level calls. An option
 * that is not given leaves what the record or dictionary already holds.
 */
#include "paint/StrokeWriting.h"

#include <algorithm>
#include <cfloat>
#include <iterator>

#include "paint/Arrowheads.h"
#include "paint/ArtStyleParsing.h"
#include "paint/StyleHandles.h"

namespace {

// Entry names in a stroke's parameter dictionary. The first holds the whole stroke record, which
// WriteStrokeToParser stores last; the others hold single options from WriteStrokeExtras.
constexpr const char* kStrokeStyleKey = "StrokeStyle";
constexpr const char* kOffsetInsideKey = "StrokeOffsetInside";
constexpr const char* kFoldAdjustmentKey = "FoldAdjustment";
constexpr const char* kUpsideDownKey = "UpsideDown";
constexpr const char* kCounterclockwiseKey = "Counterclockwise";

struct NamedCode {
  const char* name;
  ai_int16 code;
};
constexpr NamedCode kCaps[] = {{"butt", kAIButtCap}, {"round", kAIRoundCap}, {"projecting", kAIProjectingCap}};
constexpr NamedCode kJoins[] = {{"miter", kAIMiterJoin}, {"round", kAIRoundJoin}, {"bevel", kAIBevelJoin}};
constexpr NamedCode kArrowAlignments[] = {
    {"tipAtEnd", 0}, {"attachmentPtAtEnd", 1}, {"truncationPtAtEnd", 2}};

// Names are exact (case matters); an unknown one leaves the code.
template <size_t N>
void SetCode(const NamedCode (&table)[N], const std::string& name, ai_int16& code) {
  for (const NamedCode& entry : table) {
    if (name == entry.name) code = entry.code;
  }
}

// An exact comparison: "Center" and an empty text (no alignment given) both answer false.
bool IsInsideOrOutside(const std::string& align) { return align == "Inside" || align == "Outside"; }

// The arrowhead a name given stands for: absent (null) keeps it, a
// reference to no symbol removes it.
const AIPatternHandle* ArrowheadReference(bool given, const std::string& name, AIPatternHandle& slot) {
  if (!given) return nullptr;
  if (name.empty()) {
    slot = nullptr;
    return &slot;
  }
  // The result points into the caller's slot, so the slot must live until SetArrowheads has run. A
  // name without a symbol gives null, like a name not given, and the arrowhead stays.
  slot = FindArrowheadSymbol(name);
  return slot != nullptr ? &slot : nullptr;
}

}  // namespace

bool WriteStrokeExtras(const PFieldStroke& options, AIStrokeStyle& record, AIDictionaryRef dictionary) {
  if (dictionary == nullptr) return false;
  if (options.widthGiven) record.width = options.width;
  if (options.dashVectorGiven) {
    // The host has six dash slots; more values keep the first six.
    const size_t count = std::min<size_t>(options.dashVector.size(), std::size(record.dash.array));
    record.dash.length = static_cast<ai_int16>(count);
    // Slots past the new length are cleared so that old dashes do not linger: eight values give
    // length 6, two give length 2 and four zeros, an empty vector gives length 0.
    std::fill(std::begin(record.dash.array), std::end(record.dash.array), 0.0f);
    for (size_t i = 0; i < count; ++i) record.dash.array[i] = static_cast<float>(options.dashVector[i]);
  }
  if (options.lineCapGiven) SetCode(kCaps, options.lineCap, record.cap);
  if (options.lineJoinGiven) SetCode(kJoins, options.lineJoin, record.join);
  if (IsInsideOrOutside(options.strokeAlign)) {
    sAIDictionary->SetBooleanEntry(dictionary, sAIDictionary->Key(kOffsetInsideKey), options.strokeAlign == "Inside");
  }
  if (options.adjustCornersGiven) {
    sAIDictionary->SetBooleanEntry(dictionary, sAIDictionary->Key(kFoldAdjustmentKey), options.adjustCorners);
  }
  // The two flips are stored as integers 0 and 1, unlike the boolean entries above.
  if (options.flipAcrossGiven) {
    sAIDictionary->SetIntegerEntry(dictionary, sAIDictionary->Key(kUpsideDownKey), options.flipAcross ? 1 : 0);
  }
  if (options.flipAlongGiven) {
    sAIDictionary->SetIntegerEntry(dictionary, sAIDictionary->Key(kCounterclockwiseKey), options.flipAlong ? 1 : 0);
  }
  // Aligned strokes carry neither arrowheads nor dash alignment; a stroke
  // whose request names neither gets no brush parameters it did not have.
  if (IsInsideOrOutside(options.strokeAlign)) return true;
  if (!options.beginArrowGiven && !options.endArrowGiven && !options.arrowBeginScaleGiven &&
      !options.arrowEndScaleGiven && !options.arrowAlignmentGiven && !options.dashAlignmentGiven) {
    return true;
  }

  OwnedDictionary params;
  // params stays empty when the stroke has no brush parameters yet, and they are then created.
  // Both calls write through out(), which releases nothing, so the second may run only while the
  // owner is still empty.
  if (sAIBeautifulStrokes->GetParams(dictionary, params.out()) != kNoErr) return false;
  if (!params && sAIBeautifulStrokes->CreateParams(dictionary, params.out()) != kNoErr) return false;
  AIPatternHandle startSlot = nullptr, endSlot = nullptr;
  const AIPatternHandle* start = ArrowheadReference(options.beginArrowGiven, options.beginArrow, startSlot);
  const AIPatternHandle* end = ArrowheadReference(options.endArrowGiven, options.endArrow, endSlot);
  // DBL_MAX is passed for a scale that was not given; likewise the alignment stays -1 when none is
  // given or its name is unknown.
  const AIReal startScale = options.arrowBeginScaleGiven ? options.arrowBeginScale : DBL_MAX;
  const AIReal endScale = options.arrowEndScaleGiven ? options.arrowEndScale : DBL_MAX;
  ai_int16 alignment = -1;
  if (options.arrowAlignmentGiven) SetCode(kArrowAlignments, options.arrowAlignment, alignment);
  if (options.beginArrowGiven || options.endArrowGiven || options.arrowBeginScaleGiven || options.arrowEndScaleGiven ||
      options.arrowAlignmentGiven) {
    sAIBeautifulStrokes->SetArrowheads(params.get(), start, end, startScale, endScale, alignment);
  }
  if (options.dashAlignmentGiven) sAIBeautifulStrokes->SetDashAdjustment(params.get(), options.dashAlignment);
  return true;
}

void WriteStrokeToParser(const PFieldStroke& options, AIParserPaintField& paintField, AIStrokeStyle& record,
                         bool edit) {
  AILiveEffectHandle effect = nullptr;
  AIDictionaryRef held = nullptr;
  AIArtStylePaintData paintData = UnchangedPaintData();
  if (edit) {
    AIStrokeStyle current;
    if (sAIArtStyleParser->GetStroke(paintField, &current, &paintData) != kNoErr) return;
    // Only colour and overprint come from the caller. Width, dashes, cap and join start from the
    // stroke as it stands, so options not given survive the edit.
    current.color = record.color;
    current.overprint = record.overprint;
    record = current;
    if (sAIArtStyleParser->GetEffectInfo(paintField, &effect, &held) != kNoErr) return;
  }
  // A new stroke has no dictionary and an edited one may lack it; both get a fresh one here,
  // because the options and the record are stored in it.
  if (held == nullptr && sAILiveEffect->CreateLiveEffectParameters(&held) != kNoErr) return;
  const OwnedDictionary dictionary(held);
  if (!WriteStrokeExtras(options, record, dictionary.get())) return;
  // The field is made once the options are in the record, and handed to the caller before the
  // dictionary is stored, so a failure further down still leaves the caller a non-null field.
  if (!edit) {
    AIParserPaintField made = nullptr;
    if (sAIArtStyleParser->NewStrokePaintField(&record, &paintData, &made) != kNoErr) return;
    paintField = made;
  }
  AIEntryRef entry = sAIEntry->FromStrokeStyle(&record);
  const AIErr stored = sAIDictionary->SetEntry(dictionary.get(), sAIDictionary->Key(kStrokeStyleKey), entry);
  sAIEntry->Release(entry);
  if (stored != kNoErr) return;
  sAIArtStyleParser->SetEffectInfo(paintField, effect, dictionary.get());
}

// An empty result means the style could not be read or has no paint fields. A position whose field
// cannot be fetched is left out of the map.
std::map<int32_t, bool> PaintFieldFillFlags(AIArtHandle art) {
  std::map<int32_t, bool> kinds;
  OwnedStyleParser parser;
  AIArtStyleHandle style = nullptr;
  if (sAIArtStyle->GetArtStyle(art, &style) != kNoErr || !parser.Parse(style)) return kinds;
  const ai_int32 count = sAIArtStyleParser->CountPaintFields(parser.get());
  for (ai_int32 i = 0; i < count; ++i) {
    AIParserPaintField field = nullptr;
    if (sAIArtStyleParser->GetNthPaintField(parser.get(), i, &field) == kNoErr) {
      kinds[i] = sAIArtStyleParser->IsFill(field) != 0;
    }
  }
  return kinds;
}

bool SetFocusStrokeField(AIArtHandle art, int32_t position) {
  OwnedStyleParser parser;
  AIArtStyleHandle style = nullptr;
  if (sAIArtStyle->GetArtStyle(art, &style) != kNoErr || !parser.Parse(style)) return false;
  AIParserPaintField field = nullptr;
  if (sAIArtStyleParser->GetNthPaintField(parser.get(), position, &field) != kNoErr) return false;
  if (sAIArtStyleParser->SetFocusStroke(style, parser.get(), field) != kNoErr) return false;
  AIArtStyleHandle focused = nullptr;
  if (sAIArtStyleParser->CreateNewStyle(parser.get(), &focused) != kNoErr) return false;
  if (sAIArtStyle->SetArtStyle(art, focused) != kNoErr) return false;
  // Disposed explicitly so that a failed disposal counts as a failure; by then the art already has
  // the new style.
  return parser.Dispose() == kNoErr;
}

bool ApplyStrokeAlignment(const GStyle& written, AIArtHandle art) {
  // Nothing written, nothing to align: a style of effects only is no failure.
  if (written.paintFields.empty()) return true;
  const std::map<int32_t, bool> kinds = PaintFieldFillFlags(art);
  if (kinds.empty()) return false;
  static const std::map<std::string, ai_int32> kAlignments = {
      {"Center", kAIStrokeAlignmentCenter}, {"Inside", kAIStrokeAlignmentInside}, {"Outside", kAIStrokeAlignmentOutside}};
  for (const PField& field : written.paintFields) {
    if (!field.pfIndexGiven) continue;
    auto kind = kinds.find(field.pfIndex);
    // Fills, and positions the art's style does not have, are passed over. A stroke that fails a
    // later step is skipped too, and the rest go on.
    if (kind == kinds.end() || kind->second) continue;
    if (!SetFocusStrokeField(art, field.pfIndex)) continue;
    AIPathStyle pathStyle;
    AIBoolean fillVisible = false, strokeVisible = false;
    // Read after the focus was set, because the path style describes the focus stroke; read
    // earlier, it could describe another one.
    if (sAIPathStyle->GetPathStyleEx(art, &pathStyle, &fillVisible, &strokeVisible) != kNoErr) continue;
    if (field.visibleGiven) strokeVisible = field.visible;
    // Off and on again: the host redraws the stroke on its new side.
    if (IsInsideOrOutside(field.pFieldStroke.strokeAlign)) {
      pathStyle.strokePaint = false;
      if (sAIPathStyle->SetPathStyleEx(art, &pathStyle, fillVisible, strokeVisible) != kNoErr) continue;
    }
    pathStyle.strokePaint = true;
    if (sAIPathStyle->SetPathStyleEx(art, &pathStyle, fillVisible, strokeVisible) != kNoErr) continue;
    // An alignment that is empty or unknown matches no key, and the stroke keeps its side.
    if (auto code = kAlignments.find(field.pFieldStroke.strokeAlign); code != kAlignments.end()) {
      sAIPaintStyle->SetStrokeAlignment(art, code->second);
    }
  }
  return true;
}
