// The panel commands "applyPaint" and "getArtStyleList": plain texts in and
// out instead of JSON.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"
#include "paint/ArtStyleParsing.h"
#include "paint/PanelPaint.h"
#include "sdk/UnicodeString.h"

namespace {

// Marks an absent element throughout: ReadXmlTagValue returns it, and Decimal, ReadPaintRequest
// and ApplyPaint test for it. An element whose text is exactly this reads as absent too.
constexpr const char* kNoMatch = "no_match";

// A decimal number as the panel writes it; nothing for any other text or
// a value that is not finite.
std::optional<float> Decimal(const std::string& text) {
  if (text.empty() || text == kNoMatch) return std::nullopt;
  const char* begin = text.c_str();
  char* end = nullptr;
  // strtod sets errno on a range error but never clears it, so an old ERANGE would otherwise
  // reject a good number.
  errno = 0;
  const double value = std::strtod(begin, &end);
  // The whole text must be consumed: "0.5" passes, while "0.5pt" stops at the p and is refused.
  // The last test catches "inf" and "nan", which strtod accepts.
  if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
  return static_cast<float>(value);
}

// What one "stroke" or "fill" element asks for, read whole before painting.
struct PaintRequest {
  // The raw text is kept because ApplyPaint hands it to CmykFillFromXml or CmykStrokeFromXml for
  // each path; text frames use the colour and weight read below.
  std::string element;
  bool given = false;
  bool fromSwatch = false;
  AIColor color{};
  // Stays 0 for a swatch stroke without a "weight", and is then applied as the stroke width.
  float weight = 0;
};

// False for a swatch that cannot be read or a number that is not a decimal
// in range.
bool ReadPaintRequest(const std::string& element, bool stroke, PaintRequest& out) {
  out.element = element;
  out.given = element != kNoMatch;
  // A missing element is no error; ApplyPaint only refuses when both stroke and fill are missing.
  if (!out.given) return true;
  const std::string weight = ReadXmlTagValue(element, "weight");
  if (stroke && weight != kNoMatch) {
    auto w = Decimal(weight);
    if (!w || *w < 0) return false;
    out.weight = *w;
  }
  const std::string swatch = ReadXmlTagValue(element, "swatch");
  // A swatch wins over the process channels, which aren't read at all when one is named.
  if (swatch != kNoMatch) {
    const ai::UnicodeString name(swatch);
    AISwatchRef ref = sAISwatchList->GetSwatchByName(nullptr, name.Ref());
    out.fromSwatch = true;
    return ref != nullptr && sAISwatchList->GetAIColor(ref, &out.color) == kNoErr;
  }
  if (stroke && weight == kNoMatch) return false;  // a process stroke needs its weight
  const char* channels[] = {"cyan", "magenta", "yellow", "black"};
  // Same order as the names above, so the loop can store channel i through members[i].
  AIReal* members[] = {&out.color.c.f.cyan, &out.color.c.f.magenta, &out.color.c.f.yellow, &out.color.c.f.black};
  out.color.kind = kFourColor;
  for (int i = 0; i < 4; ++i) {
    auto v = Decimal(ReadXmlTagValue(element, channels[i]));
    // Channels are fractions, so 0.25 means 25 percent. All four must be present: a missing
    // "black" reads as no_match, which Decimal turns down.
    if (!v || *v < 0 || *v > 1) return false;
    *members[i] = *v;
  }
  return true;
}

// One colour as a character feature: on with the colour, off for none.
void PaintCharacters(ATE::ICharFeatures& features, const AIColor& color, bool fill) {
  features.SetBoolean(fill ? kATEFill : kATEStroke, color.kind != kNoneColor);
  if (color.kind == kNoneColor) return;
  ATEApplicationPaintRef made = nullptr;
  if (sAIATEPaint->CreateATEApplicationPaint(&color, &made) != kNoErr) return;
  const ATE::IApplicationPaint paint(made);
  if (fill) {
    features.SetFillColor(paint);
  } else {
    features.SetStrokeColor(paint);
  }
}

// A text frame's fill and stroke belong to its characters (the host keeps
// no path style for the frame): they are painted as local features. False
// for other art.
bool PaintTextFrame(AIArtHandle art, const PaintRequest& stroke, const PaintRequest& fill) {
  ATE::ITextRange text;
  if (!TextRangeOfTextFrame(art, text)) return false;
  try {
    // Collects the changes first and applies them in one call. A feature that isn't set here is
    // left alone, so a request with only a fill doesn't touch the stroke.
    ATE::ICharFeatures features = ATE::ICharFeatures::New();
    if (stroke.given) {
      PaintCharacters(features, stroke.color, false);
      features.SetReal(kATELineWidth, stroke.weight);
    }
    if (fill.given) PaintCharacters(features, fill.color, true);
    text.ReplaceOrAddLocalCharFeatures(features);
  } catch (...) {
    // The frame stays as it was; the other art is still painted.
  }
  // True means "this was a text frame", even after a failure, so that ApplyPaint doesn't go on to
  // its path style.
  return true;
}

bool IsGroup(AIArtHandle art, bool& readable) {
  ai_int16 type = 0;
  // Tells a failed query apart from art that is no group, since type is 0 and the answer false in
  // that case.
  readable = sAIArt->GetArtType(art, &type) == kNoErr;
  return type == kGroupArt;
}

}  // namespace

// Searches plain text without parsing nesting or attributes. In "<tag>a</tag>" the value starts at
// 5 and the closing tag at 6, which leaves "a". ApplyPaint cuts out the "stroke" and "fill"
// elements first, so that the same inner tag in both, such as "cyan", isn't mixed up.
std::string ReadXmlTagValue(const std::string& text, const std::string& element) {
  const std::string open = "<" + element + ">";
  const std::string close = "</" + element + ">";
  const size_t start = text.find(open);
  if (start == std::string::npos) return kNoMatch;
  const size_t valueStart = start + open.size();
  const size_t end = text.find(close);
  if (end == std::string::npos || end < valueStart) return text.substr(valueStart);
  return text.substr(valueStart, end - valueStart);
}

// Works on a copy of the style, so the stroke and other members carry over. An unreadable channel
// becomes 0 here; ApplyPaint has already refused such texts through ReadPaintRequest.
AIPathStyle CmykFillFromXml(AIPathStyle style, const std::string& text) {
  style.fillPaint = true;
  style.fillColor = AIColor{kFourColor, {}};
  style.fillColor.c.f = {Decimal(ReadXmlTagValue(text, "cyan")).value_or(0),
                         Decimal(ReadXmlTagValue(text, "magenta")).value_or(0),
                         Decimal(ReadXmlTagValue(text, "yellow")).value_or(0),
                         Decimal(ReadXmlTagValue(text, "black")).value_or(0)};
  return style;
}

AIPathStyle CmykStrokeFromXml(AIPathStyle style, const std::string& text) {
  style.strokePaint = true;
  style.strokeColor = AIColor{kFourColor, {}};
  style.strokeColor.c.f = {Decimal(ReadXmlTagValue(text, "cyan")).value_or(0),
                           Decimal(ReadXmlTagValue(text, "magenta")).value_or(0),
                           Decimal(ReadXmlTagValue(text, "yellow")).value_or(0),
                           Decimal(ReadXmlTagValue(text, "black")).value_or(0)};
  // A missing weight gives width 0; ReadPaintRequest refuses a process stroke without one before
  // ApplyPaint gets here.
  style.strokeWidth = Decimal(ReadXmlTagValue(text, "weight")).value_or(0);
  return style;
}

int ArtHasTagName(AIArtHandle art, const std::string& names) {
  ai_int32 count = 0;
  if (sAITag->CountTags(art, &count) != kNoErr || count == 0) return 0;
  size_t from = 0;
  while (true) {
    const size_t comma = names.find(',', from);
    const std::string name = names.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    for (ai_int32 i = 0; i < count; ++i) {
      const char* tag = nullptr;
      // A tag that can't be read ends the whole search with 0, even if a later tag would match.
      if (sAITag->GetNthTag(art, i, &tag) != kNoErr || tag == nullptr) return 0;
      if (name == tag) return 1;
    }
    if (comma == std::string::npos) return 0;
    // Steps past the comma: for "red,blue" the first pass tests positions 0 to 2, the second
    // starts at 4 and takes the rest.
    from = comma + 1;
  }
}

// Reads and checks the whole payload before touching any art, so "false" means nothing was
// painted. Otherwise the answer is the tag text, whether or not any art matched.
ai::UnicodeString TeskUtilsPlugin::ApplyPaint(const ai::UnicodeString& payload) {
  const ai::UnicodeString no("false");
  const std::string text = payload.as_UTF8();
  const std::string tag = ReadXmlTagValue(text, "tag");
  if (tag == kNoMatch) return no;
  PaintRequest stroke, fill;
  if (!ReadPaintRequest(ReadXmlTagValue(text, "stroke"), true, stroke)) return no;
  if (!ReadPaintRequest(ReadXmlTagValue(text, "fill"), false, fill)) return no;
  if (!stroke.given && !fill.given) return no;

  AIMatchingArtSpec spec;
  AIArtHandle** matches = nullptr;
  ai_int32 count = 0;
  if (sAIMatchingArt->GetMatchingArt(&spec, 1, &matches, &count) != kNoErr) return ai::UnicodeString(tag);
  for (ai_int32 i = 0; i < count; ++i) {
    AIArtHandle art = (*matches)[i];
    bool readable = false;
    // IsGroup has to come first, as it sets readable for the next test. Groups themselves aren't
    // painted.
    if (IsGroup(art, readable) || !readable || ArtHasTagName(art, tag) != 1) continue;
    if (PaintTextFrame(art, stroke, fill)) continue;
    AIPathStyle style;
    if (sAIPathStyle->GetPathStyle(art, &style) != kNoErr) continue;
    if (stroke.given && stroke.fromSwatch) {
      style.strokeWidth = stroke.weight;
      // Stroke and fill both edit the local style, which reaches the art in one SetPathStyle call
      // at the end. A swatch the host refuses skips that call for this art, and the loop goes on
      // with the next.
      if (sAIPathStyle->SetPathStyleColor(&style, nullptr, &stroke.color, nullptr, true, 0, art, nullptr) != kNoErr) {
        continue;
      }
    } else if (stroke.given) {
      style = CmykStrokeFromXml(style, stroke.element);
    }
    if (fill.given && fill.fromSwatch) {
      if (sAIPathStyle->SetPathStyleColor(&style, nullptr, &fill.color, nullptr, false, 0, art, nullptr) != kNoErr) {
        continue;
      }
    } else if (fill.given) {
      style = CmykFillFromXml(style, fill.element);
    }
    sAIPathStyle->SetPathStyle(art, &style);
  }
  // The host allocated the list of matches, so it is released here, after the last use of its
  // handles.
  if (matches != nullptr) sAIMdMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(matches));
  return ai::UnicodeString(tag);
}

ai::UnicodeString TeskUtilsPlugin::GetArtStyleList() {
  ai_int32 count = 0;
  if (sAIArtStyle->CountNamedArtStyles(&count) != kNoErr) return ai::UnicodeString("false");
  std::string list;
  for (ai_int32 i = 0; i < count; ++i) {
    AIArtStyleHandle style = nullptr;
    if (sAIArtStyle->GetNthNamedArtStyle(i, &style) != kNoErr) continue;
    ai::UnicodeString name;
    AIBoolean flag = false;
    if (sAIArtStyle->GetArtStyleName(style, name.Ref(), &flag) != kNoErr || flag) continue;
    list += "'" + name.as_UTF8() + "',";
  }
  // Drops the comma after the last name: "'A','B'," becomes "'A','B'". The test is needed because
  // pop_back on an empty string is undefined.
  if (!list.empty()) list.pop_back();
  return ai::UnicodeString(list);
}
