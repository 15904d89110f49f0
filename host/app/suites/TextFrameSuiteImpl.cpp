/*
 * Creates text frames for plug-ins and translates between art handles and the text engine's frame
 * references. Each call resolves its handles to live art, answers stale handles and unsuitable
 * arguments with different error codes, and writes its output only once nothing can fail any more.
 * The two creating calls follow one path: check the arguments, choose the document, resolve a
 * place in the art tree, make the frame there and then fill in its TextFrameData.
 */
#include "suites/TextFrameSuite.h"

#include "model/Placement.h"
#include "suites/TextSuiteSupport.h"
#include "text/Outlines.h"

namespace hostapp {
namespace {

AIErr NewPointText(ai_int16 paintOrder, AIArtHandle prep, ai_int16 orientation, AIRealPoint anchor,
                   AIArtHandle* newFrame) {
  HOST_FAULT(kAITextFrameSuite, "NewPointText");
  if (newFrame == nullptr || (orientation != kHorizontalTextOrientation && orientation != kVerticalTextOrientation)) {
    return kBadParameterErr;
  }
  // With prep, the frame goes into the document of that art, which need not be the current one.
  // Without it the current document is used, and there may be none, hence the null check after
  // both cases.
  Art* reference = nullptr;
  Document* document = App().Documents().Current();
  if (prep != nullptr) {
    reference = App().Documents().LiveArt(prep);
    if (reference == nullptr) return kStaleHandleErr;
    document = reference->document;
  }
  if (document == nullptr) return kNoDocumentErr;
  Place place;
  const Placing placing{kTextFrameArt, false, nullptr};
  // A place that cannot be resolved ends the call before NewArt, so a failed call creates no
  // frame.
  if (AIErr error = PlaceErrorCode(ResolvePlace(*document, paintOrder, reference, placing, place))) return error;
  Art& frame = document->NewArt(kTextFrameArt, place);
  auto& data = *frame.As<TextFrameData>();
  // Only the translation is set: an anchor of (72, 100) gives tx 72 and ty 100, and the rest of
  // the matrix stays as NewArt left it.
  data.matrix.tx = anchor.h;
  data.matrix.ty = anchor.v;
  *newFrame = App().Documents().HandleOf(&frame);
  return kNoErr;
}

// Area text takes the path in: the path leaves the art tree and becomes
// the frame's path object, keeping its geometry.
AIErr NewInPathText(ai_int16 paintOrder, AIArtHandle prep, ai_int16 orientation, AIArtHandle path,
                    AIArtHandle baseFrame, AIBoolean append, AIArtHandle* newFrame) {
  HOST_FAULT(kAITextFrameSuite, "NewInPathText");
  if (newFrame == nullptr || (orientation != kHorizontalTextOrientation && orientation != kVerticalTextOrientation)) {
    return kBadParameterErr;
  }
  Art* shape = App().Documents().LiveArt(path);
  if (shape == nullptr) return kStaleHandleErr;
  if (shape->type != kPathArt) return kBadParameterErr;
  Art* previous = nullptr;
  if (baseFrame != nullptr) {
    previous = LiveFrame(baseFrame);
    // LiveFrame gives null both for a dead handle and for live art that is not text. The second
    // lookup tells them apart, so the caller gets the fitting error.
    if (previous == nullptr) return App().Documents().LiveArt(baseFrame) ? kBadParameterErr : kStaleHandleErr;
  }
  Art* reference = prep != nullptr ? App().Documents().LiveArt(prep) : nullptr;
  if (prep != nullptr && reference == nullptr) return kStaleHandleErr;
  // The path decides the document, so this call works without consulting the current one.
  Document& document = *shape->document;
  Place place;
  const Placing placing{kTextFrameArt, false, nullptr};
  if (AIErr error = PlaceErrorCode(ResolvePlace(document, paintOrder, reference, placing, place))) return error;
  Art& frame = document.NewArt(kTextFrameArt, place);
  auto& data = *frame.As<TextFrameData>();
  data.kind = TextKind::Area;
  // The frame's path object is built from the shape's geometry and then takes its style, so the
  // shape must still exist here.
  data.pathObject = document.NewPathObject(frame, *shape->As<PathData>());
  data.pathObject->style = shape->style;
  // Threading needs both a base frame and append. A base frame without append is still validated
  // above but changes nothing.
  if (previous != nullptr && append) ThreadFrame(*previous, frame);
  // Disposal comes last because the steps above read the shape, and because prep may name this
  // same path, which must then still be in the tree when the place is resolved.
  document.Dispose(*shape);
  *newFrame = App().Documents().HandleOf(&frame);
  return kNoErr;
}

// Art that is live but not text gives kBadParameterErr, a dead handle kStaleHandleErr. The
// TextKind value goes out as its plain number, so renumbering that enum changes what plug-ins
// receive.
AIErr GetType(AIArtHandle frame, ai_int32* type) {
  HOST_FAULT(kAITextFrameSuite, "GetType");
  if (App().Documents().LiveArt(frame) == nullptr) return kStaleHandleErr;
  Art* art = LiveFrame(frame);
  if (art == nullptr || type == nullptr) return kBadParameterErr;
  *type = static_cast<ai_int32>(art->As<TextFrameData>()->kind);
  return kNoErr;
}

// Each call adds a new entry with a count of one to the engine's frame table. Two calls for one
// frame therefore give two different references, each with its own count to release.
AIErr GetATETextFrame(AIArtHandle frame, ATETextFrameRef* textFrame) {
  HOST_FAULT(kAITextFrameSuite, "GetATETextFrame");
  if (App().Documents().LiveArt(frame) == nullptr) return kStaleHandleErr;
  Art* art = LiveFrame(frame);
  if (art == nullptr || textFrame == nullptr) return kBadParameterErr;
  *textFrame = NewFrameRef(art);
  return kNoErr;
}

// The way back from GetATETextFrame. The reference holds an art handle and not a pointer, so an
// unknown reference and one whose art is gone both end as kStaleHandleErr.
AIErr GetAITextFrame(ATETextFrameRef textFrame, AIArtHandle* frame) {
  HOST_FAULT(kAITextFrameSuite, "GetAITextFrame");
  if (frame == nullptr) return kBadParameterErr;
  Art* art = LiveFrameOf(textFrame);
  if (art == nullptr) return kStaleHandleErr;
  *frame = App().Documents().HandleOf(art);
  return kNoErr;
}

AIErr GetPathObject(AIArtHandle frame, AIArtHandle* path) {
  HOST_FAULT(kAITextFrameSuite, "GetPathObject");
  if (App().Documents().LiveArt(frame) == nullptr) return kStaleHandleErr;
  Art* art = LiveFrame(frame);
  // A text frame that has no path object is answered like art that is not text.
  if (art == nullptr || path == nullptr || !art->As<TextFrameData>()->pathObject) return kBadParameterErr;
  *path = App().Documents().HandleOf(art->As<TextFrameData>()->pathObject.get());
  return kNoErr;
}

AIErr CreateOutline(AIArtHandle frame, AIArtHandle* outline) {
  HOST_FAULT(kAITextFrameSuite, "CreateOutline");
  if (App().Documents().LiveArt(frame) == nullptr) return kStaleHandleErr;
  Art* art = LiveFrame(frame);
  if (art == nullptr || outline == nullptr) return kBadParameterErr;
  Art* group = OutlineTextFrame(*art);
  if (group == nullptr) return kBadParameterErr;
  *outline = App().Documents().HandleOf(group);
  return kNoErr;
}

// The registry receives the address of this table, so it needs static storage. Designated
// initializers must stay in the order in which the suite struct declares its members.
const AITextFrameSuite kSuite = {
    .NewPointText = NewPointText,
    .NewInPathText = NewInPathText,
    .GetType = GetType,
    .GetATETextFrame = GetATETextFrame,
    .GetAITextFrame = GetAITextFrame,
    .GetPathObject = GetPathObject,
    .CreateOutline = CreateOutline,
};

}  // namespace

void PublishTextFrameSuite(SuiteRegistry& registry) {
  registry.Publish(kAITextFrameSuite, kAITextFrameSuiteVersion, &kSuite);
}

}  // namespace hostapp
