/*
 * Lets plug-ins walk, read, change, create, move, copy and dispose of art through plain functions
 * gathered in one table. Live turns a handle into an Art pointer and HandleOf turns it back; a
 * handle that does not resolve gives kStaleHandleErr, or false from the functions that return a
 * boolean. Calls that place art first settle the document, then ask ResolvePlace for a Place, and
 * only then touch the tree. Attributes, names, notes and text wrap are changed through the art's
 * own document, which need not be the current one.
 */
#include "suites/ArtSuite.h"

#include <optional>

#include "model/ArtBounds.h"
#include "model/ArtNames.h"
#include "model/ArtTree.h"
#include "model/CompoundPaths.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

DocumentList& Docs() { return App().Documents(); }
Art* Live(AIArtHandle art) { return Docs().LiveArt(art); }
// Null art becomes a null handle, so a tree step that finds nothing can pass its result straight
// through.
AIArtHandle HandleOf(Art* art) { return art != nullptr ? Docs().HandleOf(art) : nullptr; }

// The root above the top-level layer groups is not art: they have no
// parent and no siblings.
Art* VisibleParent(const Art& art) { return IsTopLevelLayerGroup(art) ? nullptr : art.parent; }

// NewArt creates just these four kinds and answers kBadParameterErr for the rest. CheckInsertion
// uses the wider PlaceableType instead, so its yes for another type does not mean NewArt will
// create one.
bool CreatableType(ai_int16 type) {
  return type == kGroupArt || type == kPathArt || type == kCompoundPathArt || type == kRasterArt;
}

// A new raster has no pixels yet; they will measure one point each from
// the reference art's top left (see the Raster suite's SetRasterInfo).
void StartRasterAt(Art& raster, const Art* reference) {
  // Left and top are used twice, so the box has no extent: reference bounds of left 10, top 200,
  // right 60, bottom 150 give {10, 200, 10, 200}. Without a reference, or when it has no bounds,
  // the box stays as the document's NewArt left it.
  std::optional<AIRealRect> bounds = reference != nullptr ? ArtBounds(*reference, nullptr) : std::nullopt;
  if (!bounds) return;
  RasterData& data = *raster.As<RasterData>();
  data.box = {bounds->left, bounds->top, bounds->left, bounds->top};
}
bool PlaceableType(ai_int16 type) { return type != kAnyArt && type != kUnknownArt; }

// The document a placement relative to `prep` happens in: prep's, else the
// current one. Null prep answers *document = current, which may be null.
AIErr PlacementDocument(AIArtHandle prepHandle, Art*& prep, Document*& document) {
  prep = nullptr;
  if (prepHandle != nullptr) {
    // A stale prep is an error of its own. Falling back to the current document would put the art
    // somewhere the caller did not ask for.
    prep = Live(prepHandle);
    if (prep == nullptr) return kStaleHandleErr;
    document = prep->document;
    return kNoErr;
  }
  document = Docs().Current();
  return document != nullptr ? kNoErr : kNoDocumentErr;
}

// Takes the answer of the document calls that can alter the selection, so the application is told
// only when one of them reports a change.
void SelectionChanged(bool changed) {
  if (changed) App().MarkSelectionChanged();
}

AIErr ArtType(AIArtHandle art, ai_int16* type) {
  // Both read-ahead calls get the raw handle before Live has resolved it, so the null check below
  // is still needed.
  ReadAheadOfArt<ArtLines::kOwn>(art);
  ReadAheadOfTags(art);
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  if (type == nullptr) return kBadParameterErr;
  *type = a->type;
  return kNoErr;
}

AIErr GetArtType(AIArtHandle art, ai_int16* type) {
  return FaultChecked<ArtType>(kAIArtSuite, "GetArtType", art, type);
}

AIErr IsArtLayerGroup(AIArtHandle art, AIBoolean* isLayerGroup) {
  HOST_FAULT(kAIArtSuite, "IsArtLayerGroup");
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  if (isLayerGroup == nullptr) return kBadParameterErr;
  *isLayerGroup = a->IsLayerGroup();
  return kNoErr;
}

// The four tree steps share one shape: resolve, step, hand out.
template <Art* (*Step)(const Art&)>
AIErr StepFrom(AIArtHandle art, AIArtHandle* result) {
  ReadAheadOfArt<ArtLines::kOwnAndLinks>(art);
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  if (result == nullptr) return kBadParameterErr;
  *result = HandleOf(Step(*a));
  return kNoErr;
}

// Step is a template argument so that StepFrom<Step> is itself a function FaultChecked can take as
// one. A step that finds nothing still returns kNoErr, with a null handle, which is how a caller
// sees the end of a sibling chain.
template <Art* (*Step)(const Art&)>
AIErr TreeStep(const char* function, AIArtHandle art, AIArtHandle* result) {
  return FaultChecked<StepFrom<Step>>(kAIArtSuite, function, art, result);
}

Art* ParentStep(const Art& art) { return VisibleParent(art); }
// A top-level layer group reports no neighbours even when other layers share its parent, so a
// sibling walk that starts there ends at once.
Art* NextStep(const Art& art) { return IsTopLevelLayerGroup(art) ? nullptr : NextSibling(art); }
Art* PriorStep(const Art& art) { return IsTopLevelLayerGroup(art) ? nullptr : PriorSibling(art); }

AIErr GetArtParent(AIArtHandle art, AIArtHandle* parent) { return TreeStep<ParentStep>("GetArtParent", art, parent); }
// FirstChild is used without a wrapper, as the rule for top-level groups concerns their parent and
// siblings, not their children.
AIErr GetArtFirstChild(AIArtHandle art, AIArtHandle* child) {
  return TreeStep<FirstChild>("GetArtFirstChild", art, child);
}
AIErr GetArtSibling(AIArtHandle art, AIArtHandle* sibling) { return TreeStep<NextStep>("GetArtSibling", art, sibling); }
AIErr GetArtPriorSibling(AIArtHandle art, AIArtHandle* sibling) {
  return TreeStep<PriorStep>("GetArtPriorSibling", art, sibling);
}

// Bits outside the mask come back as 0, whatever the art holds: attributes 5 read with mask 6 give
// 4.
AIErr GetArtUserAttr(AIArtHandle art, ai_int32 mask, ai_int32* value) {
  HOST_FAULT(kAIArtSuite, "GetArtUserAttr");
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  if (value == nullptr) return kBadParameterErr;
  *value = a->attributes & mask;
  return kNoErr;
}

AIErr SetArtUserAttr(AIArtHandle art, ai_int32 mask, ai_int32 value) {
  HOST_FAULT(kAIArtSuite, "SetArtUserAttr");
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  SelectionChanged(a->document->SetAttributes(*a, mask, value));
  return kNoErr;
}

// The text comes from ArtDisplayName, so unnamed art can be answered too, and isDefaultName tells
// the two cases apart. That flag is optional. It is true only for art with an empty stored name
// that is not a layer group; a layer group gives false even when its name is empty.
AIErr GetArtName(AIArtHandle art, AIUnicodeStringRef name, AIBoolean* isDefaultName) {
  HOST_FAULT(kAIArtSuite, "GetArtName");
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  if (!App().AssignString(name, ArtDisplayName(*a))) return kBadParameterErr;
  if (isDefaultName != nullptr) *isDefaultName = !a->IsLayerGroup() && a->name.empty();
  return kNoErr;
}

AIErr SetArtName(AIArtHandle art, AIUnicodeStringRef name) {
  HOST_FAULT(kAIArtSuite, "SetArtName");
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  // The string is resolved before its bytes are read, so a bad reference is reported and leaves
  // the current name alone.
  if (App().Strings().Resolve(name) == nullptr) return kBadParameterErr;
  a->document->SetName(*a, App().StringBytes(name));
  return kNoErr;
}

AIErr GetLayerOfArt(AIArtHandle art, AILayerHandle* layer) {
  HOST_FAULT(kAIArtSuite, "GetLayerOfArt");
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  if (layer == nullptr) return kBadParameterErr;
  Layer* l = LayerOfArt(*a);
  // Art can be live and still belong to no layer; that is kNotFoundErr, not a stale handle, and
  // *layer is not written.
  if (l == nullptr) return kNotFoundErr;
  *layer = Docs().HandleOf(l);
  return kNoErr;
}

// Answers the layer's own group, not the first object inside it; GetArtFirstChild on the result
// goes one level down. A null layer means the current layer of the current document, which is why
// only that branch can give kNoDocumentErr or kNotFoundErr.
AIErr GetFirstArtOfLayer(AILayerHandle layer, AIArtHandle* art) {
  HOST_FAULT(kAIArtSuite, "GetFirstArtOfLayer");
  if (art == nullptr) return kBadParameterErr;
  Art* group = nullptr;
  if (layer == nullptr) {
    Document* d = Docs().Current();
    if (d == nullptr) return kNoDocumentErr;
    group = d->CurrentLayerGroup();
    if (group == nullptr) return kNotFoundErr;
  } else {
    Layer* l = Docs().LiveLayer(layer);
    if (l == nullptr) return kStaleHandleErr;
    group = l->group;
  }
  *art = HandleOf(group);
  return kNoErr;
}

AIErr HasDictionary(AIArtHandle art, AIBoolean* has) {
  HOST_FAULT(kAIArtSuite, "HasDictionary");
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  if (has == nullptr) return kBadParameterErr;
  *has = a->dictionary != nullptr;
  return kNoErr;
}

// Unlike HasDictionary, which only tests the pointer, this asks the document for a writable
// dictionary and always has one to hand out. The count goes up once for each successful call, on
// behalf of the caller. The arguments are checked first, so a failed call leaves no extra
// reference behind.
AIErr GetDictionary(AIArtHandle art, AIDictionaryRef* dictionary) {
  HOST_FAULT(kAIArtSuite, "GetDictionary");
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  if (dictionary == nullptr) return kBadParameterErr;
  // The plug-in may write through the dictionary.
  Dictionary& held = a->document->DictionaryToWrite(*a);
  ++held.references;
  *dictionary = Docs().Handles().dictionaries.HandleOf(&held);
  return kNoErr;
}

AIErr NewArt(ai_int16 type, ai_int16 paintOrder, AIArtHandle prep, AIArtHandle* newArt) {
  HOST_FAULT(kAIArtSuite, "NewArt");
  if (newArt == nullptr || !CreatableType(type)) return kBadParameterErr;
  Art* reference = nullptr;
  Document* document = nullptr;
  if (AIErr error = PlacementDocument(prep, reference, document)) return error;
  // The place is settled before anything is made, so a refused paint order or reference creates no
  // art. The false in Placing is the layer group flag: what this call makes is never placed as a
  // layer.
  Place place;
  const Placing placing{static_cast<AIArtType>(type), false, nullptr};
  if (AIErr error = PlaceErrorCode(ResolvePlace(*document, paintOrder, reference, placing, place))) return error;
  Art& made = document->NewArt(static_cast<AIArtType>(type), place);
  // The new raster is lined up with prep, which is null when the caller gave none; StartRasterAt
  // then does nothing.
  if (type == kRasterArt) StartRasterAt(made, reference);
  *newArt = HandleOf(&made);
  return kNoErr;
}

// The document's last top-level layer stays: a document always has one.
bool IsLastLayer(const Art& art) { return IsTopLevelLayerGroup(art) && art.parent->children.size() == 1; }

// The last-layer test comes before Dispose because the rule has to hold at every moment, not be
// repaired afterwards. IsLastLayer reads art.parent only once the art is known to be a top-level
// group, so it does not depend on other art having a parent.
AIErr DisposeArt(AIArtHandle art) {
  HOST_FAULT(kAIArtSuite, "DisposeArt");
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  if (IsLastLayer(*a)) return kBadParameterErr;
  SelectionChanged(a->document->Dispose(*a));
  return kNoErr;
}

AIErr ReorderArt(AIArtHandle art, ai_int16 paintOrder, AIArtHandle prep) {
  HOST_FAULT(kAIArtSuite, "ReorderArt");
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  Art* reference = nullptr;
  if (prep != nullptr) {
    reference = Live(prep);
    if (reference == nullptr) return kStaleHandleErr;
    // Moving stays within one document. DuplicateArt is the call that can cross into another, as
    // it follows the reference's document.
    if (reference->document != a->document) return kBadParameterErr;
  }
  Place place;
  // The art is passed twice: once as the source, as in DuplicateArt, and once in the third field,
  // which NewArt and DuplicateArt set to null because there no existing art leaves its place.
  const Placing placing{a->type, a->IsLayerGroup(), a, a};
  if (AIErr error = PlaceErrorCode(ResolvePlace(*a->document, paintOrder, reference, placing, place))) return error;
  MoveArt(*a->document, *a, place);
  return kNoErr;
}

// Without prep the copy goes into the art's own document, not the current one as with NewArt; with
// prep it goes into prep's document. The handle handed out is that of the art SettleInCompoundPath
// returns, not of InsertCopy's result, so keep the two calls nested in this order.
AIErr DuplicateArt(AIArtHandle art, ai_int16 paintOrder, AIArtHandle prep, AIArtHandle* newArt) {
  HOST_FAULT(kAIArtSuite, "DuplicateArt");
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  if (newArt == nullptr) return kBadParameterErr;
  Art* reference = nullptr;
  Document* document = a->document;
  if (prep != nullptr) {
    reference = Live(prep);
    if (reference == nullptr) return kStaleHandleErr;
    document = reference->document;
  }
  Place place;
  const Placing placing{a->type, a->IsLayerGroup(), nullptr, a};
  if (AIErr error = PlaceErrorCode(ResolvePlace(*document, paintOrder, reference, placing, place))) return error;
  *newArt = HandleOf(&SettleInCompoundPath(*document, document->InsertCopy(*a, place)));
  return kNoErr;
}

// A dry run of placement: the same document lookup and ResolvePlace as in NewArt, with the
// resulting place thrown away. Only the type is given, so the answer does not take into account a
// particular art to be moved or copied.
AIErr CheckInsertion(ai_int16 type, ai_int16 paintOrder, AIArtHandle prep) {
  HOST_FAULT(kAIArtSuite, "CheckInsertion");
  if (!PlaceableType(type)) return kBadParameterErr;
  Art* reference = nullptr;
  Document* document = nullptr;
  if (AIErr error = PlacementDocument(prep, reference, document)) return error;
  Place place;
  return PlaceErrorCode(ResolvePlace(*document, paintOrder, reference, Placing{static_cast<AIArtType>(type)}, place));
}

// There is no error code to return here, so an injected or reported fault also reads as false. The
// second argument is ignored.
AIBoolean ValidArt(AIArtHandle art, AIBoolean) {
  if (App().Fault(kAIArtSuite, "ValidArt") != kNoErr) return false;
  return Live(art) != nullptr;
}

// Shared body of the two bounds calls, which do their own fault check first so that each goes by
// its own name. Strokes count unless kNoStrokeBounds is set; no other flag is looked at. Art
// without bounds gives kBadParameterErr, and *bounds is then left as it was.
AIErr MeasureArt(AIArtHandle art, const AIRealMatrix* matrix, ai_int32 flags, AIRealRect* bounds) {
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  if (bounds == nullptr) return kBadParameterErr;
  const StrokeBounds strokes = (flags & kNoStrokeBounds) != 0 ? StrokeBounds::Exclude : StrokeBounds::Include;
  const std::optional<AIRealRect> box = ArtBounds(*a, matrix, strokes);
  if (!box) return kBadParameterErr;
  *bounds = *box;
  return kNoErr;
}

AIErr GetArtBounds(AIArtHandle art, const AIRealMatrix* matrix, ai_int32 flags, AIRealRect* bounds) {
  HOST_FAULT(kAIArtSuite, "GetArtBounds");
  return MeasureArt(art, matrix, flags, bounds);
}

AIErr GetArtTransformBounds(AIArtHandle art, const AIRealMatrix* matrix, ai_int32 flags, AIRealRect* bounds) {
  HOST_FAULT(kAIArtSuite, "GetArtTransformBounds");
  return MeasureArt(art, matrix, flags, bounds);
}

AIErr GetArtTextWrapProperties(AIArtHandle art, AIReal* offset, AIBoolean* invert) {
  HOST_FAULT(kAIArtSuite, "GetArtTextWrapProperties");
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  // Both outputs are required and checked together, so a caller never gets one value without the
  // other.
  if (offset == nullptr || invert == nullptr) return kBadParameterErr;
  *offset = a->textWrap.offset;
  *invert = a->textWrap.inside;
  return kNoErr;
}

AIErr SetArtTextWrapProperties(AIArtHandle art, AIReal offset, AIBoolean invert) {
  HOST_FAULT(kAIArtSuite, "SetArtTextWrapProperties");
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  // Offset and side travel as one TextWrap, so a caller who wants to change just one must read the
  // other first. Nonzero invert of any value becomes true.
  a->document->SetTextWrap(*a, TextWrap{offset, invert != 0});
  return kNoErr;
}

// False covers three cases: a fault, a handle that is not live, and an empty note. Use GetArtNote
// where the difference matters.
AIBoolean HasArtNote(AIArtHandle art) {
  if (App().Fault(kAIArtSuite, "HasArtNote") != kNoErr) return false;
  Art* a = Live(art);
  return a != nullptr && !a->note.empty();
}

AIErr GetArtNote(AIArtHandle art, AIUnicodeStringRef note) {
  HOST_FAULT(kAIArtSuite, "GetArtNote");
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  // Art without a note is not an error: the empty text is assigned like any other, and only a
  // string that cannot be assigned to fails.
  return App().AssignString(note, a->note) ? kNoErr : kBadParameterErr;
}

AIErr SetArtNote(AIArtHandle art, AIUnicodeStringRef note) {
  HOST_FAULT(kAIArtSuite, "SetArtNote");
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  if (App().Strings().Resolve(note) == nullptr) return kBadParameterErr;
  a->document->SetNote(*a, App().StringBytes(note));
  return kNoErr;
}

AIErr SetInsertionPoint(AIArtHandle art) {
  HOST_FAULT(kAIArtSuite, "SetInsertionPoint");
  Art* a = Live(art);
  if (a == nullptr) return kStaleHandleErr;
  // The point is kept per document, so this sets it in the document that holds the art even while
  // another one is current.
  a->document->SetInsertionPoint(a);
  return kNoErr;
}

// Designated initializers must follow the order in which the struct declares its members, and a
// function left out would be a null pointer for the plug-in. That is why GetArtTransformBounds
// stands last here, away from GetArtBounds.
const AIArtSuite kSuite = {
    .GetArtType = GetArtType,
    .IsArtLayerGroup = IsArtLayerGroup,
    .GetArtParent = GetArtParent,
    .GetArtFirstChild = GetArtFirstChild,
    .GetArtSibling = GetArtSibling,
    .GetArtPriorSibling = GetArtPriorSibling,
    .GetArtUserAttr = GetArtUserAttr,
    .SetArtUserAttr = SetArtUserAttr,
    .GetArtName = GetArtName,
    .SetArtName = SetArtName,
    .GetLayerOfArt = GetLayerOfArt,
    .GetFirstArtOfLayer = GetFirstArtOfLayer,
    .HasDictionary = HasDictionary,
    .GetDictionary = GetDictionary,
    .NewArt = NewArt,
    .DisposeArt = DisposeArt,
    .ReorderArt = ReorderArt,
    .DuplicateArt = DuplicateArt,
    .CheckInsertion = CheckInsertion,
    .ValidArt = ValidArt,
    .GetArtBounds = GetArtBounds,
    .GetArtTextWrapProperties = GetArtTextWrapProperties,
    .SetArtTextWrapProperties = SetArtTextWrapProperties,
    .HasArtNote = HasArtNote,
    .GetArtNote = GetArtNote,
    .SetArtNote = SetArtNote,
    .SetInsertionPoint = SetInsertionPoint,
    .GetArtTransformBounds = GetArtTransformBounds,
};

}  // namespace

// The registry gets the address of the table, which has static storage and so stays valid until
// the program ends.
void PublishArtSuite(SuiteRegistry& registry) { registry.Publish(kAIArtSuite, kAIArtSuiteVersion, &kSuite); }

}  // namespace hostapp
