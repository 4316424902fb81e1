// FitEllipse and FitSpline against the true curves, measured by brute force both ways: ellipses
// and splines of every kind that drawings hold, the element counts that keep programs short,
// the exact arcs of circles, corners, fit points, and input that must give nothing.
#include "drawing/CurveFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "CurveDeviation.h"
#include "DxfText.h"
#include "drawing/DxfReader.h"
#include "drawing/SplineCurve.h"

namespace {

using namespace curvecheck;

constexpr double kPi = 3.141592653589793;
constexpr double kTolerance = kCurveTolerance;

TCurvePoint EllipsePoint(const TEllipse& e, double t) {
  const double c = std::cos(t), s = std::sin(t);
  return {e.Center.X + e.MajorAxis.X * c - e.MajorAxis.Y * e.Ratio * s,
          e.Center.Y + e.MajorAxis.Y * c + e.MajorAxis.X * e.Ratio * s};
}

TrueCurve EllipseCurve(const TEllipse& e, double sweep) {
  return {[e](double t) { return EllipsePoint(e, t); }, e.StartParam, e.StartParam + sweep, {}};
}

// The spline over its domain; its corners are the inner knots repeated as often as its degree.
TrueCurve SplineCurve(const TSpline& s) {
  TrueCurve curve{
      [s](double t) { return BasisPoint(s, t); }, s.Knots[s.Degree], s.Knots[s.Control.size()], {}};
  curve.Breaks.assign(s.Knots.begin() + s.Degree, s.Knots.begin() + s.Control.size() + 1);
  return curve;
}

// Vertices that start and end where the curve does, bulges of at most a half turn, last bulge 0,
// and every point of each within the tolerance of the other. Returns the larger distance.
double ExpectFollows(const TrueCurve& curve, const std::vector<TPolyline>& fit,
                     double tolerance = kTolerance) {
  EXPECT_GE(fit.size(), 2u);
  if (fit.size() < 2) return 0;
  const TCurvePoint start = curve.At(curve.T0), end = curve.At(curve.T1);
  const double scale =
      1e-9 * (1 + std::fabs(start.X) + std::fabs(start.Y) + std::fabs(end.X) + std::fabs(end.Y));
  EXPECT_NEAR(fit.front().X, start.X, scale);
  EXPECT_NEAR(fit.front().Y, start.Y, scale);
  EXPECT_NEAR(fit.back().X, end.X, scale);
  EXPECT_NEAR(fit.back().Y, end.Y, scale);
  EXPECT_EQ(fit.back().Bulge, 0);
  for (const TPolyline& v : fit) {
    EXPECT_TRUE(std::isfinite(v.X) && std::isfinite(v.Y));
    EXPECT_LE(std::fabs(v.Bulge), 1);
  }
  const Deviation d = Measure(curve, fit, 2 * tolerance);
  EXPECT_LE(d.CurveToFit, tolerance);
  EXPECT_LE(d.FitToCurve, tolerance);
  return std::max(d.CurveToFit, d.FitToCurve);
}

TEllipse MakeEllipse(double cx, double cy, double major, double angleDegrees, double ratio, double start = 0,
                     double end = 2 * kPi) {
  const double a = angleDegrees * kPi / 180;
  return {{cx, cy}, {major * std::cos(a), major * std::sin(a)}, ratio, start, end};
}

// A clamped knot vector: the ends repeated degree + 1 times, `inner` between.
std::vector<double> Clamped(int degree, const std::vector<double>& inner, double low = 0, double high = 1) {
  std::vector<double> knots(degree + 1, low);
  knots.insert(knots.end(), inner.begin(), inner.end());
  knots.insert(knots.end(), degree + 1, high);
  return knots;
}

std::vector<double> Uniform(size_t count, double first = 0) {
  std::vector<double> knots;
  for (size_t i = 0; i < count; ++i) knots.push_back(first + static_cast<double>(i));
  return knots;
}

TSpline QuarterCircle(double r, TCurvePoint c = {0, 0}) {
  TSpline s;
  s.Degree = 2;
  s.Flags = 4;
  s.Control = {{c.X + r, c.Y}, {c.X + r, c.Y + r}, {c.X, c.Y + r}};
  s.Weights = {1, std::sqrt(0.5), 1};
  s.Knots = Clamped(2, {});
  return s;
}

TEST(FitEllipse, FollowsEllipsesOfEveryShapeAndRange) {
  const struct {
    const char* name;
    TEllipse ellipse;
    double sweep;
  } cases[] = {
      {"circle", MakeEllipse(0, 0, 10, 0, 1), 2 * kPi},
      {"ratio 0.5", MakeEllipse(5, -3, 100, 0, 0.5), 2 * kPi},
      {"ratio 0.5 turned 30", MakeEllipse(5, -3, 100, 30, 0.5), 2 * kPi},
      {"ratio 0.2 turned 200", MakeEllipse(-40, 12, 60, 200, 0.2), 2 * kPi},
      {"ratio 0.9 turned -75", MakeEllipse(1000, 2000, 25, -75, 0.9), 2 * kPi},
      {"flat, ratio 0.01", MakeEllipse(0, 0, 50, 45, 0.01), 2 * kPi},
      {"needle, ratio 1e-6", MakeEllipse(0, 0, 50, 10, 1e-6), 2 * kPi},
      {"ratio 2, taken as it stands", MakeEllipse(0, 0, 20, 0, 2), 2 * kPi},
      {"quarter", MakeEllipse(0, 0, 80, 15, 0.6, 0, kPi / 2), kPi / 2},
      {"partial across the major axis", MakeEllipse(10, 10, 40, 0, 0.4, -0.5, 0.7), 1.2},
      {"wrapping past a full turn", MakeEllipse(0, 0, 30, 90, 0.7, 5.5, 1.0), 2 * kPi - 4.5},
      {"start beyond a turn", MakeEllipse(0, 0, 30, 0, 0.7, 8.0, 9.0), 1.0},
      {"sliver", MakeEllipse(3, 4, 200, 60, 0.3, 1.0, 1.001), 0.001},
      {"tiny", MakeEllipse(0.5, 0.5, 0.02, 10, 0.5), 2 * kPi},
      {"smaller than the tolerance", MakeEllipse(0, 0, 0.003, 0, 0.5), 2 * kPi},
      {"large", MakeEllipse(1e5, -2e5, 1e5, 33, 0.45), 2 * kPi},
      {"far from the origin", MakeEllipse(3e6, 4e6, 20, 0, 0.5), 2 * kPi},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TPolyline> fit = FitEllipse(c.ellipse);
    const double off = ExpectFollows(EllipseCurve(c.ellipse, c.sweep), fit);
    std::cout << "[ ellipse  ] " << c.name << ": " << Elements(fit) << " elements, " << off << " off\n";
  }
}

// A circle is four quarter arcs, counter-clockwise from the start; an arc of a circle is arcs
// of its own radius.
TEST(FitEllipse, CircleIsFourQuarterArcs) {
  const TEllipse circle = MakeEllipse(2, 3, 10, 30, 1);
  const std::vector<TPolyline> fit = FitEllipse(circle);
  ASSERT_EQ(Elements(fit), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(fit[i].Bulge, std::tan(kPi / 8), 1e-12);
    const TCurvePoint p = EllipsePoint(circle, i * kPi / 2);
    EXPECT_NEAR(fit[i].X, p.X, 1e-9);
    EXPECT_NEAR(fit[i].Y, p.Y, 1e-9);
  }
  // Closed exactly, however the last point rounds.
  EXPECT_EQ(fit.back().X, fit.front().X);
  EXPECT_EQ(fit.back().Y, fit.front().Y);
  const std::vector<TPolyline> arc = FitEllipse(MakeEllipse(0, 0, 10, 0, 1, 3 * kPi / 2, kPi / 2));
  ASSERT_EQ(Elements(arc), 2u);
  EXPECT_NEAR(arc[0].Y, -10, 1e-9);
  EXPECT_NEAR(arc[1].X, 10, 1e-9);
  EXPECT_NEAR(arc[0].Bulge, std::tan(kPi / 8), 1e-12);
}

// Far fewer elements than a run of short straight moves would take: a 100-unit ellipse of ratio
// 0.5 fits in a few dozen arcs, and ten times the size costs about twice as many, not ten.
TEST(FitEllipse, TakesFewElements) {
  const size_t medium = Elements(FitEllipse(MakeEllipse(0, 0, 100, 0, 0.5)));
  const size_t large = Elements(FitEllipse(MakeEllipse(0, 0, 1000, 0, 0.5)));
  std::cout << "[ elements ] ellipse 100 x 50: " << medium << ", 1000 x 500: " << large << "\n";
  EXPECT_LE(medium, 40u);
  EXPECT_LE(large, 3 * medium);
}

TEST(FitEllipse, DirectionIsCounterClockwiseFromStartToEnd) {
  // Start on +x, end on +y: the short way round, through the first quadrant.
  const std::vector<TPolyline> fit = FitEllipse(MakeEllipse(0, 0, 10, 0, 0.5, 0, kPi / 2));
  ASSERT_FALSE(fit.empty());
  for (size_t i = 0; i + 1 < fit.size(); ++i) EXPECT_GT(fit[i].Bulge, 0);
  EXPECT_GE(fit[fit.size() / 2].X, 0);
  EXPECT_GE(fit[fit.size() / 2].Y, 0);
}

TEST(FitEllipse, BadInputGivesNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    TEllipse ellipse;
    double tolerance;
  } cases[] = {
      {"no major axis", {{0, 0}, {0, 0}, 0.5}, kTolerance},
      {"ratio 0", {{0, 0}, {10, 0}, 0}, kTolerance},
      {"negative ratio", {{0, 0}, {10, 0}, -0.5}, kTolerance},
      {"ratio NaN", {{0, 0}, {10, 0}, nan}, kTolerance},
      {"ratio infinite", {{0, 0}, {10, 0}, inf}, kTolerance},
      {"centre NaN", {{nan, 0}, {10, 0}, 0.5}, kTolerance},
      {"centre infinite", {{0, inf}, {10, 0}, 0.5}, kTolerance},
      {"axis NaN", {{0, 0}, {10, nan}, 0.5}, kTolerance},
      {"axis infinite", {{0, 0}, {inf, 0}, 0.5}, kTolerance},
      {"axis beyond what doubles measure", {{0, 0}, {1e300, 0}, 0.5}, kTolerance},
      {"start NaN", {{0, 0}, {10, 0}, 0.5, nan, 1}, kTolerance},
      {"end infinite", {{0, 0}, {10, 0}, 0.5, 0, inf}, kTolerance},
      {"tolerance 0", {{0, 0}, {10, 0}, 0.5}, 0},
      {"tolerance negative", {{0, 0}, {10, 0}, 0.5}, -0.01},
      {"tolerance NaN", {{0, 0}, {10, 0}, 0.5}, nan},
  };
  for (const auto& c : cases) EXPECT_TRUE(FitEllipse(c.ellipse, c.tolerance).empty()) << c.name;
}

// An end on the start is the whole ellipse, as a closed ellipse is drawn.
TEST(FitEllipse, EqualParametersAreTheWholeEllipse) {
  const TEllipse e = MakeEllipse(0, 0, 10, 0, 0.5, 1.5, 1.5);
  ExpectFollows(EllipseCurve(e, 2 * kPi), FitEllipse(e));
}

TSpline Cubic() {
  TSpline s;
  s.Control = {{0, 0}, {10, 25}, {30, -10}, {45, 30}, {60, 0}, {70, 20}, {90, 5}};
  s.Knots = Clamped(3, {0.2, 0.35, 0.7});
  return s;
}

TSpline Quadratic() {
  TSpline s;
  s.Degree = 2;
  s.Control = {{0, 0}, {20, 40}, {50, 45}, {60, 0}, {100, 10}};
  s.Knots = Clamped(2, {1, 3}, 0, 4);
  return s;
}

// A NURBS circle of nine points: four rational quadratic quarters.
TSpline FullCircle(double r) {
  TSpline s;
  s.Degree = 2;
  s.Flags = 1 | 4;
  const double w = std::sqrt(0.5);
  s.Control = {{r, 0}, {r, r}, {0, r}, {-r, r}, {-r, 0}, {-r, -r}, {0, -r}, {r, -r}, {r, 0}};
  s.Weights = {1, w, 1, w, 1, w, 1, w, 1};
  s.Knots = Clamped(2, {0.25, 0.25, 0.5, 0.5, 0.75, 0.75});
  return s;
}

// Closed and periodic as CAD programs write it: uniform knots that are not clamped, the first
// `degree` control points repeated at the end.
TSpline Periodic(int degree, double size) {
  TSpline s;
  s.Degree = degree;
  s.Flags = 1 | 2 | 8;
  const std::vector<TCurvePoint> ring = {{0, 0},
                                         {size, -0.2 * size},
                                         {1.3 * size, 0.6 * size},
                                         {0.7 * size, 1.1 * size},
                                         {-0.3 * size, 0.8 * size}};
  s.Control = ring;
  for (int i = 0; i < degree; ++i) s.Control.push_back(ring[i]);
  s.Knots = Uniform(s.Control.size() + degree + 1, -degree);
  return s;
}

TSpline Scaled(TSpline s, double factor, TCurvePoint shift = {0, 0}) {
  for (TCurvePoint& p : s.Control) p = {p.X * factor + shift.X, p.Y * factor + shift.Y};
  return s;
}

TEST(FitSpline, FollowsSplinesOfEveryKind) {
  TSpline unclamped = Cubic();
  unclamped.Knots = Uniform(unclamped.Control.size() + 4, 10);
  TSpline nonuniform = Cubic();
  nonuniform.Knots = Clamped(3, {0.01, 0.02, 0.9}, 0, 1);
  TSpline weighted = Cubic();
  weighted.Flags = 4;
  weighted.Weights = {1, 3, 0.5, 1, 8, 1, 1};
  TSpline degree1;
  degree1.Degree = 1;
  degree1.Control = {{0, 0}, {10, 0}, {10, 10}, {25, 12}, {0, 30}};
  degree1.Knots = Clamped(1, {1, 2, 3}, 0, 4);
  TSpline degree5 = Cubic();
  degree5.Degree = 5;
  degree5.Knots = Clamped(5, {0.5});
  TSpline loop;  // a Bezier that crosses itself
  loop.Control = {{0, 0}, {40, 30}, {-10, 30}, {30, 0}};
  loop.Knots = Clamped(3, {});
  TSpline cusp;  // a Bezier with a cusp: its control polygon crosses symmetrically
  cusp.Control = {{0, 0}, {30, 20}, {0, 20}, {30, 0}};
  cusp.Knots = Clamped(3, {});
  TSpline straight;  // collinear control points
  straight.Control = {{0, 0}, {10, 5}, {20, 10}, {40, 20}};
  straight.Knots = Clamped(3, {});
  TSpline doubledKnot = Cubic();  // an inner knot twice: still smooth (C1)
  doubledKnot.Knots = Clamped(3, {0.4, 0.4, 0.7});

  const struct {
    const char* name;
    TSpline spline;
  } cases[] = {
      {"cubic", Cubic()},
      {"quadratic", Quadratic()},
      {"cubic, unclamped knots", unclamped},
      {"cubic, crowded knots", nonuniform},
      {"cubic, rational", weighted},
      {"degree 1", degree1},
      {"degree 5", degree5},
      {"loop", loop},
      {"cusp", cusp},
      {"straight", straight},
      {"knot doubled", doubledKnot},
      {"circle, rational", FullCircle(25)},
      {"periodic cubic", Periodic(3, 40)},
      {"periodic quadratic", Periodic(2, 40)},
      {"tiny", Scaled(Cubic(), 0.001, {5, 5})},
      {"large", Scaled(Cubic(), 2000, {-1e5, 3e5})},
      {"far from the origin", Scaled(Cubic(), 1, {5e6, -7e6})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TPolyline> fit = FitSpline(c.spline);
    const double off = ExpectFollows(SplineCurve(c.spline), fit);
    std::cout << "[ spline   ] " << c.name << ": " << Elements(fit) << " elements, " << off << " off\n";
  }
}

// A quarter circle as a rational quadratic is one arc; the NURBS circle four.
TEST(FitSpline, RationalCirclesAreArcs) {
  const std::vector<TPolyline> quarter = FitSpline(QuarterCircle(10, {3, 4}));
  ASSERT_EQ(Elements(quarter), 1u);
  EXPECT_NEAR(quarter[0].X, 13, 1e-12);
  EXPECT_NEAR(quarter[0].Y, 4, 1e-12);
  EXPECT_NEAR(quarter[0].Bulge, std::tan(kPi / 8), 1e-9);
  const std::vector<TPolyline> circle = FitSpline(FullCircle(25));
  ASSERT_EQ(Elements(circle), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(circle[i].Bulge, std::tan(kPi / 8), 1e-9);
}

// Degree 1 is its control polygon: one straight element per leg.
TEST(FitSpline, DegreeOneIsItsControlPolygon) {
  TSpline s;
  s.Degree = 1;
  s.Control = {{0, 0}, {10, 0}, {10, 10}, {25, 12}, {0, 30}};
  s.Knots = Clamped(1, {0.1, 0.5, 0.6});
  const std::vector<TPolyline> fit = FitSpline(s);
  ASSERT_EQ(fit.size(), s.Control.size());
  for (size_t i = 0; i < fit.size(); ++i) {
    EXPECT_DOUBLE_EQ(fit[i].X, s.Control[i].X);
    EXPECT_DOUBLE_EQ(fit[i].Y, s.Control[i].Y);
    EXPECT_EQ(fit[i].Bulge, 0);
  }
}

// A curve that sags from its chord by a hundredth of the tolerance is cut as a line, not as an
// arc of a radius the machine can hardly compute.
TEST(FitSpline, NearlyStraightIsALine) {
  TSpline s;
  s.Control = {{0, 0}, {10.0 / 3, 0.4e-4 / 0.3}, {20.0 / 3, 0.4e-4 / 0.3}, {10, 0}};
  s.Knots = Clamped(3, {});
  EXPECT_NEAR(BasisPoint(s, 0.5).Y, 1e-4, 1e-12);
  const std::vector<TPolyline> fit = FitSpline(s);
  ASSERT_EQ(Elements(fit), 1u);
  EXPECT_EQ(fit[0].Bulge, 0);
}

// An inner knot repeated as often as the degree is a corner: a vertex lies on it.
TEST(FitSpline, CornerAtAFullKnotIsAVertex) {
  TSpline s;
  s.Control = {{0, 0}, {10, 20}, {20, 20}, {30, 0}, {40, 20}, {50, 20}, {60, 0}};
  s.Knots = Clamped(3, {0.5, 0.5, 0.5});
  const TCurvePoint corner = BasisPoint(s, 0.5);
  EXPECT_NEAR(corner.X, 30, 1e-12);
  EXPECT_NEAR(corner.Y, 0, 1e-12);
  const std::vector<TPolyline> fit = FitSpline(s);
  ExpectFollows(SplineCurve(s), fit);
  bool onCorner = false;
  for (const TPolyline& v : fit) onCorner = onCorner || (std::fabs(v.X - 30) < 1e-9 && std::fabs(v.Y) < 1e-9);
  EXPECT_TRUE(onCorner);
}

TEST(FitSpline, TakesFewElements) {
  const size_t cubic = Elements(FitSpline(Cubic()));
  const size_t large = Elements(FitSpline(Scaled(Cubic(), 10)));
  std::cout << "[ elements ] cubic about 90 long: " << cubic << ", ten times that: " << large << "\n";
  EXPECT_LE(cubic, 30u);
  EXPECT_LE(large, 3 * cubic);
}

// Weights that do not match the control points are left out; a weight that is not a positive
// number leaves no curve to draw.
TEST(FitSpline, WeightsCountOnlyWhenOnePerPoint) {
  TSpline unweighted = Cubic();
  TSpline mismatched = Cubic();
  mismatched.Weights = {2, 0.5};
  const std::vector<TPolyline> a = FitSpline(unweighted), b = FitSpline(mismatched);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].X, b[i].X);
    EXPECT_EQ(a[i].Bulge, b[i].Bulge);
  }
}

TEST(FitSpline, BadInputGivesNothing) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  auto with = [](auto change) {
    TSpline s = Cubic();
    change(s);
    return s;
  };
  TSpline hugeDegree;
  hugeDegree.Degree = 1000;
  hugeDegree.Control.assign(1001, {1, 1});
  hugeDegree.Control[500] = {50, 80};
  hugeDegree.Knots = Clamped(1000, {});
  const struct {
    const char* name;
    TSpline spline;
  } cases[] = {
      {"nothing", TSpline{}},
      {"one knot short", with([](TSpline& s) { s.Knots.pop_back(); })},
      {"one knot over", with([](TSpline& s) { s.Knots.push_back(1); })},
      {"no knots", with([](TSpline& s) { s.Knots.clear(); })},
      {"knots decreasing", with([](TSpline& s) { std::swap(s.Knots[4], s.Knots[6]); })},
      {"knot NaN", with([](TSpline& s) { s.Knots[5] = nan; })},
      {"knot infinite", with([](TSpline& s) { s.Knots.back() = inf; })},
      {"knots all equal", with([](TSpline& s) { s.Knots.assign(s.Knots.size(), 2); })},
      {"degree 0", with([](TSpline& s) { s.Degree = 0; })},
      {"degree negative", with([](TSpline& s) { s.Degree = -3; })},
      {"degree above the points", with([](TSpline& s) {
         s.Degree = 7;
         s.Knots = Clamped(7, {});
       })},
      {"degree 1000", hugeDegree},
      {"control point NaN", with([](TSpline& s) { s.Control[3].X = nan; })},
      {"control point infinite", with([](TSpline& s) { s.Control[0].Y = -inf; })},
      {"control points beyond what doubles measure", with([](TSpline& s) {
         s.Control[2] = {1e300, 1e300};
       })},
      {"all control points on one spot", with([](TSpline& s) {
         s.Control.assign(s.Control.size(), {4, 5});
       })},
      {"inner knot repeated beyond the degree", with([](TSpline& s) {
         s.Knots = Clamped(3, {0.5, 0.5, 0.5, 0.5});
       })},
      {"weight 0", with([](TSpline& s) { s.Weights.assign(s.Control.size(), 1), s.Weights[2] = 0; })},
      {"weight negative", with([](TSpline& s) { s.Weights.assign(s.Control.size(), 1), s.Weights[2] = -1; })},
      {"weight NaN", with([](TSpline& s) { s.Weights.assign(s.Control.size(), 1), s.Weights[2] = nan; })},
      {"weights 1e300 apart",
       with([](TSpline& s) { s.Weights.assign(s.Control.size(), 1e-150), s.Weights[2] = 1e150; })},
      {"one fit point", with([](TSpline& s) {
         s.Control.clear();
         s.Fit = {{1, 1}};
       })},
      {"fit points on one spot", with([](TSpline& s) {
         s.Control.clear();
         s.Fit = {{1, 1}, {1, 1}, {1, 1}};
       })},
      {"fit point NaN", with([](TSpline& s) {
         s.Control.clear();
         s.Fit = {{1, 1}, {nan, 1}, {4, 1}};
       })},
  };
  for (const auto& c : cases) EXPECT_TRUE(FitSpline(c.spline).empty()) << c.name;
  EXPECT_TRUE(FitSpline(Cubic(), 0).empty());
  EXPECT_TRUE(FitSpline(Cubic(), nan).empty());
  EXPECT_TRUE(FitSpline(Cubic(), inf).empty());
}

// A cubic through random points, uniform knots.
TSpline Wild(int points, double size) {
  TSpline s;
  unsigned state = 12345;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<double>(state >> 8) / (1 << 24);
  };
  for (int i = 0; i < points; ++i) s.Control.push_back({next() * size, next() * size});
  std::vector<double> inner;
  for (int i = 1; i + 3 < points; ++i) inner.push_back(i);
  s.Knots = Clamped(3, inner, 0, points - 3);
  return s;
}

// However wild the control points, the curve is followed; the work and the result stay bounded,
// and a curve that would take more elements than its input warrants gives nothing.
TEST(FitSpline, WildSplinesStayBounded) {
  const TSpline wild = Wild(60, 1000);
  ExpectFollows(SplineCurve(wild), FitSpline(wild));
  const size_t elements = Elements(FitSpline(Wild(400, 2000)));
  std::cout << "[ elements ] 400 random control points in 2000: " << elements << "\n";
  EXPECT_GT(elements, 400u);
  EXPECT_LE(elements, CurveElementBound(400));
  EXPECT_TRUE(FitSpline(Wild(100, 1e4), 1e-5).empty());
}

// Fit points alone: the cubic through them, within the tolerance of each, closed when flagged.
TEST(FitSpline, FitPointsArePassedThrough) {
  std::vector<TCurvePoint> wave;
  for (int i = 0; i <= 12; ++i) wave.push_back({i * 10.0, 15 * std::sin(i * 0.7)});
  TSpline open;
  open.Fit = wave;
  TSpline closed;
  closed.Flags = 1;
  for (int i = 0; i < 10; ++i) closed.Fit.push_back({40 * std::cos(i * 0.628), 25 * std::sin(i * 0.628)});
  TSpline lines;
  lines.Degree = 1;
  lines.Fit = {{0, 0}, {5, 5}, {5, 5}, {10, 0}};
  for (const TSpline* s : {&open, &closed, &lines}) {
    const std::vector<TPolyline> fit = FitSpline(*s);
    ASSERT_GE(fit.size(), 2u);
    const auto curve = TFitPointCurve::Make(s->Fit, s->Flags & 1, kTolerance);
    ASSERT_TRUE(curve.has_value());
    const double end = curve->Knots().back().T;
    if (s->Degree != 1) {
      ExpectFollows({[&](double t) {
                       const TCurvePoint p = curve->At(t);
                       return TCurvePoint{p.X + curve->Origin().X, p.Y + curve->Origin().Y};
                     },
                     0,
                     end,
                     {}},
                    fit);
    }
    // Each fit point lies on the fitted lines and arcs.
    for (const TCurvePoint& f : s->Fit) {
      const Deviation d = Measure({[f](double) { return f; }, 0, 1, {}}, fit, 1);
      EXPECT_LE(d.CurveToFit, kTolerance) << f.X << "," << f.Y;
    }
  }
  const std::vector<TPolyline> ring = FitSpline(closed);
  EXPECT_NEAR(ring.front().X, ring.back().X, 1e-9);
  EXPECT_NEAR(ring.front().Y, ring.back().Y, 1e-9);
}

// The interpolating cubic goes through its points, is smooth where a periodic one closes, and
// stays near the circle its points were taken from.
TEST(FitPointCurve, InterpolatesSmoothly) {
  std::vector<TCurvePoint> points;
  for (int i = 0; i < 16; ++i)
    points.push_back({7 + 50 * std::cos(i * kPi / 8), -3 + 50 * std::sin(i * kPi / 8)});
  const auto curve = TFitPointCurve::Make(points, true, kTolerance);
  ASSERT_TRUE(curve.has_value());
  const std::vector<TCurveKnot> knots = curve->Knots();
  ASSERT_EQ(knots.size(), points.size() + 1);
  for (size_t i = 0; i < knots.size(); ++i) {
    const TCurvePoint p = curve->At(knots[i].T);
    const TCurvePoint& f = points[i % points.size()];
    EXPECT_NEAR(p.X + curve->Origin().X, f.X, 1e-9);
    EXPECT_NEAR(p.Y + curve->Origin().Y, f.Y, 1e-9);
  }
  const double end = knots.back().T, h = 1e-4;
  const TCurvePoint a = curve->At(h), b = curve->At(0), c = curve->At(end - h), d = curve->At(end);
  EXPECT_NEAR((a.X - b.X) / h, (d.X - c.X) / h, 1e-3);
  EXPECT_NEAR((a.Y - b.Y) / h, (d.Y - c.Y) / h, 1e-3);
  for (double t = 0; t <= end; t += end / 500) {
    const TCurvePoint p = curve->At(t);
    EXPECT_NEAR(std::hypot(p.X + curve->Origin().X - 7, p.Y + curve->Origin().Y + 3), 50, 0.05);
  }
}

// A spline saved with fit points and end tangents but no control points follows the curve CAD
// programs draw through them: the cubic whose end derivatives are the unit tangents times the fit
// points' total chord length, over chord-length parameters from 0 to 1. The reference is that
// curve's B-spline as python3-ezdxf 0.18 computes it, fit_points_to_cad_cv(fit, tangents) for the
// fit points and tangents of the drawing.
TEST(FitSpline, FitPointsWithEndTangentsFollowTheCurveOfCadPrograms) {
  const TDxfDrawing drawing =
      ReadDxfFile((dxftext::SourceDir() / "drawing/tests/fixtures/faulty/spline_fit_tangents.dxf").string());
  ASSERT_EQ(drawing.Entities.size(), 1u);
  TSpline reference;
  reference.Control = {{0, 0},
                       {0, 8.333333333333},
                       {21.380434222897, 21.754014151344},
                       {48.511973772716, -0.462676270517},
                       {65.109115029843, 39.562275291615},
                       {84.729537233053, 25.270462766947},
                       {90, 20}};
  reference.Knots = {0, 0, 0, 0, 0.238387209005, 0.481495415106, 0.78677999828, 1, 1, 1, 1};
  ExpectFollows(SplineCurve(reference), drawing.Entities[0].Vertices);

  // The same spline in a block inserted at (100, 0) and turned a quarter: its tangents turn with it.
  const std::string spline =
      "0|SPLINE|70|8|71|3|74|5|12|0|22|1|13|0.7071067811865476|23|-0.7071067811865476|11|0|21|0|11|20|21|15|"
      "11|45|21|10|11|70|21|30|11|90|21|20";
  dxftext::TempFolder folder;
  const TDxfDrawing inserted = ReadDxfFile(folder.Write(
      "block.dxf",
      dxftext::Pairs("0|SECTION|2|BLOCKS|0|BLOCK|2|CURVE|10|0|20|0|70|0|" + spline + "|0|ENDBLK|0|ENDSEC") +
          dxftext::EntitiesOf("0|INSERT|2|CURVE|10|100|20|0|50|90")));
  ASSERT_EQ(inserted.Entities.size(), 1u);
  TSpline turned = reference;
  for (TCurvePoint& p : turned.Control) p = {100 - p.Y, p.X};
  ExpectFollows(SplineCurve(turned), inserted.Entities[0].Vertices);
}

}  // namespace
