/*
 * Runs a caller's callback over the colours of an art subtree in two phases. While walking, styles
 * and character attributes are edited as copies and queued; the art and stories are written only
 * after the whole subtree has passed without a stop. One Walk object carries the callback and the
 * error code through styles and stories alike, and a Stop from either ends the visits that remain.
 */
#include "color/ColorWalk.h"

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "color/HostColors.h"
#include "model/ArtData.h"
#include "model/ArtStyle.h"
#include "model/ArtTree.h"
#include "model/StyleColors.h"
#include "text/Story.h"

namespace hostapp {
namespace {

struct Walk {
  const Document& document;
  const ColorHandles& handles;
  AIAdjustColorFunc adjust;
  void* userData;
  AIErr error = kNoErr;

  // One colour through the callback.
  ColorVisit Visit(Color& color) {
    // The callback gets a host record of its own, so the model colour stays as it was until the
    // result has been checked and converted back.
    AIColor host = ToHostColor(color, document, handles);
    AIErr result = kNoErr;
    AIBoolean changed = false;
    adjust(&host, userData, &result, &changed);
    if (result != kNoErr) {
      error = result;
      return ColorVisit::Stop;
    }
    if (!changed) return ColorVisit::Kept;
    Color value;
    if (!ToModelColor(host, document, handles, value)) {
      error = kBadParameterErr;
      return ColorVisit::Stop;
    }
    // A callback may report a change yet hand back the same colour. That counts as Kept, so no new
    // style or run is made for it.
    if (value == color) return ColorVisit::Kept;
    color = value;
    return ColorVisit::Changed;
  }
};

// Characters [start, end) of a story that take new attributes once the
// walk has finished.
struct RunChange {
  std::shared_ptr<Story> story;
  size_t start = 0;
  size_t end = 0;
  CharAttributes attributes;
};

// The fill and stroke colours a run of characters sets itself (a run:
// neighbours sharing one attributes value). False when the walk stops.
bool VisitStory(const std::shared_ptr<Story>& story, Walk& walk, std::vector<RunChange>& changes) {
  const auto& chars = story->chars;
  for (size_t start = 0; start < chars.size();) {
    size_t end = start + 1;
    while (end < chars.size() && chars[end] == chars[start]) ++end;
    CharAttributes attributes = *chars[start];
    bool altered = false;
    for (std::optional<Color>* color : {&attributes.local.fillColor, &attributes.local.strokeColor}) {
      if (!color->has_value()) continue;
      const ColorVisit done = walk.Visit(**color);
      if (done == ColorVisit::Stop) return false;
      altered = altered || done == ColorVisit::Changed;
    }
    // Queued rather than written here, because chars refers to the live story and a later Stop
    // must leave it untouched.
    if (altered) changes.push_back({story, start, end, std::move(attributes)});
    start = end;
  }
  return true;
}

}  // namespace

AIErr WalkArtColors(Art& top, const Document& document, const ColorHandles& handles, AIAdjustColorFunc adjust,
                    void* userData, bool writeBack, bool& changed) {
  Walk walk{document, handles, adjust, userData};
  std::vector<std::pair<Art*, StyleRef>> rewritten;
  std::vector<RunChange> runs;
  std::set<const Story*> storiesSeen;  // threaded frames share one story
  changed = false;
  bool stopped = false;
  WalkSubtree(top, [&](Art& art) {
    // The lambda gives WalkSubtree no answer, so after a stop this flag turns the remaining calls
    // into no-ops.
    if (stopped) return;
    if (art.style != nullptr) {
      // The style is held as a shared constant value, so the edit works on a copy.
      ArtStyle style = *art.style;
      bool altered = false;
      if (!VisitStyleColors(style, [&](Color& color) { return walk.Visit(color); }, altered)) {
        stopped = true;
        return;
      }
      if (altered && writeBack) rewritten.emplace_back(&art, std::make_shared<const ArtStyle>(std::move(style)));
    }
    const auto* frame = art.As<TextFrameData>();
    // The insert reports false for a story met through an earlier frame, which keeps its colours
    // from going through the callback twice.
    if (frame == nullptr || frame->story == nullptr || !storiesSeen.insert(frame->story.get()).second) return;
    if (!VisitStory(frame->story, walk, runs)) stopped = true;
  });
  if (stopped) return walk.error;
  // Without writeBack the callback still sees the colours, but the queued runs are dropped and
  // changed stays false.
  if (!writeBack) return kNoErr;
  for (auto& [art, style] : rewritten) {
    if (art->document != nullptr) art->document->Edit(*art);
    art->style = std::move(style);
  }
  for (const RunChange& run : runs) {
    for (size_t i = run.start; i < run.end; ++i) run.story->SetChar(i, run.attributes);
  }
  changed = !rewritten.empty() || !runs.empty();
  return kNoErr;
}

}  // namespace hostapp
