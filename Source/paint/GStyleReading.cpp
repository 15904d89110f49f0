// Reading a graphic style out of a host style parser into the plain
// records: effects with their parameters in text form, paint fields with
// colour, stroke options and transparency, and the style's own blending.
#include <cstdio>

#include "core/Suites.h"
#include "paint/GStyle.h"
#include "paint/HostColor.h"
#include "paint/StyleHandles.h"

namespace {

// A real as a default output stream writes it: six significant digits,
// exponent form for exponents below -4 or from 6 on.
std::string RealText(double value) {
  char text[32];
  // Trailing zeros are dropped: 12.50 gives "12.5" and 1234567 gives "1.23457e+06". The longest
  // forms, such as "-1.23457e-300", fit well inside the 32 bytes.
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Records one parameter entry: typed values in text form (the first of a
// key wins), fill and stroke styles as colours.
void ReadParameter(Effect& effect, AIEntryRef entry, const std::string& key) {
  switch (sAIEntry->GetType(entry)) {
    case kIntegerEntryType: {
      ai_int32 value = 0;
      if (sAIEntry->ToInteger(entry, &value) == kNoErr) effect.parameters.emplace("I " + key, std::to_string(value));
      break;
    }
    case kBooleanEntryType: {
      AIBoolean value = false;
      if (sAIEntry->ToBoolean(entry, &value) == kNoErr) effect.parameters.emplace("B " + key, value ? "1" : "0");
      break;
    }
    case kRealEntryType: {
      AIReal value = 0;
      if (sAIEntry->ToReal(entry, &value) == kNoErr) effect.parameters.emplace("R " + key, RealText(value));
      break;
    }
    case kStringEntryType: {
      const char* value = nullptr;
      // The null check matters because a std::string can't be built from a null pointer.
      if (sAIEntry->ToString(entry, &value) == kNoErr && value != nullptr) effect.parameters.emplace("S " + key, value);
      break;
    }
    case kFillStyleEntryType: {
      AIFillStyle fill;
      // Colours go under the bare key, and fills and strokes have separate maps. Assignment is
      // used here, so a later entry of the same key replaces an earlier one, unlike the typed
      // values above.
      if (sAIEntry->ToFillStyle(entry, &fill) == kNoErr) effect.fillColors[key] = FromAIColor(fill.color);
      break;
    }
    case kStrokeStyleEntryType: {
      AIStrokeStyle stroke;
      if (sAIEntry->ToStrokeStyle(entry, &stroke) == kNoErr) effect.strokeColors[key] = FromAIColor(stroke.color);
      break;
    }
    default:
      break;  // dictionaries, arrays, art and the rest are not represented
  }
}

// Fills a blending from a transparency the host copies into a new
// dictionary.
template <typename Copy>
void ReadTransparency(Blending& blending, Copy copyInto) {
  OwnedDictionary dictionary = OwnedDictionary::New();
  // When either step fails, the blending keeps what the caller set before the call, such as
  // opacityEnabled.
  if (!dictionary || copyInto(dictionary.get()) != kNoErr) return;
  blending.FromDictionary(dictionary.get());
}

}  // namespace

// Reads name, visibility and parameters in that order. A host call that fails ends the reading,
// and the record keeps what was read up to then.
Effect::Effect(AIParserLiveEffect entry) {
  // Cleared first, so that each early return before the visibility is known leaves it marked as
  // not given.
  visibleGiven = false;
  const char* text = nullptr;
  ai_int32 major = 0, minor = 0;
  if (sAIArtStyleParser->GetLiveEffectNameAndVersion(entry, &text, &major, &minor) != kNoErr) return;
  name = text != nullptr ? text : "";
  AIBoolean flag = true;
  if (sAIArtStyleParser->GetLiveEffectVisible(entry, &flag) != kNoErr) return;
  visible = flag != 0;
  visibleGiven = true;

  // The parameter dictionary is the parser's: it is not released here.
  AIDictionaryRef dictionary = nullptr;
  if (sAIArtStyleParser->GetLiveEffectParams(entry, &dictionary) != kNoErr || dictionary == nullptr) return;
  OwnedDictionaryIterator iterator(dictionary);
  if (!iterator) return;
  // Walks the dictionary once. Entries without a value or a key are passed over, and Next in the
  // loop header still moves on past them.
  for (; !sAIDictionaryIterator->AtEnd(iterator.get()); sAIDictionaryIterator->Next(iterator.get())) {
    AIEntryRef current = sAIDictionaryIterator->GetCurrentEntry(iterator.get());
    const char* key = sAIDictionary->GetKeyString(sAIDictionaryIterator->GetCurrentKey(iterator.get()));
    if (current != nullptr && key != nullptr) ReadParameter(*this, current, key);
  }
}

// Opacity counts as enabled unless the host says otherwise, so the flag is set before the call
// that may fail.
Blending PaintFieldBlending(AIParserPaintField paintField) {
  Blending blending;
  blending.opacityEnabled = true;
  AIBoolean enabled = true;
  if (sAIArtStyleParser->GetPaintOpacityEnabled(paintField, &enabled) == kNoErr) blending.opacityEnabled = enabled != 0;
  ReadTransparency(blending, [paintField](AIDictionaryRef into) {
    return sAIArtStyleParser->GetPaintBlendDictionary(paintField, into);
  });
  return blending;
}

Blending StyleBlending(AIStyleParser parser) {
  AIParserBlendField blend = nullptr;
  // A style without a blend field answers a plain default Blending, and the opacity flag is not
  // set to true as it is below.
  if (sAIArtStyleParser->GetStyleBlendField(parser, &blend) != kNoErr || blend == nullptr) return Blending{};
  Blending blending;
  blending.opacityEnabled = true;
  AIBoolean enabled = true;
  if (sAIArtStyleParser->GetBlendOpacityEnabled(blend, &enabled) == kNoErr) blending.opacityEnabled = enabled != 0;
  ReadTransparency(blending, [blend](AIDictionaryRef into) { return sAIArtStyleParser->GetBlendDictionary(blend, into); });
  return blending;
}

// Takes blending, visibility and fill rule first, then the paint, then the field's own effects. A
// failed visibility or even-odd query leaves that member at its default and the reading goes on.
PField::PField(AIParserPaintField paintField) {
  blending = PaintFieldBlending(paintField);
  AIBoolean flag = true;
  if (sAIArtStyleParser->GetPaintFieldVisible(paintField, &flag) == kNoErr) visible = flag != 0;
  flag = false;
  if (sAIArtStyleParser->GetEvenOdd(paintField, &flag) == kNoErr) evenOdd = flag != 0;

  const bool fill = sAIArtStyleParser->IsFill(paintField) != 0;
  const bool stroke = sAIArtStyleParser->IsStroke(paintField) != 0;
  isFillGiven = true;
  // A field that is neither fill nor stroke counts as a fill without a colour. ReadStyleLayout
  // applies the same rule, and the two must agree or their fill and stroke numbering would differ.
  isFill = fill || !stroke;
  if (fill) {
    AIFillStyle record;
    // When the paint can't be read the field stays without colour and effects, but keeps its
    // blending, visibility and kind.
    if (sAIArtStyleParser->GetFill(paintField, &record, nullptr) != kNoErr) return;
    color = FromAIColor(record.color);
    colorGiven = true;
    overprint = record.overprint != 0;
  } else if (stroke) {
    AIStrokeStyle record;
    if (sAIArtStyleParser->GetStroke(paintField, &record, nullptr) != kNoErr) return;
    color = FromAIColor(record.color);
    colorGiven = true;
    overprint = record.overprint != 0;
    pFieldStroke = PFieldStroke::FromParser(paintField);
    // A stroke whose colour is none has no stroke options worth keeping: colorGiven stays true,
    // while the options just read are reset to defaults.
    strokeGiven = color.colorSpace != kColorSpaceNone;
    if (!strokeGiven) pFieldStroke = PFieldStroke{};
  }

  const ai_int32 count = sAIArtStyleParser->CountEffectsOfPaintField(paintField);
  // Follows the host's count, not the number of effects that were actually fetched below.
  pfEffectsGiven = count > 0;
  for (ai_int32 i = 0; i < count; ++i) {
    AIParserLiveEffect entry = nullptr;
    if (sAIArtStyleParser->GetNthEffectOfPaintField(paintField, i, &entry) == kNoErr) pfEffects.emplace_back(entry);
  }
}

// Copies the style in the parser's order: pre-effects, paint fields, contents position,
// post-effects, then the blending. Entries the parser can't hand out are skipped.
GStyle::GStyle(AIStyleParser parser) {
  const ai_int32 preCount = sAIArtStyleParser->CountPreEffects(parser);
  for (ai_int32 i = 0; i < preCount; ++i) {
    AIParserLiveEffect entry = nullptr;
    if (sAIArtStyleParser->GetNthPreEffect(parser, i, &entry) == kNoErr) preEffects.emplace_back(entry);
  }
  const ai_int32 fieldCount = sAIArtStyleParser->CountPaintFields(parser);
  int32_t fills = 0, strokes = 0;
  for (ai_int32 i = 0; i < fieldCount; ++i) {
    AIParserPaintField entry = nullptr;
    if (sAIArtStyleParser->GetNthPaintField(parser, i, &entry) != kNoErr) continue;
    PField field(entry);
    // pfIndex is the parser's own index and can have gaps, while the fill and stroke indexes run
    // without gaps over the fields that were fetched. Fill, stroke, fill gives pfIndex 0, 1, 2,
    // fillIndex 0, 1 and strokeIndex 0; if the middle one can't be fetched, pfIndex is 0, 2.
    field.pfIndex = i;
    field.pfIndexGiven = true;
    if (field.isFill) {
      field.fillIndex = fills++;
      field.fillIndexGiven = true;
    } else {
      field.strokeIndex = strokes++;
      field.strokeIndexGiven = true;
    }
    paintFields.push_back(std::move(field));
  }
  contentsPosition = sAIArtStyleParser->GetContentsPosition(parser);
  const ai_int32 postCount = sAIArtStyleParser->CountPostEffects(parser);
  for (ai_int32 i = 0; i < postCount; ++i) {
    AIParserLiveEffect entry = nullptr;
    if (sAIArtStyleParser->GetNthPostEffect(parser, i, &entry) == kNoErr) postEffects.emplace_back(entry);
  }
  built = true;
  blending = StyleBlending(parser);
}

// Makes the same walk as the GStyle constructor and skips the same entries, but only counts
// effects and notes each field's index and kind. A change to the skipping or the fill rule in one
// has to be made in the other.
StyleLayout ReadStyleLayout(AIStyleParser parser) {
  StyleLayout layout;
  const ai_int32 preCount = sAIArtStyleParser->CountPreEffects(parser);
  for (ai_int32 i = 0; i < preCount; ++i) {
    AIParserLiveEffect entry = nullptr;
    if (sAIArtStyleParser->GetNthPreEffect(parser, i, &entry) == kNoErr) ++layout.preEffects;
  }
  const ai_int32 fieldCount = sAIArtStyleParser->CountPaintFields(parser);
  for (ai_int32 i = 0; i < fieldCount; ++i) {
    AIParserPaintField entry = nullptr;
    if (sAIArtStyleParser->GetNthPaintField(parser, i, &entry) != kNoErr) continue;
    const bool isFill = sAIArtStyleParser->IsFill(entry) != 0 || sAIArtStyleParser->IsStroke(entry) == 0;
    layout.paintFields.push_back({i, isFill});
  }
  const ai_int32 postCount = sAIArtStyleParser->CountPostEffects(parser);
  for (ai_int32 i = 0; i < postCount; ++i) {
    AIParserLiveEffect entry = nullptr;
    if (sAIArtStyleParser->GetNthPostEffect(parser, i, &entry) == kNoErr) ++layout.postEffects;
  }
  return layout;
}

// Art whose style can't be fetched or parsed gives an empty GStyle, not an error, so a caller
// can't tell the causes apart.
GStyle GStyle::FromArt(AIArtHandle art) {
  AIArtStyleHandle style = nullptr;
  if (sAIArtStyle->GetArtStyle(art, &style) != kNoErr) return GStyle{};
  OwnedStyleParser parser;
  if (!parser || !parser.Parse(style)) return GStyle{};
  // The constructor runs while the parser is still alive; the parser goes out of scope only after
  // the result is built.
  return GStyle(parser.get());
}
