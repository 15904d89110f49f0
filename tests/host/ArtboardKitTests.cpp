// The kit's artboard wrappers over the host's suite: RAII over list and
// properties, copies that stay copies, and invalid properties instead of
// errors for an index out of range.
#include <gtest/gtest.h>

#include "Application.h"
#include "DocumentBuilder.h"
#include "sdk/ArtboardList.h"
#include "sdk/SuiteList.h"

extern "C" {
// Runs the RAII wrappers against the host's real suites and checks their answers against the
// document model behind them. SetUp fills the two global suite pointers before a test body builds
// its first wrapper, since the wrappers are handed no suite of their own. Lists and properties
// then live as locals of the test body, and TearDown counts the handles still alive once those
// locals are gone. The tests cover an artboard's way from new properties through adding, updating
// and deleting, then the invalid objects that stand in for errors.
const AIArtboardSuite* sAIArtboard = nullptr;
}

namespace host_tests {
namespace {

class ArtboardKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(app.Suites().Acquire(kAIArtboardSuite, kAIArtboardSuiteVersion,
                                   reinterpret_cast<const void**>(&sAIArtboard)),
              kNoErr);
    ASSERT_EQ(app.Suites().Acquire(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion,
                                   reinterpret_cast<const void**>(&sAIUnicodeString)),
              kNoErr);
  }
  void TearDown() override {
    auto& handles = app.Documents().Handles();
    // The wrappers were locals of the test body, so their destructors have already run here. A
    // count above zero means that one of them kept its handle.
    EXPECT_EQ(handles.artboardLists.LiveCount(), 0u) << "every list released";
    EXPECT_EQ(handles.artboardProperties.LiveCount(), 0u) << "every properties object disposed";
    sAIArtboard = nullptr;
    sAIUnicodeString = nullptr;
  }

  hostapp::Application app;
  testing_support::DocumentBuilder doc{app};
};

TEST_F(ArtboardKitTest, AddAndUpdateThroughTheWrappers) {
  ai::ArtboardList list;
  ASSERT_TRUE(list.IsValid());
  ai::ArtboardProperties fresh;
  ASSERT_TRUE(fresh.IsValid());
  const AIRealRect bounds{700, 792, 1312, 0};
  ASSERT_EQ(fresh.SetPosition(bounds), kNoErr);
  ASSERT_EQ(fresh.SetName(ai::UnicodeString("Second")), kNoErr);
  // Renaming the copy must not reach fresh, which is added below and has to arrive in the document
  // as "Second".
  ai::ArtboardProperties copy = fresh;  // a copy of its own
  ASSERT_EQ(copy.SetName(ai::UnicodeString("Copy")), kNoErr);
  // An index of -1 asks for the end of the list. The document starts with one artboard, so the new
  // one lands at index 1 and the count becomes 2.
  ai_int32 index = -1;
  ASSERT_EQ(list.AddNew(fresh, index), kNoErr);
  EXPECT_EQ(index, 1);
  ai_int32 count = 0;
  ASSERT_EQ(list.GetCount(count), kNoErr);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(doc.Doc().artboards[1].name, "Second");

  ai::ArtboardProperties second = list.GetArtboardProperties(1);
  ai::UnicodeString name;
  ASSERT_EQ(second.GetName(name), kNoErr);
  EXPECT_EQ(name.as_UTF8(), "Second");
  ASSERT_EQ(list.Update(1, copy), kNoErr);
  EXPECT_EQ(doc.Doc().artboards[1].name, "Copy");
  ASSERT_EQ(list.SetActive(1), kNoErr);
  ai_int32 active = 0;
  ASSERT_EQ(list.GetActive(active), kNoErr);
  EXPECT_EQ(active, 1);
  EXPECT_EQ(list.Delete(1), kNoErr);
  // Deleting index 1 left a single artboard, and the last one cannot be deleted.
  EXPECT_EQ(list.Delete(0), kAIArtboardLastErr);
}

TEST_F(ArtboardKitTest, OutOfRangeGivesInvalidPropertiesAndNoDocumentAnInvalidList) {
  {
    // The inner block destroys the list and the properties before the document under them is
    // closed.
    ai::ArtboardList list;
    ai::ArtboardProperties missing = list.GetArtboardProperties(3);
    EXPECT_FALSE(missing.IsValid());
    AIRealRect bounds;
    EXPECT_NE(missing.GetPosition(bounds), kNoErr);
  }
  ASSERT_TRUE(app.Documents().Close(&doc.Doc()));
  ai::ArtboardList none;
  EXPECT_FALSE(none.IsValid());
  // A list without a document still hands out a properties object, an invalid one, so a caller can
  // test IsValid instead of handling an error.
  EXPECT_FALSE(none.GetArtboardProperties(0).IsValid());
  ai_int32 count = 0;
  EXPECT_NE(none.GetCount(count), kNoErr);
}

}  // namespace
}  // namespace host_tests
