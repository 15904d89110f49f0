/*
 * Copies an art and its subtree, depth first, into new art the caller owns, linking each copied
 * child to its copied parent.
 */
#include "model/ArtCopy.h"

#include "text/StoryCopy.h"

namespace hostapp {

std::unique_ptr<Art> DetachedCopy(const Art& source) {
  auto copy = std::make_unique<Art>();
  copy->type = source.type;
  copy->attributes = source.attributes;
  copy->name = source.name;
  copy->note = source.note;
  copy->textWrap = source.textWrap;
  copy->uuid = source.uuid;
  copy->tags = source.tags;
  if (source.dictionary) copy->dictionary = CopyDictionary(*source.dictionary);
  // For a text frame this copies shared pointers, so the story and path object are still the
  // source's until the text branch below deals with them.
  copy->data = source.data;
  copy->style = source.style;
  if (const auto* frame = source.As<TextFrameData>()) {
    std::shared_ptr<Art> shape;
    if (frame->pathObject) {
      shape = DetachedCopy(*frame->pathObject);
      shape->parent = copy.get();
    }
    GiveOwnStory(*copy, std::move(shape));
  }
  for (const auto& child : source.children) {
    auto childCopy = DetachedCopy(*child);
    childCopy->parent = copy.get();
    copy->children.push_back(std::move(childCopy));
  }
  return copy;
}

}  // namespace hostapp
