/*
 * Separates text frames from shared stories: a copied frame gets a Story that lists only itself,
 * and a leaving frame is dropped from its story's thread.
 */
#include "text/StoryCopy.h"

#include <algorithm>

#include "text/Story.h"

namespace hostapp {

void GiveOwnStory(Art& copy, std::shared_ptr<Art> shape) {
  auto* frame = copy.As<TextFrameData>();
  if (frame == nullptr) return;
  auto story = std::make_shared<Story>();
  if (frame->story) {
    story->text = frame->story->text;
    story->chars = frame->story->chars;
    story->paragraphs = frame->story->paragraphs;
  }
  story->frames = {&copy};
  frame->story = std::move(story);
  frame->pathObject = std::move(shape);
}

void LeaveStory(Art& frame) {
  auto* data = frame.As<TextFrameData>();
  if (data == nullptr || !data->story) return;
  auto& frames = data->story->frames;
  frames.erase(std::remove(frames.begin(), frames.end(), &frame), frames.end());
  // The bump makes the remaining frames lay out again without this one.
  data->story->Changed();
  if (data->pathObject) data->pathObject->alive = false;
}

}  // namespace hostapp
