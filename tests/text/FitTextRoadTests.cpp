// "text" with "fittingMethod": text fitted to its frames and frames to their
// text, on Liberation Mono (advance 1229/2048 em, ascender 1705/2048,
// descender 615/2048, automatic leading 1.2 × size), with the results worked
// out by hand.
#include "TextRoad.h"

#include "model/UndoHistory.h"

namespace text_test {
namespace {

constexpr double kExact = 1e-9;

class FitText : public TextRoad {
 protected:
  json Fit(json payload) { return Panel("text", payload); }
  // The size of each character of the frame's story.
  std::vector<double> Sizes(AIArtHandle frame) {
    std::vector<double> sizes;
    hostapp::Story& story = StoryOf(frame);
    for (const auto& c : story.chars) sizes.push_back(c->local.values[kATEFontSize].value_or(0));
    return sizes;
  }
  void ExpectSizes(AIArtHandle frame, double size) {
    for (double s : Sizes(frame)) EXPECT_NEAR(s, size, kExact);
  }
  AIRealRect Shape(AIArtHandle frame) {
    const auto* data = doc.Model(frame).As<hostapp::TextFrameData>();
    return hostapp::ArtBounds(*data->pathObject, nullptr).value();
  }
  std::string Error(const json& reply) { return reply.value("error", ""); }
};

// One line while s ≤ 120 · 2048 / (10 · 1229) = 19.99674… pt: one doubling
// to 20 breaks the line, the search keeps 65525/65536 of 20 pt, and its last
// step fitted, so no final shrink.
constexpr double kTenLettersIn120 = 20.0 * 65525 / 65536;  // 19.99664306640625

TEST_F(FitText, FitToFrameGrowsToTheLargestSizeKeepingTheLineCount) {
  for (const json& payload : {json{{"tagSearch", "t"}, {"fittingMethod", "fitToFrame"}},
                              json{{"fittingMethod", "fitToFrame"}}}) {
    DocumentBuilder fresh(host.App());
    doc = fresh;
    AIArtHandle frame = MonoArea({0, 40, 120, 0}, "ABCDEFGHIJ", 10, "t");
    const json reply = Fit(payload);
    EXPECT_EQ(reply, (json{{"eventType", "text"}, {"tagSearch", payload.value("tagSearch", "")}})) << payload;
    ExpectSizes(frame, kTenLettersIn120);
  }
}

TEST_F(FitText, OneUndoTakesTheFitBack) {
  AIArtHandle frame = MonoArea({0, 40, 120, 0}, "ABCDEFGHIJ", 10, "t");
  AIArtHandle box = MonoArea({200, 100, 261, 0}, "ABCDEFGHIJ", 10, "b");
  EXPECT_EQ(Error(Fit({{"fittingMethod", "fitToFrame"}})), "");
  EXPECT_EQ(Error(Fit({{"fittingMethod", "fitFrameToText"}})), "");
  bool selectionChanged = false;
  ASSERT_TRUE(doc.Doc().History().Undo(selectionChanged));
  EXPECT_DOUBLE_EQ(Shape(box).bottom, 0);
  ASSERT_TRUE(doc.Doc().History().Undo(selectionChanged));
  ExpectSizes(frame, 10);
  ExpectSizes(box, 10);
}

TEST_F(FitText, ALastSearchStepThatDidNotFitShrinksOnce) {
  // In 100 pt one line holds ten letters while s ≤ 16.66395… pt: the search
  // keeps 54604/65536 of 20 pt, its last step (54605) was scaled back, so the
  // text shrinks once by 0.995 although the size kept had fitted.
  AIArtHandle frame = MonoArea({0, 40, 100, 0}, "ABCDEFGHIJ", 10, "t");
  EXPECT_EQ(Error(Fit({{"tagSearch", "t"}, {"fittingMethod", "fitToFrame"}})), "");
  ExpectSizes(frame, 20.0 * 54604 / 65536 * 0.995);
}

TEST_F(FitText, ABrokenSizeLimitRevertsEveryCharacter) {
  struct Case {
    json payload;
    const char* error;
  } cases[] = {
      {{{"maxFontSize", 15}}, "Can't fit a text range"},
      {{{"minFontSize", 25}}, "Can't fit a text range"},
      {{{"maxFontSize", 15}, {"searchText", "DEF"}, {"mode", 0}}, "Can't fit a paragraph width"},
      {{{"maxFontSize", 15}, {"searchText", "DEF"}, {"mode", 5}}, "Can't fit a paragraph width"},
  };
  for (Case& c : cases) {
    DocumentBuilder fresh(host.App());
    doc = fresh;
    AIArtHandle frame = MonoArea({0, 40, 120, 0}, "ABCDEFGHIJ", 10, "t");
    c.payload["tagSearch"] = "t";
    c.payload["fittingMethod"] = "fitToFrame";
    EXPECT_EQ(Error(Fit(c.payload)), c.error) << c.payload;
    ExpectSizes(frame, 10);
  }
  // A size equal to the limit passes.
  AIArtHandle frame = MonoArea({0, 40, 120, 0}, "ABCDEFGHIJ", 10, "u");
  EXPECT_EQ(Error(Fit({{"tagSearch", "u"}, {"fittingMethod", "fitToFrame"}, {"maxFontSize", kTenLettersIn120}})), "");
  ExpectSizes(frame, kTenLettersIn120);
}

TEST_F(FitText, FitFrameToTextFindsTheSmallestHeightAndKeepsTheTop) {
  // 1705/2048 · 10 + 2 · 12 + 615/2048 · 10 = 35.328125 pt of text.
  struct Case {
    double height;
    double expected;
  } cases[] = {
      {100, 100.0 * 23153 / 65536},  // too tall: made shorter
      {20, 40.0 * 57882 / 65536},    // overset: doubled once to 40 first
  };
  for (const Case& c : cases) {
    DocumentBuilder fresh(host.App());
    doc = fresh;
    AIArtHandle frame = MonoArea({5, 300, 66, 300 - c.height}, "ABCDEFGHIJ\rKLMNOPQRST\rUVWXYZ0123", 10, "t");
    EXPECT_EQ(Error(Fit({{"tagSearch", "t"}, {"fittingMethod", "fitFrameToText"}})), "");
    const AIRealRect shape = Shape(frame);
    EXPECT_NEAR(shape.top, 300, kExact);
    EXPECT_NEAR(shape.left, 5, kExact);
    EXPECT_NEAR(shape.right, 66, kExact);
    EXPECT_NEAR(shape.top - shape.bottom, c.expected, kExact) << c.height;
    ExpectSizes(frame, 10);
  }
}

TEST_F(FitText, FitFrameToTextFailsOnPathTextAndFitsTheAreaFrames) {
  AIArtHandle area = MonoArea({0, 100, 61, 0}, "ABCDEFGHIJ\rKLMNOPQRST\rUVWXYZ0123", 10, "t");
  AIArtHandle onPath = doc.AddPathText(doc.FirstLayer(), {{0, 200}, {300, 200}}, "on a path");
  doc.Tag(onPath, "t");
  EXPECT_EQ(Error(Fit({{"tagSearch", "t"}, {"fittingMethod", "fitFrameToText"}})), "Can't fit a frame to text");
  EXPECT_NEAR(Shape(area).top - Shape(area).bottom, 100.0 * 23153 / 65536, kExact);
}

TEST_F(FitText, LineLimitsOnTheWholeFrameRoad) {
  // shrinkToFrame with room for more lines than the paragraph has: nothing.
  AIArtHandle frame = MonoArea({0, 40, 120, 0}, "ABCDEFGHIJ", 10, "t");
  EXPECT_EQ(Error(Fit({{"tagSearch", "t"}, {"fittingMethod", "shrinkToFrame"}, {"lines", 2}})), "");
  ExpectSizes(frame, 10);
  // fitToFrame with 2 lines grows until a third line would be needed: five
  // letters a line while s ≤ 39.99349… pt, so from 40 pt (reached by one
  // doubling past 20) the search keeps 65525/65536 of it.
  AIArtHandle grows = MonoArea({200, 400, 320, 0}, "ABCDEFGHIJ", 10, "g");
  EXPECT_EQ(Error(Fit({{"tagSearch", "g"}, {"fittingMethod", "fitToFrame"}, {"lines", 2}})), "");
  ExpectSizes(grows, 40.0 * 65525 / 65536);
  // A story of two paragraphs is no single paragraph: left as it was.
  AIArtHandle two = MonoArea({0, 400, 300, 200}, "ABC\rDEF", 10, "two");
  EXPECT_EQ(Error(Fit({{"tagSearch", "two"}, {"fittingMethod", "fitToFrame"}})), "Can't fit a paragraph width");
  ExpectSizes(two, 10);
}

TEST_F(FitText, DoublingPastTheLargestSizeFails) {
  AIArtHandle frame = MonoArea({0, 8000, 8000, 0}, "A", 10, "t");
  EXPECT_EQ(Error(Fit({{"tagSearch", "t"}, {"fittingMethod", "fitToFrame"}})), "Can't fit a paragraph width");
  ExpectSizes(frame, 1280);  // 2560 pt is refused
}

TEST_F(FitText, FramesThatAreNeverFitted) {
  AIArtHandle point = doc.AddTextFrame(doc.FirstLayer(), "point text", {0, 0});
  AIArtHandle grows = MonoArea({0, 400, 100, 380}, "grows with its text", 10, "g");
  doc.SetAutoSize(grows);
  doc.Tag(point, "t").Tag(grows, "t");
  hostapp::LayoutOf(StoryOf(grows));  // its height follows its text
  const auto before = doc.Dump();
  for (const char* method : {"fitToFrame", "fitFrameToText"}) {
    EXPECT_EQ(Error(Fit({{"tagSearch", "t"}, {"fittingMethod", method}})), "No text to fit found");
  }
  EXPECT_EQ(doc.Dump(), before);
}

TEST_F(FitText, RequestsAnsweredWithNothingChanged) {
  MonoArea({0, 40, 120, 0}, "ABCDEFGHIJ", 10, "t");
  const auto before = doc.Dump();
  struct Case {
    json payload;
    const char* error;
  } cases[] = {
      {{{"fittingMethod", "none"}}, "Unknown fitting method"},
      {{{"fittingMethod", ""}}, "Unknown fitting method"},
      {{{"fittingMethod", 7}}, "Unknown fitting method"},
      {{{"fittingMethod", "fitWell"}}, "Unknown fitting method"},
      {{{"fittingMethod", "fitToFrame"}, {"searchText", "DEF"}, {"mode", 6}}, "Unknown search mode"},
      {{{"fittingMethod", "fitToFrame"}, {"searchText", "DEF"}, {"mode", -1}}, "Unknown search mode"},
      {{{"fittingMethod", "fitToFrame"}, {"searchText", "XYZ"}, {"mode", 0}}, "No text to fit found"},
      {{{"fittingMethod", "fitToFrame"}, {"searchText", "DEF"}, {"regExFlag", "n"}, {"mode", 0}, {"allText", 1}},
       nullptr},  // a wrong type keeps the default: the paragraph road
  };
  for (Case& c : cases) {
    c.payload["tagSearch"] = "t";
    const json reply = Fit(c.payload);
    if (c.error == nullptr) {
      EXPECT_FALSE(reply.contains("error")) << reply;
      continue;
    }
    EXPECT_EQ(Error(reply), c.error) << c.payload;
    EXPECT_EQ(doc.Dump(), before) << c.payload;
  }
  EXPECT_EQ(Error(Fit({{"fittingMethod", "fitToFrame"}, {"tagSearch", 5}})).rfind("Invalid payload", 0), 0u);
}

TEST_F(FitText, SearchModesPickWhatIsFitted) {
  // Mode 0 fits the paragraph holding the match, whatever the method name.
  AIArtHandle frame = MonoArea({0, 400, 120, 0}, "ABCDEFGHIJ\rKLMNOPQRST", 10, "t");
  EXPECT_EQ(Error(Fit({{"tagSearch", "t"}, {"searchText", "MNO"}, {"mode", 0}, {"fittingMethod", "fitWell"}})), "");
  std::vector<double> sizes = Sizes(frame);
  for (size_t i = 0; i < 11; ++i) EXPECT_EQ(sizes[i], 10) << i;
  for (size_t i = 11; i < sizes.size(); ++i) EXPECT_NEAR(sizes[i], kTenLettersIn120, kExact) << i;
  // A match ending with its break counts the next paragraph.
  AIArtHandle second = MonoArea({200, 400, 320, 0}, "ABCDEFGHIJ\rKLMNOPQRST", 10, "s");
  EXPECT_EQ(Error(Fit({{"tagSearch", "s"}, {"searchText", "J\r"}, {"mode", 0}, {"fittingMethod", "fitToFrame"}})),
            "");
  EXPECT_EQ(Sizes(second)[0], 10);
  EXPECT_NEAR(Sizes(second).back(), kTenLettersIn120, kExact);
  // Mode 4 and allText fit whole stories: one of two paragraphs can't be.
  AIArtHandle whole = MonoArea({400, 40, 520, 0}, "ABCDEFGHIJ", 10, "w");
  EXPECT_EQ(Error(Fit({{"tagSearch", "w"}, {"searchText", "zzz"}, {"replaceText", ""}, {"mode", 4},
                       {"fittingMethod", "fitToFrame"}})), "");
  ExpectSizes(whole, kTenLettersIn120);
  EXPECT_EQ(Error(Fit({{"tagSearch", "t"}, {"searchText", "MNO"}, {"mode", 0}, {"allText", true},
                       {"fittingMethod", "fitToFrame"}})),
            "Can't fit a paragraph width");
}

TEST_F(FitText, TemplateModesFitThePlaceholdersParagraph) {
  struct Case {
    int mode;
    const char* error;
  } cases[] = {{1, ""}, {3, ""}, {2, "No text to fit found"}};
  for (const Case& c : cases) {
    DocumentBuilder fresh(host.App());
    doc = fresh;
    AIArtHandle frame = MonoArea({0, 400, 120, 0}, "ABCDEFGH\r{{who}}", 10, "t");
    ASSERT_EQ(Error(Fit({{"tagSearch", "t"}, {"searchText", "who"}, {"replaceText", "KLMNOPQRST"}, {"mode", 1}})), "");
    ASSERT_EQ(doc.StoryText(frame), "ABCDEFGH\rKLMNOPQRST");
    // The search phase sets the placeholder to what it holds: the text stays.
    const json reply = Fit({{"tagSearch", "t"}, {"searchText", "who"}, {"replaceText", "KLMNOPQRST"},
                            {"mode", c.mode}, {"fittingMethod", "fitToFrame"}});
    EXPECT_EQ(Error(reply), c.error) << c.mode;
    const std::vector<double> sizes = Sizes(frame);
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(sizes[i], 10) << c.mode;
    for (size_t i = 9; i < sizes.size(); ++i) {
      EXPECT_NEAR(sizes[i], *c.error ? 10 : kTenLettersIn120, kExact) << c.mode << " " << i;
    }
  }
}

TEST_F(FitText, LockedLayersAndArtAreLockedAgainAfterEveryFit) {
  AILayerHandle layer = doc.AddLayer("locked");
  AIArtHandle fits = doc.AddAreaText(layer, {0, 40, 120, 0}, "ABCDEFGHIJ", "a");
  doc.StyleText(fits, 0, 10, FontAt(u"LiberationMono", 10)).Tag(fits, "t");
  AIArtHandle fails = MonoArea({0, 400, 300, 200}, "ABC\rDEF", 10, "t");
  doc.LockLayer(layer).Lock(fails);
  EXPECT_EQ(Error(Fit({{"tagSearch", "t"}, {"fittingMethod", "fitToFrame"}})), "Can't fit a paragraph width");
  ExpectSizes(fits, kTenLettersIn120);
  const json state = doc.Dump();
  EXPECT_EQ(state["layers"][1]["editable"], false) << state["layers"][1];
  EXPECT_TRUE(doc.Model(fails).Has(kArtLocked));
}

TEST_F(FitText, TheCornerPreferenceIsLeftAsItWas) {
  auto& prefs = host.App().Prefs();
  for (int32_t before : {2, 0, 7}) {
    prefs.Set("", "policyForPreservingCorners", before);
    MonoArea({0, 100, 61, 0}, "ABCDEFGHIJ", 10, "t");
    EXPECT_EQ(Error(Fit({{"tagSearch", "t"}, {"fittingMethod", "fitFrameToText"}})), "");
    EXPECT_EQ(std::get<int32_t>(*prefs.Find("", "policyForPreservingCorners")), before);
  }
}

}  // namespace
}  // namespace text_test
