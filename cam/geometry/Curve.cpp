// Straight pieces and circular arcs: construction, points along them, distance, bounds, area.
#include "cam/geometry/Curve.h"

#include <algorithm>
#include <utility>

namespace cam {

namespace {

constexpr double kFullTurn = 2 * kPi;

// End points this near an arc's circle lie on it.
constexpr double kAgreeing = 1e-9;

// The angle from `from` to `to` in the direction of `sweep`, in [0, 2 pi).
double AngleAlong(double from, double to, double sweep) {
  double a = sweep < 0 ? from - to : to - from;
  a = std::fmod(a, kFullTurn);
  return a < 0 ? a + kFullTurn : a;
}

}  // namespace

TCurve LineCurve(TCutPoint a, TCutPoint b) { return TCurve{a, b, false, {}, 0, 0, 0}; }

TCurve Reversed(const TCurve& c) {
  if (!c.IsArc) return LineCurve(c.B, c.A);
  TCurve r = c;
  std::swap(r.A, r.B);
  r.StartAngle = c.StartAngle + c.Sweep;
  r.Sweep = -c.Sweep;
  return r;
}

TCurve ArcCurve(TCutPoint center, double radius, double startAngle, double sweep) {
  TCurve c{center + radius * Heading(startAngle), {}, true, center, radius, startAngle, sweep};
  c.B = IsFullCircle(c) ? c.A : center + radius * Heading(startAngle + sweep);
  return c;
}

TCurve CurveOf(const TCutSegment& s) {
  if (!s.IsArc) return LineCurve(s.Start, s.End);
  return TCurve{s.Start,
                s.End,
                true,
                s.Center,
                Distance(s.Start, s.Center),
                AngleOf(s.Start - s.Center),
                s.Sweep * kPi / 180};
}

TCutSegment SegmentOf(const TCurve& c) {
  if (!c.IsArc) return TCutSegment{c.A, c.B, false, {}, 0};
  const double sweep = IsFullCircle(c) ? std::copysign(360.0, c.Sweep) : c.Sweep * 180 / kPi;
  return TCutSegment{c.A, c.B, true, c.Center, sweep};
}

bool IsFullCircle(const TCurve& c) { return c.IsArc && std::fabs(c.Sweep) >= kFullTurn - 1e-9; }

double CurveLength(const TCurve& c) { return c.IsArc ? c.Radius * std::fabs(c.Sweep) : Distance(c.A, c.B); }

TCutPoint PointAt(const TCurve& c, double t) {
  if (t == 0) return c.A;
  if (t == 1) return c.B;
  if (c.IsArc) return c.Center + c.Radius * Heading(c.StartAngle + t * c.Sweep);
  return c.A + t * (c.B - c.A);
}

TCutPoint TangentAt(const TCurve& c, double t) {
  if (c.IsArc) {
    const TCutPoint across = LeftOf(Heading(c.StartAngle + t * c.Sweep));
    return c.Sweep < 0 ? -1.0 * across : across;
  }
  const TCutPoint d = c.B - c.A;
  const double length = Norm(d);
  return length == 0 ? TCutPoint{1, 0} : (1 / length) * d;
}

double ParameterOf(const TCurve& c, TCutPoint p) {
  if (!c.IsArc) {
    const TCutPoint d = c.B - c.A;
    const double length2 = Dot(d, d);
    return length2 == 0 ? 0 : Dot(p - c.A, d) / length2;
  }
  const double sweep = std::fabs(c.Sweep);
  if (sweep == 0) return 0;
  const double a = AngleAlong(c.StartAngle, AngleOf(p - c.Center), c.Sweep);
  if (a <= sweep) return a / sweep;
  // Outside the arc: nearer behind A or beyond B.
  return kFullTurn - a < a - sweep ? -(kFullTurn - a) / sweep : a / sweep;
}

TCurve PartOf(const TCurve& c, double t0, double t1) {
  if (c.IsArc) return ArcCurve(c.Center, c.Radius, c.StartAngle + t0 * c.Sweep, (t1 - t0) * c.Sweep);
  return LineCurve(PointAt(c, t0), PointAt(c, t1));
}

double DistanceTo(const TCurve& c, TCutPoint p) {
  const double t = ParameterOf(c, p);
  if (t >= 0 && t <= 1) {
    if (c.IsArc) return std::fabs(Distance(p, c.Center) - c.Radius);
    return Distance(p, PointAt(c, t));
  }
  return std::min(Distance(p, c.A), Distance(p, c.B));
}

TBox BoundsOf(const TCurve& c) {
  TBox box{std::min(c.A.X, c.B.X), std::min(c.A.Y, c.B.Y), std::max(c.A.X, c.B.X), std::max(c.A.Y, c.B.Y)};
  if (!c.IsArc) return box;
  // The points of the circle at 0, 90, 180 and 270 degrees, where the arc passes them.
  for (int quarter = 0; quarter < 4; ++quarter) {
    const double angle = quarter * kPi / 2;
    if (!IsFullCircle(c) && AngleAlong(c.StartAngle, angle, c.Sweep) > std::fabs(c.Sweep)) continue;
    const TCutPoint p = c.Center + c.Radius * Heading(angle);
    box = {std::min(box.MinX, p.X), std::min(box.MinY, p.Y), std::max(box.MaxX, p.X),
           std::max(box.MaxY, p.Y)};
  }
  return box;
}

double EnclosedArea(const std::vector<TCurve>& loop) {
  double twice = 0;
  for (const TCurve& c : loop) {
    twice += Cross(c.A, c.B);
    // The circular segment between the chord and the arc.
    if (c.IsArc) twice += c.Radius * c.Radius * (c.Sweep - std::sin(c.Sweep));
  }
  return twice / 2;
}

int RayCrossings(const TCurve& c, TCutPoint p) {
  const auto crosses = [&](TCutPoint from, TCutPoint to) { return (from.Y > p.Y) != (to.Y > p.Y); };
  if (!c.IsArc) {
    if (!crosses(c.A, c.B)) return 0;
    return c.A.X + (p.Y - c.A.Y) / (c.B.Y - c.A.Y) * (c.B.X - c.A.X) > p.X ? 1 : 0;
  }
  // The arc in pieces that rise or fall throughout: cut where it passes the circle's top and bottom.
  double cuts[4] = {0, 1, 1, 1};
  size_t count = 1;
  for (double extreme : {kPi / 2, -kPi / 2}) {
    const double along = AngleAlong(c.StartAngle, extreme, c.Sweep);
    if (along > 0 && along < std::fabs(c.Sweep)) cuts[count++] = along / std::fabs(c.Sweep);
  }
  if (count == 3 && cuts[1] > cuts[2]) std::swap(cuts[1], cuts[2]);
  cuts[count++] = 1;
  int crossings = 0;
  const double across2 = c.Radius * c.Radius - (p.Y - c.Center.Y) * (p.Y - c.Center.Y);
  for (size_t k = 0; k + 1 < count; ++k) {
    if (!crosses(PointAt(c, cuts[k]), PointAt(c, cuts[k + 1]))) continue;
    // On the circle's right half or its left half.
    const double x = std::sqrt(std::max(0.0, across2));
    const bool right = std::cos(c.StartAngle + (cuts[k] + cuts[k + 1]) / 2 * c.Sweep) > 0;
    if (c.Center.X + (right ? x : -x) > p.X) ++crossings;
  }
  return crossings;
}

void FitToEnds(TCurve& c) {
  if (!c.IsArc) return;
  const auto onCircle = [&c](TCutPoint p) {
    return std::fabs(Distance(p, c.Center) - c.Radius) <= kAgreeing;
  };
  if (IsFullCircle(c)) {
    c.B = c.A;
  } else if (onCircle(c.A) && onCircle(c.B)) {
    // Ends on the circle keep the centre and turn the sweep by as much as they moved along it:
    // refitting an arc of little sweep from its chord would move the centre by more than they
    // disagree.
    c.Sweep += std::remainder(AngleOf(c.B - c.Center) - AngleOf(c.A - c.Center) - c.Sweep, kFullTurn);
  } else {
    // An arc of almost a full turn keeps its centre: its chord would not tell it.
    const TCutPoint chord = c.B - c.A;
    const double length = Norm(chord);
    if (length > 1e-6 * c.Radius) {
      // The centre on the chord's normal, at (chord / 2) * cot(sweep / 2) from its middle.
      c.Center = 0.5 * (c.A + c.B) + (0.5 / std::tan(c.Sweep / 2)) * LeftOf(chord);
    }
  }
  c.Radius = Distance(c.A, c.Center);
  c.StartAngle = AngleOf(c.A - c.Center);
}

void StartAt(TCurve& c, TCutPoint p) {
  if (c.A.X == p.X && c.A.Y == p.Y) return;
  c.A = p;
  if (IsFullCircle(c)) c.B = p;
  FitToEnds(c);
}

void ConnectLoop(std::vector<TCurve>& loop) {
  const size_t n = loop.size();
  // Start after a curve that is not a full circle: a circle moves its end with its start, so the
  // curve that closes the loop must keep its end.
  size_t last = 0;
  while (last + 1 < n && IsFullCircle(loop[last])) ++last;
  for (size_t k = 1; k <= n; ++k) {
    const size_t i = (last + k) % n;
    StartAt(loop[i], loop[(i + n - 1) % n].B);
  }
}

}  // namespace cam
