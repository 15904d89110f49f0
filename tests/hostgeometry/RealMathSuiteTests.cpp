// The Real Math suite as a plug-in sees it: acquired from the host by name
// and version, used the way callers build matrices.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>

#include "Application.h"
#include "suites/RealMathSuite.h"

namespace {

class RealMathSuiteTest : public testing::Test {
 protected:
  void SetUp() override {
    const void* table = nullptr;
    ASSERT_EQ(app_->Suites().Acquire(kAIRealMathSuite, kAIRealMathSuiteVersion, &table), kNoErr);
    math_ = static_cast<const AIRealMathSuite*>(table);
  }
  void TearDown() override { app_->Suites().Release(kAIRealMathSuite, kAIRealMathSuiteVersion); }

  AIRealPoint Xform(const AIRealMatrix& m, AIRealPoint p) const {
    AIRealPoint out;
    math_->AIRealMatrixXformPoint(&m, &p, &out);
    return out;
  }

  // The caller's way to make `m` act about `p`: append the move that
  // brings the image of p back onto p.
  void AboutPoint(AIRealMatrix& m, AIRealPoint p) const {
    const AIRealPoint image = Xform(m, p);
    math_->AIRealMatrixConcatTranslate(&m, p.h - image.h, p.v - image.v);
  }

  std::unique_ptr<hostapp::Application> app_ = std::make_unique<hostapp::Application>();
  const AIRealMathSuite* math_ = nullptr;
};

void ExpectPoint(AIRealPoint actual, double h, double v) {
  EXPECT_NEAR(actual.h, h, 1e-9);
  EXPECT_NEAR(actual.v, v, 1e-9);
}

TEST_F(RealMathSuiteTest, ScaleAboutAPointKeepsThePoint) {
  AIRealMatrix m;
  math_->AIRealMatrixSetScale(&m, 2, 2);
  AboutPoint(m, {10, 10});
  ExpectPoint(Xform(m, {10, 10}), 10, 10);
  ExpectPoint(Xform(m, {20, 10}), 30, 10);
}

TEST_F(RealMathSuiteTest, RotationAboutAPointTurnsCounterClockwise) {
  AIRealMatrix m;
  math_->AIRealMatrixSetRotate(&m, std::numbers::pi / 2);
  EXPECT_NEAR(m.b, 1, 1e-12);   // sin
  EXPECT_NEAR(m.c, -1, 1e-12);  // −sin
  ExpectPoint(Xform(m, {1, 0}), 0, 1);
  AboutPoint(m, {10, 10});
  ExpectPoint(Xform(m, {20, 10}), 10, 20);
}

TEST_F(RealMathSuiteTest, TranslationAboutAPointIsTheIdentity) {
  AIRealMatrix m;
  math_->AIRealMatrixSetTranslate(&m, 5, -7);
  ExpectPoint(Xform(m, {1, 1}), 6, -6);
  AboutPoint(m, {3, 4});
  ExpectPoint(Xform(m, {-20, 13}), -20, 13);
}

TEST_F(RealMathSuiteTest, ConcatAppliesTheFirstMatrixFirstEvenInPlace) {
  AIRealMatrix scale, move;
  math_->AIRealMatrixSetScale(&scale, 2, 1);
  math_->AIRealMatrixSetTranslate(&move, 10, 0);
  AIRealMatrix result;
  math_->AIRealMatrixConcat(&scale, &move, &result);
  ExpectPoint(Xform(result, {1, 1}), 12, 1);
  // The result may be either input.
  math_->AIRealMatrixConcat(&move, &scale, &move);
  ExpectPoint(Xform(move, {1, 1}), 22, 1);
}

TEST_F(RealMathSuiteTest, RectangleFunctions) {
  AIRealRect a{0, 10, 10, 0};
  const AIRealRect b{10, 30, 20, 10};  // touches a at its top-right corner
  EXPECT_TRUE(math_->AIRealRectOverlap(&a, &b));
  const AIRealPoint corner{10, 0};
  EXPECT_TRUE(math_->AIRealPointInRect(&corner, &a));

  // Negative insets grow every side.
  math_->AIRealRectInset(&a, -2, -3);
  EXPECT_EQ(a.left, -2);
  EXPECT_EQ(a.top, 13);
  EXPECT_EQ(a.right, 12);
  EXPECT_EQ(a.bottom, -3);
  EXPECT_FALSE(math_->AIRealRectEmpty(&a));
  AIRealRect shrunk = a;
  math_->AIRealRectInset(&shrunk, 7, 0);  // 14 wide, 7 off each side
  EXPECT_TRUE(math_->AIRealRectEmpty(&shrunk));

  // The union may be written over an input.
  math_->AIRealRectUnion(&a, &b, &a);
  EXPECT_EQ(a.left, -2);
  EXPECT_EQ(a.top, 30);
  EXPECT_EQ(a.right, 20);
  EXPECT_EQ(a.bottom, -3);
}

TEST_F(RealMathSuiteTest, NullArgumentsChangeNothing) {
  AIRealRect r{0, 10, 10, 0};
  AIRealPoint p{1, 1};
  AIRealMatrix m;
  math_->AIRealRectUnion(&r, nullptr, &r);
  math_->AIRealMatrixXformPoint(nullptr, &p, &p);
  math_->AIRealMatrixConcat(&m, nullptr, &m);
  math_->AIRealMatrixSetRotate(nullptr, 1);
  math_->AIRealRectInset(nullptr, 1, 1);
  EXPECT_FALSE(math_->AIRealPointInRect(nullptr, &r));
  EXPECT_FALSE(math_->AIRealRectOverlap(&r, nullptr));
  EXPECT_FALSE(math_->AIRealRectEmpty(nullptr));
  EXPECT_EQ(r.right, 10);
  EXPECT_EQ(p.h, 1);
  EXPECT_EQ(m.a, 1);
}

}  // namespace
