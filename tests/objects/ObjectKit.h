#pragma once
// In-process tests of the object routines: the plug-in code linked
// statically, its suite pointers filled from a stand-in application, and a
// document built in a few lines.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "DocumentBuilder.h"
#include "KitSuites.h"
#include "core/Suites.h"
#include "model/ArtBounds.h"

namespace objects_test {

inline bool AllImported(std::initializer_list<const void*> suites) {
  for (const void* suite : suites) {
    if (suite == nullptr) return false;
  }
  return true;
}

// Skips the test while one of the suites it needs is not imported (its
// entry in core/Suites.cpp waits for the host to publish the suite).
#define NEEDS_SUITES(...) \
  if (!::objects_test::AllImported({__VA_ARGS__})) GTEST_SKIP() << "needs " #__VA_ARGS__ ", not imported yet"

class ObjectKit : public ::testing::Test {
 protected:
  void SetUp() override { doc = std::make_unique<testing_support::DocumentBuilder>(kit.App()); }
  AIRealRect Bounds(AIArtHandle art) const {
    auto bounds = hostapp::ArtBounds(doc->Model(art), nullptr);
    EXPECT_TRUE(bounds.has_value());
    return bounds.value_or(AIRealRect{});
  }

  testing_support::KitSuites kit;
  std::unique_ptr<testing_support::DocumentBuilder> doc;
};

#define EXPECT_RECT_NEAR(actual, l, t, r, b, tolerance) \
  do {                                                  \
    const AIRealRect got_ = (actual);                   \
    EXPECT_NEAR(got_.left, (l), (tolerance));           \
    EXPECT_NEAR(got_.top, (t), (tolerance));            \
    EXPECT_NEAR(got_.right, (r), (tolerance));          \
    EXPECT_NEAR(got_.bottom, (b), (tolerance));         \
  } while (false)

}  // namespace objects_test
