// The cutting order: file order as it comes; inside-first with open contours first, every closed
// contour after all those inside it, and the nearest free start next, its grid search checked against
// a search of every free contour.
#include "cam/ops/Order.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "cam/geometry/Containment.h"
#include "cam/tests/Shapes.h"

namespace {

using namespace shapes;

TEST(Order, FileOrderKeepsTheContoursAsTheyCome) {
  const std::vector<TContour> contours = {Rectangle(0, 0, 100, 100), Circle(50, 50, 10),
                                          Contour({Line(0, 0, 1, 1)}, false)};
  EXPECT_EQ(OrderContours(contours, TCutOrder::File), (std::vector<size_t>{0, 1, 2}));
}

TEST(Order, InsideFirstCutsHolesAndIslandsBeforeWhatHoldsThem) {
  // The plate first, as drawings often have it; open engravings among the rest.
  const std::vector<TContour> contours = {
      Rectangle(0, 0, 200, 100),                 // 0 the plate
      Circle(30, 50, 10),                        // 1 a hole, starts at (40, 50)
      Contour({Line(20, 85, 60, 85)}, false),    // 2 an engraving
      Rectangle(75, 25, 125, 75),                // 3 a square hole, starts at (75, 25)
      Circle(100, 50, 12),                       // 4 an island in it, starts at (112, 50)
      Circle(170, 50, 10),                       // 5 a hole, starts at (180, 50)
      Contour({Line(150, 10, 190, 10)}, false),  // 6 another engraving, ends at (190, 10)
  };
  // From (190, 10): 5 (41 away), then 4 (68 against 1 at 140), which frees 3 (45 against 1 at 72),
  // then 1, the last hole, and the plate.
  EXPECT_EQ(OrderContours(contours, TCutOrder::InsideFirst), (std::vector<size_t>{2, 6, 5, 4, 3, 1, 0}));
}

// Greedy nearest-free order by looking at every free contour, lowest index among equals.
std::vector<size_t> EveryFreeContour(const std::vector<TContour>& contours) {
  const TNesting nesting = NestContours(contours);
  std::vector<size_t> waiting(contours.size(), 0), order;
  for (size_t i = 0; i < contours.size(); ++i)
    for (size_t outer : nesting.ContainersOf(i)) ++waiting[outer];
  std::vector<bool> done(contours.size(), false);
  TCutPoint tool{0, 0};
  while (order.size() < contours.size()) {
    size_t best = SIZE_MAX;
    double bestDistance = INFINITY;
    for (size_t i = 0; i < contours.size(); ++i) {
      if (done[i] || waiting[i] > 0) continue;
      const TCutPoint s = contours[i].Segments.front().Start;
      const double d = std::hypot(s.X - tool.X, s.Y - tool.Y);
      if (d < bestDistance) best = i, bestDistance = d;
    }
    done[best] = true;
    order.push_back(best);
    tool = contours[best].Segments.back().End;
    for (size_t outer : nesting.ContainersOf(best)) --waiting[outer];
  }
  return order;
}

TEST(Order, NearestStartThroughTheGridMatchesLookingAtEveryContour) {
  std::mt19937 random(16);
  std::uniform_real_distribution<double> at(-500, 500), size(1, 120);
  for (int round = 0; round < 4; ++round) {
    std::vector<TContour> contours;
    // Scattered, then clustered: a sparse grid leaves long searches through empty cells.
    const double spread = round < 2 ? 1 : 0.02;
    for (int i = 0; i < 300; ++i) {
      const double x = at(random) * spread, y = at(random) * spread, s = size(random);
      contours.push_back(i % 2 ? Circle(x, y, s / 2) : Rectangle(x, y, x + s, y + s));
    }
    if (round % 2) contours.push_back(Rectangle(-2000, -2000, 2000, 2000));  // around them all
    ASSERT_EQ(OrderContours(contours, TCutOrder::InsideFirst), EveryFreeContour(contours))
        << "round " << round;
  }
}

}  // namespace
