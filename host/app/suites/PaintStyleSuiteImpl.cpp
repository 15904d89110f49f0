/*
 * Sets where a stroke lies relative to its path by rewriting one entry in the stroke's parameter
 * dictionary. Styles and dictionaries are held as shared constants, so each change is made on
 * copies that then replace the art's style.
 */
#include "suites/PaintStyleSuite.h"

#include <memory>
#include <vector>

#include "model/ArtStyle.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

constexpr const char* kOffsetInsideKey = "StrokeOffsetInside";

// The art whose own style carries the stroke: the art, or the paths of a
// compound path.
std::vector<Art*> StyledArt(Art& art) {
  std::vector<Art*> styled;
  if (art.type != kCompoundPathArt) {
    styled.push_back(&art);
    return styled;
  }
  for (auto& child : art.children) {
    if (child->type == kPathArt) styled.push_back(child.get());
  }
  return styled;
}

AIErr SetStrokeAlignment(AIArtHandle art, ai_int32 alignment) {
  HOST_FAULT(kAIPaintStyleSuite, "SetStrokeAlignment");
  Art* a = App().Documents().LiveArt(art);
  if (a == nullptr) return kStaleHandleErr;
  if (alignment < kAIStrokeAlignmentCenter || alignment > kAIStrokeAlignmentOutside) return kBadParameterErr;
  const std::vector<Art*> styled = StyledArt(*a);
  // Check every item before changing one, so that a compound path with one strokeless child fails
  // with no child altered.
  for (Art* item : styled) {
    if (item->style->FocusStrokeIndex() < 0) return kBadParameterErr;
  }
  for (Art* item : styled) {
    ArtStyle changed = *item->style;
    PaintField& stroke = changed.paintFields[changed.FocusStrokeIndex()];
    auto options = stroke.infoParameters ? CopyDictionary(*stroke.infoParameters) : std::make_unique<Dictionary>();
    if (alignment == kAIStrokeAlignmentCenter) {
      // Centre is stored as the absence of the key. Inside stores true and outside stores false.
      options->entries.erase(kOffsetInsideKey);
    } else {
      options->entries[kOffsetInsideKey] = alignment == kAIStrokeAlignmentInside;
    }
    stroke.infoParameters = std::shared_ptr<const Dictionary>(std::move(options));
    // Edit comes before the style is replaced, while the item still holds its old one.
    item->document->Edit(*item);
    item->style = std::make_shared<const ArtStyle>(std::move(changed));
  }
  return kNoErr;
}

const AIPaintStyleSuite kSuite = {
    .SetStrokeAlignment = SetStrokeAlignment,
};

}  // namespace

void PublishPaintStyleSuite(SuiteRegistry& registry) {
  registry.Publish(kAIPaintStyleSuite, kAIPaintStyleSuiteVersion, &kSuite);
}

}  // namespace hostapp
