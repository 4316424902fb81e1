// Distances, the triangle relations and the vector functions, with the inputs that have no value
// and the rounding cases next to 0 and 180 degrees.
#include <gtest/gtest.h>

#include <cmath>

#include "mathlib/Quadrel.h"

namespace {

// An absolute tolerance for lengths and degrees alike; results expected to come out exactly are
// compared with EXPECT_EQ instead.
constexpr double kTight = 1e-12;

// The third and sixth arguments are z and do not count: (7, 7, 1) and (7, 7, 100) are 0 apart.
TEST(Measures, Calc2PiontLenMeasuresInThePlane) {
  EXPECT_EQ(Calc2PiontLen(0, 0, 5, 3, 4, -7), 5);
  EXPECT_EQ(Calc2PiontLen(-1, -1, 0, 2, 3, 0), 5);
  EXPECT_EQ(Calc2PiontLen(7, 7, 1, 7, 7, 100), 0);
}

// Past either end the distance runs to the nearer end point: from (-3, 4) to the start it is
// sqrt(9 + 16) = 5, where the endless line would give 4. In the slanted case the offset (4, -3) is
// perpendicular to the direction (3, 4), so the foot is the start itself and the distance is 5.
TEST(Measures, PointToLineIsTheDistanceFromTheSegment) {
  const struct {
    const char* name;
    MyPoint start, end, point;
    double distance;
  } cases[] = {
      {"on the segment", {0, 0, 0}, {4, 0, 0}, {2, 0, 0}, 0},
      {"above the middle", {0, 0, 0}, {4, 0, 0}, {2, 3, 0}, 3},
      {"beyond the start", {0, 0, 0}, {4, 0, 0}, {-3, 4, 0}, 5},
      {"beyond the end", {0, 0, 0}, {4, 0, 0}, {7, 4, 0}, 5},
      {"z does not count", {0, 0, 9}, {4, 0, -9}, {2, 3, 50}, 3},
      {"a slanted segment", {1, 1, 0}, {4, 5, 0}, {5, -2, 0}, 5},
      {"a segment shorter than 0.00001 measures from its start", {1, 1, 0}, {1.000005, 1, 0}, {4, 5, 0}, 5},
      {"a point at the start", {1, 1, 0}, {4, 5, 0}, {1, 1, 0}, 0},
      // d2 + d3 rounds a few ulps below d1 here; the height is 0, not the root of a negative.
      {"next to the segment by rounding", {0, 0, 0}, {0.1, 0.1, 0}, {0.04, 0.04, 0}, 0},
      {"the same, further along", {0, 0, 0}, {0.1, 0.3, 0}, {0.06000000000000001, 0.18, 0}, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(pointToLine(c.start, c.end, c.point), c.distance, kTight) << c.name;
}

// Angles are in degrees. Sine takes a chord and a radius and gives half the angle the chord spans
// at the centre: asin(1 / (2 * 1)) = 30. Cosines gives the side opposite the angle between two
// sides. SideLenCalcAngle gives the angle opposite its first side, so the argument order matters:
// for (3, 4, 5) the cosine is (16 + 25 - 9) / 40 = 0.8.
TEST(Measures, TriangleRelations) {
  EXPECT_NEAR(Sine(1, 1), 30, kTight);
  EXPECT_NEAR(Sine(2, 1), 90, kTight);
  EXPECT_NEAR(Sine(-1, 1), -30, kTight);
  EXPECT_EQ(Cosines(3, 4, 90), 5);
  EXPECT_NEAR(Cosines(1, 1, 60), 1, kTight);
  EXPECT_NEAR(Cosines(2, 3, 180), 5, kTight);
  EXPECT_NEAR(SideLenCalcAngle(5, 3, 4), 90, kTight);
  EXPECT_NEAR(SideLenCalcAngle(1, 1, 1), 60, kTight);
  EXPECT_NEAR(SideLenCalcAngle(3, 4, 5), std::acos(0.8) * 180 / M_PI, kTight);
}

// NaN is the only signal callers get here. Sides 10, 1, 1 ask for a cosine of (1 + 1 - 100) / 2 =
// -49, which no angle has.
TEST(Measures, ImpossibleTrianglesHaveNoAngle) {
  EXPECT_TRUE(std::isnan(Sine(3, 1))) << "a chord longer than the diameter";
  EXPECT_TRUE(std::isnan(Sine(0, 0)));
  EXPECT_TRUE(std::isnan(SideLenCalcAngle(10, 1, 1))) << "sides that do not close";
  EXPECT_TRUE(std::isnan(SideLenCalcAngle(1, 0, 0)));
}

// The difference is the first vector minus the second, and the cross product is right-handed, so
// swapping the arguments flips the sign of both. Small whole numbers keep each result exact.
TEST(Measures, VectorArithmetic) {
  const struct {
    double a[3], b[3], difference[3], dot, cross[3];
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {1, -1, 0}, 0, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {-1, 0, 1}, 0, {0, 1, 0}},
      {{1, 2, 3}, {4, 5, 6}, {-3, -3, -3}, 32, {-3, 6, -3}},
      {{2, 0, 0}, {-4, 0, 0}, {6, 0, 0}, -8, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    double out[3];
    CalcVector(c.a[0], c.a[1], c.a[2], c.b[0], c.b[1], c.b[2], out[0], out[1], out[2]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(out[i], c.difference[i]) << "difference " << i;
    EXPECT_EQ(VectorDot(c.a[0], c.a[1], c.a[2], c.b[0], c.b[1], c.b[2]), c.dot);
    // The same out array is reused, so the differences have to be checked before this call.
    VectorCross(c.a[0], c.a[1], c.a[2], c.b[0], c.b[1], c.b[2], out[0], out[1], out[2]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(out[i], c.cross[i]) << "cross " << i;
  }
}

// VectorAngle is unsigned, from 0 to 180; VectorRotateAngle adds the sense of the turn from a to
// b. For (0, 0, 1) and (1, 0, 0) the cross product is (0, 1, 0), the signed sum is 0 - 1 + 0 = -1,
// and the angle becomes -90.
TEST(Measures, VectorAngles) {
  const struct {
    const char* name;
    double a[3], b[3], angle, rotateAngle;
  } cases[] = {
      {"a quarter turn counter-clockwise", {1, 0, 0}, {0, 1, 0}, 90, 90},
      {"a quarter turn clockwise", {1, 0, 0}, {0, -1, 0}, 90, -90},
      {"opposite", {1, 0, 0}, {-1, 0, 0}, 180, 180},
      {"the same direction, other length", {1, 0, 0}, {2, 0, 0}, 0, 0},
      {"45 degrees", {1, 0, 0}, {1, 1, 0}, 45, 45},
      {"135 degrees clockwise", {0, 1, 0}, {1, -1, 0}, 135, -135},
      // The cosine ratio rounds to 1 + 2^-52 and -1 - 2^-52 here; acos would give NaN.
      {"parallel, ratio rounded above 1", {0.1, 0.7, 0}, {0.3, 2.1, 0}, 0, 0},
      {"opposite, ratio rounded below -1", {0.1, 0.7, 0}, {-0.3, -2.1, 0}, 180, 180},
      // Out of the plane the sign comes from (a x b).x - (a x b).y + (a x b).z, as callers know it.
      {"out of the plane, the middle term counts against", {0, 0, 1}, {1, 0, 0}, 90, -90},
      {"out of the plane, the middle term counts for", {1, 0, 0}, {0, 0, 1}, 90, 90},
      {"out of the plane, the first term", {0, 1, 0}, {0, 0, -1}, 90, -90},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(VectorAngle(c.a[0], c.a[1], c.a[2], c.b[0], c.b[1], c.b[2]), c.angle, kTight) << c.name;
    const double turn = VectorRotateAngle(c.a[0], c.a[1], c.a[2], c.b[0], c.b[1], c.b[2]);
    // Opposite vectors have no orientation; either sign of 180 is right.
    if (c.rotateAngle == 180)
      EXPECT_NEAR(std::fabs(turn), 180, kTight) << c.name;
    else
      EXPECT_NEAR(turn, c.rotateAngle, kTight) << c.name;
  }
}

// A zero length leaves 0 / 0 as the cosine ratio. Keeping rounded ratios within -1 and 1 must let
// this NaN through, not turn it into 0 or 180 degrees.
TEST(Measures, ZeroLengthVectorsHaveNoAngle) {
  EXPECT_TRUE(std::isnan(VectorAngle(0, 0, 0, 1, 0, 0)));
  EXPECT_TRUE(std::isnan(VectorAngle(1, 2, 3, 0, 0, 0)));
  EXPECT_TRUE(std::isnan(VectorRotateAngle(0, 0, 0, 1, 0, 0)));
  EXPECT_TRUE(std::isnan(VectorRotateAngle(0, 0, 0, 0, 0, 0)));
}

}  // namespace
