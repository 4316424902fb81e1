// The point-in-contour test on true outlines (arcs as arcs: a point between an arc and its chord is
// where the arc puts it), areas and bounds with arcs, and the nesting of closed contours, its grid of
// bounds checked against every pair.
#include "cam/geometry/Containment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "cam/tests/Shapes.h"

namespace {

using namespace shapes;
constexpr double kPi = 3.141592653589793;

// 10 x 4 with half-circle ends: x from -2 to 12.
TContour Stadium() {
  return Contour({Line(0, 0, 10, 0), Arc(10, 0, 10, 2, 180), Line(10, 4, 0, 4), Arc(0, 4, 0, 2, 180)});
}

// The 10 x 10 square whose top edge is a clockwise arc about (5, 15), bitten down to y = 15 - 5 sqrt 2.
TContour BittenSquare() {
  return Contour({Line(0, 0, 10, 0), Line(10, 0, 10, 10), Arc(10, 10, 5, 15, -90), Line(0, 10, 0, 0)});
}

const char* Name(TPlace place) {
  return place == TPlace::Inside ? "inside" : place == TPlace::Outside ? "outside" : "on the outline";
}

TEST(Containment, PlaceOfPointOnTrueOutlines) {
  const struct {
    const char* shape;
    TContour contour;
    TCutPoint point;
    TPlace place;
  } cases[] = {
      {"square", Rectangle(0, 0, 10, 10), {5, 5}, TPlace::Inside},
      {"square", Rectangle(0, 0, 10, 10), {15, 5}, TPlace::Outside},
      {"square", Rectangle(0, 0, 10, 10), {-1, 5}, TPlace::Outside},
      {"square", Rectangle(0, 0, 10, 10), {10, 5}, TPlace::OnOutline},
      {"square", Rectangle(0, 0, 10, 10), {0, 0}, TPlace::OnOutline},
      {"clockwise square", Rectangle(0, 0, 10, 10, true), {5, 5}, TPlace::Inside},
      {"clockwise square", Rectangle(0, 0, 10, 10, true), {5, 11}, TPlace::Outside},
      {"circle", Circle(0, 0, 5), {0, 0}, TPlace::Inside},
      {"circle", Circle(0, 0, 5), {4.9, 0}, TPlace::Inside},
      {"circle", Circle(0, 0, 5), {0, -5}, TPlace::OnOutline},
      {"circle", Circle(0, 0, 5), {3.6, 3.6}, TPlace::Outside},
      // Beyond the chords of the round ends, inside the arcs.
      {"stadium", Stadium(), {11.9, 2}, TPlace::Inside},
      {"stadium", Stadium(), {-1.9, 2}, TPlace::Inside},
      {"stadium", Stadium(), {11.5, 3.5}, TPlace::Outside},
      {"stadium", Stadium(), {12.1, 2}, TPlace::Outside},
      {"stadium", Stadium(), {12, 2}, TPlace::OnOutline},
      // On the chord of an arc, between its ends.
      {"stadium", Stadium(), {10, 2}, TPlace::Inside},
      {"stadium", Stadium(), {0, 1}, TPlace::Inside},
      // Between the inward arc and its chord: bitten out.
      {"bitten square", BittenSquare(), {5, 9}, TPlace::Outside},
      {"bitten square", BittenSquare(), {5, 7.5}, TPlace::Inside},
      {"bitten square", BittenSquare(), {9.9, 9.5}, TPlace::Inside},
      {"bitten square", BittenSquare(), {5, 10.5}, TPlace::Outside},
      {"bitten square", BittenSquare(), {5, 15 - 5 * std::sqrt(2.0)}, TPlace::OnOutline},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Name(PlaceOfPoint(c.point, c.contour)), std::string(Name(c.place)))
        << c.shape << " (" << c.point.X << ", " << c.point.Y << ")";
}

TEST(Containment, AreasAndBoundsCountTheArcs) {
  const struct {
    const char* shape;
    TContour contour;
    double area;
    TBounds bounds;
  } cases[] = {
      {"square", Rectangle(0, 0, 10, 10), 100, {0, 0, 10, 10}},
      {"clockwise square", Rectangle(0, 0, 10, 10, true), -100, {0, 0, 10, 10}},
      {"circle", Circle(3, 4, 2), 4 * kPi, {1, 2, 5, 6}},
      {"stadium", Stadium(), 40 + 4 * kPi, {-2, 0, 12, 4}},
      {"bitten square", BittenSquare(), 100 - 25 * (kPi / 2 - 1), {0, 0, 10, 10}},
      {"quarter arc", Contour({Arc(2, 0, 0, 0, 90), Line(0, 2, 0, 0), Line(0, 0, 2, 0)}), kPi, {0, 0, 2, 2}},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(SignedArea(c.contour), c.area, 1e-9) << c.shape;
    const TBounds b = BoundsOf(c.contour);
    EXPECT_NEAR(b.MinX, c.bounds.MinX, 1e-9) << c.shape;
    EXPECT_NEAR(b.MinY, c.bounds.MinY, 1e-9) << c.shape;
    EXPECT_NEAR(b.MaxX, c.bounds.MaxX, 1e-9) << c.shape;
    EXPECT_NEAR(b.MaxY, c.bounds.MaxY, 1e-9) << c.shape;
  }
}

TEST(Containment, NestingOfAPlateWithHolesAndAnIslandInAHole) {
  // 0 the plate, whose top edge arches from (200, 100) to (0, 100) about (100, -87.5) up to y = 125;
  // 1 a hole; 2 a square hole; 3 an island in it; 4 a hole above the arch's chord; 5 an open line.
  const double archSweep = 2 * std::atan2(100, 187.5) * 180 / kPi;
  const std::vector<TContour> contours = {
      Contour({Line(0, 0, 200, 0), Line(200, 0, 200, 100), Arc(200, 100, 100, -87.5, archSweep),
               Line(0, 100, 0, 0)}),
      Circle(30, 50, 10),
      Rectangle(75, 25, 125, 75),
      Circle(100, 50, 12),
      Circle(100, 112, 5),
      Contour({Line(20, 85, 60, 85)}, false),
  };
  ASSERT_NEAR(Midpoint(contours[0].Segments[2]).Y, 125, 1e-9);

  const TNesting nesting = NestContours(contours);
  EXPECT_EQ(nesting.Depth, (std::vector<size_t>{0, 1, 1, 2, 1, 0}));
  const size_t none = TNesting::kNone;
  EXPECT_EQ(nesting.Parent, (std::vector<size_t>{none, 0, 0, 2, 0, none}));
  std::vector<size_t> islandIn(nesting.ContainersOf(3).begin(), nesting.ContainersOf(3).end());
  std::sort(islandIn.begin(), islandIn.end());
  EXPECT_EQ(islandIn, (std::vector<size_t>{0, 2}));
}

// Contours drawn twice, or touching along an edge, do not lie in one another.
TEST(Containment, CopiesAndNeighboursDoNotNest) {
  const std::vector<TContour> contours = {Rectangle(0, 0, 10, 10), Rectangle(0, 0, 10, 10, true),
                                          Rectangle(10, 0, 15, 10), Rectangle(2, 2, 10, 8)};
  // The last shares its right edge with the first and lies inside it.
  EXPECT_EQ(NestContours(contours).Depth, (std::vector<size_t>{0, 0, 0, 2}));
}

// The grid of bounds finds exactly the pairs that testing every pair finds.
TEST(Containment, NestingThroughTheGridMatchesEveryPair) {
  std::mt19937 random(15);
  std::uniform_real_distribution<double> at(0, 1000), size(0.5, 300);
  std::vector<TContour> contours;
  for (int i = 0; i < 400; ++i) {
    const double x = at(random), y = at(random), s = size(random) * (i % 7 == 0 ? 3 : 1);
    contours.push_back(i % 3 == 0 ? Circle(x, y, s / 2) : Rectangle(x, y, x + s, y + s * 0.7, i % 2 == 0));
  }
  contours.push_back(Contour({Line(0, 0, 5, 5)}, false));
  const TNesting nesting = NestContours(contours);
  for (size_t inner = 0; inner < contours.size(); ++inner) {
    std::vector<size_t> expected;
    for (size_t outer = 0; outer < contours.size(); ++outer) {
      if (outer == inner || !contours[inner].Closed || !contours[outer].Closed) continue;
      if (std::fabs(SignedArea(contours[outer])) <= std::fabs(SignedArea(contours[inner]))) continue;
      for (const TCutSegment& s : contours[inner].Segments) {
        const TPlace place = PlaceOfPoint(Midpoint(s), contours[outer]);
        if (place == TPlace::OnOutline) continue;
        if (place == TPlace::Inside) expected.push_back(outer);
        break;
      }
    }
    std::vector<size_t> found(nesting.ContainersOf(inner).begin(), nesting.ContainersOf(inner).end());
    std::sort(found.begin(), found.end());
    ASSERT_EQ(found, expected) << "contour " << inner;
    EXPECT_EQ(nesting.Depth[inner], expected.size());
  }
}

}  // namespace
