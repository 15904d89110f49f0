/*
 * Creates an in-process application, points sSPBasic at its basic suite and acquires the import
 * suites; destruction releases them before clearing sSPBasic.
 */
#include "KitSuites.h"

#include <gtest/gtest.h>

#include "sdk/SuiteList.h"

namespace testing_support {

KitSuites::KitSuites() : app_(std::make_unique<hostapp::Application>()) {
  sSPBasic = app_->Suites().BasicSuite();
  EXPECT_EQ(AcquireSuiteList(gImportSuites, gImportSuitesCount), kNoErr);
}

KitSuites::~KitSuites() {
  ReleaseSuiteList(gImportSuites, gImportSuitesCount);
  sSPBasic = nullptr;
}

}  // namespace testing_support
