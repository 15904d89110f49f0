#pragma once
// Stories of copied and disposed text frames.
#include <memory>

#include "model/Art.h"

namespace hostapp {

// `copy` is a text frame whose data was copied from another frame: it gets
// a story of its own with the same text and look, and `shape` as its path
// object.
void GiveOwnStory(Art& copy, std::shared_ptr<Art> shape);
// The frame leaves the thread of its story.
void LeaveStory(Art& frame);

}  // namespace hostapp
