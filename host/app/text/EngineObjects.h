/*
 * Keeps the text engine's objects alive for plug-ins and gives them opaque handles. Each kind of
 * object lives in its own RefTable, which owns the object and its count, and TextEngineObjects
 * gathers those tables. Several objects share ownership of their story, so it outlives the frames
 * it came from for as long as a plug-in holds a reference.
 */
#pragma once
// The text engine's objects handed to plug-ins: ranges, stories, frames,
// paragraphs, features objects and styles, each reference counted.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "suites/ATETypes.h"
#include "text/Story.h"
#include "text/TextAttributes.h"

namespace hostapp {

struct Art;
struct Document;

// Owned objects with a reference count: gone at the last Release.
template <typename Handle, typename Object>
class RefTable {
 public:
  // Ids start at 1 and are not reused, so a null handle finds nothing, and a handle whose object
  // is gone does not reach a newer one.
  Handle Add(Object object) {
    const uintptr_t id = ++lastId_;
    objects_[id] = Entry{std::move(object), 1};
    return reinterpret_cast<Handle>(id);
  }
  // The pointer stays valid while other entries come and go, since std::map does not move its
  // nodes. It ends when this entry's last reference is released.
  Object* Resolve(Handle handle) {
    auto it = objects_.find(reinterpret_cast<uintptr_t>(handle));
    return it == objects_.end() ? nullptr : &it->second.object;
  }
  bool AddRef(Handle handle) {
    auto it = objects_.find(reinterpret_cast<uintptr_t>(handle));
    if (it == objects_.end()) return false;
    ++it->second.references;
    return true;
  }
  // After Add and one AddRef the count is 2: the first Release leaves 1, the second erases the
  // object, and a third returns false.
  bool Release(Handle handle) {
    auto it = objects_.find(reinterpret_cast<uintptr_t>(handle));
    if (it == objects_.end()) return false;
    if (--it->second.references == 0) objects_.erase(it);
    return true;
  }
  size_t LiveCount() const { return objects_.size(); }

 private:
  struct Entry {
    Object object;
    int references = 1;
  };
  uintptr_t lastId_ = 0;
  std::map<uintptr_t, Entry> objects_;
};

// Covers the positions from start up to but not including end. NewRange sets synced to the story's
// edit count at that moment, and LiveRange follows later edits and clamps both ends before use.
struct RangeObject {
  std::shared_ptr<Story> story;
  size_t start = 0, end = 0;
  size_t synced = 0;  // the story's edits this range has followed
};
struct StoryObject {
  std::shared_ptr<Story> story;
};
// By handle: the frame's art is freed when its document closes.
struct FrameObject {
  AIArtHandle frame = nullptr;
};
struct ParagraphsObject {
  std::shared_ptr<Story> story;
  std::vector<size_t> paragraphs;  // indices
  size_t next = 0;
};
struct ParagraphObject {
  std::shared_ptr<Story> story;
  size_t paragraph = 0;
};
struct CharFeaturesObject {
  CharFeatures features;
};
struct ParaFeaturesObject {
  ParaFeatures features;
  CharFeatures defaultChar;
};
struct PaintObject {
  Color color;
};
struct TextResourcesObject {
  Document* document = nullptr;
};
struct StyleObject {
  Document* document = nullptr;
  std::string name;
};

// Each table counts its own ids, so the first range and the first story both have id 1. A handle
// means something only in the table for its type.
struct TextEngineObjects {
  RefTable<ATETextRangeRef, RangeObject> ranges;
  RefTable<ATEStoryRef, StoryObject> stories;
  RefTable<ATETextFrameRef, FrameObject> frames;
  RefTable<ATEParagraphsIteratorRef, ParagraphsObject> paragraphIterators;
  RefTable<ATEParagraphRef, ParagraphObject> paragraphs;
  RefTable<ATECharFeaturesRef, CharFeaturesObject> charFeatures;
  RefTable<ATEParaFeaturesRef, ParaFeaturesObject> paraFeatures;
  RefTable<ATETextResourcesRef, TextResourcesObject> resources;
  RefTable<ATECharStyleRef, StyleObject> charStyles;
  RefTable<ATEParaStyleRef, StyleObject> paraStyles;
  RefTable<ATEApplicationPaintRef, PaintObject> paints;
};

}  // namespace hostapp
