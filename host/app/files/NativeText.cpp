/*
 * Turns text frames and named text styles into JSON values and reads them back, checking types and
 * ranges as it goes. Reading helpers carry a slash-separated place in the file, so a failed check
 * throws NativeTextError naming the exact entry. PutTextFrame and ReadTextFrame mirror each other:
 * text first, then character runs and paragraph entries that are measured against it. A threaded
 * story is written with its first frame, and the other frames carry its number and their position.
 * On reading, ReadTextFrame gathers such frames in stories_, and Join must run after the last of
 * them to make them share one story.
 */
#include "files/NativeText.h"

#include <algorithm>
#include <cmath>

#include "files/NativePaint.h"
#include "model/PathShapes.h"
#include "text/FeatureNames.h"
#include "text/Fonts.h"
#include "text/Story.h"
#include "text/StoryCopy.h"
#include "text/Utf.h"

namespace hostapp {

namespace {

using json = nlohmann::json;

// Being noreturn lets callers use a pointer or iterator straight after the check that calls this,
// with no else branch.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw NativeTextError(where + ": " + what);
}

// Builds the place step by step: At("layers", 2) gives "layers/2", and adding "text" gives
// "layers/2/text".
std::string At(const std::string& where, const std::string& key) { return where + "/" + key; }
std::string At(const std::string& where, size_t index) { return At(where, std::to_string(index)); }

const json& Object(const json& value, const std::string& where) {
  if (!value.is_object()) Fail(where, "must be an object");
  return value;
}

const json& Array(const json& value, const std::string& where) {
  if (!value.is_array()) Fail(where, "must be an array");
  return value;
}

std::string Text(const json& value, const std::string& where) {
  if (!value.is_string()) Fail(where, "must be a string");
  return value.get<std::string>();
}

// Both bounds are inclusive, and high must not be negative because it is cast to unsigned. A
// number written with a fraction, such as 1.0, is refused even though it is whole.
int64_t Integer(const json& value, const std::string& where, int64_t low, int64_t high) {
  // The parser keeps non-negative integers as unsigned, so one above the int64 range would turn
  // negative when read as signed. 18446744073709551615 would become -1 and pass a range that
  // allows negatives; comparing it unsigned first refuses it.
  if (!value.is_number_integer() || (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(high)) ||
      value.get<int64_t>() < low || value.get<int64_t>() > high) {
    Fail(where, "must be an integer from " + std::to_string(low) + " to " + std::to_string(high));
  }
  return value.get<int64_t>();
}

bool Flag(const json& value, const std::string& where) {
  if (!value.is_boolean()) Fail(where, "must be true or false");
  return value.get<bool>();
}

// Integers count as numbers here, so 12 is accepted and read as 12.0.
double Real(const json& value, const std::string& where) {
  if (!value.is_number() || !std::isfinite(value.get<double>())) Fail(where, "must be a finite number");
  return value.get<double>();
}

// A misspelled key is reported at its own place instead of being silently ignored, which would
// lose the setting.
void OnlyKeys(const json& object, std::initializer_list<const char*> keys, const std::string& where) {
  for (const auto& item : object.items()) {
    if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return item.key() == k; })) {
      Fail(At(where, item.key()), "unknown key");
    }
  }
}

// Features are stored as doubles whatever their kind, so the kind decides the JSON type: a stored
// 1 becomes true for a boolean feature, 1 for an integer one and 1.0 for a real one.
// ReadFeatureValue is the inverse, and both must treat a kind alike.
json FeatureValue(ATEFeatureKind kind, double value) {
  switch (kind) {
    case kATEBooleanFeature:
      return value != 0;
    case kATEIntegerFeature:
      return static_cast<int64_t>(value);
    default:
      return value;
  }
}

// The JSON type must fit the kind: a boolean feature takes true or false but not 1. Integers are
// held to the 32-bit range, which a double stores exactly.
double ReadFeatureValue(ATEFeatureKind kind, const json& value, const std::string& where) {
  switch (kind) {
    case kATEBooleanFeature:
      return Flag(value, where) ? 1 : 0;
    case kATEIntegerFeature:
      return static_cast<double>(Integer(value, where, INT32_MIN, INT32_MAX));
    default:
      return Real(value, where);
  }
}

// Writes just the features that are set. The test is for presence and not for the value, so a
// feature set to 0 is still written and stays distinct from one left unset.
json CharFeaturesJson(const CharFeatures& f, const Document& document) {
  json out = json::object();
  if (f.font != nullptr) out["font"] = Utf16ToUtf8(f.font->Names().fontName);
  if (f.fillColor) out["fillColor"] = NativeColorJson(*f.fillColor, document);
  if (f.strokeColor) out["strokeColor"] = NativeColorJson(*f.strokeColor, document);
  for (int i = 0; i < kATECharFeatureCount; ++i) {
    // The same index i picks the value, its key and its kind, so the name and kind tables must
    // stay in the same order as the values.
    if (f.values[i]) out[kCharFeatureNames[i]] = FeatureValue(kATECharFeatureKinds[i], *f.values[i]);
  }
  return out;
}

json ParaFeaturesJson(const ParaFeatures& f) {
  json out = json::object();
  for (int i = 0; i < kATEParaFeatureCount; ++i) {
    if (f.values[i]) out[kParaFeatureNames[i]] = FeatureValue(kATEParaFeatureKinds[i], *f.values[i]);
  }
  return out;
}

// Compares in UTF-8 because that is how CharFeaturesJson writes the name. The match is exact, the
// first hit wins, and null means that no installed font has the name.
Font* FontNamed(const std::string& name) {
  const FontCatalog& fonts = FontCatalog::Installed();
  for (size_t i = 0; i < fonts.Count(); ++i) {
    if (Utf16ToUtf8(fonts.At(i)->Names().fontName) == name) return fonts.At(i);
  }
  return nullptr;
}

CharFeatures ReadCharFeatures(const json& value, const Document& document, const std::string& where) {
  CharFeatures f;
  for (const auto& item : Object(value, where).items()) {
    const std::string at = At(where, item.key());
    if (item.key() == "font") {
      // An unknown font stops the read with an error; no other font is put in its place.
      f.font = FontNamed(Text(item.value(), at));
      if (f.font == nullptr) Fail(at, "no installed font is named \"" + item.value().get<std::string>() + "\"");
      continue;
    }
    // The three keys outside the feature table are handled before the lookup, which would
    // otherwise report them as unknown.
    if (item.key() == "fillColor" || item.key() == "strokeColor") {
      (item.key() == "fillColor" ? f.fillColor : f.strokeColor) = ReadNativeColor(item.value(), document, at);
      continue;
    }
    const auto* name = std::find(std::begin(kCharFeatureNames), std::end(kCharFeatureNames), item.key());
    if (name == std::end(kCharFeatureNames)) Fail(at, "unknown character feature");
    // The position of the name in the table is the feature's id, and the same number selects its
    // kind and its slot in values.
    const auto id = static_cast<size_t>(name - std::begin(kCharFeatureNames));
    f.values[id] = ReadFeatureValue(kATECharFeatureKinds[id], item.value(), at);
    // The size is checked after it is stored, which is harmless because Fail throws and f is
    // discarded.
    if (id == kATEFontSize && (*f.values[id] < kMinFontSize || *f.values[id] > kMaxFontSize)) {
      Fail(at, "must lie between 0.1 and 1296");
    }
  }
  return f;
}

// Works like ReadCharFeatures without fonts and colours: each key must be in the paragraph name
// table, and its position there is the id.
ParaFeatures ReadParaFeatures(const json& value, const std::string& where) {
  ParaFeatures f;
  for (const auto& item : Object(value, where).items()) {
    const std::string at = At(where, item.key());
    const auto* name = std::find(std::begin(kParaFeatureNames), std::end(kParaFeatureNames), item.key());
    if (name == std::end(kParaFeatureNames)) Fail(at, "unknown paragraph feature");
    const auto id = static_cast<size_t>(name - std::begin(kParaFeatureNames));
    f.values[id] = ReadFeatureValue(kATEParaFeatureKinds[id], item.value(), at);
  }
  return f;
}

json ShapeJson(const Art& shape) {
  const auto* path = shape.As<PathData>();
  json segments = json::array();
  if (path == nullptr) return segments;
  for (const PathSegment& s : path->segments) {
    // In these nested braces a pair that starts with a string becomes a key and its value, while a
    // pair of two numbers stays an array. An entry thus comes out as {"anchor": [h, v], "in": [h,
    // v], "out": [h, v]}.
    segments.push_back({{"anchor", {s.anchor.h, s.anchor.v}}, {"in", {s.in.h, s.in.v}}, {"out", {s.out.h, s.out.v}}});
  }
  return {{"segments", segments}, {"closed", path->closed}};
}

// Accepts two forms: "rect" as a shorthand for a rectangle, or "segments" with an optional
// "closed". An object with none of these keys gives a default path with no segments.
PathData ReadShape(const json& value, const std::string& where) {
  const json& object = Object(value, where);
  OnlyKeys(object, {"rect", "segments", "closed"}, where);
  PathData path;
  // A "rect" wins: the function returns here, so "segments" and "closed" beside it have no effect.
  // The four numbers follow the member order of AIRealRect.
  if (auto rect = object.find("rect"); rect != object.end()) {
    if (!rect->is_array() || rect->size() != 4) Fail(At(where, "rect"), "must be an array of 4 numbers");
    const std::string at = At(where, "rect");
    return RectanglePath(AIRealRect{Real((*rect)[0], at), Real((*rect)[1], at), Real((*rect)[2], at),
                                    Real((*rect)[3], at)});
  }
  auto point = [](const json& v, const std::string& w) {
    if (!v.is_array() || v.size() != 2) Fail(w, "must be an array of 2 numbers");
    return AIRealPoint{Real(v[0], w), Real(v[1], w)};
  };
  if (auto segments = object.find("segments"); segments != object.end()) {
    const std::string at = At(where, "segments");
    const json& list = Array(*segments, at);
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string w = At(at, i);
      // A bare pair is a straight corner: the point serves as anchor and as both handles. [10, 20]
      // gives three points at (10, 20) with the corner flag set.
      if (list[i].is_array()) {
        const AIRealPoint p = point(list[i], w);
        path.segments.push_back({p, p, p, true});
        continue;
      }
      const json& s = Object(list[i], w);
      OnlyKeys(s, {"anchor", "in", "out"}, w);
      if (!s.contains("anchor")) Fail(At(w, "anchor"), "is missing");
      PathSegment segment;
      // Both handles start on the anchor, so a missing one has no length. {"anchor": [10, 20],
      // "out": [15, 20]} leaves the in handle at (10, 20).
      segment.anchor = segment.in = segment.out = point(s["anchor"], At(w, "anchor"));
      if (s.contains("in")) segment.in = point(s["in"], At(w, "in"));
      if (s.contains("out")) segment.out = point(s["out"], At(w, "out"));
      path.segments.push_back(segment);
    }
  }
  if (auto closed = object.find("closed"); closed != object.end()) path.closed = Flag(*closed, At(where, "closed"));
  return path;
}

}  // namespace

// Does nothing for art that is not a text frame, so it can be called for any art. Values at their
// defaults are left out, and ReadTextFrame leaves a setting alone when its key is missing.
void PutTextFrame(json& out, const Art& frame) {
  const auto* data = frame.As<TextFrameData>();
  if (data == nullptr) return;
  // Indexed by the numeric value of TextKind, so the words must stay in the order of that
  // enumeration.
  static constexpr const char* kKinds[] = {"point", "area", "path"};
  out["kind"] = kKinds[static_cast<int>(data->kind)];
  const AIRealMatrix& m = data->matrix;
  if (m.a != 1 || m.b != 0 || m.c != 0 || m.d != 1 || m.tx != 0 || m.ty != 0) {
    out["matrix"] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
  }
  if (data->pathObject) out["shape"] = ShapeJson(*data->pathObject);
  if (data->autoSize) out["autoSize"] = true;
  if (data->storyDirection != 0) out["storyDirection"] = data->storyDirection;
  const Story* story = data->story.get();
  if (story == nullptr) return;
  size_t thread = 0;
  // A story in a single frame gets neither "story" nor "thread", and ReadTextFrame then leaves the
  // frame with its own story.
  if (story->frames.size() > 1) {
    thread = static_cast<size_t>(std::find(story->frames.begin(), story->frames.end(), &frame) - story->frames.begin());
    // Frames of one story write the same number, the serial of its first frame. On reading it
    // serves just to group them, so any number that is unique to the story would do.
    out["story"] = story->frames.front()->serial;
    out["thread"] = thread;
  }
  if (thread != 0) return;  // the story is written with its first frame
  out["text"] = Utf16ToUtf8(story->text);
  json runs = json::array();
  bool styled = false;
  // Joins neighbouring characters with equal attributes into one run, comparing contents and not
  // pointers. Five characters styled A A A B B give runs of length 3 and 2. Since end starts at i
  // + 1, a run has at least one character, as the reader demands.
  for (size_t i = 0; i < story->chars.size();) {
    size_t end = i + 1;
    while (end < story->chars.size() && *story->chars[end] == *story->chars[i]) ++end;
    const CharAttributes& look = *story->chars[i];
    json run = {{"length", end - i}};
    if (!look.charStyle.empty()) run["style"] = look.charStyle;
    if (!look.local.Empty()) run["features"] = CharFeaturesJson(look.local, *frame.document);
    // A run that holds more than its "length" carries a style or features.
    styled = styled || run.size() > 1;
    runs.push_back(std::move(run));
    i = end;
  }
  // One styled run causes the plain ones to be written too, since the reader wants the runs to
  // cover the whole text. If no run is styled, the key is left out.
  if (styled) out["characters"] = std::move(runs);
  json paragraphs = json::array();
  bool plainParagraphs = true;
  for (const ParaAttributes& p : story->paragraphs) {
    json item = json::object();
    if (!p.paraStyle.empty()) item["style"] = p.paraStyle;
    if (!p.local.Empty()) item["features"] = ParaFeaturesJson(p.local);
    // An empty item must still go into the list, because entries are matched to paragraphs by
    // position. The list is dropped as a whole when it holds nothing but empty items.
    plainParagraphs = plainParagraphs && item.empty();
    paragraphs.push_back(std::move(item));
  }
  if (!plainParagraphs) out["paragraphs"] = std::move(paragraphs);
}

json TextStylesJson(const TextResources& resources, const Document& document) {
  // Freshly made resources supply the unchanged normal styles to compare with. They are static, so
  // they are built once and the references below stay valid.
  static const TextResources defaults;
  const CharStyle& normalChar = *defaults.FindCharStyle({});
  const ParaStyle& normalPara = *defaults.FindParaStyle({});
  json characters = json::object();
  for (const auto& [name, style] : resources.charStyles) {
    // The normal style is skipped only while its features equal the defaults. Once edited it is
    // written under its name like any other, and ReadTextStyles then replaces the built-in one.
    if (name == kNormalCharStyle && style->features == normalChar.features) continue;
    characters[name] = CharFeaturesJson(style->features, document);
  }
  json paragraphs = json::object();
  for (const auto& [name, style] : resources.paraStyles) {
    if (name == kNormalParaStyle && style->features == normalPara.features &&
        style->defaultChar == normalPara.defaultChar) {
      continue;
    }
    // A style that sets nothing still gets an empty object, so that its name is kept.
    json item = json::object();
    if (!style->features.Empty()) item["features"] = ParaFeaturesJson(style->features);
    if (!style->defaultChar.Empty()) item["characterFeatures"] = CharFeaturesJson(style->defaultChar, document);
    paragraphs[name] = std::move(item);
  }
  json out = json::object();
  if (!characters.empty()) out["characterStyles"] = std::move(characters);
  if (!paragraphs.empty()) out["paragraphStyles"] = std::move(paragraphs);
  return out.empty() ? json(nullptr) : out;
}

// A style in the file replaces one of the same name, and styles the file does not mention stay as
// they are. This is how an unchanged normal style, which TextStylesJson leaves out, keeps its
// defaults.
void ReadTextStyles(const json& value, Document& document, const std::string& where) {
  TextResources& resources = document.textResources;
  const json& object = Object(value, where);
  OnlyKeys(object, {"characterStyles", "paragraphStyles"}, where);
  if (auto it = object.find("characterStyles"); it != object.end()) {
    const std::string at = At(where, "characterStyles");
    for (const auto& item : Object(*it, at).items()) {
      auto style = std::make_unique<CharStyle>();
      style->features = ReadCharFeatures(item.value(), document, At(at, item.key()));
      resources.charStyles[item.key()] = std::move(style);
    }
  }
  if (auto it = object.find("paragraphStyles"); it != object.end()) {
    const std::string at = At(where, "paragraphStyles");
    for (const auto& item : Object(*it, at).items()) {
      const std::string w = At(at, item.key());
      const json& entry = Object(item.value(), w);
      OnlyKeys(entry, {"features", "characterFeatures"}, w);
      auto style = std::make_unique<ParaStyle>();
      if (entry.contains("features")) style->features = ReadParaFeatures(entry["features"], At(w, "features"));
      if (entry.contains("characterFeatures")) {
        style->defaultChar = ReadCharFeatures(entry["characterFeatures"], document, At(w, "characterFeatures"));
      }
      resources.paraStyles[item.key()] = std::move(style);
    }
  }
  // Raised after both tables are filled, so the new number stands for the finished set of styles.
  ++resources.version;
}

// Expects the frame's kind to be set already, since the check for a shape depends on it. The order
// of steps matters: text goes in before runs and paragraphs, which are checked against its length
// and paragraph count.
void TextThreads::ReadTextFrame(const json& item, Art& frame, const Document& document, const std::string& where) {
  auto* data = frame.As<TextFrameData>();
  if (data == nullptr) return;
  // A frame that belongs to a thread also gets a story of its own for now; Join swaps it for the
  // shared one.
  if (!data->story) GiveOwnStory(frame, nullptr);
  Story& story = *data->story;
  // The pointer returned leads into item itself, and null means that the key is absent.
  auto field = [&](const char* key) -> const json* {
    auto it = item.find(key);
    return it == item.end() ? nullptr : &*it;
  };
  if (const json* shape = field("shape")) {
    auto object = std::make_shared<Art>();
    object->type = kPathArt;
    object->data = ReadShape(*shape, At(where, "shape"));
    object->parent = &frame;
    object->document = frame.document;
    // With a document, the path data is moved into an object the document makes, and the temporary
    // one is dropped. The free-standing object is kept just for a frame without a document.
    if (frame.document != nullptr) {
      object = frame.document->NewPathObject(frame, std::move(*object->As<PathData>()));
    }
    data->pathObject = std::move(object);
  }
  // Comes after "shape" is read, so a shape given in this same item counts. Point text needs none.
  if (data->kind != TextKind::Point && !data->pathObject) Fail(where, "area and path text need a \"shape\"");
  if (const json* v = field("autoSize")) data->autoSize = Flag(*v, At(where, "autoSize"));
  if (const json* v = field("storyDirection")) {
    data->storyDirection = static_cast<int32_t>(Integer(*v, At(where, "storyDirection"), 0, 1));
  }
  if (const json* v = field("text")) {
    const std::string utf8 = Text(*v, At(where, "text"));
    if (!IsValidUtf8(utf8)) Fail(At(where, "text"), "must be valid UTF-8");
    story.Insert(0, Utf8ToUtf16(utf8));
  }
  if (const json* v = field("characters")) {
    const std::string at = At(where, "characters");
    const json& runs = Array(*v, at);
    size_t position = 0;
    // Runs are laid end to end from position 0. For a text of 5, lengths 3 and 2 move position to
    // 3 and then 5, while 3 and 3 fail at the second run because 6 is past the end. Lengths count
    // entries of story.chars and not bytes of the UTF-8 text.
    for (size_t i = 0; i < runs.size(); ++i) {
      const std::string w = At(at, i);
      const json& run = Object(runs[i], w);
      OnlyKeys(run, {"length", "style", "features"}, w);
      if (!run.contains("length")) Fail(At(w, "length"), "is missing");
      const auto length = static_cast<size_t>(Integer(run["length"], At(w, "length"), 1, INT32_MAX));
      if (position + length > story.Size()) Fail(w, "runs past the end of the text");
      CharAttributes look;
      if (run.contains("style")) look.charStyle = Text(run["style"], At(w, "style"));
      if (run.contains("features")) look.local = ReadCharFeatures(run["features"], document, At(w, "features"));
      // One attributes object is shared by the whole run; it is const, so no character can change
      // it for the others.
      auto shared = std::make_shared<const CharAttributes>(std::move(look));
      for (size_t k = 0; k < length; ++k) story.chars[position + k] = shared;
      position += length;
    }
    // Catches runs that stop short, such as a single run of 3 for a text of 5.
    if (position != story.Size()) Fail(at, "must cover the whole text");
  }
  if (const json* v = field("paragraphs")) {
    const std::string at = At(where, "paragraphs");
    const json& list = Array(*v, at);
    // The paragraphs come from the inserted text, so this list can style them but cannot add or
    // remove any.
    if (list.size() != story.paragraphs.size()) {
      Fail(at, "must hold one entry for each of the text's " + std::to_string(story.paragraphs.size()) + " paragraphs");
    }
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string w = At(at, i);
      const json& p = Object(list[i], w);
      OnlyKeys(p, {"style", "features"}, w);
      if (p.contains("style")) story.paragraphs[i].paraStyle = Text(p["style"], At(w, "style"));
      if (p.contains("features")) story.paragraphs[i].local = ReadParaFeatures(p["features"], At(w, "features"));
    }
  }
  const json* storyNumber = field("story");
  const json* thread = field("thread");
  if (storyNumber == nullptr) {
    if (thread != nullptr) Fail(At(where, "thread"), "needs a \"story\"");
    return;
  }
  // Kept for Join, which runs later: the frame must stay alive until then, and where lets Join
  // name the right place in an error.
  Member member;
  member.frame = &frame;
  member.where = where;
  // A missing "thread" counts as 0, the first frame.
  member.thread = thread != nullptr ? Integer(*thread, At(where, "thread"), 0, INT32_MAX) : 0;
  // Join replaces the own story of a later frame, so text given there would be lost.
  if (member.thread != 0 && field("text") != nullptr) Fail(At(where, "text"), "only the story's first frame holds text");
  stories_[Integer(*storyNumber, At(where, "story"), 0, INT64_MAX)].push_back(member);
}

void TextThreads::Join() {
  for (auto& [number, members] : stories_) {
    std::sort(members.begin(), members.end(), [](const Member& a, const Member& b) { return a.thread < b.thread; });
    for (size_t i = 0; i < members.size(); ++i) {
      // After sorting, the member at index i must have number i. Numbers 0 and 2 fail at index 1,
      // so do 0 and 0, and a lone 1 fails at index 0.
      if (members[i].thread != static_cast<int64_t>(i)) {
        Fail(At(members[i].where, "thread"), "the frames of story " + std::to_string(number) +
                                                 " must be numbered 0, 1, 2, … without gaps");
      }
    }
    // front() is valid because a map entry is made by adding its first member.
    auto* first = members.front().frame->As<TextFrameData>();
    for (size_t i = 1; i < members.size(); ++i) {
      auto* data = members[i].frame->As<TextFrameData>();
      data->story = first->story;
      // Adding frames in thread order keeps them in the order from which PutTextFrame takes their
      // numbers.
      first->story->frames.push_back(members[i].frame);
    }
    // Called once the list of frames is complete, not after each frame.
    first->story->Changed();
  }
  stories_.clear();
}

}  // namespace hostapp
