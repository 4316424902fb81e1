// Paths kept clear of the other contours: what comes nearer than the radius to another contour is
// cut away, and nothing else.
#include "cam/geometry/Clearance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ContourShapes.h"
#include "cam/geometry/Offset.h"

namespace {

using namespace shapes;

// Slack on both sides of the radius: a kept point may lie this much too near, and a point this
// much beyond the radius must be kept.
constexpr double kTolerance = 0.002;

TContour Rectangle(double x0, double y0, double x1, double y1, size_t chain) {
  return Outline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, chain);
}

// Tells contours apart by Chain, not by index, because some cases list chain 1 first. With no
// other contour the result is INFINITY, which counts as clear.
double DistanceToOthers(const std::vector<TContour>& contours, size_t own, TCutPoint p) {
  double best = INFINITY;
  for (const TContour& c : contours) {
    if (c.Chain != own) best = std::min(best, DistanceToContour(c, p));
  }
  return best;
}

struct TCase {
  const char* Name;
  std::vector<TContour> Contours;
  // Positive moves these rectangles' paths outward, negative inward; its magnitude is the radius
  // to keep clear.
  double Distance;  // of the first contour's offset
  bool Trimmed;
};

TEST(Clearance, CutsAwayWhatComesTooNearAnotherContourAndNothingElse) {
  // Parts 4 apart: the offset by 3 runs at x = 43, only 1 from the neighbour at x = 44, so it is
  // trimmed. Parts 10 apart: 7 remain to x = 50, so it stays whole.
  const TCase cases[] = {
      {"parts 4 apart", {Rectangle(0, 0, 40, 30, 0), Rectangle(44, 0, 80, 30, 1)}, 3, true},
      {"parts 10 apart", {Rectangle(0, 0, 40, 30, 0), Rectangle(50, 0, 80, 30, 1)}, 3, false},
      {"hole round an island 4 from its wall",
       {Rectangle(0, 0, 60, 40, 0), Rectangle(20, 4, 40, 20, 1)},
       -3,
       true},
      {"island 4 from the wall of its hole",
       {Rectangle(20, 4, 40, 20, 1), Rectangle(0, 0, 60, 40, 0)},
       3,
       true},
      {"island well inside its hole", {Rectangle(20, 10, 40, 20, 1), Rectangle(0, 0, 60, 40, 0)}, 3, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TContour& own = c.Contours[0];
    const double radius = std::fabs(c.Distance);
    const TOffsetResult offset = OffsetContour(own, c.Distance);
    ASSERT_EQ(offset.Loops.size(), 1u);
    const TContour& path = offset.Loops[0];
    const TClearanceCut cut = TClearance(c.Contours).KeepClear(path, radius);
    EXPECT_EQ(cut.Trimmed, c.Trimmed);
    // An untouched path must come back as one closed loop with its segment count unchanged; the
    // checks further down expect open pieces.
    if (!c.Trimmed) {
      ASSERT_EQ(cut.Pieces.size(), 1u);
      EXPECT_TRUE(cut.Pieces[0].Closed);
      EXPECT_EQ(cut.Pieces[0].Segments.size(), path.Segments.size());
      continue;
    }
    EXPECT_EQ(cut.NearChain, c.Contours[1].Chain);
    EXPECT_LT(DistanceToOthers(c.Contours, own.Chain, cut.At), radius + kTolerance);
    size_t tooNear = 0, missed = 0;
    for (const TContour& piece : cut.Pieces) {
      EXPECT_FALSE(piece.Closed);
      EXPECT_EQ(piece.Chain, own.Chain);
      // Segments within a piece must join end to start; a gap here would mean that a removed
      // stretch did not split the path.
      for (size_t i = 1; i < piece.Segments.size(); ++i) {
        const TCutPoint a = piece.Segments[i - 1].End, b = piece.Segments[i].Start;
        EXPECT_LT(std::hypot(a.X - b.X, a.Y - b.Y), 1e-9);
      }
      for (const TCutSegment& s : piece.Segments) {
        for (TCutPoint p : PointsAlong(s, 0.05))
          tooNear += DistanceToOthers(c.Contours, own.Chain, p) < radius - kTolerance;
      }
    }
    // The reverse check, against cutting too much: walks the uncut offset and expects each point
    // clear of the others to lie on some piece.
    for (const TCutSegment& s : path.Segments) {
      for (TCutPoint p : PointsAlong(s, 0.05)) {
        // Points nearer than this may rightly be gone, and those within the tolerance of the
        // radius may go either way.
        if (DistanceToOthers(c.Contours, own.Chain, p) < radius + kTolerance) continue;
        // Stays INFINITY when no pieces are left, so a path removed entirely counts as missed.
        double best = INFINITY;
        for (const TContour& piece : cut.Pieces) best = std::min(best, DistanceToContour(piece, p));
        missed += best > kTolerance;
      }
    }
    EXPECT_EQ(tooNear, 0u);
    EXPECT_EQ(missed, 0u);
  }
}

}  // namespace
