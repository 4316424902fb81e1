// The raw offset: moved curves and corner arcs. An arc moved toward its centre by more than its
// radius comes out on the far side of the centre, running the other way round; its points are still
// at the distance from the arc's own points, and the trimming removes them as too near the arc.
#include "cam/geometry/RawOffset.h"

namespace cam {

std::vector<TCurve> ClosedPath(const TContour& contour) {
  std::vector<TCurve> path;
  path.reserve(contour.Segments.size());
  for (const TCutSegment& s : contour.Segments) {
    TCurve c = CurveOf(s);
    FitToEnds(c);
    if ((IsFullCircle(c) ? c.Radius : CurveLength(c)) <= kSamePoint) continue;
    path.push_back(c);
  }
  ConnectLoop(path);
  return path;
}

namespace {

// The curve moved by `left`; false when an arc shrinks to its centre.
bool Moved(const TCurve& c, double left, TCurve& moved, bool& turnedInside) {
  turnedInside = false;
  if (!c.IsArc) {
    const TCutPoint by = left * LeftOf(TangentAt(c, 0));
    moved = LineCurve(c.A + by, c.B + by);
    return true;
  }
  // Left of a counter-clockwise arc is toward its centre.
  const double radius = c.Radius - (c.Sweep > 0 ? left : -left);
  if (std::fabs(radius) * std::fabs(c.Sweep) <= kSamePoint) return false;
  turnedInside = radius < 0;
  moved = turnedInside ? ArcCurve(c.Center, -radius, c.StartAngle + kPi, c.Sweep)
                       : ArcCurve(c.Center, radius, c.StartAngle, c.Sweep);
  return true;
}

}  // namespace

TRawOffset RawOffset(const std::vector<TCurve>& path, double left) {
  TRawOffset raw;
  const size_t n = path.size();
  raw.Curves.reserve(2 * n);
  raw.Parts.reserve(2 * n);
  for (size_t i = 0; i < n; ++i) {
    const TCurve& c = path[i];
    TCurve moved;
    bool turnedInside;
    if (Moved(c, left, moved, turnedInside)) {
      raw.Curves.push_back(moved);
      raw.Parts.push_back({i, false, false, turnedInside});
    }
    // The corner at the end of c: an arc about it that turns as the path turns there.
    const TCutPoint t1 = TangentAt(c, 1), t2 = TangentAt(path[(i + 1) % n], 0);
    const double turn = std::atan2(Cross(t1, t2), Dot(t1, t2));
    double sweep = turn;
    // Where the path turns right back, the arc goes round the corner on the offset side; it is
    // dropped later if the curves bend so that the corner opens to the other side.
    if (std::fabs(turn) > kPi - 1e-9) sweep = left > 0 ? -kPi : kPi;
    const bool rounds = sweep * left < 0;
    const TCutPoint from = c.B + left * LeftOf(t1), to = c.B + left * LeftOf(t2);
    if (Distance(from, to) <= kSamePoint) continue;
    TCurve join = ArcCurve(c.B, std::fabs(left), AngleOf(from - c.B), sweep);
    join.A = from;
    join.B = to;
    raw.Curves.push_back(join);
    raw.Parts.push_back({i, true, rounds, false});
  }
  ConnectLoop(raw.Curves);
  return raw;
}

}  // namespace cam
