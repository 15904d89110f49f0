#include "color/ColorWalk.h"

#include <utility>
#include <vector>

#include "color/HostColors.h"
#include "model/ArtStyle.h"
#include "model/ArtTree.h"
#include "model/StyleColors.h"

namespace hostapp {
namespace {

struct Walk {
  const Document& document;
  AIAdjustColorFunc adjust;
  void* userData;
  AIErr error = kNoErr;

  // One colour through the callback; false stops the walk.
  bool Visit(Color& color) {
    AIColor host = ToHostColor(color, document);
    AIErr result = kNoErr;
    AIBoolean changed = false;
    adjust(&host, userData, &result, &changed);
    if (result != kNoErr) {
      error = result;
      return false;
    }
    if (!changed) return true;
    Color value;
    if (!ToModelColor(host, document, value)) {
      error = kBadParameterErr;
      return false;
    }
    color = value;
    return true;
  }
};

}  // namespace

AIErr WalkArtColors(Art& top, const Document& document, AIAdjustColorFunc adjust, void* userData, bool writeBack,
                    bool& changed) {
  Walk walk{document, adjust, userData};
  std::vector<std::pair<Art*, StyleRef>> rewritten;
  changed = false;
  bool stopped = false;
  WalkSubtree(top, [&](Art& art) {
    if (stopped || art.style == nullptr) return;
    ArtStyle style = *art.style;
    bool altered = false;
    if (!VisitStyleColors(style, [&](Color& color) { return walk.Visit(color); }, altered)) {
      stopped = true;
      return;
    }
    if (altered && writeBack) rewritten.emplace_back(&art, std::make_shared<const ArtStyle>(std::move(style)));
  });
  if (stopped) return walk.error;
  for (auto& [art, style] : rewritten) {
    if (art->document != nullptr) art->document->Edit(*art);
    art->style = std::move(style);
  }
  changed = !rewritten.empty();
  return kNoErr;
}

}  // namespace hostapp
