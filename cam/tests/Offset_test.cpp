// The offset of closed contours checked against the definition of the true offset: every point of
// every loop at the distance from the contour on the asked side, and every point at that distance
// on that side on some loop; loops closed, arcs true arcs, the contour's direction kept.
#include "cam/geometry/Offset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "ContourShapes.h"

namespace {

using namespace shapes;

constexpr double kPi = 3.141592653589793;
constexpr double kTolerance = 0.002;
constexpr double kSpacing = 0.05;

std::string Text(TCutPoint p) {
  std::ostringstream text;
  text << "(" << p.X << ", " << p.Y << ")";
  return text.str();
}

double Radius(const TCutSegment& s) { return std::hypot(s.Start.X - s.Center.X, s.Start.Y - s.Center.Y); }

double DistanceToLoops(const std::vector<TContour>& loops, TCutPoint p) {
  double best = INFINITY;
  for (const TContour& loop : loops) best = std::min(best, DistanceToContour(loop, p));
  return best;
}

// Every point of the loops lies at |distance| from the contour on the side asked for, and every
// such point lies on a loop.
void ExpectTrueOffset(const TContour& contour, double distance, const std::vector<TContour>& loops) {
  const double d = std::fabs(distance);
  const TRegion region(contour);
  const double area = region.Area();
  for (const TContour& loop : loops) {
    ASSERT_FALSE(loop.Segments.empty());
    EXPECT_TRUE(loop.Closed);
    EXPECT_EQ(loop.Chain, contour.Chain);
    for (size_t i = 0; i < loop.Segments.size(); ++i) {
      const TCutSegment& s = loop.Segments[i];
      const TCutSegment& before = loop.Segments[(i + loop.Segments.size() - 1) % loop.Segments.size()];
      EXPECT_LT(std::hypot(s.Start.X - before.End.X, s.Start.Y - before.End.Y), 1e-6)
          << "gap before " << Text(s.Start);
      if (s.IsArc) {
        EXPECT_NEAR(Radius(s), std::hypot(s.End.X - s.Center.X, s.End.Y - s.Center.Y), 1e-6)
            << "arc at " << Text(s.Start);
        const std::vector<TCutPoint> ends = PointsAlong(s, 1e9);
        EXPECT_LT(std::hypot(ends.back().X - s.End.X, ends.back().Y - s.End.Y), 1e-6)
            << "sweep of arc at " << Text(s.Start);
      }
    }
    size_t wrong = 0;
    TCutPoint first{};
    double firstDistance = 0;
    for (const TCutSegment& s : loop.Segments) {
      for (TCutPoint p : PointsAlong(s, kSpacing)) {
        const double at = DistanceToContour(contour, p);
        if (std::fabs(at - d) > kTolerance && wrong++ == 0) first = p, firstDistance = at;
      }
    }
    EXPECT_EQ(wrong, 0u) << "first at " << Text(first) << ", " << firstDistance << " from the contour";
    EXPECT_EQ(region.Inside(loop.Segments[0].Start), distance < 0)
        << "side of the loop at " << Text(loop.Segments[0].Start);
    // Loops run the contour's way round, but for the hole of an outward offset (in a bay whose
    // mouth is narrower than the tool), which runs the other way.
    const TRegion within(loop);
    const bool hole = distance > 0 && !within.Inside(contour.Segments[0].Start);
    EXPECT_EQ(within.Area() * area > 0, !hole) << "direction of the loop at " << Text(loop.Segments[0].Start);
  }
  // Each contour point moved by the distance to the asked side, where nothing else is nearer, is
  // a point of the true offset.
  const double left = (area > 0 ? -1 : 1) * distance;
  size_t missed = 0;
  TCutPoint firstMissed{};
  for (const TCutSegment& s : contour.Segments) {
    for (TCutPoint q : PointsAlong(s, kSpacing)) {
      const TCutPoint t = Tangent(s, q);
      const TCutPoint p{q.X - left * t.Y, q.Y + left * t.X};
      if (DistanceToContour(contour, p) < d - 1e-9 || region.Inside(p) != (distance < 0)) continue;
      if (DistanceToLoops(loops, p) > kTolerance && missed++ == 0) firstMissed = p;
    }
  }
  EXPECT_EQ(missed, 0u) << "true offset point not cut: " << Text(firstMissed);
}

double TotalLength(const std::vector<TContour>& loops) {
  double length = 0;
  for (const TContour& loop : loops) length += Length(loop);
  return length;
}

bool HasNote(const TOffsetResult& r, TOffsetNoteKind kind) {
  return std::any_of(r.Notes.begin(), r.Notes.end(), [&](const TOffsetNote& n) { return n.Kind == kind; });
}

const double kTurn = std::tan(kPi / 8);  // the bulge of a quarter circle

TContour RoundedRectangle(double x0, double y0, double x1, double y1, double r) {
  return Outline({{x0 + r, y0},
                  {x1 - r, y0, kTurn},
                  {x1, y0 + r},
                  {x1, y1 - r, kTurn},
                  {x1 - r, y1},
                  {x0 + r, y1, kTurn},
                  {x0, y1 - r},
                  {x0, y0 + r, kTurn}});
}

TContour Square() { return Rectangle(0, 0, 100, 100); }
TContour LShape() { return Outline({{0, 0}, {60, 0}, {60, 20}, {20, 20}, {20, 60}, {0, 60}}); }
TContour Star() {
  std::vector<TVertex> v;
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 ? 20 : 50, a = i * kPi / 5;
    v.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return Outline(v);
}
// A plate with a slot cut in from its top edge.
TContour Slotted(double width) {
  const double x0 = 30 - width / 2, x1 = 30 + width / 2;
  return Outline({{0, 0}, {60, 0}, {60, 40}, {x1, 40}, {x1, 15}, {x0, 15}, {x0, 40}, {0, 40}});
}
// Two squares joined by a narrow neck.
TContour Dumbbell(double neck) {
  const double y0 = 15 - neck / 2, y1 = 15 + neck / 2;
  return Outline({{0, 0},
                  {30, 0},
                  {30, y0},
                  {50, y0},
                  {50, 0},
                  {80, 0},
                  {80, 30},
                  {50, 30},
                  {50, y1},
                  {30, y1},
                  {30, 30},
                  {0, 30}});
}
// The L with its inner corner rounded (an arc about (22, 22), outside the part).
TContour FilletedL() {
  return Outline({{0, 0}, {60, 0}, {60, 20}, {22, 20, -kTurn}, {20, 22}, {20, 60}, {0, 60}});
}
// A square whose top edge bows in.
TContour BowedSquare() { return Outline({{0, 0}, {100, 0}, {100, 100, -0.3}, {0, 100}}); }

struct TShapeCase {
  const char* Name;
  TContour Contour;
  double Distance;
  size_t Loops;
  std::vector<TOffsetNoteKind> Notes;
  double Length;  // of all loops; 0: not known in closed form
};

using enum TOffsetNoteKind;

std::vector<TShapeCase> ShapeCases() {
  return {
      {"square outward", Square(), 3, 1, {}, 400 + 6 * kPi},
      {"square inward", Square(), -3, 1, {}, 376},
      {"clockwise square outward", Reversed(Square()), 3, 1, {}, 400 + 6 * kPi},
      {"clockwise square inward", Reversed(Square()), -3, 1, {}, 376},
      {"circle outward", Circle(5, 5, 10), 3, 1, {}, 26 * kPi},
      {"circle inward", Circle(5, 5, 10), -3, 1, {}, 14 * kPi},
      {"clockwise circle inward", Reversed(Circle(5, 5, 10)), -3, 1, {}, 14 * kPi},
      {"rounded rectangle outward", RoundedRectangle(0, 0, 80, 50, 5), 3, 1, {}, 220 + 16 * kPi},
      {"rounded rectangle inward", RoundedRectangle(0, 0, 80, 50, 5), -3, 1, {}, 220 + 4 * kPi},
      {"rounded rectangle inward by its radius", RoundedRectangle(0, 0, 80, 50, 3), -3, 1, {}, 236},
      {"rounded rectangle inward past its radius",
       RoundedRectangle(0, 0, 80, 50, 2),
       -3,
       1,
       {ArcBelowRadius},
       236},
      {"L outward", LShape(), 3, 1, {}, 234 + 7.5 * kPi},
      {"L inward", LShape(), -3, 1, {}, 210 + 1.5 * kPi},
      {"L with a small inner rounding, outward", FilletedL(), 3, 1, {ArcBelowRadius}, 0},
      {"L with a small inner rounding, inward", FilletedL(), -3, 1, {}, 0},
      {"bowed square outward", BowedSquare(), 3, 1, {}, 0},
      {"bowed square inward", BowedSquare(), -3, 1, {}, 0},
      {"star outward", Star(), 3, 1, {}, 0},
      {"star inward", Star(), -3, 1, {}, 0},
      {"clockwise star inward", Reversed(Star()), -3, 1, {}, 0},
      {"slot the tool enters", Slotted(10), 3, 1, {}, 0},
      {"slot narrower than the tool", Slotted(4), 3, 1, {Narrow}, 0},
      {"neck the tool passes", Dumbbell(10), -3, 1, {}, 0},
      {"neck narrower than the tool", Dumbbell(4), -3, 2, {Narrow}, 0},
      {"circle smaller than the tool", Circle(0, 0, 2), -3, 0, {Vanished}, 0},
      {"square narrower than the tool", Square(), -50.5, 0, {Vanished}, 0},
  };
}

TEST(Offset, ShapesGiveTheTrueOffset) {
  for (const TShapeCase& c : ShapeCases()) {
    SCOPED_TRACE(c.Name);
    const TOffsetResult r = OffsetContour(c.Contour, c.Distance);
    EXPECT_EQ(r.Loops.size(), c.Loops);
    ExpectTrueOffset(c.Contour, c.Distance, r.Loops);
    std::vector<TOffsetNoteKind> notes;
    for (const TOffsetNote& n : r.Notes) notes.push_back(n.Kind);
    EXPECT_EQ(notes, c.Notes);
    if (c.Length > 0) {
      EXPECT_NEAR(TotalLength(r.Loops), c.Length, 1e-6);
    }
  }
}

TEST(Offset, ArcsStayArcsAboutTheirCentres) {
  // The rounded rectangle's corners move to smaller or larger arcs about the same centres; the
  // square's corners are rounded about the corners themselves.
  const TOffsetResult inward = OffsetContour(RoundedRectangle(0, 0, 80, 50, 5), -3);
  ASSERT_EQ(inward.Loops.size(), 1u);
  std::vector<std::pair<double, double>> centres;
  for (const TCutSegment& s : inward.Loops[0].Segments) {
    if (!s.IsArc) continue;
    EXPECT_NEAR(Radius(s), 2, 1e-9);
    EXPECT_NEAR(s.Sweep, 90, 1e-9);
    centres.push_back({s.Center.X, s.Center.Y});
  }
  std::sort(centres.begin(), centres.end());
  EXPECT_EQ(centres, (std::vector<std::pair<double, double>>{{5, 5}, {5, 45}, {75, 5}, {75, 45}}));

  const TOffsetResult outward = OffsetContour(Reversed(Square()), 3);
  ASSERT_EQ(outward.Loops.size(), 1u);
  size_t corners = 0;
  for (const TCutSegment& s : outward.Loops[0].Segments) {
    if (!s.IsArc) continue;
    ++corners;
    EXPECT_NEAR(Radius(s), 3, 1e-9);
    EXPECT_NEAR(s.Sweep, -90, 1e-9) << "a clockwise contour is rounded clockwise";
    EXPECT_TRUE(std::fmod(s.Center.X, 100) == 0 && std::fmod(s.Center.Y, 100) == 0) << Text(s.Center);
  }
  EXPECT_EQ(corners, 4u);
}

TEST(Offset, LoopBeginsWhereTheContourStartMoves) {
  struct TCase {
    const char* Name;
    TContour Contour;
    double Distance;
    TCutPoint Start;
  } cases[] = {
      {"outward: the start moved off the first segment", Square(), 3, {0, -3}},
      {"inward: the moved start is trimmed off; the nearest point", Square(), -3, {3, 3}},
      {"a start inside the first segment",
       Outline({{50, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}),
       -3,
       {50, 3}},
      {"circle", Circle(0, 0, 10), 3, {13, 0}},
      {"clockwise circle inward", Reversed(Circle(0, 0, 10)), -3, {7, 0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TOffsetResult r = OffsetContour(c.Contour, c.Distance);
    ASSERT_EQ(r.Loops.size(), 1u);
    const TCutSegment& first = r.Loops[0].Segments.front();
    EXPECT_NEAR(first.Start.X, c.Start.X, 1e-9);
    EXPECT_NEAR(first.Start.Y, c.Start.Y, 1e-9);
    EXPECT_NEAR(r.Loops[0].Segments.back().End.X, c.Start.X, 1e-9);
    EXPECT_NEAR(r.Loops[0].Segments.back().End.Y, c.Start.Y, 1e-9);
  }
}

TEST(Offset, NotesSayWhereAndHowSmall) {
  const TOffsetResult fillet = OffsetContour(FilletedL(), 3);
  ASSERT_EQ(fillet.Notes.size(), 1u);
  EXPECT_NEAR(fillet.Notes[0].Radius, 2, 1e-9);
  EXPECT_NEAR(std::hypot(fillet.Notes[0].At.X - 22, fillet.Notes[0].At.Y - 22), 2, 1e-9) << "on the arc";

  const TOffsetResult slot = OffsetContour(Slotted(4), 3);
  ASSERT_EQ(slot.Notes.size(), 1u);
  EXPECT_NEAR(slot.Notes[0].At.Y, 40, 1e-9) << "a corner of the slot's mouth";

  const TOffsetResult small = OffsetContour(RoundedRectangle(0, 0, 80, 50, 2), -3);
  ASSERT_EQ(small.Notes.size(), 1u);
  EXPECT_EQ(small.Notes[0].Count, 4u) << "four corners, one note";
}

TEST(Offset, OpenContourAndNoDistanceComeBackAsTheyAre) {
  TContour open = Square();
  open.Segments.pop_back();
  open.Closed = false;
  const TOffsetResult r = OffsetContour(open, 3);
  ASSERT_EQ(r.Loops.size(), 1u);
  EXPECT_EQ(r.Loops[0].Segments.size(), 3u);
  EXPECT_FALSE(r.Loops[0].Closed);
  ASSERT_EQ(r.Notes.size(), 1u);
  EXPECT_EQ(r.Notes[0].Kind, OpenChain);

  const TOffsetResult none = OffsetContour(Square(), 0);
  ASSERT_EQ(none.Loops.size(), 1u);
  EXPECT_EQ(none.Loops[0].Segments.size(), 4u);
  EXPECT_TRUE(none.Notes.empty());
}

TEST(Offset, RandomOutlinesGiveTheTrueOffset) {
  std::mt19937 random(16);
  std::uniform_real_distribution<double> jitter(-2e-6, 2e-6);
  const double distances[] = {1, -1, 2.5, -2.5, 4, -4, 8, -8};
  for (int i = 0; i < 200; ++i) {
    // Some far from the origin, where coordinates keep fewer decimals.
    TContour contour = i % 5 == 4 ? Shifted(RandomOutline(random), 1e5, -3e4) : RandomOutline(random);
    // Every other eight with the arcs of a chained drawing: ends taken from the curves they meet,
    // the centre from the file to a few decimals, so that the ends lie up to about 1e-6 off the
    // circle.
    if (i / 8 % 2 == 1) {
      for (TCutSegment& s : contour.Segments) {
        if (s.IsArc) s.Center = {s.Center.X + jitter(random), s.Center.Y + jitter(random)};
      }
    }
    const double distance = distances[i % 8];
    SCOPED_TRACE("outline " + std::to_string(i) + ", distance " + std::to_string(distance));
    const TOffsetResult r = OffsetContour(contour, distance);
    ExpectTrueOffset(contour, distance, r.Loops);
    EXPECT_FALSE(HasNote(r, LeftOpen));
  }
}

TEST(Offset, RandomRoundedOutlinesGiveTheTrueOffset) {
  // Arcs that meet their neighbours at a tangent, some of exactly the tool's radius: the moved
  // curves touch rather than cross.
  std::mt19937 random(61);
  const double distances[] = {2.5, -2.5, 4, -4, 1, -1};
  for (int i = 0; i < 60; ++i) {
    const double distance = distances[i % 6];
    const TContour contour = RandomRoundedOutline(random, {std::fabs(distance), 2 * std::fabs(distance)});
    SCOPED_TRACE("outline " + std::to_string(i) + ", distance " + std::to_string(distance));
    const TOffsetResult r = OffsetContour(contour, distance);
    ExpectTrueOffset(contour, distance, r.Loops);
    EXPECT_FALSE(HasNote(r, LeftOpen));
  }
}

TEST(Offset, CornersThatHardlyTurnGiveClosedLoops) {
  // Where the contour turns by a hair the moved curves cross close to the corner, and what lies
  // beyond comes nearer the contour than the distance by less than the rounding of the curves.
  for (double turn : {1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8}) {
    for (double bend : {turn, -turn}) {
      // A square whose top edge bends at its middle, and one whose top edge runs on into an arc
      // about to carry on straight.
      const double rise = 50 * std::tan(bend);
      const TContour bent = Outline({{0, 0}, {100, 0}, {100, 100}, {50, 100 + rise}, {0, 100}});
      const TContour arced = Outline({{0, 0}, {100, 0}, {100, 100}, {50, 100, std::tan(bend / 4)}, {0, 100}});
      for (double distance : {3.0, -3.0, 1.0, -1.0}) {
        for (const TContour& contour : {bent, arced}) {
          SCOPED_TRACE("turn " + std::to_string(bend) + ", distance " + std::to_string(distance));
          const TOffsetResult r = OffsetContour(contour, distance);
          ExpectTrueOffset(contour, distance, r.Loops);
          EXPECT_EQ(r.Loops.size(), 1u);
          EXPECT_FALSE(HasNote(r, LeftOpen));
        }
      }
    }
  }
}

}  // namespace
