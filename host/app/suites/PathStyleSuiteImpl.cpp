#include "suites/PathStyleSuite.h"

#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

// The paths whose style the art's style is: the path itself, or every path
// of a compound path (the frontmost first).
AIErr StyledPaths(AIArtHandle art, std::vector<PathData*>& paths, bool editing = false) {
  Art* a = App().Documents().LiveArt(art);
  if (a == nullptr) return kStaleHandleErr;
  if (PathData* path = a->As<PathData>()) {
    if (editing) a->document->Edit(*a);
    paths.push_back(path);
  }
  if (a->type == kCompoundPathArt) {
    for (auto& child : a->children) {
      if (PathData* path = child->As<PathData>()) {
        if (editing) a->document->Edit(*child);
        paths.push_back(path);
      }
    }
  }
  return paths.empty() ? kBadParameterErr : kNoErr;
}

AIErr GetPathStyle(AIArtHandle art, AIPathStyle* style) {
  HOST_FAULT(kAIPathStyleSuite, "GetPathStyle");
  std::vector<PathData*> paths;
  if (AIErr error = StyledPaths(art, paths)) return error;
  if (style == nullptr) return kBadParameterErr;
  const PathStyle& s = paths.front()->style;
  *style = AIPathStyle{s.fill, s.stroke, s.strokeWidth, s.evenOdd};
  return kNoErr;
}

AIErr SetPathStyle(AIArtHandle art, const AIPathStyle* style) {
  HOST_FAULT(kAIPathStyleSuite, "SetPathStyle");
  if (style == nullptr || !(style->strokeWidth >= 0)) return kBadParameterErr;
  std::vector<PathData*> paths;
  if (AIErr error = StyledPaths(art, paths, true)) return error;
  for (PathData* path : paths) {
    path->style = PathStyle{style->fillPaint != 0, style->strokePaint != 0, style->strokeWidth, style->evenodd != 0};
  }
  return kNoErr;
}

const AIPathStyleSuite kSuite = {GetPathStyle, SetPathStyle};

}  // namespace

void PublishPathStyleSuite(SuiteRegistry& registry) {
  registry.Publish(kAIPathStyleSuite, kAIPathStyleSuiteVersion, &kSuite);
}

}  // namespace hostapp
