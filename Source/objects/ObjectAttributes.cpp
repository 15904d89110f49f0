/*
 * Moves an art's attributes between the host, the ObjectAttributes struct and JSON. Each field is
 * optional: absent means unknown when reading and unchanged when writing, so a caller can fill in
 * one field and write just that. The host keeps the values in several places: user attribute bits,
 * text wrap properties, path flags, name, note and the art's dictionary, and each has its own pair
 * of small readers and writers. Rotation is in radians in the struct, degrees in JSON and text in
 * the dictionary.
 */
#include "objects/ObjectAttributes.h"

#include <locale>
#include <numbers>
#include <sstream>

#include "common/ArtCollection.h"
#include "core/PayloadReaders.h"
#include "core/Suites.h"
#include "sdk/UnicodeString.h"

// Entry names in the art's dictionary. Changing one would leave values already stored under the
// old name unread.
const char* const kImageMapKey = "AdobeImageMap";
const char* const kImageMapUrlKey = "AdobeURL";
const char* const kAccumulatedRotationKey = "BBAccumRotation";

namespace {

// The bits ReadUserAttributes asks the host for. A flag added there has to be added here too, or
// its bit isn't requested.
constexpr ai_int32 kObjectAttributeMask = kArtSelected | kArtLocked | kArtHidden | kArtIsClipMask | kArtIsTextWrap;
constexpr ai_int32 kImageMapRectangle = 1;
constexpr ai_int32 kImageMapPolygon = 2;

// The art's dictionary while it is used; released when it goes.
class ArtDictionary {
 public:
  // Only an existing dictionary: art without one is left without.
  explicit ArtDictionary(AIArtHandle art) {
    AIBoolean has = false;
    if (sAIArt->HasDictionary(art, &has) != kNoErr || !has) return;
    // Reset on failure, so that neither the bool test nor the destructor takes the reference for a
    // usable one.
    if (sAIArt->GetDictionary(art, &ref_) != kNoErr) ref_ = nullptr;
  }
  // Not copyable, because two owners would release the same reference twice.
  ArtDictionary(const ArtDictionary&) = delete;
  ArtDictionary& operator=(const ArtDictionary&) = delete;
  ~ArtDictionary() {
    if (ref_ != nullptr) sAIDictionary->Release(ref_);
  }
  explicit operator bool() const { return ref_ != nullptr; }

  // Needs a dictionary: callers test the object with operator bool before using this or the
  // members below.
  bool Has(const char* key) const { return sAIDictionary->IsKnown(ref_, sAIDictionary->Key(key)); }
  std::optional<ai_int32> Integer(const char* key) const {
    ai_int32 value = 0;
    // A missing entry and one that can't be read as an integer both give no value.
    if (!Has(key) || sAIDictionary->GetIntegerEntry(ref_, sAIDictionary->Key(key), &value) != kNoErr) return {};
    return value;
  }
  std::optional<std::string> String(const char* key) const {
    const char* value = nullptr;
    if (!Has(key) || sAIDictionary->GetStringEntry(ref_, sAIDictionary->Key(key), &value) != kNoErr ||
        value == nullptr) {
      return {};
    }
    // Copied out, so the result doesn't depend on the host's pointer once the dictionary is
    // released.
    return std::string(value);
  }
  void SetInteger(const char* key, ai_int32 value) {
    sAIDictionary->SetIntegerEntry(ref_, sAIDictionary->Key(key), value);
  }
  void SetString(const char* key, const std::string& value) {
    sAIDictionary->SetStringEntry(ref_, sAIDictionary->Key(key), value.c_str());
  }
  void Delete(const char* key) {
    if (Has(key)) sAIDictionary->DeleteEntry(ref_, sAIDictionary->Key(key));
  }

 private:
  AIDictionaryRef ref_ = nullptr;
};

// Takes the host getter as a parameter, so one function handles the error check and the conversion
// to UTF-8.
std::optional<std::string> ReadHostText(AIErr (*read)(AIArtHandle, AIUnicodeStringRef), AIArtHandle art) {
  ai::UnicodeString text;
  if (read(art, text.Ref()) != kNoErr) return {};
  return text.as_UTF8();
}

bool IsPath(AIArtHandle art) {
  ai_int16 type = kUnknownArt;
  return sAIArt->GetArtType(art, &type) == kNoErr && type == kPathArt;
}

void ReadUserAttributes(AIArtHandle art, ObjectAttributes& out) {
  ai_int32 bits = 0;
  // On failure the five flags stay absent, which callers can tell from false.
  if (sAIArt->GetArtUserAttr(art, kObjectAttributeMask, &bits) != kNoErr) return;
  out.hidden = (bits & kArtHidden) != 0;
  out.locked = (bits & kArtLocked) != 0;
  out.selected = (bits & kArtSelected) != 0;
  out.clipping = (bits & kArtIsClipMask) != 0;
  out.wrapped = (bits & kArtIsTextWrap) != 0;
}

void ReadName(AIArtHandle art, ObjectAttributes& out) {
  ai::UnicodeString text;
  AIBoolean isDefault = true;
  // A default name made by the host is not reported; only a name really given to the art is.
  if (sAIArt->GetArtName(art, text.Ref(), &isDefault) == kNoErr && !isDefault) out.name = text.as_UTF8();
}

void ReadTextWrap(AIArtHandle art, ObjectAttributes& out) {
  // Depends on ReadUserAttributes having filled in wrapped first. Art that isn't wrapped has no
  // offset or side to report.
  if (!out.wrapped.value_or(false)) return;
  AIReal offset = 0;
  AIBoolean inside = false;
  if (sAIArt->GetArtTextWrapProperties(art, &offset, &inside) != kNoErr) return;
  out.wrapOffset = offset;
  out.wrapInside = inside != 0;
}

void ReadLayerTitle(AIArtHandle art, ObjectAttributes& out) {
  AILayerHandle layer = nullptr;
  if (sAIArt->GetLayerOfArt(art, &layer) != kNoErr || layer == nullptr) return;
  ai::UnicodeString title;
  if (sAILayer->GetLayerTitle(layer, title.Ref()) == kNoErr) out.layer = title.as_UTF8();
}

void ReadPathFlags(AIArtHandle art, ObjectAttributes& out) {
  // For other kinds of art closed and guides stay absent instead of false.
  if (!IsPath(art)) return;
  AIBoolean flag = false;
  // The flag is reused for both reads, which works because each result is stored only after its
  // own call succeeded.
  if (sAIPath->GetPathClosed(art, &flag) == kNoErr) out.closed = flag != 0;
  if (sAIPath->GetPathGuide(art, &flag) == kNoErr) out.guides = flag != 0;
}

void ReadNote(AIArtHandle art, ObjectAttributes& out) {
  if (sAIArt->HasArtNote(art)) out.note = ReadHostText(sAIArt->GetArtNote, art);
}

void ReadDictionaryEntries(AIArtHandle art, ObjectAttributes& out) {
  const ArtDictionary dictionary(art);
  if (!dictionary) return;
  if (auto shape = dictionary.Integer(kImageMapKey)) {
    // Any other shape number leaves imageMap absent.
    if (*shape == kImageMapRectangle) out.imageMap = "Rectangle";
    if (*shape == kImageMapPolygon) out.imageMap = "Polygon";
  }
  out.url = dictionary.String(kImageMapUrlKey);
  if (auto text = dictionary.String(kAccumulatedRotationKey)) out.rotation = ParseAccumulatedRotation(*text);
}

void WriteHidden(AIArtHandle art, bool hidden) {
  ai_int16 type = kUnknownArt;
  if (sAIArt->GetArtType(art, &type) != kNoErr) return;
  // A compound path shows or hides together with its parts.
  if (type == kCompoundPathArt) {
    // Handles the compound path itself as well as its children.
    SetHiddenWithChildren(art, hidden);
  } else {
    sAIArt->SetArtUserAttr(art, kArtHidden, hidden ? kArtHidden : 0);
  }
}

// The bit serves as both mask and value, so the other attributes of the art are left alone. An
// absent flag makes no host call.
void WriteFlag(AIArtHandle art, ai_int32 bit, const std::optional<bool>& flag) {
  if (flag) sAIArt->SetArtUserAttr(art, bit, *flag ? bit : 0);
}

void WriteTextWrap(AIArtHandle art, const ObjectAttributes& attributes) {
  // The offset and side are written only when the same update sets wrapped to true.
  if (!attributes.wrapped.value_or(false)) return;
  AIReal offset = 0;
  AIBoolean inside = false;
  if (sAIArt->GetArtTextWrapProperties(art, &offset, &inside) != kNoErr) {
    // Without current values to fill the gap, both the offset and the side must be given. When the
    // read works, one is enough: an update with only wrapOffset keeps the side the art has.
    if (!attributes.wrapOffset || !attributes.wrapInside) return;
    offset = 0;
    inside = false;
  }
  if (attributes.wrapOffset) offset = *attributes.wrapOffset;
  if (attributes.wrapInside) inside = *attributes.wrapInside ? 1 : 0;
  sAIArt->SetArtTextWrapProperties(art, offset, inside);
}

void WritePathFlags(AIArtHandle art, const ObjectAttributes& attributes) {
  if (!attributes.closed && !attributes.guides) return;
  if (!IsPath(art)) return;
  if (attributes.closed) sAIPath->SetPathClosed(art, *attributes.closed ? 1 : 0);
  if (attributes.guides) sAIPath->SetPathGuide(art, *attributes.guides ? 1 : 0);
}

void WriteHostText(AIErr (*write)(AIArtHandle, AIUnicodeStringRef), AIArtHandle art, const std::string& text) {
  const ai::UnicodeString host(text);
  write(art, host.Ref());
}

void WriteDictionaryEntries(AIArtHandle art, const ObjectAttributes& attributes) {
  // Avoids opening the dictionary when none of its three entries is to change.
  if (!attributes.imageMap && !attributes.url && !attributes.rotation) return;
  ArtDictionary dictionary(art);
  if (!dictionary) return;
  if (attributes.imageMap) {
    if (*attributes.imageMap == "Rectangle") dictionary.SetInteger(kImageMapKey, kImageMapRectangle);
    if (*attributes.imageMap == "Polygon") dictionary.SetInteger(kImageMapKey, kImageMapPolygon);
    // "None" removes the entry. A word other than these three changes nothing.
    if (*attributes.imageMap == "None") dictionary.Delete(kImageMapKey);
  }
  if (attributes.url) dictionary.SetString(kImageMapUrlKey, *attributes.url);
  if (attributes.rotation) {
    // No turn is stored as no entry, which readers using value_or(0.0) see as zero.
    if (*attributes.rotation == 0.0) {
      dictionary.Delete(kAccumulatedRotationKey);
    } else {
      dictionary.SetString(kAccumulatedRotationKey, FormatAccumulatedRotation(*attributes.rotation));
    }
  }
}

}  // namespace

// Reads the number at the start and ignores what follows: "1.5 rad" gives 1.5, while "abc" gives
// no value.
std::optional<AIReal> ParseAccumulatedRotation(const std::string& text) {
  if (text.empty()) return {};
  std::istringstream stream(text);
  // Keeps the decimal sign a point whatever the global locale is; FormatAccumulatedRotation writes
  // with the same one.
  stream.imbue(std::locale::classic());
  AIReal value = 0;
  if (!(stream >> value)) return {};
  return value;
}

std::string FormatAccumulatedRotation(AIReal radians) {
  std::ostringstream stream;
  stream.imbue(std::locale::classic());
  stream.setf(std::ios::fixed);
  // Six decimals, so a quarter turn is written as 1.570796.
  stream.precision(6);
  stream << radians;
  return stream.str();
}

// The order matters in one place: the user attributes come before the text wrap, which looks at
// wrapped. What was read before an exception is still returned.
ObjectAttributes ReadObjectAttributes(AIArtHandle& art) {
  ObjectAttributes attributes;
  try {
    ReadUserAttributes(art, attributes);
    ReadName(art, attributes);
    ReadTextWrap(art, attributes);
    ReadLayerTitle(art, attributes);
    ReadPathFlags(art, attributes);
    ReadNote(art, attributes);
    ReadDictionaryEntries(art, attributes);
  } catch (const std::exception&) {
    // A host string that can't be made leaves the rest unread.
  }
  return attributes;
}

// Writes the fields that are present; clipping and layer are not among those handled here. Host
// errors are not reported to the caller.
void WriteObjectAttributes(const ObjectAttributes& attributes, AIArtHandle& art) {
  if (art == nullptr) return;
  try {
    if (attributes.hidden) WriteHidden(art, *attributes.hidden);
    WriteFlag(art, kArtLocked, attributes.locked);
    WriteFlag(art, kArtSelected, attributes.selected);
    // Comes before WriteTextWrap, so the art is already wrapped when its offset and side are set.
    WriteFlag(art, kArtIsTextWrap, attributes.wrapped);
    if (attributes.name) WriteHostText(sAIArt->SetArtName, art, *attributes.name);
    WriteTextWrap(art, attributes);
    WritePathFlags(art, attributes);
    if (attributes.note) WriteHostText(sAIArt->SetArtNote, art, *attributes.note);
    WriteDictionaryEntries(art, attributes);
  } catch (const std::exception&) {
    // As for a refused host setter: the remaining fields stay unwritten.
  }
}

// The counterpart of ObjectAttributesToJson. A missing key leaves its field absent, so a later
// write doesn't touch that attribute.
ObjectAttributes ReadObjectAttributesJson(json object) {
  ObjectAttributes attributes;
  // JSON speaks of visible, the struct of hidden, so the value is negated, and only when the key
  // is there.
  if (auto visible = ReadStrictBool(object, "visible")) attributes.hidden = !*visible;
  attributes.locked = ReadStrictBool(object, "locked");
  attributes.selected = ReadStrictBool(object, "selected");
  attributes.clipping = ReadStrictBool(object, "clipping");
  attributes.wrapped = ReadStrictBool(object, "wrapped");
  attributes.wrapInside = ReadStrictBool(object, "wrapInside");
  attributes.closed = ReadStrictBool(object, "closed");
  attributes.guides = ReadStrictBool(object, "guides");
  attributes.name = ReadStrictString(object, "name");
  attributes.layer = ReadStrictString(object, "layer");
  attributes.note = ReadStrictString(object, "note");
  attributes.imageMap = ReadStrictString(object, "imageMap");
  attributes.url = ReadStrictString(object, "url");
  attributes.wrapOffset = ReadStrictDouble(object, "wrapOffset");
  AIReal degrees = 0;
  // 90 degrees become about 1.570796.
  if (ReadField(object, "rotation", &degrees)) attributes.rotation = degrees * std::numbers::pi / 180;
  return attributes;
}

json ObjectAttributesToJson(const ObjectAttributes& attributes) {
  json out = json::object();
  // Leaves out the key of an absent field instead of writing null or a default. Visible and
  // rotation are handled apart because their values are converted.
  auto put = [&out](const char* key, const auto& field) {
    if (field) out[key] = *field;
  };
  if (attributes.hidden) out["visible"] = !*attributes.hidden;
  put("locked", attributes.locked);
  put("selected", attributes.selected);
  put("clipping", attributes.clipping);
  put("wrapped", attributes.wrapped);
  put("wrapInside", attributes.wrapInside);
  put("pixelAligned", attributes.pixelAligned);
  put("closed", attributes.closed);
  put("guides", attributes.guides);
  // Back to degrees: 1.570796 radians give about 90.
  if (attributes.rotation) out["rotation"] = *attributes.rotation * 180 / std::numbers::pi;
  put("wrapOffset", attributes.wrapOffset);
  put("name", attributes.name);
  put("layer", attributes.layer);
  put("note", attributes.note);
  put("imageMap", attributes.imageMap);
  put("url", attributes.url);
  return out;
}

// Sets the flag on the direct children and then on the art itself; deeper levels are not visited.
// Art without children is left unchanged and answers false.
bool SetHiddenWithChildren(AIArtHandle art, bool hidden) {
  AIArtHandle child = FirstChildOf(art);
  if (child == nullptr) return false;
  // Zero clears the hidden bit, since the same bit is passed as the mask.
  const ai_int32 value = hidden ? kArtHidden : 0;
  for (; child != nullptr; child = NextSiblingOf(child)) sAIArt->SetArtUserAttr(child, kArtHidden, value);
  sAIArt->SetArtUserAttr(art, kArtHidden, value);
  return true;
}
