#include "suites/PathStyleSuite.h"

#include <utility>
#include <vector>

#include "color/ColorWalk.h"
#include "color/HostColors.h"
#include "model/ArtStyle.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

// The art whose style the art's path style is: the path itself, or every
// path of a compound path (the frontmost first).
AIErr StyledPaths(AIArtHandle art, std::vector<Art*>& paths) {
  Art* a = App().Documents().LiveArt(art);
  if (a == nullptr) return kStaleHandleErr;
  if (a->type == kPathArt) paths.push_back(a);
  if (a->type == kCompoundPathArt) {
    for (auto& child : a->children) {
      if (child->type == kPathArt) paths.push_back(child.get());
    }
  }
  return paths.empty() ? kBadParameterErr : kNoErr;
}

AIErr GetPathStyle(AIArtHandle art, AIPathStyle* style) {
  HOST_FAULT(kAIPathStyleSuite, "GetPathStyle");
  std::vector<Art*> paths;
  if (AIErr error = StyledPaths(art, paths)) return error;
  if (style == nullptr) return kBadParameterErr;
  const Art& path = *paths.front();
  const ArtStyle& s = *path.style;
  const PathStyle view = PathStyleOf(s);
  AIPathStyle out;
  out.fillPaint = view.fill;
  out.strokePaint = view.stroke;
  out.strokeWidth = view.strokeWidth;
  out.evenodd = view.evenOdd;
  if (const PaintField* fill = s.FocusFill()) {
    out.fillColor = ToHostColor(fill->fill.color, *path.document);
    out.fillOverprint = fill->fill.overprint;
  }
  if (const PaintField* stroke = s.FocusStroke()) {
    out.strokeColor = ToHostColor(stroke->stroke.color, *path.document);
    out.strokeOverprint = stroke->stroke.overprint;
  }
  *style = out;
  return kNoErr;
}

AIErr SetPathStyle(AIArtHandle art, const AIPathStyle* style) {
  HOST_FAULT(kAIPathStyleSuite, "SetPathStyle");
  std::vector<Art*> paths;
  if (AIErr error = StyledPaths(art, paths)) return error;
  if (style == nullptr || !(style->strokeWidth >= 0)) return kBadParameterErr;
  const Document& document = *paths.front()->document;
  Color fillColor, strokeColor;
  if (!ToModelColor(style->fillColor, document, fillColor) || !ToModelColor(style->strokeColor, document, strokeColor)) {
    return kBadParameterErr;
  }
  const PathStyle view{style->fillPaint != 0, style->strokePaint != 0, style->strokeWidth, style->evenodd != 0};
  for (Art* path : paths) {
    ArtStyle changed = *WithPathStyle(*path->style, view, document.colorModel);
    const int fill = changed.FocusFillIndex();
    if (fill >= 0) {
      if (fillColor.kind != ColorKind::None) changed.paintFields[fill].fill.color = fillColor;
      changed.paintFields[fill].fill.overprint = style->fillOverprint != 0;
    }
    const int stroke = changed.FocusStrokeIndex();
    if (stroke >= 0) {
      if (strokeColor.kind != ColorKind::None) changed.paintFields[stroke].stroke.color = strokeColor;
      changed.paintFields[stroke].stroke.overprint = style->strokeOverprint != 0;
    }
    path->document->Edit(*path);
    path->style = std::make_shared<const ArtStyle>(std::move(changed));
  }
  return kNoErr;
}

AIErr SetPathStyleColor(AIPathStyle* style, void*, const AIColor* color, void*, AIBoolean stroke, ai_int32,
                        AIArtHandle, void*) {
  HOST_FAULT(kAIPathStyleSuite, "SetPathStyleColor");
  if (style == nullptr || color == nullptr) return kBadParameterErr;
  if (stroke) {
    style->strokeColor = *color;
    style->strokePaint = color->kind != kNoneColor;
  } else {
    style->fillColor = *color;
    style->fillPaint = color->kind != kNoneColor;
  }
  return kNoErr;
}

AIErr AdjustObjectAIColors(AIArtHandle art, AIAdjustColorFunc adjust, void* userData, ai_int32 controlFlags,
                           AIBoolean* changed) {
  HOST_FAULT(kAIPathStyleSuite, "AdjustObjectAIColors");
  if (adjust == nullptr) return kBadParameterErr;
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  Art* top = d->root.get();
  if (art != nullptr) {
    top = App().Documents().LiveArt(art);
    if (top == nullptr) return kStaleHandleErr;
  }
  bool anything = false;
  const AIErr error = WalkArtColors(*top, *d, adjust, userData, (controlFlags & kAIVisitColorsReadOnly) == 0, anything);
  if (changed != nullptr) *changed = anything;
  return error;
}

const AIPathStyleSuite kSuite = {GetPathStyle, SetPathStyle, SetPathStyleColor, AdjustObjectAIColors};

}  // namespace

void PublishPathStyleSuite(SuiteRegistry& registry) {
  registry.Publish(kAIPathStyleSuite, kAIPathStyleSuiteVersion, &kSuite);
}

}  // namespace hostapp
