/*
 * Provides the base fixture of the host tests and a few small helpers for them. Googletest builds
 * a new fixture object for each test, so documents, selections and injected faults don't carry
 * over. The application is built first, the suite pointers are then filled from its registry, and
 * after that a derived fixture's own members can build a document in that application. Tests call
 * the suites through these pointers, while the helpers pass text through host strings and turn
 * match lists into vectors.
 */
#pragma once
// A fresh stand-in application with the suites these tests call, acquired
// through the registry as a plug-in acquires them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Application.h"
#include "DocumentBuilder.h"
#include "suites/ArtSetSuite.h"
#include "suites/ArtboardSuite.h"
#include "suites/ArtSuite.h"
#include "suites/DictionarySuite.h"
#include "suites/DocumentInfoSuite.h"
#include "suites/EnvelopeSuite.h"
#include "suites/GroupSuite.h"
#include "suites/IntertwineSuite.h"
#include "suites/IsolationModeSuite.h"
#include "suites/LayerSuite.h"
#include "suites/MatchingArtSuite.h"
#include "suites/MdMemorySuite.h"
#include "suites/PathSuite.h"
#include "suites/PatternSuite.h"
#include "suites/ShapeConstructionSuite.h"
#include "suites/TagSuite.h"
#include "suites/TransformArtSuite.h"
#include "suites/UUIDSuite.h"

namespace host_tests {

using testing_support::DocumentBuilder;

class HostTest : public ::testing::Test {
 protected:
  // The cast is unchecked, so Suite must be the type that belongs to this name and version. A
  // failed acquire is reported with EXPECT, since ASSERT can't be used in a function that returns
  // a value. The pointer is null if the registry wrote nothing.
  template <typename Suite>
  const Suite* Acquire(const char* name, ai_int32 version) {
    const void* table = nullptr;
    EXPECT_EQ(app.Suites().Acquire(name, version, &table), kNoErr) << name;
    return static_cast<const Suite*>(table);
  }

  // A host string the test owns; read back with Text.
  AIUnicodeStringRef String(const std::string& text = {}) {
    AIUnicodeStringRef s = app.NewString(text);
    strings_.push_back(s);
    return s;
  }
  std::string Text(AIUnicodeStringRef s) const { return app.StringBytes(s); }

  // The document's art matching one specification, in the host's order;
  // the block goes back to the host.
  std::vector<AIArtHandle> Matching(AIMatchingArtSpec spec) {
    // The host answers with a pointer to a pointer to the first entry, which is why the list is
    // read as (*block)[i].
    AIArtHandle** block = nullptr;
    ai_int32 count = 0;
    EXPECT_EQ(matching->GetMatchingArt(&spec, 1, &block, &count), kNoErr);
    return Collect(block, count);
  }
  // As Matching, but limited to one art and what lies below it.
  std::vector<AIArtHandle> MatchingIn(AIArtHandle art, AIMatchingArtSpec spec) {
    AIArtHandle** block = nullptr;
    ai_int32 count = 0;
    EXPECT_EQ(matching->GetMatchingArtFromArt(art, &spec, 1, &block, &count), kNoErr);
    return Collect(block, count);
  }

  std::string NameOf(AIArtHandle art) {
    // The suite writes the name into a string the caller supplies, so an empty one is made first.
    AIUnicodeStringRef name = String();
    AIBoolean isDefault = false;
    // The parameter art hides the suite pointer of the same name, hence this->art.
    EXPECT_EQ(this->art->GetArtName(art, name, &isDefault), kNoErr);
    return Text(name);
  }

  // Must stay above the suite pointers: members are initialised in the order they are declared,
  // and each Acquire below uses app.
  hostapp::Application app;
  const AIArtSuite* art = Acquire<AIArtSuite>(kAIArtSuite, kAIArtSuiteVersion);
  const AIArtSetSuite* artSet = Acquire<AIArtSetSuite>(kAIArtSetSuite, kAIArtSetSuiteVersion);
  const AILayerSuite* layers = Acquire<AILayerSuite>(kAILayerSuite, kAILayerSuiteVersion);
  const AIMatchingArtSuite* matching = Acquire<AIMatchingArtSuite>(kAIMatchingArtSuite, kAIMatchingArtSuiteVersion);
  const AIMdMemorySuite* memory = Acquire<AIMdMemorySuite>(kAIMdMemorySuite, kAIMdMemorySuiteVersion);
  const AITagSuite* tags = Acquire<AITagSuite>(kAITagSuite, kAITagSuiteVersion);
  const AIUUIDSuite* uuids = Acquire<AIUUIDSuite>(kAIUUIDSuite, kAIUUIDSuiteVersion);
  const AIDictionarySuite* dictionaries = Acquire<AIDictionarySuite>(kAIDictionarySuite, kAIDictionarySuiteVersion);
  const AIIsolationModeSuite* isolation =
      Acquire<AIIsolationModeSuite>(kAIIsolationModeSuite, kAIIsolationModeSuiteVersion);
  const AIPatternSuite* patterns = Acquire<AIPatternSuite>(kAIPatternSuite, kAIPatternSuiteVersion);
  const AIEnvelopeSuite* envelopes = Acquire<AIEnvelopeSuite>(kAIEnvelopeSuite, kAIEnvelopeSuiteVersion);
  const AIArtboardSuite* artboards = Acquire<AIArtboardSuite>(kAIArtboardSuite, kAIArtboardSuiteVersion);
  const AIDocumentSuite* documentInfo = Acquire<AIDocumentSuite>(kAIDocumentSuite, kAIDocumentSuiteVersion);
  const AITransformArtSuite* transform =
      Acquire<AITransformArtSuite>(kAITransformArtSuite, kAITransformArtSuiteVersion);
  const AIGroupSuite* groups = Acquire<AIGroupSuite>(kAIGroupSuite, kAIGroupSuiteVersion);
  const AIPathSuite* paths = Acquire<AIPathSuite>(kAIPathSuite, kAIPathSuiteVersion);
  const AIShapeConstructionSuite* shapes =
      Acquire<AIShapeConstructionSuite>(kAIShapeConstructionSuite, kAIShapeConstructionSuiteVersion);
  const AIIntertwineSuite* intertwine = Acquire<AIIntertwineSuite>(kAIIntertwineSuite, kAIIntertwineSuiteVersion);

 private:
  // The entries are copied out before the block is released, since they can't be read afterwards.
  // With no matches the block is null and the count 0: the loop doesn't touch the block, and the
  // host accepts null for release.
  std::vector<AIArtHandle> Collect(AIArtHandle** block, ai_int32 count) {
    std::vector<AIArtHandle> result;
    for (ai_int32 i = 0; i < count; ++i) result.push_back((*block)[i]);
    EXPECT_EQ(memory->MdMemoryDisposeHandle(block), kNoErr);
    return result;
  }
  std::vector<AIUnicodeStringRef> strings_;
};

// Rectangles to within rounding.
inline void ExpectRect(const AIRealRect& r, double left, double top, double right, double bottom,
                       double tolerance = 1e-9) {
  // Four separate checks, so that a failure names the sides that are off. The tolerance absorbs
  // floating-point rounding.
  EXPECT_NEAR(r.left, left, tolerance);
  EXPECT_NEAR(r.top, top, tolerance);
  EXPECT_NEAR(r.right, right, tolerance);
  EXPECT_NEAR(r.bottom, bottom, tolerance);
}

// The fields are the art type, the attribute bits to test and the values those bits must have.
// With no bits to test, the attributes don't matter.
constexpr AIMatchingArtSpec kAnySpec{kAnyArt, 0, 0};
// Tests the selected bit and wants it set. The same mask with a value of 0 would ask for
// unselected art.
constexpr AIMatchingArtSpec kSelectedSpec{kAnyArt, kArtSelected, kArtSelected};

}  // namespace host_tests
