/*
 * Lets plug-ins list, add, change and delete the artboards of a document. A list handle stands for
 * a document, while a properties handle owns a separate copy of one artboard. The usual path is to
 * get or make properties, alter them with the setters, and hand them to Update or AddNew; until
 * then the document does not change. Model results are translated to suite errors by ErrorCode.
 */
#include "suites/ArtboardSuite.h"

#include <cmath>

#include "model/Artboards.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

ModelHandles& Handles() { return App().Documents().Handles(); }

// A list belongs to the document it was asked of; once that document is
// closed the list is stale.
Document* ListDocument(AIArtboardListRef list) {
  // Only the pointer is compared in Contains before it is handed on, so the document is not read
  // until it is known to be open.
  ArtboardListRef* ref = Handles().artboardLists.Resolve(list);
  if (ref == nullptr || !App().Documents().Contains(ref->document)) return nullptr;
  return ref->document;
}

ArtboardProperties* Properties(AIArtboardPropertiesRef properties) {
  return Handles().artboardProperties.Resolve(properties);
}

// Properties a function may read or change: known and valid.
Artboard* ValidArtboard(AIArtboardPropertiesRef properties) {
  ArtboardProperties* p = Properties(properties);
  return p != nullptr && p->valid ? &p->artboard : nullptr;
}

AIErr ErrorCode(ArtboardError error) {
  switch (error) {
    case ArtboardError::None:
      return kNoErr;
    case ArtboardError::Limit:
      return kAIArtboardLimitErr;
    case ArtboardError::Last:
      return kAIArtboardLastErr;
    case ArtboardError::NotFound:
      return kNotFoundErr;
    // Any result without a code of its own is reported as a bad parameter, so a new ArtboardError
    // needs a case here if plug-ins are to recognise it.
    default:
      return kBadParameterErr;
  }
}

// Takes the set by value and moves it into the handle table, which owns it until
// DisposeArtboardProperties. Callers must have checked ref, as it is written without a test.
AIErr NewProperties(ArtboardProperties properties, AIArtboardPropertiesRef* ref) {
  *ref = Handles().artboardProperties.Add(std::make_unique<ArtboardProperties>(std::move(properties)));
  return kNoErr;
}

bool KnownMark(ai_int32 mark) {
  return mark == kAIArtboardCenterMark || mark == kAIArtboardCrossHairs || mark == kAIArtboardVideoSafeAreas;
}

AIErr GetArtboardList(AIArtboardListRef* list) {
  HOST_FAULT(kAIArtboardSuite, "GetArtboardList");
  if (list == nullptr) return kBadParameterErr;
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  *list = Handles().artboardLists.Add(std::make_unique<ArtboardListRef>(ArtboardListRef{d}));
  return kNoErr;
}

AIErr ReleaseArtboardList(AIArtboardListRef list) {
  HOST_FAULT(kAIArtboardSuite, "ReleaseArtboardList");
  return Handles().artboardLists.Dispose(list) ? kNoErr : kStaleHandleErr;
}

AIErr GetCount(AIArtboardListRef list, ai_int32* count) {
  HOST_FAULT(kAIArtboardSuite, "GetCount");
  Document* d = ListDocument(list);
  if (d == nullptr) return kStaleHandleErr;
  if (count == nullptr) return kBadParameterErr;
  *count = static_cast<ai_int32>(d->artboards.size());
  return kNoErr;
}

AIErr GetActive(AIArtboardListRef list, ai_int32* index) {
  HOST_FAULT(kAIArtboardSuite, "GetActive");
  Document* d = ListDocument(list);
  if (d == nullptr) return kStaleHandleErr;
  if (index == nullptr) return kBadParameterErr;
  *index = static_cast<ai_int32>(d->activeArtboard);
  return kNoErr;
}

AIErr SetActive(AIArtboardListRef list, ai_int32 index) {
  HOST_FAULT(kAIArtboardSuite, "SetActive");
  Document* d = ListDocument(list);
  if (d == nullptr) return kStaleHandleErr;
  return ErrorCode(SetActiveArtboard(*d, index));
}

// An index out of range is not an error: with 3 artboards, index 3 or -1 gives kNoErr and a set
// marked invalid. Plug-ins can thus loop until IsValid answers false. Each such set still takes up
// a handle and has to be disposed of.
AIErr GetArtboardProperties(AIArtboardListRef list, ai_int32 index, AIArtboardPropertiesRef* properties) {
  HOST_FAULT(kAIArtboardSuite, "GetArtboardProperties");
  Document* d = ListDocument(list);
  if (d == nullptr) return kStaleHandleErr;
  if (properties == nullptr) return kBadParameterErr;
  ArtboardProperties copy;
  if (index >= 0 && static_cast<size_t>(index) < d->artboards.size()) {
    copy.artboard = d->artboards[static_cast<size_t>(index)];
  } else {
    copy.valid = false;
  }
  return NewProperties(std::move(copy), properties);
}

AIErr NewArtboardProperties(AIArtboardPropertiesRef* properties) {
  HOST_FAULT(kAIArtboardSuite, "NewArtboardProperties");
  if (properties == nullptr) return kBadParameterErr;
  ArtboardProperties fresh;
  // The order is left, top, right, bottom, with top above bottom: a page 612 wide and 792 high
  // whose lower left corner is at 0, 0.
  fresh.artboard.bounds = AIRealRect{0, 792, 612, 0};
  return NewProperties(std::move(fresh), properties);
}

// Uses Properties and not ValidArtboard, so an invalid set can be cloned too, and its copy is just
// as invalid.
AIErr CloneArtboardProperties(AIArtboardPropertiesRef source, AIArtboardPropertiesRef* copy) {
  HOST_FAULT(kAIArtboardSuite, "CloneArtboardProperties");
  ArtboardProperties* p = Properties(source);
  if (p == nullptr) return kStaleHandleErr;
  if (copy == nullptr) return kBadParameterErr;
  return NewProperties(*p, copy);
}

AIErr DisposeArtboardProperties(AIArtboardPropertiesRef properties) {
  HOST_FAULT(kAIArtboardSuite, "DisposeArtboardProperties");
  return Handles().artboardProperties.Dispose(properties) ? kNoErr : kStaleHandleErr;
}

AIErr AddNew(AIArtboardListRef list, AIArtboardPropertiesRef properties, ai_int32* index) {
  HOST_FAULT(kAIArtboardSuite, "AddNew");
  Document* d = ListDocument(list);
  if (d == nullptr) return kStaleHandleErr;
  ArtboardProperties* p = Properties(properties);
  if (p == nullptr) return kStaleHandleErr;
  if (!p->valid || index == nullptr) return kBadParameterErr;
  // The index is both input and output. AddArtboard works on a local copy, so the caller's value
  // is overwritten only after the artboard has been added.
  ai_int32 at = *index;
  if (AIErr error = ErrorCode(AddArtboard(*d, p->artboard, at))) return error;
  *index = at;
  return kNoErr;
}

// Writes a whole set back, not single fields, so changes made to that artboard since the set was
// read are overwritten. An invalid set is refused before the model sees it.
AIErr Update(AIArtboardListRef list, ai_int32 index, AIArtboardPropertiesRef properties) {
  HOST_FAULT(kAIArtboardSuite, "Update");
  Document* d = ListDocument(list);
  if (d == nullptr) return kStaleHandleErr;
  ArtboardProperties* p = Properties(properties);
  if (p == nullptr) return kStaleHandleErr;
  if (!p->valid) return kBadParameterErr;
  return ErrorCode(UpdateArtboard(*d, index, p->artboard));
}

AIErr Delete(AIArtboardListRef list, ai_int32 index) {
  HOST_FAULT(kAIArtboardSuite, "Delete");
  Document* d = ListDocument(list);
  if (d == nullptr) return kStaleHandleErr;
  return ErrorCode(DeleteArtboard(*d, index));
}

AIBoolean IsValid(AIArtboardPropertiesRef properties) {
  if (App().Fault(kAIArtboardSuite, "IsValid") != kNoErr) return false;
  return ValidArtboard(properties) != nullptr;
}

// The property accessors share one shape: resolve, check the argument, act.
template <typename Value, typename Act>
AIErr WithArtboard(const char* function, AIArtboardPropertiesRef properties, Value* value, Act act) {
  // The fault check is written out because the function name arrives as an argument, and returning
  // early keeps act from running.
  if (AIErr fault = App().Fault(kAIArtboardSuite, function)) return fault;
  Artboard* artboard = ValidArtboard(properties);
  // Both failures look alike to ValidArtboard, so the handle is resolved again to tell an unknown
  // one (kStaleHandleErr) from an invalid set (kBadParameterErr).
  if (artboard == nullptr) return Properties(properties) == nullptr ? kStaleHandleErr : kBadParameterErr;
  // Matters for the accessors that pass on a caller's pointer. Those that take a plain value pass
  // the address of their own parameter, which is never null, and do any checking of the value
  // inside act.
  if (value == nullptr) return kBadParameterErr;
  return act(*artboard, *value);
}

AIErr GetPosition(AIArtboardPropertiesRef properties, AIRealRect* bounds) {
  return WithArtboard("GetPosition", properties, bounds, [](Artboard& a, AIRealRect& r) {
    r = a.bounds;
    return kNoErr;
  });
}

AIErr SetPosition(AIArtboardPropertiesRef properties, const AIRealRect* bounds) {
  return WithArtboard("SetPosition", properties, bounds, [](Artboard& a, const AIRealRect& r) {
    a.bounds = r;
    return kNoErr;
  });
}

AIErr GetPixelAspectRatio(AIArtboardPropertiesRef properties, AIReal* ratio) {
  return WithArtboard("GetPixelAspectRatio", properties, ratio, [](Artboard& a, AIReal& r) {
    r = a.pixelAspectRatio;
    return kNoErr;
  });
}

AIErr SetPixelAspectRatio(AIArtboardPropertiesRef properties, AIReal ratio) {
  return WithArtboard("SetPixelAspectRatio", properties, &ratio, [](Artboard& a, AIReal& r) {
    // Written as !(r > 0) so that NaN fails as well, since every comparison with it is false; r <=
    // 0 would let it through. The second test turns away infinity.
    if (!(r > 0) || !std::isfinite(r)) return kBadParameterErr;
    a.pixelAspectRatio = r;
    return kNoErr;
  });
}

AIErr GetShowDisplayMark(AIArtboardPropertiesRef properties, ai_int32 mark, AIBoolean* show) {
  return WithArtboard("GetShowDisplayMark", properties, show, [mark](Artboard& a, AIBoolean& s) {
    // The mark must equal one of the three known constants, so callers ask about one mark at a
    // time.
    if (!KnownMark(mark)) return kBadParameterErr;
    s = (a.displayMarks & mark) != 0;
    return kNoErr;
  });
}

AIErr SetShowDisplayMark(AIArtboardPropertiesRef properties, ai_int32 mark, AIBoolean show) {
  return WithArtboard("SetShowDisplayMark", properties, &show, [mark](Artboard& a, AIBoolean& s) {
    if (!KnownMark(mark)) return kBadParameterErr;
    // Only the bits of this mark change: with displayMarks 5 and mark 4, showing keeps 5 and
    // hiding leaves 1.
    a.displayMarks = s ? (a.displayMarks | mark) : (a.displayMarks & ~mark);
    return kNoErr;
  });
}

// The pointer check in WithArtboard sees the local parameter, so it is AssignString that finds out
// whether the caller's string can be written.
AIErr GetName(AIArtboardPropertiesRef properties, AIUnicodeStringRef name) {
  return WithArtboard("GetName", properties, &name, [](Artboard& a, AIUnicodeStringRef& n) {
    return App().AssignString(n, a.name) ? kNoErr : kBadParameterErr;
  });
}

AIErr SetName(AIArtboardPropertiesRef properties, AIUnicodeStringRef name) {
  return WithArtboard("SetName", properties, &name, [](Artboard& a, AIUnicodeStringRef& n) {
    // The string is resolved first, so a bad reference leaves the old name in place.
    if (App().Strings().Resolve(n) == nullptr) return kBadParameterErr;
    a.name = App().StringBytes(n);
    return kNoErr;
  });
}

AIErr GetRulerOrigin(AIArtboardPropertiesRef properties, AIRealPoint* origin) {
  return WithArtboard("GetRulerOrigin", properties, origin, [](Artboard& a, AIRealPoint& o) {
    o = a.rulerOrigin;
    return kNoErr;
  });
}

AIErr SetRulerOrigin(AIArtboardPropertiesRef properties, const AIRealPoint* origin) {
  return WithArtboard("SetRulerOrigin", properties, origin, [](Artboard& a, const AIRealPoint& o) {
    a.rulerOrigin = o;
    return kNoErr;
  });
}

// Entries follow the declaration order of the struct, as designated initializers require; one left
// out would be a null pointer for the plug-in.
const AIArtboardSuite kSuite = {
    .GetArtboardList = GetArtboardList,
    .ReleaseArtboardList = ReleaseArtboardList,
    .GetCount = GetCount,
    .GetActive = GetActive,
    .SetActive = SetActive,
    .GetArtboardProperties = GetArtboardProperties,
    .NewArtboardProperties = NewArtboardProperties,
    .CloneArtboardProperties = CloneArtboardProperties,
    .DisposeArtboardProperties = DisposeArtboardProperties,
    .AddNew = AddNew,
    .Update = Update,
    .Delete = Delete,
    .IsValid = IsValid,
    .GetPosition = GetPosition,
    .SetPosition = SetPosition,
    .GetPixelAspectRatio = GetPixelAspectRatio,
    .SetPixelAspectRatio = SetPixelAspectRatio,
    .GetShowDisplayMark = GetShowDisplayMark,
    .SetShowDisplayMark = SetShowDisplayMark,
    .GetName = GetName,
    .SetName = SetName,
    .GetRulerOrigin = GetRulerOrigin,
    .SetRulerOrigin = SetRulerOrigin,
};

}  // namespace

void PublishArtboardSuite(SuiteRegistry& registry) {
  registry.Publish(kAIArtboardSuite, kAIArtboardSuiteVersion, &kSuite);
}

}  // namespace hostapp
