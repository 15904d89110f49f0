// Ten thousand overlapping operands, some nested in others and some given
// twice, in shuffled order: the stacking order, the nesting and the
// geometry of each shape mode's result must stay exactly what they were.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>

#include "HostTest.h"
#include "model/ArtTree.h"
#include "suites/PathfinderSuite.h"

namespace host_tests {
namespace {

using Operation = AIErr (*AIPathfinderSuite::*)(AIPathfinderData*, AIPathfinderMessage*);

constexpr int kOperands = 10000;

// FNV-1a over the result's tree: kinds, closedness and every anchor's bits.
class Checksum {
 public:
  void Add(const void* bytes, size_t size) {
    for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ static_cast<const uint8_t*>(bytes)[i]) * 1099511628211ull;
  }
  void Add(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Add(&bits, sizeof bits);
  }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

uint64_t GeometryChecksum(const hostapp::Art& result) {
  Checksum sum;
  hostapp::WalkSubtree(result, [&](const hostapp::Art& art) {
    sum.Add(&art.type, sizeof art.type);
    if (const hostapp::PathData* path = art.As<hostapp::PathData>()) {
      const uint8_t closed = path->closed ? 1 : 0;
      sum.Add(&closed, 1);
      for (const hostapp::PathSegment& s : path->segments) {
        sum.Add(s.anchor.h);
        sum.Add(s.anchor.v);
      }
    }
  });
  return sum.Value();
}

// Where the rectangles lie: all over one point (what intersect needs), or
// scattered, each overlapping a few (Clipper unites those quickly).
enum class Layout { OverOnePoint, Scattered };

class PathfinderManyOperandsTest : public HostTest {
 protected:
  // Rectangles, every tenth one a group of three of them given with two of
  // its own children; the frontmost and the backmost stick out on
  // different sides, so that the two minus modes leave something and tell
  // front from back.
  std::vector<AIArtHandle> AddOperands(Layout layout) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> low(0, 495), high(505, 1000), place(0, 3000), size(10, 60);
    auto rect = [&]() {
      if (layout == Layout::OverOnePoint) return AIRealRect{low(random), high(random), high(random), low(random)};
      const double x = place(random), y = place(random);
      return AIRealRect{x, y + size(random), x + size(random), y};
    };
    std::vector<AIArtHandle> operands{doc.AddRect(doc.FirstLayer(), {-200, 1000, 1000, -200})};
    while (operands.size() < kOperands - 1) {
      if (operands.size() % 10 == 0) {
        AIArtHandle group = doc.AddGroup(doc.FirstLayer());
        operands.push_back(group);
        for (int i = 0; i < 3; ++i) {
          AIArtHandle inner = doc.AddRect(group, rect());
          if (i != 1) operands.push_back(inner);
        }
      } else {
        operands.push_back(doc.AddRect(doc.FirstLayer(), rect()));
      }
    }
    operands.push_back(doc.AddRect(doc.FirstLayer(), {-100, 3300, 3300, 400}));
    // A few given twice.
    for (size_t i = 0; i < operands.size(); i += 97) operands.push_back(operands[i]);
    std::shuffle(operands.begin(), operands.end(), random);
    return operands;
  }

  DocumentBuilder doc{app};
  const AIPathfinderSuite* pathfinder = Acquire<AIPathfinderSuite>(kAIPathfinderSuite, kAIPathfinderSuiteVersion);
};

TEST_F(PathfinderManyOperandsTest, ShapeModesGiveTheSameGeometryAsBefore) {
  struct Case {
    const char* name;
    Operation operation;
    Layout layout;
    uint64_t checksum;  // of the result, from the pairwise nesting test this replaced
  };
  const Case cases[] = {
      {"unite", &AIPathfinderSuite::DoUniteEffect, Layout::Scattered, 0x882df5ee7599656bull},
      {"intersect", &AIPathfinderSuite::DoIntersectEffect, Layout::OverOnePoint, 0xc12c345ab821841aull},
      {"minus front", &AIPathfinderSuite::DoMinusFrontEffect, Layout::Scattered, 0x6cd47b4a78ddc47eull},
      {"minus back", &AIPathfinderSuite::DoMinusBackEffect, Layout::Scattered, 0x9aaf7fd8a190b271ull},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::vector<AIArtHandle> operands = AddOperands(test.layout);
    AIPathfinderData data;
    data.fSelectedArt = operands.data();
    data.fSelectedArtCount = static_cast<ai_int32>(operands.size());
    AIPathfinderMessage message;
    ASSERT_EQ((pathfinder->*test.operation)(&data, &message), kNoErr);
    AIArtHandle result = nullptr;
    ASSERT_EQ(art->GetArtFirstChild(doc.LayerGroup(doc.FirstLayer()), &result), kNoErr);
    ASSERT_NE(result, nullptr);
    AIArtHandle next = nullptr;
    ASSERT_EQ(art->GetArtSibling(result, &next), kNoErr);
    EXPECT_EQ(next, nullptr) << "every operand is used up";
    EXPECT_EQ(GeometryChecksum(doc.Model(result)), test.checksum) << std::hex << GeometryChecksum(doc.Model(result));
    ASSERT_EQ(art->DisposeArt(result), kNoErr);
  }
}

}  // namespace
}  // namespace host_tests
