/*
 * Wraps single dictionary values as entries that callers hold by handle. The From functions build
 * a HeldEntry and add it to the model's entry handles; the To functions resolve the handle, check
 * that the stored alternative is the one asked for and copy it out or point into it. Nothing is
 * converted between entry types, so reading an integer entry as a real fails. Fill and stroke
 * styles are translated with the help of the current document in both directions, so they need one
 * to be open.
 */
#include "suites/EntrySuite.h"

#include <memory>

#include "color/HostStyleRecords.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

ModelHandles& Handles() { return App().Documents().Handles(); }
HeldEntry* Get(AIEntryRef entry) { return Handles().entries.Resolve(entry); }

// Entry types by the alternatives of DictionaryValue, in their order
// (paint answers by its kind).
constexpr AIEntryType kTypes[] = {kIntegerEntryType, kStringEntryType,     kArtEntryType,
                                  kBooleanEntryType, kDictionaryEntryType, kRealEntryType,
                                  kUnicodeStringEntryType, kFillStyleEntryType, kArrayEntryType};
// GetType indexes the table with the variant's index, so an alternative added to DictionaryValue
// needs its type at the same place here. The assertion compares the counts only; the order has to
// be kept by hand.
static_assert(std::size(kTypes) == std::variant_size_v<DictionaryValue>);

AIEntryRef Make(DictionaryValue value) { return Handles().entries.Add(std::make_unique<HeldEntry>(HeldEntry{std::move(value)})); }

// Points value at the alternative inside the held entry, without a copy, or at null when the
// handle is unknown or the entry holds another type. The pointer is good only while the entry is
// held and unchanged.
template <typename Value>
AIErr Read(AIEntryRef entry, const Value*& value) {
  const HeldEntry* e = Get(entry);
  value = e != nullptr ? std::get_if<Value>(&e->value) : nullptr;
  return value != nullptr ? kNoErr : kBadParameterErr;
}

AIErr Release(AIEntryRef entry) {
  HOST_FAULT(kAIEntrySuite, "Release");
  const HeldEntry* e = Get(entry);
  if (e == nullptr) return kBadParameterErr;
  // An entry marked iteratorOwned is left in place, yet the call reports success, so callers can
  // release entries without knowing where they came from.
  if (!e->iteratorOwned) Handles().entries.Dispose(entry);
  return kNoErr;
}

AIEntryType GetType(AIEntryRef entry) {
  const HeldEntry* e = Get(entry);
  if (e == nullptr) return kUnknownEntryType;
  // Fills and strokes share one alternative of the variant, so the table alone would call both a
  // fill. The paint's own isStroke has to decide before the lookup.
  if (const auto* paint = std::get_if<PaintEntry>(&e->value))
    return (*paint)->isStroke ? kStrokeStyleEntryType : kFillStyleEntryType;
  return kTypes[e->value.index()];
}

AIErr ToInteger(AIEntryRef entry, ai_int32* value) {
  HOST_FAULT(kAIEntrySuite, "ToInteger");
  const int32_t* stored = nullptr;
  if (Read(entry, stored) != kNoErr || value == nullptr) return kBadParameterErr;
  *value = *stored;
  return kNoErr;
}

AIErr ToUnicodeString(AIEntryRef entry, AIUnicodeStringRef value) {
  HOST_FAULT(kAIEntrySuite, "ToUnicodeString");
  const UnicodeText* stored = nullptr;
  HostString* target = App().Strings().Resolve(value);
  // Both handles are checked before the target string is touched, so a failed call leaves its text
  // as it was.
  if (Read(entry, stored) != kNoErr || target == nullptr) return kBadParameterErr;
  SetHostString(*target, stored->utf8);
  return kNoErr;
}

// The From functions return the entry itself and have no room for a code, so a fault or a bad
// argument shows up as a null entry.
AIEntryRef FromInteger(ai_int32 value) {
  if (App().Fault(kAIEntrySuite, "FromInteger") != kNoErr) return nullptr;
  return Make(value);
}

AIEntryRef FromUnicodeString(AIUnicodeStringRef value) {
  if (App().Fault(kAIEntrySuite, "FromUnicodeString") != kNoErr) return nullptr;
  HostString* source = App().Strings().Resolve(value);
  if (source == nullptr) return nullptr;
  return Make(UnicodeText{HostStringBytes(*source)});
}

AIErr ToBoolean(AIEntryRef entry, AIBoolean* value) {
  HOST_FAULT(kAIEntrySuite, "ToBoolean");
  const bool* stored = nullptr;
  if (Read(entry, stored) != kNoErr || value == nullptr) return kBadParameterErr;
  *value = *stored;
  return kNoErr;
}

AIErr ToReal(AIEntryRef entry, AIReal* value) {
  HOST_FAULT(kAIEntrySuite, "ToReal");
  const double* stored = nullptr;
  if (Read(entry, stored) != kNoErr || value == nullptr) return kBadParameterErr;
  *value = *stored;
  return kNoErr;
}

// The text is not copied: the pointer leads into the entry's own string and must not be used once
// the entry is released.
AIErr ToString(AIEntryRef entry, const char** value) {
  HOST_FAULT(kAIEntrySuite, "ToString");
  const std::string* stored = nullptr;
  if (Read(entry, stored) != kNoErr || value == nullptr) return kBadParameterErr;
  *value = stored->c_str();
  return kNoErr;
}

// The paint of an entry of the wanted kind, and the document it is read in.
AIErr ReadPaint(AIEntryRef entry, bool stroke, const DictionaryPaint*& paint, const Document*& document) {
  const PaintEntry* held = nullptr;
  // The kind must match as well as the alternative, so asking a stroke entry for its fill gives
  // kBadParameterErr.
  if (Read(entry, held) != kNoErr || (*held)->isStroke != stroke) return kBadParameterErr;
  // The first star gives the PaintEntry and the second the paint it points to, so the caller reads
  // the held paint and not a copy.
  paint = &**held;
  document = App().Documents().Current();
  // This comes last, so a wrong entry is reported as kBadParameterErr even when no document is
  // open.
  return document != nullptr ? kNoErr : kNoDocumentErr;
}

AIErr ToFillStyle(AIEntryRef entry, AIFillStyle* value) {
  HOST_FAULT(kAIEntrySuite, "ToFillStyle");
  const DictionaryPaint* paint = nullptr;
  const Document* document = nullptr;
  if (AIErr error = ReadPaint(entry, false, paint, document)) return error;
  if (value == nullptr) return kBadParameterErr;
  *value = ToHostFill(paint->fill, *document, SuiteColorHandles());
  return kNoErr;
}

AIErr ToStrokeStyle(AIEntryRef entry, AIStrokeStyle* value) {
  HOST_FAULT(kAIEntrySuite, "ToStrokeStyle");
  const DictionaryPaint* paint = nullptr;
  const Document* document = nullptr;
  if (AIErr error = ReadPaint(entry, true, paint, document)) return error;
  if (value == nullptr) return kBadParameterErr;
  *value = ToHostStroke(paint->stroke, *document, SuiteColorHandles());
  return kNoErr;
}

AIEntryRef FromFillStyle(const AIFillStyle* value) {
  if (App().Fault(kAIEntrySuite, "FromFillStyle") != kNoErr || value == nullptr) return nullptr;
  const Document* document = App().Documents().Current();
  DictionaryPaint paint;
  // The style is converted straight into the local paint. If that fails the paint is dropped, and
  // no half-filled entry gets a handle.
  if (document == nullptr || !ToModelFill(*value, *document, SuiteColorHandles(), paint.fill)) return nullptr;
  return Make(paint);
}

AIEntryRef FromStrokeStyle(const AIStrokeStyle* value) {
  if (App().Fault(kAIEntrySuite, "FromStrokeStyle") != kNoErr || value == nullptr) return nullptr;
  const Document* document = App().Documents().Current();
  DictionaryPaint paint;
  // GetType and ReadPaint go by this flag; without it the entry would not be recognized as a
  // stroke.
  paint.isStroke = true;
  if (document == nullptr || !ToModelStroke(*value, *document, SuiteColorHandles(), paint.stroke)) return nullptr;
  return Make(paint);
}

const AIEntrySuite kSuite = {
    .Release = Release,
    .GetType = GetType,
    .ToInteger = ToInteger,
    .ToUnicodeString = ToUnicodeString,
    .FromInteger = FromInteger,
    .FromUnicodeString = FromUnicodeString,
    .ToBoolean = ToBoolean,
    .ToReal = ToReal,
    .ToString = ToString,
    .ToFillStyle = ToFillStyle,
    .ToStrokeStyle = ToStrokeStyle,
    .FromFillStyle = FromFillStyle,
    .FromStrokeStyle = FromStrokeStyle,
};

}  // namespace

void PublishEntrySuite(SuiteRegistry& registry) { registry.Publish(kAIEntrySuite, kAIEntrySuiteVersion, &kSuite); }

}  // namespace hostapp
