// The host's colour conversions by hand, and the document's paint in the
// native format: what is written reads back, a malformed colour is refused
// with its place.
#include "HostTest.h"

#include "color/ColorConversion.h"
#include "files/NativeFormat.h"

namespace host_tests {
namespace {

using json = nlohmann::json;
namespace color = hostapp::color;

// Conversions here are the plain device formulas, with no colour profile, so each expected value
// can be worked out by hand.
TEST(ColorFormulas, ProcessConversionsByHand) {
  // RGB to CMYK takes K as 1 minus the largest component and scales the rest by what is left: for
  // (0.5, 0.25, 0.5) K is 0.5 and M is (1 - 0.25 - 0.5) / 0.5 = 0.5. Black has K = 1 and nothing
  // left to divide by, so C, M and Y must come out as 0. The last row converts CMYK to itself and
  // still has to clip 2 to 1 and -1 to 0.
  const struct {
    color::Space from;
    color::Components in;
    color::Space to;
    color::Components out;
  } cases[] = {
      {color::Space::RGB, {1, 128 / 255.0, 0, 0}, color::Space::CMYK, {0, 1 - 128 / 255.0, 1, 0}},
      {color::Space::RGB, {0, 0, 0, 0}, color::Space::CMYK, {0, 0, 0, 1}},
      {color::Space::RGB, {0.5, 0.25, 0.5, 0}, color::Space::CMYK, {0, 0.5, 0, 0.5}},
      {color::Space::CMYK, {0, 0.5, 1, 0.5}, color::Space::RGB, {0.5, 0.25, 0, 0}},
      {color::Space::RGB, {1, 0, 0, 0}, color::Space::Gray, {0.299, 0, 0, 0}},
      {color::Space::Gray, {0.4, 0, 0, 0}, color::Space::RGB, {0.4, 0.4, 0.4, 0}},
      {color::Space::Gray, {0.4, 0, 0, 0}, color::Space::CMYK, {0, 0, 0, 0.6}},
      {color::Space::CMYK, {2, -1, 0, 0}, color::Space::CMYK, {1, 0, 0, 0}},  // clipped into range
  };
  for (const auto& c : cases) {
    const color::Components got = color::Convert(c.from, c.in, c.to);
    // All four slots are compared, so a space with fewer components must leave the spare ones at
    // 0, as gray does in {0.299, 0, 0, 0}.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.out[i], 1e-12) << static_cast<int>(c.from) << "->" << i;
  }
  // Starts as true, so the expectation below holds only if Convert itself clears the flag.
  bool inGamut = true;
  color::Convert(color::Space::Lab, {50, 127, -128, 0}, color::Space::RGB, &inGamut);
  EXPECT_FALSE(inGamut);
  // The gamut flag is optional. Lab is tried at the two ends of its lightness, 100 for white and 0
  // for full black ink, with the wider tolerance of 1e-3.
  const color::Components white = color::Convert(color::Space::Lab, {100, 0, 0, 0}, color::Space::RGB);
  EXPECT_NEAR(white[0], 1, 1e-3);
  const color::Components lab = color::Convert(color::Space::CMYK, {0, 0, 0, 1}, color::Space::Lab);
  EXPECT_NEAR(lab[0], 0, 1e-3);
}

class PaintFormatTest : public HostTest {
 protected:
  // Reads the JSON into a document and writes that document out again. A refused file gives a null
  // JSON value, which callers test with is_null; the reason is copied out in either case.
  json Reread(const json& file, std::string* reasonOut = nullptr) {
    std::string reason;
    auto document = hostapp::DocumentFromNativeJson(file, reason);
    if (reasonOut != nullptr) *reasonOut = reason;
    return document ? hostapp::NativeDocumentJson(*document) : json();
  }
};

// Leaving the keys out is not the same as an empty list: a file without "swatches" reads back with
// the four starter swatches.
TEST_F(PaintFormatTest, NewDocumentsWriteNoPaintAndReadTheStarterSwatches) {
  DocumentBuilder doc(app);
  const json file = hostapp::NativeDocumentJson(doc.Doc());
  EXPECT_FALSE(file.contains("swatches"));
  EXPECT_FALSE(file.contains("customColors"));
  std::string reason;
  auto read = hostapp::DocumentFromNativeJson(file, reason);
  ASSERT_TRUE(read) << reason;
  EXPECT_EQ(read->paint.swatches.swatches.size(), 4u);
  EXPECT_EQ(read->paint.swatches.swatches[1]->name, "[Registration]");
}

// Two custom colours may share the name "Old" because one of them is deleted; two live ones are
// refused in the next test. "Dead" refers to its colour by number and "Live" by name, and each
// reference must come back in the form it was given.
TEST_F(PaintFormatTest, SwatchesCustomColoursGradientsAndPatternsReadBack) {
  const json file = json::parse(R"({"format":"hostsim-document","name":"inks",
    "customColors":[{"name":"Signal","kind":"lab","values":[50,20,-30],"spot":true},
                    {"name":"Old","kind":"rgb","values":[1,0,0.5],"deleted":true},
                    {"name":"Old","kind":"cmyk","values":[0,0.5,1,0]}],
    "gradients":["Sunset"], "patterns":["Dots"],
    "swatches":[{"name":"[None]"},{"name":"Signal","color":{"custom":"Signal","tint":0.25}},
                {"name":"G","color":{"gradient":"Sunset","angle":90}},
                {"name":"P","color":{"pattern":"Dots","scale":[2,2]}},
                {"name":"Grey","color":{"gray":0.4}},{"name":"Dead","color":{"custom":2}},
                {"name":"Live","color":{"custom":"Old"}}]})");
  std::string reason;
  const json back = Reread(file, &reason);
  ASSERT_FALSE(back.is_null()) << reason;
  // Only the four paint lists are compared with the hand-written input. The whole file is compared
  // below, after one trip, when it is already in the writer's own form and must not change any
  // more.
  EXPECT_EQ(back["swatches"], file["swatches"]);
  EXPECT_EQ(back["customColors"], file["customColors"]);
  EXPECT_EQ(back["gradients"], file["gradients"]);
  EXPECT_EQ(back["patterns"], file["patterns"]);
  EXPECT_EQ(Reread(back), back);
}

// A reason starts with the path to the bad value, keys and zero-based indices joined by slashes:
// in "swatches/0/color/rgb/1" the final 1 is the second component, the one given as 2.
TEST_F(PaintFormatTest, MalformedPaintIsRefusedWithItsPlace) {
  const struct {
    const char* paint;
    const char* reason;
  } cases[] = {
      {R"("swatches":[{"name":"A","color":{"rgb":[1,2,0]}}])", "swatches/0/color/rgb/1: must lie between 0 and 1"},
      {R"("swatches":[{"color":{"custom":"Nope"}}])", "swatches/0/color/custom: names no custom colour \"Nope\""},
      {R"("swatches":[{"color":{"hsv":[1,1,1]}}])", "swatches/0/color: must name a colour kind"},
      {R"("customColors":[{"name":"A","kind":"hsv"}])", "customColors/0/kind: must be \"cmyk\", \"rgb\" or \"lab\""},
      {R"("customColors":[{"name":"A","kind":"lab","values":[50,200,0]}])", "customColors/0/values/1: must lie between -128 and 127"},
      {R"("customColors":[{"name":"A","kind":"rgb"},{"name":"A","kind":"rgb"}])", "customColors/1/name: is the name of another"},
      {R"("swatches":[{"color":{"gray":0.5,"rgb":[0,0,0]}}])", "swatches/0/color/rgb: unknown key"},
  };
  for (const auto& c : cases) {
    std::string reason;
    // Each fragment is spliced into an otherwise minimal document, which leaves the paint as the
    // only thing to refuse.
    const json file = json::parse(std::string(R"({"format":"hostsim-document",)") + c.paint + "}");
    EXPECT_TRUE(Reread(file, &reason).is_null()) << c.paint;
    // rfind with position 0 gives 0 only when the reason begins with the expected text, so more
    // words may follow it.
    EXPECT_EQ(reason.rfind(c.reason, 0), 0u) << reason;
  }
}

}  // namespace
}  // namespace host_tests
