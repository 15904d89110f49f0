#pragma once
// In-process tests of the paint routines: the plug-in code linked
// statically, its suite pointers filled from a stand-in application, and a
// document to paint.
#include <gtest/gtest.h>

#include <memory>

#include "DocumentBuilder.h"
#include "KitSuites.h"
#include "core/Suites.h"

namespace paint_test {

class PaintKit : public ::testing::Test {
 protected:
  void SetUp() override { doc = std::make_unique<testing_support::DocumentBuilder>(kit.App()); }
  hostapp::DocumentPaint& Paint() { return doc->Doc().paint; }

  testing_support::KitSuites kit;
  std::unique_ptr<testing_support::DocumentBuilder> doc;
};

}  // namespace paint_test
