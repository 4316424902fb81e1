// The back-substitution pair, the crossing of two lines with its absolute tolerance and "same
// line" test, and the intersections of a line with a circle.
#include <gtest/gtest.h>

#include <cmath>

#include "mathlib/Quadrel.h"

namespace {

constexpr double kTight = 1e-12;

TEST(Intersections, ClacDualisticComputesYThenX) {
  double x = 0, y = 0;
  ClacDualistic(1, 1, 5, 2, 4, 1, x, y);
  EXPECT_EQ(y, 1.5);
  EXPECT_EQ(x, 3.5);
  // The formula for y is the library's own, not the solution of a 2x2 system: (c1 - b1 - c2) a2 / b2.
  ClacDualistic(2, 3, 10, 4, -2, 1, x, y);
  EXPECT_EQ(y, -12);
  EXPECT_EQ(x, 23);
}

TEST(Intersections, ClacDualisticWithAZeroDivisor) {
  double x = 0, y = 0;
  ClacDualistic(1, 1, 5, 2, 0, 1, x, y);
  EXPECT_TRUE(std::isnan(y)) << "b2 = 0";
  EXPECT_TRUE(std::isnan(x)) << "x is y substituted back";
  ClacDualistic(0, 1, 5, 2, 4, 1, x, y);
  EXPECT_EQ(y, 1.5) << "y still has its value when a1 = 0";
  EXPECT_TRUE(std::isnan(x)) << "a1 = 0";
}

MyLine Line(double xs, double ys, double xe, double ye) { return {{xs, ys, 0}, {xe, ye, 0}}; }

TEST(Intersections, CalCrossPoint) {
  const struct {
    const char* name;
    MyLine line1, line2;
    int result;
    double x, y;  // the crossing when result is 0
  } cases[] = {
      {"crossing diagonals", Line(0, 0, 2, 2), Line(0, 2, 2, 0), 0, 1, 1},
      {"beyond the given points", Line(0, 0, 1, 0), Line(5, 1, 5, 2), 0, 5, 0},
      {"slanted", Line(1, 1, 3, 2), Line(0, 4, 1, 2), 0, 7.0 / 5, 6.0 / 5},
      {"parallel", Line(0, 0, 1, 0), Line(0, 1, 1, 1), 2, 0, 0},
      {"the same line", Line(0, 0, 1, 0), Line(2, 0, 3, 0), 1, 0, 0},
      {"the same line, reversed", Line(0, 1, 2, 2), Line(6, 4, 4, 3), 1, 0, 0},
      // A + B is 0 for both lines, so the "same line" test holds for these parallels.
      {"parallel with A + B = 0 counts as the same line", Line(0, 0, 1, 1), Line(0, 1, 1, 2), 1, 0, 0},
      // The tolerance is absolute: these lines meet at x = -1000000 but count as parallel.
      {"nearly parallel within 0.00001", Line(0, 0, 1, 0), Line(0, 1, 1, 1.000001), 2, 0, 0},
  };
  for (const auto& c : cases) {
    MyPoint crossing{-7, -8, 42};
    EXPECT_EQ(CalCrossPoint(c.line1, c.line2, crossing), c.result) << c.name;
    EXPECT_EQ(crossing.z, 42) << c.name << ": z is never written";
    if (c.result == 0) {
      EXPECT_NEAR(crossing.x, c.x, kTight) << c.name;
      EXPECT_NEAR(crossing.y, c.y, kTight) << c.name;
    } else {
      EXPECT_EQ(crossing.x, -7) << c.name << ": not written without a crossing";
      EXPECT_EQ(crossing.y, -8) << c.name << ": not written without a crossing";
    }
  }
}

TEST(Intersections, CalcLineArcInterLargerXFirst) {
  const struct {
    const char* name;
    double cx, cy, radius, x1, y1, x2, y2;
    double ix1, iy1, ix2, iy2;
  } cases[] = {
      {"horizontal chord", 0, 0, 5, -10, 3, 10, 3, 4, 3, -4, 3},
      {"points given right to left", 0, 0, 5, 10, 3, -10, 3, 4, 3, -4, 3},
      {"diagonal through the centre", 1, 1, std::sqrt(2.0), 0, 0, 5, 5, 2, 2, 0, 0},
      {"falling line", 0, 0, 5, 0, 5, 5, 0, 5, 0, 0, 5},
      {"tangent", 2, -1, 1, -3, 0, 3, 0, 2, 0, 2, 0},
  };
  for (const auto& c : cases) {
    double out[4] = {9, 9, 9, 9};
    CalcLineArcInter(c.cx, c.cy, c.radius, c.x1, c.y1, c.x2, c.y2, out[0], out[1], out[2], out[3]);
    const double expected[4] = {c.ix1, c.iy1, c.ix2, c.iy2};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[i], expected[i], kTight) << c.name << " output " << i;
  }
}

TEST(Intersections, CalcLineArcInterWithoutAnIntersectionGivesNaN) {
  const struct {
    const char* name;
    double x1, y1, x2, y2;
  } cases[] = {
      {"a line that misses the circle", -10, 6, 10, 6},
      {"a vertical line has no slope", 3, -10, 3, 10},
      {"coincident points give no line", 1, 1, 1, 1},
  };
  for (const auto& c : cases) {
    double out[4] = {9, 9, 9, 9};
    CalcLineArcInter(0, 0, 5, c.x1, c.y1, c.x2, c.y2, out[0], out[1], out[2], out[3]);
    for (double v : out) EXPECT_TRUE(std::isnan(v)) << c.name;
  }
}

}  // namespace
