/*
 * Exposes text paint colors as counted handles through two function tables. Creating a paint
 * converts the host color to the model's form against the current document and stores it in the
 * engine's paint table; reading one resolves the handle and converts back. Both directions need a
 * current document, and the handle itself is managed through the separate AddRef and Release
 * table.
 */
#include "suites/ATEPaintSuite.h"

#include "color/HostColors.h"
#include "suites/TextSuiteSupport.h"

namespace hostapp {
namespace {

AIErr AddRef(ATEApplicationPaintRef paint) {
  HOST_FAULT(kATEApplicationPaintSuite, "AddRef");
  return Engine().paints.AddRef(paint) ? kNoErr : kStaleHandleErr;
}

AIErr Release(ATEApplicationPaintRef paint) {
  HOST_FAULT(kATEApplicationPaintSuite, "Release");
  return Engine().paints.Release(paint) ? kNoErr : kStaleHandleErr;
}

AIErr CreateATEApplicationPaint(const AIColor* color, ATEApplicationPaintRef* paint) {
  HOST_FAULT(kAIATEPaintSuite, "CreateATEApplicationPaint");
  if (color == nullptr || paint == nullptr) return kBadParameterErr;
  const Document* document = App().Documents().Current();
  if (document == nullptr) return kNoDocumentErr;
  PaintObject object;
  // Conversion can fail, so the paint is added only afterwards: a refused color leaves no entry in
  // the table and *paint untouched.
  if (!ToModelColor(*color, *document, SuiteColorHandles(), object.color)) return kBadParameterErr;
  *paint = Engine().paints.Add(object);
  return kNoErr;
}

AIErr GetAIColor(ATEApplicationPaintRef paint, AIColor* color) {
  HOST_FAULT(kAIATEPaintSuite, "GetAIColor");
  const PaintObject* object = Engine().paints.Resolve(paint);
  if (object == nullptr) return kStaleHandleErr;
  if (color == nullptr) return kBadParameterErr;
  // Creation records only the color, so it is expressed here for whichever document is current
  // now, not necessarily the one it was made under.
  const Document* document = App().Documents().Current();
  if (document == nullptr) return kNoDocumentErr;
  *color = ToHostColor(object->color, *document, SuiteColorHandles());
  return kNoErr;
}

const ATEApplicationPaintSuite kPaintRefSuite = {
    .AddRef = AddRef,
    .Release = Release,
};
const AIATEPaintSuite kPaintSuite = {
    .CreateATEApplicationPaint = CreateATEApplicationPaint,
    .GetAIColor = GetAIColor,
};

}  // namespace

void PublishATEPaintSuites(SuiteRegistry& registry) {
  registry.Publish(kATEApplicationPaintSuite, kATEApplicationPaintSuiteVersion, &kPaintRefSuite);
  registry.Publish(kAIATEPaintSuite, kAIATEPaintSuiteVersion, &kPaintSuite);
}

}  // namespace hostapp
