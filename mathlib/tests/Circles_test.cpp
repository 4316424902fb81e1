// Circle construction: the whole-number circle through three points, the two centres of a radius
// through two points (chords parallel to an axis included), the chosen centre by the bisector
// method, and the arcs of polyline bulges.
#include <gtest/gtest.h>

#include <cmath>

#include "mathlib/Quadrel.h"

namespace {

// Checks the circle constructions in two ways: tables compare outputs with known centres and
// radii, and sweeps over chord directions test the geometry itself. The table tests preset outputs
// to 9, a value no row expects, so an output left unwritten fails. Results without a value are
// tested with isnan, since a NaN compares unequal even to itself. Two further tests pass one
// variable for two outputs to pin the order of writing. Each test stands alone; they share only
// the constants and the distance helper.
constexpr double kTight = 1e-12;
// With a chord of length 2 this radius puts the centres exactly 1 from the midpoint, as 2 - 1 = 1,
// which keeps the expected coordinates whole.
const double kRoot2 = std::sqrt(2.0);

double Distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// Truncation moves the centre, so the expected radius is the distance from the moved centre to the
// first point, not to all three. For (0, 0), (3, 5), (3, 0) the true centre (1.5, 2.5) becomes (1,
// 2), and the radius is sqrt(1 + 4); the other two points lie farther away.
TEST(Circles, CalaCenter3PWorksInWholeNumbers) {
  const struct {
    const char* name;
    double x1, y1, x2, y2, x3, y3;
    double centerX, centerY, radius;
  } cases[] = {
      {"a whole-number centre is found", 7, 3, 2, 8, -3, 3, 2, 3, 5},
      {"y1 = y2: the divisor becomes 0.0001", 0, 0, 2, 0, 1, 1, 1, 0, 1},
      {"(0.5, 0.5) does not survive the whole-number steps", 0, 0, 1, 0, 0, 1, 0, 0, 0},
      {"D = -3 halves to 1, toward zero", 0, 0, 3, 5, 3, 0, 1, 2, std::sqrt(5.0)},
      {"D = 3 halves to -1, E = -1 to 0", 0, 0, 0, 1, -3, 0, -1, 0, 1},
  };
  for (const auto& c : cases) {
    double radius = 9, centerX = 9, centerY = 9;
    CalaCenter3P(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, radius, centerX, centerY);
    // Exact comparison is right here because the centre is a whole number; the radius comes from a
    // square root and gets a tolerance.
    EXPECT_EQ(centerX, c.centerX) << c.name;
    EXPECT_EQ(centerY, c.centerY) << c.name;
    EXPECT_NEAR(radius, c.radius, kTight) << c.name;
  }
}

// Having no value is decided per output: centerX can be valid while centerY and the radius are
// NaN. A change that sets all three to NaN together would break the last row.
TEST(Circles, CalaCenter3PWithoutACircleOrWithoutAnInteger) {
  const double kNaN = std::nan("");
  const struct {
    const char* name;
    double x1, y1, x2, y2, x3, y3;
    double centerX;  // NaN where it has no value; centerY and radius never have one here
  } cases[] = {
      {"collinear points", 0, 0, 1, 1, 2, 2, kNaN},
      {"coincident points", 1, 1, 1, 1, 3, 4, kNaN},
      {"D beyond 32 bits", 0, 0, 1e10, 0, 0, 1e10, kNaN},
      {"an infinite coordinate", 0, 0, INFINITY, 0, 0, 1, kNaN},
      // D = -1000000 fits, but E = trunc(-500.25 / 0.0001 ...) does not: only centerX has a value.
      {"E beyond 32 bits", 0, 0, 1000000.5, 0, 0, 1, 500000},
  };
  for (const auto& c : cases) {
    double radius = 9, centerX = 9, centerY = 9;
    CalaCenter3P(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, radius, centerX, centerY);
    // A NaN in the table selects the isnan check, because EXPECT_EQ would fail even when both
    // sides are NaN.
    if (std::isnan(c.centerX))
      EXPECT_TRUE(std::isnan(centerX)) << c.name;
    else
      EXPECT_EQ(centerX, c.centerX) << c.name;
    EXPECT_TRUE(std::isnan(centerY)) << c.name;
    EXPECT_TRUE(std::isnan(radius)) << c.name;
  }
}

// The radius and centerX share one variable. This circle has centre x 2 and radius 5, so 5 remains
// only if the radius is written after centerX.
TEST(Circles, CalaCenter3PWritesTheRadiusLast) {
  double shared = 0, centerY = 0;
  CalaCenter3P(7, 3, 2, 8, -3, 3, shared, shared, centerY);
  EXPECT_EQ(shared, 5);
}

// Two points and a radius, followed by the two expected centres in output order. The test for
// impossible circles reads only the first five fields and leaves the rest at 0.
struct TwoCentres {
  double x1, y1, x2, y2, radius;
  double c1x, c1y, c2x, c2y;
};

// The order of the centres is part of the contract, not just the pair. Reversing the rising chord
// swaps them, so the first stays on the left; for a falling chord it is on the right.
TEST(Circles, CalaCenter2PRGivesBothCentres) {
  const struct {
    const char* name;
    TwoCentres t;
  } cases[] = {
      {"rising chord: first centre to the left", {0, 0, 2, 2, 2, 0, 2, 2, 0}},
      {"the same chord reversed", {2, 2, 0, 0, 2, 2, 0, 0, 2}},
      {"falling chord: first centre to the right", {0, 0, 2, -2, 2, 0, -2, 2, 0}},
      {"radius of half the chord: one centre", {0, 0, 2, 0, 1, 1, 0, 1, 0}},
      // Chords parallel to an axis: the first centre to the left of the direction 1 -> 2.
      {"upward vertical chord", {0, 0, 0, 2, kRoot2, -1, 1, 1, 1}},
      {"downward vertical chord", {0, 2, 0, 0, kRoot2, 1, 1, -1, 1}},
      {"rightward horizontal chord", {0, 0, 2, 0, kRoot2, 1, 1, 1, -1}},
      {"leftward horizontal chord", {2, 0, 0, 0, kRoot2, 1, -1, 1, 1}},
      {"vertical chord away from the origin", {5, -3, 5, 5, 5, 2, 1, 8, 1}},
  };
  for (const auto& [name, t] : cases) {
    double c1x = 9, c1y = 9, c2x = 9, c2y = 9;
    CalaCenter2PR(t.x1, t.y1, t.x2, t.y2, t.radius, c1x, c1y, c2x, c2y);
    EXPECT_NEAR(c1x, t.c1x, kTight) << name;
    EXPECT_NEAR(c1y, t.c1y, kTight) << name;
    EXPECT_NEAR(c2x, t.c2x, kTight) << name;
    EXPECT_NEAR(c2y, t.c2y, kTight) << name;
  }
}

// A chord of 3 and a radius of 2.5 always leave the centres sqrt(6.25 - 2.25) = 2 from the
// midpoint, so the two sides are never confused by rounding.
TEST(Circles, CalaCenter2PRCentresLieAtTheRadiusInEveryDirection) {
  for (int degrees = 0; degrees < 360; degrees += 15) {
    const double a = degrees * M_PI / 180;
    // Exact axis directions, so that the parallel chords really have equal coordinates.
    const double dx = degrees % 90 == 0 ? std::round(std::cos(a)) * 3 : std::cos(a) * 3;
    const double dy = degrees % 90 == 0 ? std::round(std::sin(a)) * 3 : std::sin(a) * 3;
    const double x1 = 1.5, y1 = -0.5, x2 = x1 + dx, y2 = y1 + dy, radius = 2.5;
    double c[4];
    CalaCenter2PR(x1, y1, x2, y2, radius, c[0], c[1], c[2], c[3]);
    // The array holds x and y of the first centre, then of the second, so i steps by two and i / 2
    // is the centre's index.
    for (int i = 0; i < 4; i += 2) {
      EXPECT_NEAR(Distance(c[i], c[i + 1], x1, y1), radius, 1e-12) << degrees << " centre " << i / 2;
      EXPECT_NEAR(Distance(c[i], c[i + 1], x2, y2), radius, 1e-12) << degrees << " centre " << i / 2;
    }
    // Left of the chord is a positive cross product; the first centre is there unless the chord
    // runs into the second or fourth quadrant.
    const double side = dx * (c[1] - y1) - dy * (c[0] - x1);
    // A chord parallel to an axis has a zero component and falls in neither quadrant, so its first
    // centre is expected on the left.
    const bool secondOrFourth = (dx > 1e-9 && dy < -1e-9) || (dx < -1e-9 && dy > 1e-9);
    EXPECT_EQ(side > 0, !secondOrFourth) << degrees;
  }
}

// All four outputs must be NaN, even for coincident points, where circles exist but no chord
// direction singles out two of them.
TEST(Circles, CalaCenter2PRWithoutACircle) {
  const TwoCentres cases[] = {
      {0, 0, 2, 0, 0.5, 0, 0, 0, 0},  // radius shorter than half the chord
      {0, 0, 2, 3, 0, 0, 0, 0, 0},    // radius 0
      {1, 1, 1, 1, 2, 0, 0, 0, 0},    // coincident points
  };
  for (const auto& t : cases) {
    double c1x = 9, c1y = 9, c2x = 9, c2y = 9;
    CalaCenter2PR(t.x1, t.y1, t.x2, t.y2, t.radius, c1x, c1y, c2x, c2y);
    EXPECT_TRUE(std::isnan(c1x) && std::isnan(c1y) && std::isnan(c2x) && std::isnan(c2y))
        << t.x1 << "," << t.y1 << " " << t.x2 << "," << t.y2 << " r " << t.radius;
  }
}

// The falling chord matters: its centres are (0, -2) and (2, 0), so the shared variable ends as -2
// or 2 depending on the order. The rising chord to (2, 2) would give 2 for both outputs and prove
// nothing.
TEST(Circles, CalaCenter2PRWritesBothXBeforeBothY) {
  // center2X and center1Y in one variable: center1Y is written after center2X.
  double c1x = 0, shared = 0, c2y = 0;
  CalaCenter2PR(0, 0, 2, -2, 2, c1x, shared, shared, c2y);
  EXPECT_NEAR(shared, -2, kTight);
}

// Unlike CalaCenter2PR, a radius under half the chord must still yield a point. The expected
// offset from the midpoint is the root of the absolute difference: for radius 1 and half chord
// sqrt(2), |1 - 2| = 1, giving (1 - h, 1 + h). Any value of which other than 1 selects the
// opposite side.
TEST(Circles, PPRCalcCenterChoosesOneCentre) {
  const double h = std::sqrt(0.5);
  const struct {
    const char* name;
    double x1, y1, x2, y2, radius;
    int which;
    double x, y;
  } cases[] = {
      {"1: the larger y", 0, 0, 2, 2, 2, 1, 0, 2},
      {"other: the smaller y", 0, 0, 2, 2, 2, 0, 2, 0},
      {"-1 is another value", 0, 0, 2, 2, 2, -1, 2, 0},
      {"points in the other order", 2, 2, 0, 0, 2, 1, 0, 2},
      {"a radius under half the chord still gives a point", 0, 0, 2, 2, 1, 1, 1 - h, 1 + h},
      {"the same, other side", 0, 0, 2, 2, 1, 0, 1 + h, 1 - h},
      {"horizontal chord", 0, 0, 2, 0, kRoot2, 1, 1, 1},
      {"horizontal chord, other side", 0, 0, 2, 0, kRoot2, 2, 1, -1},
      {"away from the origin", 3, 4, 7, 4, 2.5, 1, 5, 5.5},
      // Chords parallel to Y: the side is chosen by x.
      {"vertical chord, 1: the larger x", 0, 0, 0, 2, kRoot2, 1, 1, 1},
      {"vertical chord, other: the smaller x", 0, 0, 0, 2, kRoot2, 0, -1, 1},
      {"vertical chord downward", 0, 2, 0, 0, kRoot2, 1, 1, 1},
      {"vertical chord away from the origin", 5, -3, 5, 5, 5, 7, 2, 1},
      {"vertical chord, radius under half the chord", 0, 0, 0, 2, 0.5, 1, std::sqrt(0.75), 1},
  };
  for (const auto& c : cases) {
    double x = 9, y = 9;
    PPRCalcCenter(c.x1, c.y1, c.x2, c.y2, c.radius, c.which, x, y);
    EXPECT_NEAR(x, c.x, kTight) << c.name;
    EXPECT_NEAR(y, c.y, kTight) << c.name;
  }
}

TEST(Circles, PPRCalcCenterLiesAtTheRadiusInEveryDirection) {
  // Starting at 5 in steps of 20 skips every multiple of 90. A vertical chord would give both
  // centres the same y and fail the strict comparison below.
  for (int degrees = 5; degrees < 360; degrees += 20) {
    const double a = degrees * M_PI / 180;
    const double x1 = -2, y1 = 3.5, x2 = x1 + 4 * std::cos(a), y2 = y1 + 4 * std::sin(a), radius = 3;
    double xa, ya, xb, yb;
    PPRCalcCenter(x1, y1, x2, y2, radius, 1, xa, ya);
    PPRCalcCenter(x1, y1, x2, y2, radius, 0, xb, yb);
    // Both choices must lie on the circle through both points; the y comparison afterwards tells
    // them apart.
    for (auto [x, y] : {std::pair{xa, ya}, std::pair{xb, yb}}) {
      EXPECT_NEAR(Distance(x, y, x1, y1), radius, 1e-12) << degrees;
      EXPECT_NEAR(Distance(x, y, x2, y2), radius, 1e-12) << degrees;
    }
    EXPECT_GT(ya, yb) << degrees;
  }
}

// Without a chord direction there is no bisector to follow, so even a usable radius gives no
// centre.
TEST(Circles, PPRCalcCenterOfCoincidentPoints) {
  double x = 9, y = 9;
  PPRCalcCenter(1, 2, 1, 2, 3, 1, x, y);
  EXPECT_TRUE(std::isnan(x) && std::isnan(y));
}

TEST(Circles, LwpolylineToArcGivesASignedRadiusAndTheCentre) {
  // A bulge is the tangent of a quarter of the included angle: 90 degrees gives tan(22.5) and 270
  // degrees gives tan(67.5). Beyond half a circle the centre changes sides of the chord, hence y =
  // -5 for the positive three-quarter arc.
  const double quarter = std::tan(M_PI / 8), threeQuarters = std::tan(3 * M_PI / 8);
  const struct {
    MyPoint start, end;
    double bulge, radius;
    MyPoint center;
  } cases[] = {
      {{0, 0, 0}, {0, 2, 0}, 0.5, -1.25, {-0.75, 1, 0}},
      {{0, 0, 0}, {0, 2, 0}, -0.5, 1.25, {0.75, 1, 0}},
      {{0, 0, 0}, {3, 4, 0}, 0.5, -3.125, {0, 3.125, 0}},
      {{0, 0, 0}, {3, 4, 0}, -0.5, 3.125, {3, 0.875, 0}},
      {{1, 1, 0}, {3, 3, 0}, 1, -kRoot2, {2, 2, 0}},
      {{1, 1, 0}, {3, 3, 0}, -1, kRoot2, {2, 2, 0}},
      {{10, 0, 0}, {15, 5, 0}, quarter, -5, {10, 5, 0}},
      {{10, 0, 0}, {15, 5, 0}, -quarter, 5, {15, 0, 0}},
      {{0, 0, 0}, {10, 0, 0}, 1, -5, {5, 0, 0}},
      {{0, 0, 0}, {10, 0, 0}, threeQuarters, -5 * kRoot2, {5, -5, 0}},
      {{0, 0, 0}, {10, 0, 0}, -threeQuarters, 5 * kRoot2, {5, 5, 0}},
      {{0, 0, 0}, {0, 10, 0}, 0.5, -6.25, {-3.75, 5, 0}},
      // The z of the vertices is not used; the centre's z is always 0.
      {{0, 0, 7}, {0, 2, -3}, 0.5, -1.25, {-0.75, 1, 0}},
  };
  for (const auto& c : cases) {
    double radius = 9;
    // Presetting z to 9 shows that the function itself writes the 0.
    MyPoint center{9, 9, 9};
    LwpolylineToArc(c.start, c.end, c.bulge, radius, center);
    const auto where = testing::Message() << c.start.x << "," << c.start.y << " -> " << c.end.x << ","
                                          << c.end.y << " bulge " << c.bulge;
    EXPECT_NEAR(radius, c.radius, 1e-12) << where;
    EXPECT_NEAR(center.x, c.center.x, 1e-12) << where;
    EXPECT_NEAR(center.y, c.center.y, 1e-12) << where;
    EXPECT_EQ(center.z, 0) << where;
  }
}

TEST(Circles, LwpolylineToArcTurnsTheStartOntoTheEnd) {
  // Every chord direction (the axes included) and every kind of bulge: turning the start about the
  // centre by the included angle 4 atan(bulge) reaches the end, both at the distance |radius|.
  const double bulges[] = {0.01, 0.3, 1, 1.7, 40, -0.01, -0.3, -1, -1.7, -40};
  for (int degrees = 0; degrees < 360; degrees += 45) {
    const double a = degrees * M_PI / 180;
    const double dx = degrees % 90 == 0 ? std::round(std::cos(a)) : std::cos(a);
    const double dy = degrees % 90 == 0 ? std::round(std::sin(a)) : std::sin(a);
    const MyPoint start{2, -1, 0}, end{2 + 3 * dx, -1 + 3 * dy, 0};
    // The magnitudes run from a flat arc of about 2 degrees (0.01) through the half circle (1) to
    // about 354 degrees (40), in both directions.
    for (double bulge : bulges) {
      double radius;
      MyPoint center;
      LwpolylineToArc(start, end, bulge, radius, center);
      double x, y;
      // CenterRotateXY takes degrees and turns counter-clockwise for positive angles, so the sign
      // of the bulge alone sets the direction. Any error in the angle is scaled by the radius,
      // about 75 for bulge 0.01, hence the wider tolerance.
      CenterRotateXY(start.x, start.y, center.x, center.y, x, y, 4 * std::atan(bulge) * 180 / M_PI);
      EXPECT_NEAR(x, end.x, 1e-9) << degrees << " bulge " << bulge;
      EXPECT_NEAR(y, end.y, 1e-9) << degrees << " bulge " << bulge;
      // The returned radius carries the direction in its sign, so only its magnitude is a
      // distance.
      EXPECT_NEAR(Distance(center.x, center.y, start.x, start.y), std::fabs(radius), 1e-9);
      // Two comparisons are the macro's arguments, radius < 0 and bulge > 0; they must agree,
      // which ties a negative radius to a counter-clockwise arc.
      EXPECT_EQ(radius<0, bulge> 0) << degrees << " bulge " << bulge;
    }
  }
}

// The second row differs in z alone and still counts as coincident, because only x and y form the
// chord.
TEST(Circles, LwpolylineToArcWithoutAnArc) {
  const struct {
    const char* name;
    MyPoint start, end;
    double bulge;
  } cases[] = {
      {"bulge 0: a straight segment", {0, 0, 0}, {3, 4, 0}, 0},
      {"coincident vertices", {1, 2, 0}, {1, 2, 5}, 0.5},
      {"coincident vertices, half circle", {1, 2, 0}, {1, 2, 0}, 1},
      {"a NaN bulge", {0, 0, 0}, {3, 4, 0}, std::nan("")},
  };
  for (const auto& c : cases) {
    double radius = 9;
    MyPoint center{9, 9, 9};
    LwpolylineToArc(c.start, c.end, c.bulge, radius, center);
    EXPECT_TRUE(std::isnan(radius)) << c.name;
    EXPECT_TRUE(std::isnan(center.x) && std::isnan(center.y)) << c.name;
    // z stays 0 even when x and y have no value, so callers cannot detect a missing arc from z.
    EXPECT_EQ(center.z, 0) << c.name;
  }
}

}  // namespace
