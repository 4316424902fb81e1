// BulgeToArc: the worked values, the defining property over chords of every direction and
// bulges of every size and sign, and the inputs that describe no arc.
#include <gtest/gtest.h>

#include <cmath>

#include "drawing/Dxf_class.h"

namespace {

TEST(BulgeToArc, WorkedValues) {
  // In the first row the chord from (10,0) to (15,5) is 7.0711 long, and 0.41421356 is the tangent
  // of 22.5 degrees, a quarter of the 90 degree turn, so |R| = 7.0711 * (1 + b * b) / (4 * b) = 5,
  // negative because the bulge is positive.
  const struct {
    TPoint3D start, end;
    double bulge, radius;
    TPoint3D center;
  } cases[] = {
      {{10, 0, 0}, {15, 5, 0}, 0.41421356, -5, {10, 5, 0}},
      {{10, 0, 0}, {15, 5, 0}, -0.41421356, 5, {15, 0, 0}},
      {{0, 0, 0}, {10, 0, 0}, 1, -5, {5, 0, 0}},
      {{0, 0, 0}, {10, 0, 0}, 2.41421356, -7.0711, {5, -5, 0}},
      {{0, 0, 0}, {10, 0, 0}, -2.41421356, 7.0711, {5, 5, 0}},
      {{0, 0, 0}, {0, 10, 0}, 0.5, -6.25, {-3.75, 5, 0}},
  };
  for (const auto& c : cases) {
    double radius = 0;
    // Starts away from zero so that the check of z below proves that z is written too.
    TPoint3D center{1, 1, 1};
    BulgeToArc(c.start, c.end, c.bulge, radius, center);
    EXPECT_NEAR(radius, c.radius, 1e-4) << c.bulge;
    EXPECT_NEAR(center.x, c.center.x, 1e-4) << c.bulge;
    EXPECT_NEAR(center.y, c.center.y, 1e-4) << c.bulge;
    EXPECT_EQ(center.z, 0);
  }
}

// Turning the start about the centre by the included angle gives the end; both lie at |R|; the
// radius is signed opposite to the bulge; swapping the ends with the bulge negated keeps the centre.
TEST(BulgeToArc, DefiningPropertyForEveryChordAndBulge) {
  const TPoint3D chords[][2] = {
      {{0, 0, 0}, {10, 0, 0}}, {{10, 0, 0}, {0, 0, 0}},   {{3, -2, 0}, {3, 8, 0}},
      {{3, 8, 0}, {3, -2, 0}}, {{-4, 1, 0}, {2.5, 7, 0}}, {{100, 100, 0}, {99, 98, 0}},
  };
  // 0.99 and 1.01 lie on either side of the half turn, where the centre changes sides of the
  // chord; 40 turns about 354 degrees, almost a full circle.
  const double bulges[] = {0.05, -0.05, 0.4, -0.4, 0.99, -0.99, 1, -1, 1.01, -1.01, 2.5, -2.5, 40, -40};
  for (const auto& chord : chords) {
    for (const double bulge : bulges) {
      const TPoint3D& s = chord[0];
      const TPoint3D& e = chord[1];
      double radius = 0;
      TPoint3D c;
      BulgeToArc(s, e, bulge, radius, c);
      const double theta = 4 * std::atan(bulge);
      const double turnedX = c.x + (s.x - c.x) * std::cos(theta) - (s.y - c.y) * std::sin(theta);
      const double turnedY = c.y + (s.x - c.x) * std::sin(theta) + (s.y - c.y) * std::cos(theta);
      // Rounding errors grow with the radius: a chord of 10 with bulge 0.05 has a radius of
      // 50.125, which allows about 5e-8.
      const double tolerance = 1e-9 * (1 + std::fabs(radius));
      SCOPED_TRACE(testing::Message()
                   << "(" << s.x << "," << s.y << ")->(" << e.x << "," << e.y << ") b=" << bulge);
      EXPECT_NEAR(turnedX, e.x, tolerance);
      EXPECT_NEAR(turnedY, e.y, tolerance);
      EXPECT_NEAR(std::hypot(s.x - c.x, s.y - c.y), std::fabs(radius), tolerance);
      EXPECT_NEAR(std::hypot(e.x - c.x, e.y - c.y), std::fabs(radius), tolerance);
      // A strict comparison, so a radius of zero fails here as well as one of the wrong sign.
      EXPECT_LT(radius * bulge, 0);

      double swappedRadius = 0;
      TPoint3D swapped;
      BulgeToArc(e, s, -bulge, swappedRadius, swapped);
      EXPECT_NEAR(swapped.x, c.x, tolerance);
      EXPECT_NEAR(swapped.y, c.y, tolerance);
      EXPECT_NEAR(swappedRadius, -radius, tolerance);
    }
  }
}

TEST(BulgeToArc, HalfCircleHasTheChordMidpointAndNoNaN) {
  // The chord is 10 long, so the radius is 5 and the centre (2, 7) for both signs. A NaN would
  // fail these checks, since no comparison with it holds.
  for (const double bulge : {1.0, -1.0}) {
    double radius = 0;
    TPoint3D c;
    BulgeToArc({2, 2, 0}, {2, 12, 0}, bulge, radius, c);
    EXPECT_NEAR(radius, bulge > 0 ? -5 : 5, 1e-12);
    EXPECT_NEAR(c.x, 2, 1e-12);
    EXPECT_NEAR(c.y, 7, 1e-12);
  }
}

TEST(BulgeToArc, NoArcBetweenCoincidentPointsOrWithoutBulge) {
  const struct {
    TPoint3D start, end;
    double bulge;
    TPoint3D center;
  } cases[] = {
      {{4, 5, 0}, {4, 5, 0}, 0.5, {4, 5, 0}},
      {{4, 5, 0}, {4, 5, 0}, -3, {4, 5, 0}},
      {{0, 0, 0}, {10, 0, 0}, 0, {5, 0, 0}},
  };
  for (const auto& c : cases) {
    // Not zero beforehand, so the zero expected below must have been written by the call. With
    // coincident ends the centre is that point, and without a bulge it is the chord's midpoint.
    double radius = 1;
    TPoint3D center;
    BulgeToArc(c.start, c.end, c.bulge, radius, center);
    EXPECT_EQ(radius, 0);
    EXPECT_EQ(center.x, c.center.x);
    EXPECT_EQ(center.y, c.center.y);
  }
}

}  // namespace
