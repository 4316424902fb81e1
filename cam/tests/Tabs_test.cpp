// Where holding tabs stand on a closed path: spread evenly by length, each on one line or arc, clear of
// the corners by half its width and the tool's radius, apart from one another, and fewer where the path
// has no room; and the heights of a pass that rises over them.
#include "cam/ops/Tabs.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cam/ops/Heights.h"

namespace {

using namespace cam;

constexpr double kWidth = 8, kRadius = 3;

// A square from (0, 0) of side `side`, counter-clockwise, its corners rounded by `round` (0: sharp).
TContour Square(double side, double round) {
  TContour c;
  c.Closed = true;
  const TCutPoint corners[4] = {{side, 0}, {side, side}, {0, side}, {0, 0}};
  TCutPoint at{round, 0};
  for (int k = 0; k < 4; ++k) {
    const TCutPoint corner = corners[k], along = Heading(k * kPi / 2), next = Heading((k + 1) * kPi / 2);
    const TCutPoint end = corner - round * along;
    c.Segments.push_back({at, end, false, {}, 0});
    if (round > 0) {
      const TCutPoint after = corner + round * next;
      c.Segments.push_back({end, after, true, end + round * next, 90});
      at = after;
    } else {
      at = end;
    }
  }
  c.Segments.back().End = c.Segments.front().Start;
  return c;
}

TEST(Tabs, SpreadEvenlyKeptOffCornersAndApart) {
  const struct {
    const char* what;
    TContour path;
    size_t asked, placed;
  } cases[] = {
      {"one in the middle of each side", Square(40, 0), 4, 4},
      {"two on each side", Square(40, 0), 8, 8},
      {"more than the sides hold", Square(40, 0), 12, 8},
      {"never on the rounding arcs, shorter than a tab", Square(40, 3), 16, 8},
      {"a square too small for any", Square(12, 0), 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TMeasuredPath path(c.path);
    const std::vector<TTab> tabs = PlaceTabs(path, {c.asked, kWidth, kRadius, false});
    ASSERT_EQ(tabs.size(), c.placed);
    for (size_t k = 0; k < tabs.size(); ++k) {
      const TTab& tab = tabs[k];
      EXPECT_NEAR(tab.To - tab.From, kWidth, 1e-9);
      double t0 = 0, t1 = 0;
      const size_t curve = path.CurveAt(tab.From, t0);
      EXPECT_EQ(path.CurveAt(tab.To - 1e-9, t1), curve) << "on one line";
      EXPECT_FALSE(path.Curves()[curve].IsArc);
      // A sharp corner at each end of a side: the tab's middle half its width and a radius from it.
      const double middle = (tab.From + tab.To) / 2,
                   side = c.path.Segments.size() == 4 ? path.Length() / 4 : 0;
      if (side > 0) {
        const double along = std::fmod(middle, side);
        EXPECT_GE(along, kWidth / 2 + kRadius - 1e-9);
        EXPECT_LE(along, side - kWidth / 2 - kRadius + 1e-9);
      }
      if (k > 0) {
        EXPECT_GE(tab.From - tabs[k - 1].To, 2 * kRadius - 1e-9) << "apart";
      }
    }
  }
  // Four tabs stand in the middles of the sides.
  const std::vector<TTab> four = PlaceTabs(TMeasuredPath(Square(40, 0)), {4, kWidth, kRadius, false});
  for (size_t k = 0; k < 4; ++k)
    EXPECT_NEAR((four[k].From + four[k].To) / 2, 20 + 40.0 * static_cast<double>(k), 1e-9);
}

// On an arc the tab's width counts on the part's edge, a radius from the path: inside the path's
// circle when the part lies toward its centre.
TEST(Tabs, OnAnArcTheWidthIsTheEdges) {
  TContour circle;
  circle.Closed = true;
  circle.Segments.push_back({{23, 0}, {23, 0}, true, {0, 0}, 360});  // the path about a disc of radius 20
  const TMeasuredPath path(circle);
  // Counter-clockwise with the waste outside, on the tool's right: the disc is on the left, toward the
  // centre.
  const std::vector<TTab> tabs = PlaceTabs(path, {3, kWidth, kRadius, false});
  ASSERT_EQ(tabs.size(), 3u);
  for (const TTab& tab : tabs) EXPECT_NEAR((tab.To - tab.From) * 20 / 23, kWidth, 1e-9);
}

// A ramp down and a tab to rise over: the tool follows the higher, with the crossings between them.
TEST(Heights, TheHigherOfTwoProfiles) {
  const THeights ramp({{0, 0}, {10, -5}, {30, -5}});
  const THeights tab({{4, -5}, {4, -2}, {20, -2}, {20, -5}});
  const THeights both = ramp.Max(tab);
  EXPECT_DOUBLE_EQ(both.At(2), -1);
  EXPECT_DOUBLE_EQ(both.At(6), -2) << "over the tab where the ramp is below it";
  EXPECT_DOUBLE_EQ(both.Before(20), -2);
  EXPECT_DOUBLE_EQ(both.At(20), -5) << "straight down after the tab";
  EXPECT_DOUBLE_EQ(both.At(25), -5);
  // The ramp meets the tab's top at 4.
  bool crossing = false;
  for (const THeightPoint& p : both.Points())
    crossing = crossing || (std::fabs(p.S - 4) < 1e-12 && p.Z == -2);
  EXPECT_TRUE(crossing);
}

}  // namespace
