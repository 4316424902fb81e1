// The view rotation transform on a real rendering context.
#include "app/Coordtransform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "scenelib/tests/LumoraTestWindow.h"

namespace {

// Not exactly 0, because pi/2 has no exact double; the expected matrices carry this residue where
// a quarter turn has its cosine.
constexpr double kC = 6.123233995736766e-17;  // cos 90 degrees in doubles

// The transform keeps its state in two places, OpenGL's modelview matrix and the global ViewAxes,
// and both outlive a single test. SetUp therefore clears each: operation 7 resets only ViewAxes,
// glLoadIdentity only the matrix.
class CoordtransformTest : public testing::Test {
 protected:
  void SetUp() override {
    ViewTransform(7, 0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  // OpenGL returns the matrix column by column: m[4 * c + r] is row r of column c, and a shift
  // stands in m[12] to m[14].
  static std::vector<double> ModelView() {
    std::vector<double> m(16);
    glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
    return m;
  }
  LumoraTestWindow window_;
};

// Compares as many elements as expected has, so arg must be at least as long.
MATCHER_P(Near, expected, "") {
  for (size_t i = 0; i < expected.size(); ++i)
    if (std::abs(arg[i] - expected[i]) > 1e-6) return false;
  return true;
}

TEST(AxisAngleMatrix, TurnsByTheRightHandRule) {
  const double z[3] = {0, 0, 1}, x[3] = {1, 0, 0};
  double R[9];
  // R is stored row by row: its first column (c, 1, 0) is where the X axis lands.
  AxisAngleMatrix(90, z, R);
  EXPECT_THAT(R,
              testing::Pointwise(testing::DoubleNear(1e-15), {kC, -1.0, 0.0, 1.0, kC, 0.0, 0.0, 0.0, 1.0}));
  AxisAngleMatrix(-90, x, R);
  EXPECT_THAT(R,
              testing::Pointwise(testing::DoubleNear(1e-15), {1.0, 0.0, 0.0, 0.0, kC, 1.0, 0.0, -1.0, kC}));
}

TEST(MatMul3, MultipliesLeftByRight) {
  // B is a permutation, so a swapped order shows: A times B reorders A's columns (1, 2, 3 becomes
  // 3, 1, 2), B times A its rows.
  const double A[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9}, B[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
  double C[9];
  MatMul3(A, B, C);
  EXPECT_THAT(C, testing::ElementsAre(3, 1, 2, 6, 4, 5, 9, 7, 8));
  MatMul3(B, A, C);
  EXPECT_THAT(C, testing::ElementsAre(4, 5, 6, 7, 8, 9, 1, 2, 3));
}

TEST_F(CoordtransformTest, AQuarterTurnAboutTheScreensZ) {
  ViewTransform(6, 90);
  EXPECT_THAT(ViewAxes,
              testing::Pointwise(testing::DoubleNear(1e-15), {kC, 1.0, 0.0, -1.0, kC, 0.0, 0.0, 0.0, 1.0}));
  // The drawing's (1, 0, 0) is shown at (c, 1, 0).
  const std::vector<double> m = ModelView();
  EXPECT_NEAR(m[0], 0, 1e-7);
  EXPECT_NEAR(m[1], 1, 1e-7);
  EXPECT_NEAR(m[2], 0, 1e-7);
  EXPECT_THAT(ViewMatrix,
              testing::Pointwise(testing::DoubleNear(1e-15), {kC, 1.0, 0.0, 0.0, -1.0, kC, 0.0, 0.0, 0.0, 0.0,
                                                              1.0, 0.0, 0.0, 0.0, 0.0, 1.0}));
}

TEST_F(CoordtransformTest, ATurnAndItsReverseCancel) {
  // Starts from a tilted view, so that the cancelling is not tested from the identity alone.
  ViewTransform(4, 17);
  const std::vector<double> before = ModelView();
  const std::vector<double> axes(ViewAxes, ViewAxes + 9);
  ViewTransform(5, 1.0);
  ViewTransform(5, -1.0);
  EXPECT_THAT(ModelView(), Near(before));
  EXPECT_THAT(std::vector<double>(ViewAxes, ViewAxes + 9), Near(axes));
}

TEST_F(CoordtransformTest, EachTurnIsAboutTheScreensAxisNotTheTurnedDrawings) {
  ViewTransform(4, 30);
  ViewTransform(6, 30);
  glPushMatrix();
  glLoadIdentity();
  // glRotated multiplies on the right, so the X turn written last acts first, and the later Z turn
  // stays about the screen's axis.
  glRotated(30, 0, 0, 1);
  glRotated(30, 1, 0, 0);
  const std::vector<double> expected = ModelView();
  glPopMatrix();
  EXPECT_THAT(ModelView(), Near(expected));
  // The record is the transpose of the turn.
  const std::vector<double> m = ModelView();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(ViewAxes[3 * r + c], m[4 * r + c], 1e-7) << r << c;
}

TEST_F(CoordtransformTest, ShiftsGoAlongTheScreensAxes) {
  ViewTransform(1, 2.5);
  std::vector<double> m = ModelView();
  EXPECT_THAT(std::vector<double>(m.begin() + 12, m.end()), testing::ElementsAre(2.5, 0, 0, 1));

  // Clears both the shift and the record before the turned case.
  SetUp();
  ViewTransform(6, 90);
  ViewTransform(1, 2.5);  // by (c 2.5, -2.5, 0) in the drawing: 2.5 along the screen's X
  m = ModelView();
  EXPECT_NEAR(m[12], 2.5, 1e-6);
  EXPECT_NEAR(m[13], 0, 1e-6);
  ViewTransform(3, -4);
  m = ModelView();
  EXPECT_NEAR(m[14], -4, 1e-6);
}

TEST_F(CoordtransformTest, ForgettingTheTurnLeavesTheMatrix) {
  ViewTransform(5, 40);
  const std::vector<double> turned = ModelView();
  ViewTransform(7, 0);
  EXPECT_THAT(ModelView(), Near(turned));
  EXPECT_THAT(ViewAxes, testing::ElementsAre(1, 0, 0, 0, 1, 0, 0, 0, 1));
  // Numbers just outside 1 to 7 must change nothing, even with a nonzero amount.
  for (const int op : {0, 8, -1}) {
    ViewTransform(op, 12);
    EXPECT_THAT(ModelView(), Near(turned)) << op;
    EXPECT_THAT(ViewAxes, testing::ElementsAre(1, 0, 0, 0, 1, 0, 0, 0, 1)) << op;
  }
}

}  // namespace
