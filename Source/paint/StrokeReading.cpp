// The stroke options of a parsed stroke paint field: weight, dashes, caps
// and joins from its stroke record; alignment, brush and arrowheads from
// its parameter dictionary.
#include <algorithm>
#include <cfloat>

#include "core/Suites.h"
#include "paint/GStyle.h"
#include "paint/StyleHandles.h"
#include "sdk/UnicodeString.h"

namespace {

// These tables are indexed by the host's codes, so their order must not change: cap code 1 is
// "round".
constexpr const char* kCapNames[] = {"butt", "round", "projecting"};
constexpr const char* kJoinNames[] = {"miter", "round", "bevel"};
constexpr const char* kArrowAlignmentNames[] = {"tipAtEnd", "attachmentPtAtEnd", "truncationPtAtEnd"};

AIDictKey Key(const char* text) { return sAIDictionary->Key(text); }
bool Has(AIDictionaryRef dictionary, const char* key) { return sAIDictionary->IsKnown(dictionary, Key(key)) != 0; }

void ReadCode(ai_int16 code, const char* const (&names)[3], std::string& text, bool& given) {
  // An unknown code leaves both the text and its flag as they were, so the option counts as not
  // given.
  if (code < 0 || code > 2) return;
  text = names[code];
  given = true;
}

// Host strings throw on failure; a reading here only fails.
bool UnicodeEntry(AIDictionaryRef dictionary, const char* key, std::string& text) {
  try {
    ai::UnicodeString value;
    if (sAIDictionary->GetUnicodeStringEntry(dictionary, Key(key), value.Ref()) != kNoErr) return false;
    text = value.as_UTF8();
    return true;
  } catch (...) {
    return false;
  }
}

void ReadDictionaryOptions(AIDictionaryRef dictionary, PFieldStroke& stroke) {
  // Each option below is used only if its key is known and its entry reads well; otherwise the
  // field keeps its default. That is also why flag and value can be shared between the options.
  AIBoolean flag = false;
  if (Has(dictionary, "StrokeOffsetInside") &&
      sAIDictionary->GetBooleanEntry(dictionary, Key("StrokeOffsetInside"), &flag) == kNoErr)
    stroke.strokeAlign = flag ? "Inside" : "Outside";
  if (Has(dictionary, "DisplayString")) {
    // Read into a local first, so that an empty or unreadable name doesn't replace brushName.
    std::string brush;
    if (UnicodeEntry(dictionary, "DisplayString", brush) && !brush.empty()) stroke.brushName = brush;
  }
  if (Has(dictionary, "FoldAdjustment") &&
      sAIDictionary->GetBooleanEntry(dictionary, Key("FoldAdjustment"), &flag) == kNoErr) {
    stroke.adjustCorners = flag != 0;
    stroke.adjustCornersGiven = true;
  }
  ai_int32 value = 0;
  if (Has(dictionary, "UpsideDown") && sAIDictionary->GetIntegerEntry(dictionary, Key("UpsideDown"), &value) == kNoErr) {
    // These two flips are stored as integers, unlike the boolean entries above; any value but 0
    // means on.
    stroke.flipAcross = value != 0;
    stroke.flipAcrossGiven = true;
  }
  if (Has(dictionary, "Counterclockwise") &&
      sAIDictionary->GetIntegerEntry(dictionary, Key("Counterclockwise"), &value) == kNoErr) {
    stroke.flipAlong = value != 0;
    stroke.flipAlongGiven = true;
  }
}

// The symbol's name as an arrowhead name; false when it can't be read.
bool SymbolName(AIPatternHandle symbol, std::string& name) {
  try {
    ai::UnicodeString text;
    if (sAIPattern->GetPatternName(symbol, text.Ref()) != kNoErr) return false;
    name = text.as_UTF8();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

PFieldStroke PFieldStroke::FromParser(AIParserPaintField paintField) {
  PFieldStroke stroke;
  // Every query that can fail outright comes before the first assignment, so a field that is no
  // stroke or can't be read gives a record with nothing marked as given. Later returns keep what
  // has been read up to that point.
  if (sAIArtStyleParser->IsStroke(paintField) == 0) return stroke;
  AIStrokeStyle record;
  if (sAIArtStyleParser->GetStroke(paintField, &record, nullptr) != kNoErr) return stroke;
  AILiveEffectHandle effect = nullptr;
  AIDictionaryRef dictionary = nullptr;  // the parser's: not released here
  if (sAIArtStyleParser->GetEffectInfo(paintField, &effect, &dictionary) != kNoErr) return stroke;

  stroke.width = record.width;
  stroke.widthGiven = true;
  if (record.dash.length > 0) {
    // Takes at most six entries, which keeps the copy within the record's dash array: a length of
    // 8 copies 6.
    const int count = std::min<int>(record.dash.length, 6);
    stroke.dashVector.assign(record.dash.array, record.dash.array + count);
    stroke.dashVectorGiven = true;
  }
  ReadCode(record.cap, kCapNames, stroke.lineCap, stroke.lineCapGiven);
  ReadCode(record.join, kJoinNames, stroke.lineJoin, stroke.lineJoinGiven);
  // Without a dictionary only the weight, dashes, cap and join can be known.
  if (dictionary == nullptr) return stroke;

  ReadDictionaryOptions(dictionary, stroke);

  OwnedDictionary params;
  if (sAIBeautifulStrokes->GetParams(dictionary, params.out()) != kNoErr || !params) return stroke;
  AIPatternHandle startSymbol = nullptr, endSymbol = nullptr;
  // Start values that mark "not set": a scale still at DBL_MAX, or an alignment still at -1, after
  // the call was not supplied by the host.
  AIReal startScale = DBL_MAX, endScale = DBL_MAX;
  ai_int32 alignment = -1;
  // The error is kept rather than returned at once, because the dash adjustment comes from the
  // same parameters and is still worth reading when the arrowheads fail.
  const AIErr arrowError = sAIBeautifulStrokes->GetArrowheads(params.get(), &startSymbol, &endSymbol, &startScale,
                                                               &endScale, &alignment, nullptr, nullptr);
  stroke.dashAlignment = sAIBeautifulStrokes->GetDashAdjustment(params.get()) != 0;
  stroke.dashAlignmentGiven = true;
  if (arrowError != kNoErr) return stroke;

  // An arrowhead counts as given only when there is a symbol and its name can be read.
  if (startSymbol != nullptr && SymbolName(startSymbol, stroke.beginArrow)) stroke.beginArrowGiven = true;
  if (endSymbol != nullptr && SymbolName(endSymbol, stroke.endArrow)) stroke.endArrowGiven = true;
  // The scale is copied even when it still holds the start value, so readers must look at the flag
  // before using it.
  stroke.arrowBeginScale = startScale;
  stroke.arrowBeginScaleGiven = startScale != DBL_MAX;
  stroke.arrowEndScale = endScale;
  stroke.arrowEndScaleGiven = endScale != DBL_MAX;
  if (alignment != -1) {
    stroke.arrowAlignmentGiven = true;
    // Guards the table index; code 1, for example, gives "attachmentPtAtEnd".
    if (alignment >= 0 && alignment <= 2) stroke.arrowAlignment = kArrowAlignmentNames[alignment];
  }
  return stroke;
}
