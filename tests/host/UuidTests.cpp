// UUIDs come from a per-document counter: the same document built the same
// way has the same UUIDs, and the test hooks give shared or missing ones.
#include "HostTest.h"

#include <regex>

namespace host_tests {
namespace {

class UuidTest : public HostTest {
 protected:
  // The suite must be the one acquired from `owner`, as the art and the string both live there. A
  // failed lookup gives "none", which cannot match a canonical UUID.
  std::string UuidOf(const AIUUIDSuite* suite, hostapp::Application& owner, AIArtHandle art) {
    AIUUID uuid;
    if (suite->GetArtUUID(art, &uuid) != kNoErr) return "none";
    AIUnicodeStringRef text = owner.NewString("");
    EXPECT_EQ(suite->UUIDToString(&uuid, text), kNoErr);
    return owner.StringBytes(text);
  }
  std::string UuidOf(AIArtHandle art) { return UuidOf(uuids, app, art); }

  // The same small document, built in `owner`.
  static std::vector<AIArtHandle> Build(hostapp::Application& owner) {
    DocumentBuilder doc(owner);
    AIArtHandle group = doc.AddGroup(doc.FirstLayer());
    // A braced list is evaluated left to right, so the rectangle is made before the second layer
    // and its text frame. The counter tests rely on this order.
    return {doc.LayerGroup(doc.FirstLayer()), group, doc.AddRect(group, {0, 1, 1, 0}),
            doc.AddTextFrame(doc.AddLayer("L2"), "t")};
  }
};

TEST_F(UuidTest, UuidsAreCanonicalTextFromACounterInCreationOrder) {
  const std::vector<AIArtHandle> art = Build(app);
  EXPECT_EQ(UuidOf(art[0]), "00000000-0000-4000-8000-000000000001");
  EXPECT_EQ(UuidOf(art[1]), "00000000-0000-4000-8000-000000000002");
  const std::regex canonical("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  // regex_match needs the whole text to fit, so "none", upper-case digits or extra characters all
  // fail.
  for (AIArtHandle a : art) EXPECT_TRUE(std::regex_match(UuidOf(a), canonical)) << UuidOf(a);
}

TEST_F(UuidTest, TheSameDocumentBuiltAgainHasTheSameUuids) {
  const std::vector<AIArtHandle> first = Build(app);
  std::vector<std::string> texts;
  for (AIArtHandle a : first) texts.push_back(UuidOf(a));

  hostapp::Application again;
  const AIUUIDSuite* suite = nullptr;
  ASSERT_EQ(again.Suites().Acquire(kAIUUIDSuite, kAIUUIDSuiteVersion, reinterpret_cast<const void**>(&suite)), kNoErr);
  const std::vector<AIArtHandle> second = Build(again);
  // Matching by index works because Build returns its art in the same order each time.
  for (size_t i = 0; i < second.size(); ++i) EXPECT_EQ(UuidOf(suite, again, second[i]), texts[i]);
}

TEST_F(UuidTest, EachDocumentCountsForItself) {
  const std::vector<AIArtHandle> one = Build(app);
  const std::vector<AIArtHandle> two = Build(app);
  // Index 2 is the rectangle. Both documents are in one application, so a counter shared between
  // them would give the second rectangle a higher number.
  EXPECT_EQ(UuidOf(one[2]), UuidOf(two[2]));
  EXPECT_NE(one[2], two[2]) << "handles stay distinct";
}

TEST_F(UuidTest, HooksGiveTwoArtOneUuidOrAnArtNone) {
  DocumentBuilder doc(app);
  AIArtHandle a = doc.AddRect(doc.FirstLayer(), {0, 1, 1, 0});
  AIArtHandle b = doc.AddRect(doc.FirstLayer(), {0, 1, 1, 0});
  // Both spell the same value, one in upper case, so the next check also shows that text comes
  // back in lower case.
  doc.SetUuid(a, "12345678-9ABC-4DEF-8000-00000000002A").SetUuid(b, "12345678-9abc-4def-8000-00000000002a");
  EXPECT_EQ(UuidOf(a), "12345678-9abc-4def-8000-00000000002a");
  EXPECT_EQ(UuidOf(a), UuidOf(b));
  doc.ClearUuid(b);
  AIUUID uuid;
  // A marker byte: a failed lookup must leave the caller's UUID as it was.
  uuid.bytes[0] = 0xee;
  EXPECT_EQ(uuids->GetArtUUID(b, &uuid), kNotFoundErr);
  EXPECT_EQ(uuid.bytes[0], 0xee);
}

TEST_F(UuidTest, ConversionNeedsARealString) {
  AIUUID uuid;
  EXPECT_EQ(uuids->UUIDToString(&uuid, nullptr), kBadParameterErr);
  // The string is real here, so only the null UUID can cause the error.
  EXPECT_EQ(uuids->UUIDToString(nullptr, String()), kBadParameterErr);
}

}  // namespace
}  // namespace host_tests
