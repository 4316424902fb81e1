// The drilling route: short on a grid of holes in any file order, whole and without repeats on
// awkward sets of holes.
#include "cam/ops/DrillRoute.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace {

// Each hole exactly once.
testing::AssertionResult Whole(const std::vector<size_t>& route, size_t holes) {
  std::vector<size_t> sorted = route;
  std::sort(sorted.begin(), sorted.end());
  std::vector<size_t> all(holes);
  std::iota(all.begin(), all.end(), size_t{0});
  if (sorted == all) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the route does not visit each hole once";
}

// A 20 x 20 grid of holes 10 apart from the origin, where the tool starts, in random file orders:
// the serpentine (row by row, every other row backwards) is 399 steps of 10 long.
TEST(DrillRoute, GridInRandomOrderWithinFivePercentOfTheSerpentine) {
  std::vector<TCutPoint> grid;
  for (int row = 0; row < 20; ++row)
    for (int column = 0; column < 20; ++column) grid.push_back({column * 10.0, row * 10.0});
  const double serpentine = 399 * 10;
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    std::vector<TCutPoint> holes = grid;
    std::shuffle(holes.begin(), holes.end(), std::mt19937(seed));
    const std::vector<size_t> route = DrillRoute(holes, {0, 0});
    ASSERT_TRUE(Whole(route, holes.size()));
    EXPECT_LE(RouteLength(holes, route, {0, 0}), 1.05 * serpentine) << "seed " << seed;
  }
}

// Random holes: far shorter than their file order, and within about 15 % of the length of the best
// route through so many random holes in a square of side L, about 0.7124 sqrt(n) L (a little more for
// a set this small, whose holes near the sides have fewer neighbours).
TEST(DrillRoute, RandomHolesShorterThanTheirFileOrder) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> place(0, 500);
  std::vector<TCutPoint> holes(2000);
  for (TCutPoint& h : holes) h = {place(random), place(random)};
  const std::vector<size_t> route = DrillRoute(holes, {0, 0});
  ASSERT_TRUE(Whole(route, holes.size()));
  std::vector<size_t> file(holes.size());
  std::iota(file.begin(), file.end(), size_t{0});
  EXPECT_LT(RouteLength(holes, route, {0, 0}), 1.15 * 0.7124 * std::sqrt(2000.0) * 500);
  EXPECT_LT(RouteLength(holes, route, {0, 0}), RouteLength(holes, file, {0, 0}) / 10);
}

// No holes, one, holes on top of each other, all on one line: each visited once.
TEST(DrillRoute, AwkwardSets) {
  const std::vector<std::vector<TCutPoint>> sets = {
      {},
      {{5, 5}},
      {{1, 1}, {1, 1}, {1, 1}, {2, 2}},
      {{0, 0}, {30, 0}, {10, 0}, {20, 0}, {40, 0}, {1e6, 0}},
  };
  for (const std::vector<TCutPoint>& holes : sets) {
    const std::vector<size_t> route = DrillRoute(holes, {-3, 0});
    EXPECT_TRUE(Whole(route, holes.size()));
  }
  // Along a line from its end: in order.
  const std::vector<TCutPoint> line = sets[3];
  EXPECT_DOUBLE_EQ(RouteLength(line, DrillRoute(line, {-3, 0}), {-3, 0}), 3 + 1e6);
}

}  // namespace
