#pragma once
// hostsim's --render: the current document, or one artboard, drawn by the
// host's renderer into an RGB PNG on white paper.
#include <optional>
#include <string>

#include "model/Document.h"

namespace hostsim {

struct RenderRequest {
  std::string path;
  std::optional<int> artboard;  // 1 for the first; none: every artboard together
  double ppi = 72;
};

// False with a reason for an artboard the document lacks, an image past
// the renderer's pixel budget or a file that can't be written.
bool RenderToPng(const hostapp::Document& document, const RenderRequest& request, std::string& reason);

}  // namespace hostsim
