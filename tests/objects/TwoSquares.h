#pragma once
// The fixture of the structure commands: two overlapping squares,
// (0, 0)–(100, 100) tagged "a" behind (50, 50)–(150, 150) tagged "b".
#include "ObjectRoad.h"
#include "model/ArtAreas.h"
#include "suites/ArtSuite.h"

namespace objects_test {

class TwoSquares : public ObjectRoad {
 protected:
  TwoSquares()
      : ObjectRoad({{"AI Pathfinder Suite", 7}, {"AI Path Style Suite", 14}, {"AI Group Suite", 5},
                    {"AI Layer Suite", 13}}) {}
  void SetUp() override {
    ObjectRoad::SetUp();
    if (IsSkipped()) return;
    layer = doc->LayerGroup(doc->FirstLayer());
    AddSquares();
  }
  // Fresh squares at the back of the first layer.
  void AddSquares() {
    front = Rect(doc->FirstLayer(), {50, 150, 150, 50}, "front", "b");
    back = Rect(doc->FirstLayer(), {0, 100, 100, 0}, "back", "a");
  }
  double AreaOf(AIArtHandle art) {
    const auto area = hostapp::AreaOfArt(doc->Model(art));
    EXPECT_TRUE(area.has_value());
    return area ? hostapp::geometry::Area(*area) : 0;
  }
  AIArtHandle Top() { return ChildrenOf(layer).at(0); }
  ai_int16 TypeOf(AIArtHandle art) { return doc->Model(art).type; }
  void Dispose(AIArtHandle art) { doc->Doc().Dispose(doc->Model(art)); }

  AIArtHandle layer = nullptr, front = nullptr, back = nullptr;
};

}  // namespace objects_test
