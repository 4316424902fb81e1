// The point transforms: exact snapped rotations, the matrix product with its zero entries, the
// order of the writes, and the unsnapped turn about a centre.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mathlib/Quadrel.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct Point {
  double x, y, z;
};

// The snapped outputs are whole multiples of the step, so they are compared exactly with
// steps * 10^-places, the value that snapping itself produces.
double Steps(long steps, int places) { return steps * std::pow(10.0, -places); }

TEST(PointTransforms, AxisRotationsSnapToFourPlacesExactly) {
  using Rotation = void (*)(double&, double&, double&, double);
  const struct {
    const char* name;
    Rotation rotate;
    Point in;
    double angle;
    long out[3];  // in steps of 0.0001
  } cases[] = {
      {"Z 90: the cosine residue is snapped away", RotationZ, {1, 0, 0}, 90, {0, 10000, 0}},
      {"X 90", RotationX, {0, 1, 0}, 90, {0, 0, 10000}},
      {"Y 90 turns +X toward +Z", RotationY, {1, 0, 0}, 90, {0, 0, 10000}},
      {"Y 90 turns +Z toward -X", RotationY, {0, 0, 1}, 90, {-10000, 0, 0}},
      {"Y -90", RotationY, {1, 0, 0}, -90, {0, 0, -10000}},
      {"X with angle 0 still snaps", RotationX, {0.12344, 0.12346, 5}, 0, {1234, 1235, 50000}},
      {"Z 45", RotationZ, {1, 0, 0}, 45, {7071, 7071, 0}},
      {"Z 180", RotationZ, {2, 3, 4}, 180, {-20000, -30000, 40000}},
      {"X 30 of the axis coordinate too", RotationX, {0.00004, 2, 0}, 30, {0, 17321, 10000}},
      {"ties go to the even step", RotationZ, {0.00025, 0.00035, -0.00025}, 0, {2, 4, -2}},
      {"Z 90 of a point in the plane", RotationZ, {3, -2, 1}, 90, {20000, 30000, 10000}},
  };
  for (const auto& c : cases) {
    double x = c.in.x, y = c.in.y, z = c.in.z;
    c.rotate(x, y, z, c.angle);
    EXPECT_EQ(x, Steps(c.out[0], 4)) << c.name;
    EXPECT_EQ(y, Steps(c.out[1], 4)) << c.name;
    EXPECT_EQ(z, Steps(c.out[2], 4)) << c.name;
  }
}

TEST(PointTransforms, RotationVUsesTheAxisAsGivenAndSnapsToThreePlaces) {
  const struct {
    const char* name;
    Point in, axis;
    double angle;
    long out[3];  // in steps of 0.001
  } cases[] = {
      {"about Z, three places where RotationZ keeps four", {1, 0, 0}, {0, 0, 1}, 45, {707, 707, 0}},
      {"a non-unit axis scales the turned part", {1, 0, 0}, {0, 0, 2}, 90, {0, 2000, 0}},
      {"about X like RotationX", {0, 1, 0}, {1, 0, 0}, 90, {0, 0, 1000}},
      {"about Y by the right-hand rule, unlike RotationY", {1, 0, 0}, {0, 1, 0}, 90, {0, 0, -1000}},
      {"about the diagonal a third of a turn cycles the axes",
       {1, 0, 0},
       {1 / std::sqrt(3.0), 1 / std::sqrt(3.0), 1 / std::sqrt(3.0)},
       120,
       {0, 1000, 0}},
      {"a point on the axis stays",
       {2, 2, 2},
       {1 / std::sqrt(3.0), 1 / std::sqrt(3.0), 1 / std::sqrt(3.0)},
       77,
       {2000, 2000, 2000}},
  };
  for (const auto& c : cases) {
    double x = c.in.x, y = c.in.y, z = c.in.z;
    RotationV(x, y, z, c.axis.x, c.axis.y, c.axis.z, c.angle);
    EXPECT_EQ(x, Steps(c.out[0], 3)) << c.name;
    EXPECT_EQ(y, Steps(c.out[1], 3)) << c.name;
    EXPECT_EQ(z, Steps(c.out[2], 3)) << c.name;
  }
}

TEST(PointTransforms, TranslationAndScalingDoNotSnap) {
  double x = 1.23456789, y = -2.5, z = 1e-9;
  Translation(x, y, z, 0, 0, 0);
  EXPECT_EQ(x, 1.23456789);
  EXPECT_EQ(y, -2.5);
  EXPECT_EQ(z, 1e-9);
  Scaling(x, y, z, 1);
  EXPECT_EQ(x, 1.23456789);
  EXPECT_EQ(y, -2.5);
  EXPECT_EQ(z, 1e-9);
  Translation(x, y, z, 0.1, 0.2, 0.3);
  EXPECT_EQ(x, 1.23456789 + 0.1);
  EXPECT_EQ(y, -2.5 + 0.2);
  EXPECT_EQ(z, 1e-9 + 0.3);
  Scaling(x, y, z, -3);
  EXPECT_EQ(x, (1.23456789 + 0.1) * -3);
  EXPECT_EQ(y, (-2.5 + 0.2) * -3);
  EXPECT_EQ(z, (1e-9 + 0.3) * -3);
}

TEST(PointTransforms, AllThreeCoordinatesAreReadBeforeAnyIsWritten) {
  // The same variable passed three times: each output is computed from the values at entry and
  // the last one written (z) is what remains.
  double v = 10;
  Translation(v, v, v, 1, 2, 3);
  EXPECT_EQ(v, 13);
  v = 1;
  RotationZ(v, v, v, 90);  // x' = -1, y' = 1, z' = 1
  EXPECT_EQ(v, 1);
  double x = 1, y = 2, z = 3;
  RotationX(x, y, z, 90);  // y' = -z, z' = y from the values at entry
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, -3);
  EXPECT_EQ(z, 2);
}

TEST(PointTransforms, NonFiniteInputsSpreadThroughTheWholeRow) {
  // Zero entries of the matrix are multiplied too: 0 * infinity is NaN.
  double x = kInf, y = 1, z = 2;
  Translation(x, y, z, 0, 0, 0);
  EXPECT_EQ(x, kInf);
  EXPECT_TRUE(std::isnan(y));
  EXPECT_TRUE(std::isnan(z));

  x = 1, y = 2, z = 3;
  RotationZ(x, y, z, std::nan(""));
  EXPECT_TRUE(std::isnan(x) && std::isnan(y));
  EXPECT_EQ(z, 3) << "the row of the axis coordinate holds no sine or cosine";
}

TEST(PointTransforms, CenterRotateXYTurnsCounterClockwiseWithoutSnapping) {
  const struct {
    double px, py, cx, cy, angle, outX, outY;
  } cases[] = {
      {1, 0, 0, 0, 90, 6.123233995736766e-17, 1},
      {2, 0, 1, 0, 180, 0, 1.2246467991473532e-16},
      {3, 1, 1, 1, -90, 1, -1},
      {5, 5, 2, 1, 360, 5, 5},
      {1, 0, 0, 0, 30, std::sqrt(3.0) / 2, 0.5},
      {-4, 7, -4, 7, 123, -4, 7},
  };
  for (const auto& c : cases) {
    double outX = 99, outY = 99;
    CenterRotateXY(c.px, c.py, c.cx, c.cy, outX, outY, c.angle);
    EXPECT_NEAR(outX, c.outX, 1e-14) << c.px << "," << c.py << " by " << c.angle;
    EXPECT_NEAR(outY, c.outY, 1e-14) << c.px << "," << c.py << " by " << c.angle;
  }
  double outX = 0, outY = 0;
  CenterRotateXY(1, 0, 0, 0, outX, outY, 90);
  EXPECT_NE(outX, 0) << "the residue of cos 90 is kept";
}

TEST(PointTransforms, CenterRotateXYMayWriteIntoItsOwnPoint) {
  // The way a caller steps round an arc: the point is passed by value and overwritten.
  double x = 10, y = 0;
  for (int step = 0; step < 4; ++step) CenterRotateXY(x, y, 0, 0, x, y, 90);
  EXPECT_NEAR(x, 10, 1e-14);
  EXPECT_NEAR(y, 0, 1e-14);
}

}  // namespace
