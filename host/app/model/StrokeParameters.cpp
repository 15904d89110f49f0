/*
 * Gathers arrowhead symbol names from a style by looking, for each stroke field, into the
 * dictionary nested in its parameters. Names are added to the caller's set, so several styles can
 * be collected into one and duplicates fold together.
 */
#include "model/StrokeParameters.h"

namespace hostapp {

void CollectArrowheads(const ArtStyle& style, std::set<std::string>& names) {
  for (const PaintField& field : style.paintFields) {
    if (!field.IsStroke() || field.infoParameters == nullptr) continue;
    auto nested = field.infoParameters->entries.find(stroke_keys::kBeautifulStrokes);
    if (nested == field.infoParameters->entries.end()) continue;
    const auto* params = std::get_if<std::shared_ptr<Dictionary>>(&nested->second);
    if (params == nullptr || *params == nullptr) continue;
    // Each end is looked up by itself: a missing key or a value that is no string skips just that
    // end.
    for (const char* key : {stroke_keys::kArrowheadStart, stroke_keys::kArrowheadEnd}) {
      auto it = (*params)->entries.find(key);
      if (it == (*params)->entries.end()) continue;
      if (const auto* name = std::get_if<std::string>(&it->second)) names.insert(*name);
    }
  }
}

}  // namespace hostapp
