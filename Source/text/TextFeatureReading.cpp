// Filling a features record from the text engine: text ranges and their
// features objects.
#include <memory>

#include "core/Suites.h"
#include "paint/HostColor.h"
#include "text/TextFeatureNames.h"
#include "text/TextFeatures.h"

namespace {

// Counted in UTF-16 units, not bytes.
constexpr ai_int32 kStyleNameCapacity = 65535;

// Each read on its own: a failure or an unassigned value leaves the feature.
template <typename Read>
void Step(Read read) {
  // The empty catch confines an exception to one feature: its field keeps what it had, and the
  // reads after it still run.
  try {
    read();
  } catch (...) {
  }
}

// The number counts only when the engine reports it as assigned. Otherwise the result is empty,
// and a caller that stores it clears the field. Integer and Boolean work the same way.
template <typename Features, typename Id>
std::optional<double> Real(const Features& f, Id id) {
  bool assigned = false;
  const AIReal value = f.GetReal(id, &assigned);
  return assigned ? std::optional<double>(value) : std::nullopt;
}

template <typename Features, typename Id>
std::optional<int32_t> Integer(const Features& f, Id id) {
  bool assigned = false;
  const ai_int32 value = f.GetInteger(id, &assigned);
  return assigned ? std::optional<int32_t>(value) : std::nullopt;
}

template <typename Features, typename Id>
std::optional<bool> Boolean(const Features& f, Id id) {
  bool assigned = false;
  const bool value = f.GetBoolean(id, &assigned);
  return assigned ? std::optional<bool>(value) : std::nullopt;
}

// An enumerated feature by its table; a value outside it stays absent.
template <typename Features, typename Id, size_t N>
std::optional<std::string> Named(const Features& f, Id id, const FeatureName (&table)[N]) {
  const std::optional<int32_t> value = Integer(f, id);
  return value ? FeatureNameOf(table, *value) : std::nullopt;
}

std::optional<PFieldColor> PaintColor(const ATE::IApplicationPaint& paint) {
  if (paint.IsNull()) return std::nullopt;
  AIColor color{};
  // A paint that can't be turned into an AIColor is treated like no paint at all.
  if (sAIATEPaint->GetAIColor(paint.GetRef(), &color) != kNoErr) return std::nullopt;
  return FromAIColor(color);
}

// The first named style of the range; absent when none or empty.
std::optional<std::string> StyleName(const ATE::ITextRange& range, bool character) {
  // On the heap because 65535 units take about 128 KB, a lot for a stack frame.
  auto buffer = std::make_unique<uint16_t[]>(kStyleNameCapacity);
  const ai_int32 length = character ? range.GetCharStyleName(buffer.get(), kStyleNameCapacity)
                                    : range.GetParaStyleName(buffer.get(), kStyleNameCapacity);
  if (length <= 0) return std::nullopt;
  // The reported length is capped at the capacity so that the string never reads past the buffer.
  const std::u16string units(reinterpret_cast<const char16_t*>(buffer.get()),
                             static_cast<size_t>(std::min(length, kStyleNameCapacity)));
  return ai::UnicodeString::FromUTF16(units).as_UTF8();
}

}  // namespace

std::u16string ToAteString(const ai::UnicodeString& name) { return name.utf16(); }

// False means no font was assigned or no key was found for it, and the outputs are then untouched.
// Once there is a key the result is true, even if single names come back empty.
bool ReadCharFontNames(const ATE::ICharFeatures& features, std::string& fontName, std::string& fontFamily,
                       std::string& fontStyle) {
  try {
    bool assigned = false;
    const ATEFontRef font = features.GetFont(&assigned);
    if (!assigned) return false;
    AIFontKey key = nullptr;
    if (sAIFont->FontKeyFromFont(font, &key) != kNoErr) return false;
    // Clears the output first and catches its own exceptions, so one failing name neither keeps an
    // old value nor stops the other two.
    auto read = [key](AIErr (*call)(AIFontKey, AIUnicodeStringRef, AIBoolean), std::string& out) {
      out.clear();
      try {
        ai::UnicodeString name;
        if (call(key, name.Ref(), false) == kNoErr) out = name.as_UTF8();
      } catch (...) {
      }
    };
    read(sAIFont->GetFontNameUnicode, fontName);
    read(sAIFont->GetFontFamilyNameUnicode, fontFamily);
    read(sAIFont->GetFontStyleNameUnicode, fontStyle);
    return true;
  } catch (...) {
    return false;
  }
}

// Fills the character half of the record, for ranges and character styles alike. The order matters
// in one place: the stroke color must be read before the stroke width is judged.
void TextFeatures::ReadCharFeatures(const ATE::ICharFeatures& f) {
  Step([&] { fontSize = Real(f, kATEFontSize); });
  Step([&] {
    std::string name, family, style;
    // Read into locals, so the three fields change together or not at all.
    if (!ReadCharFontNames(f, name, family, style)) return;
    fontName = name;
    fontFamily = family;
    fontStyle = style;
  });
  Step([&] {
    bool assigned = false;
    const ATE::IApplicationPaint paint = f.GetFillColor(&assigned);
    // Unlike the numeric reads, an unassigned color leaves the field as it was; an assigned paint
    // that can't be converted clears it.
    if (assigned) fillColor = PaintColor(paint);
  });
  Step([&] {
    bool assigned = false;
    const ATE::IApplicationPaint paint = f.GetStrokeColor(&assigned);
    if (assigned) strokeColor = PaintColor(paint);
  });
  Step([&] { autoLeading = Boolean(f, kATEAutoLeading); });
  Step([&] { leading = Real(f, kATELeading); });
  Step([&] { charDirection = Named(f, kATEDirOverride, kCharDirections); });
  Step([&] { baselineOption = Named(f, kATEFontBaseline, kBaselines); });
  Step([&] {
    const std::optional<int32_t> position = Integer(f, kATEStrikethroughPosition);
    // Only position 1 counts as struck through, so 0 and 2 give false. Values outside 0 to 2 leave
    // the field alone.
    if (position && *position >= 0 && *position <= 2) strikethrough = *position == 1;
  });
  Step([&] {
    const std::optional<int32_t> position = Integer(f, kATEUnderlinePosition);
    // Here both 1 and 2 count as underlined, and only 0 gives false.
    if (position && *position >= 0 && *position <= 2) underline = *position != 0;
  });
  Step([&] { strokeWidth = Real(f, kATELineWidth); });
  // A width is kept only beside a visible stroke color. This relies on the color step above having
  // run.
  if (!strokeColor || strokeColor->colorSpace == kColorSpaceNone) strokeWidth.reset();
  Step([&] { strokeJoin = Named(f, kATELineJoin, kJoins); });
  Step([&] { overprintFill = Boolean(f, kATEFillOverPrint); });
  Step([&] { overprintStroke = Boolean(f, kATEStrokeOverPrint); });
  Step([&] { tracking = Integer(f, kATETracking); });
  Step([&] { kerningType = Named(f, kATEAutoKernType, kKerning); });
  Step([&] { baselineShift = Real(f, kATEBaselineShift); });
  Step([&] { horizontalScale = Real(f, kATEHorizontalScale); });
  Step([&] { verticalScale = Real(f, kATEVerticalScale); });
  Step([&] { rotation = Real(f, kATECharacterRotation); });
  Step([&] {
    const std::optional<int32_t> code = Integer(f, kATELanguage);
    // The code is an index into LanguageNames, so it is checked against both ends of the table
    // first.
    if (code && *code >= 0 && *code < static_cast<int32_t>(std::size(LanguageNames))) language = LanguageNames[*code];
  });
}

void TextFeatures::ReadParaFeatures(const ATE::IParaFeatures& f) {
  Step([&] { justification = Named(f, kATEJustification, kJustifications); });
  Step([&] { firstLineIndent = Real(f, kATEFirstLineIndent); });
  Step([&] { composerEngine = Named(f, kATEComposerEngine, kComposers); });
  Step([&] { everyLineComposer = Boolean(f, kATEEveryLineComposer); });
  Step([&] {
    const std::optional<int32_t> direction = Integer(f, kATEParagraphDirection);
    // Direction 0 gives true and 1 gives false; other values leave the field unset.
    if (direction && (*direction == 0 || *direction == 1)) leftToRight = *direction == 0;
  });
}

// With localOnly the features come from the range's local overrides alone, otherwise from its full
// look. If the engine throws or either features object is null, nothing is read, style names
// included.
TextFeatures::TextFeatures(const ATE::ITextRange& range, bool localOnly) {
  ATE::ICharFeatures character;
  ATE::IParaFeatures paragraph;
  try {
    character = localOnly ? range.GetUniqueLocalCharFeatures() : range.GetUniqueCharFeatures();
    paragraph = localOnly ? range.GetUniqueLocalParaFeatures() : range.GetUniqueParaFeatures();
  } catch (...) {
    return;
  }
  if (character.IsNull() || paragraph.IsNull()) return;
  ReadCharFeatures(character);
  ReadParaFeatures(paragraph);
  Step([&] { charStyle = StyleName(range, true); });
  Step([&] { paraStyle = StyleName(range, false); });
  Step([&] {
    // The story direction is taken from a frame, so a range without frames has none to give.
    if (range.CountTextFrames() <= 0) return;
    const ai_int32 direction = range.GetTextFrame(0).GetStoryDirection();
    if (direction == 0 || direction == 1) storyDirection = direction == 0;
  });
}

// Looks the style up by name in the current document. A missing style or a failure isn't reported:
// the record just stays without features. A character style fills only character features, a
// paragraph style only paragraph features.
TextFeatures::TextFeatures(const std::string& styleName, bool isCharacterStyle) {
  try {
    const std::u16string name = ToAteString(ai::UnicodeString(styleName));
    // Points into name's buffer, so name must live until the style lookups are done.
    const auto* units = reinterpret_cast<const uint16_t*>(name.c_str());
    ATETextResourcesRef made = nullptr;
    if (sAIDocument->GetDocumentTextResources(&made) != kNoErr || made == nullptr) return;
    const ATE::IDocumentTextResources resources(made);
    if (isCharacterStyle) {
      const ATE::ICharStyle style = resources.GetCharStyle(units);
      if (style.IsNull()) return;
      const ATE::ICharFeatures features = style.GetFeatures();
      if (!features.IsNull()) ReadCharFeatures(features);
    } else {
      const ATE::IParaStyle style = resources.GetParaStyle(units);
      if (style.IsNull()) return;
      const ATE::IParaFeatures features = style.GetFeatures();
      if (!features.IsNull()) ReadParaFeatures(features);
    }
  } catch (...) {
  }
}

// Takes the first usable fill and the first usable stroke of the style. Fields of red fill, blue
// stroke and green fill give a red fill and a blue stroke.
TextFeatures::TextFeatures(GStyle style) {
  bool fillTaken = false;
  bool strokeTaken = false;
  for (const PField& field : style.paintFields) {
    if (fillTaken && strokeTaken) break;
    // Fields marked for removal or without a color can't supply a look, and skipping them leaves
    // the place open for a later field.
    if ((field.modeGiven && field.mode == "remove") || !field.colorGiven) continue;
    // A field that doesn't say which it is counts as a fill.
    const bool isStroke = field.isFillGiven && !field.isFill;
    if (!isStroke && !fillTaken) {
      fillTaken = true;
      fillColor = field.color;
      if (field.overprint) overprintFill = *field.overprint;
    } else if (isStroke && !strokeTaken) {
      strokeTaken = true;
      strokeColor = field.color;
      if (field.overprint) overprintStroke = *field.overprint;
      // Width and join come only from the field that gave the stroke color, never from a later
      // stroke.
      if (!field.strokeGiven) continue;
      if (field.pFieldStroke.widthGiven) strokeWidth = field.pFieldStroke.width;
      if (field.pFieldStroke.lineJoinGiven) strokeJoin = field.pFieldStroke.lineJoin;
    }
  }
}
