// Test contours and the tests' own geometry (kept apart from cam/ so that a fault there shows).
#include "ContourShapes.h"

#include <algorithm>
#include <cmath>

namespace shapes {

namespace {

// Builds closed contours from vertices or random numbers, and measures them with plain
// trigonometry. Outline turns vertices into segments; the two random builders draw candidates
// until one passes their checks, so a call takes a varying amount from the caller's generator.
// Simple and TRegion work on the corners that Polygon samples through PointsAlong, so crossings,
// area and insideness are approximate on arcs, while Tangent, Length and the distances use the
// true arc. Sweep is in degrees on a segment and in radians in TArc.
constexpr double kPi = 3.141592653589793;

struct TArc {
  double cx, cy, r, a0, sweep;  // radians
};

// The radius and first angle come from Start alone; End is not consulted. The sweep keeps its
// sign, so a clockwise arc has a negative one.
TArc ArcOf(const TCutSegment& s) {
  return {s.Center.X, s.Center.Y, std::hypot(s.Start.X - s.Center.X, s.Start.Y - s.Center.Y),
          std::atan2(s.Start.Y - s.Center.Y, s.Start.X - s.Center.X), s.Sweep * kPi / 180};
}

// The contour as a polygon of about `corners` corners.
std::vector<TCutPoint> Polygon(const TContour& c, double corners) {
  const double spacing = Length(c) / corners;
  std::vector<TCutPoint> points;
  for (const TCutSegment& s : c.Segments) {
    const std::vector<TCutPoint> along = PointsAlong(s, spacing);
    // A segment's last point is dropped because the next segment begins with it; in a closed
    // contour the final one is the first corner again.
    points.insert(points.end(), along.begin(), along.end() - 1);
  }
  return points;
}

bool ProperlyCross(TCutPoint a, TCutPoint b, TCutPoint c, TCutPoint d) {
  const auto side = [](TCutPoint p, TCutPoint q, TCutPoint r) {
    return (q.X - p.X) * (r.Y - p.Y) - (q.Y - p.Y) * (r.X - p.X);
  };
  // Each segment's ends must lie strictly on opposite sides of the other's line. A mere touch or a
  // collinear overlap gives a product of 0 and does not count as a crossing.
  return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

bool Simple(const TContour& c) {
  const std::vector<TCutPoint> p = Polygon(c, 1000);
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    // Starting two edges on skips the neighbour that shares a corner with edge i. Edges 0 and n -
    // 1 are neighbours too, through the wrap-around.
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;
      if (ProperlyCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
    }
  }
  return true;
}

bool TurnsBackAt(const TContour& c) {
  for (size_t i = 0; i < c.Segments.size(); ++i) {
    const TCutSegment &s = c.Segments[i], &next = c.Segments[(i + 1) % c.Segments.size()];
    const TCutPoint t1 = Tangent(s, s.End), t2 = Tangent(next, next.Start);
    // The atan2 of cross and dot product is the signed turn from one direction to the next: 0 is
    // straight on, 180 degrees a full reversal.
    if (std::fabs(std::atan2(t1.X * t2.Y - t1.Y * t2.X, t1.X * t2.X + t1.Y * t2.Y)) > 160 * kPi / 180)
      return true;
  }
  return false;
}

}  // namespace

TContour Outline(const std::vector<TVertex>& vertices, size_t chain) {
  TContour c;
  c.Closed = true;
  c.Chain = chain;
  for (size_t i = 0; i < vertices.size(); ++i) {
    const TVertex& v = vertices[i];
    const TVertex& w = vertices[(i + 1) % vertices.size()];
    TCutSegment s{{v.X, v.Y}, {w.X, w.Y}, false, {}, 0};
    if (v.Bulge != 0) {
      // The centre lies on the chord's normal at (chord / 2) * (1 - b^2) / (2 b) from its middle.
      const double dx = w.X - v.X, dy = w.Y - v.Y, chord = std::hypot(dx, dy);
      const double off = chord / 2 * (1 - v.Bulge * v.Bulge) / (2 * v.Bulge);
      s.IsArc = true;
      // (-dy, dx) / chord is the normal to the left of travel, and a negative bulge makes `off`
      // negative for bulges short of a half circle. From (0, 0) to (10, 0) with bulge 0.5, `off`
      // is 5 * 0.75 / 1 = 3.75, the centre (5, 3.75) and the sweep about 106 degrees.
      s.Center = {(v.X + w.X) / 2 - dy / chord * off, (v.Y + w.Y) / 2 + dx / chord * off};
      s.Sweep = 4 * std::atan(v.Bulge) * 180 / kPi;
    }
    c.Segments.push_back(s);
  }
  return c;
}

// Both the order of the segments and each one's ends must be turned round for the contour to stay
// connected. The centres stay; the negated sweeps keep the arcs on the same side.
TContour Reversed(const TContour& contour) {
  TContour c = contour;
  std::reverse(c.Segments.begin(), c.Segments.end());
  for (TCutSegment& s : c.Segments) {
    std::swap(s.Start, s.End);
    s.Sweep = -s.Sweep;
  }
  return c;
}

namespace {

// `count` angles in [0, 2 pi), rising: the corners of a random outline about its centre.
std::vector<double> SortedAngles(std::mt19937& random, size_t count) {
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<double> angles;
  for (size_t i = 0; i < count; ++i) angles.push_back(unit(random) * 2 * kPi);
  std::sort(angles.begin(), angles.end());
  return angles;
}

}  // namespace

TContour RandomOutline(std::mt19937& random) {
  std::uniform_real_distribution<double> unit(0, 1);
  for (;;) {
    std::vector<TVertex> vertices;
    // 3 to 16 vertices, at 15 to 60 from the centre; the rising angles keep their order about it.
    for (double a : SortedAngles(random, 3 + random() % 14)) {
      const double r = 15 + 45 * unit(random);
      const double bulge = random() % 2 ? 0 : unit(random) - 0.5;
      vertices.push_back(
          {std::round(r * std::cos(a) * 1e4) / 1e4, std::round(r * std::sin(a) * 1e4) / 1e4, bulge});
    }
    TContour c = Outline(vertices);
    if (random() % 2) c = Reversed(c);
    // The area test discards slivers, and takes the absolute value because the outline may have
    // been reversed.
    if (!TurnsBackAt(c) && Simple(c) && std::fabs(TRegion(c).Area()) > 100) return c;
  }
}

// `radii` must not be empty: the choice among them takes a remainder by its size.
TContour RandomRoundedOutline(std::mt19937& random, const std::vector<double>& radii) {
  std::uniform_real_distribution<double> unit(0, 1);
  for (;;) {
    const size_t n = 3 + random() % 10;
    std::vector<TCutPoint> corners;
    for (double a : SortedAngles(random, n)) {
      const double r = 15 + 45 * unit(random);
      corners.push_back({r * std::cos(a), r * std::sin(a)});
    }
    // Each corner's rounding: where it meets the sides, and its arc.
    TContour c;
    c.Closed = true;
    std::vector<TCutPoint> in(n), out(n);
    std::vector<TCutSegment> arcs(n);
    bool fits = true;
    for (size_t i = 0; i < n; ++i) {
      const TCutPoint p = corners[(i + n - 1) % n], v = corners[i], q = corners[(i + 1) % n];
      const double l1 = std::hypot(v.X - p.X, v.Y - p.Y), l2 = std::hypot(q.X - v.X, q.Y - v.Y);
      const TCutPoint t1{(v.X - p.X) / l1, (v.Y - p.Y) / l1}, t2{(q.X - v.X) / l2, (q.Y - v.Y) / l2};
      const double turn = std::atan2(t1.X * t2.Y - t1.Y * t2.X, t1.X * t2.X + t1.Y * t2.Y);
      const double radius = random() % 2 ? radii[random() % radii.size()] : 0.5 + 6 * unit(random);
      // The distance from the corner to either tangent point: for a 90 degree turn and radius 4 it
      // is 4 * tan 45 = 4.
      const double back = radius * std::tan(std::fabs(turn) / 2);
      // Two roundings share each side, so with less than 0.45 of it each, over a tenth stays
      // straight between them. One corner that fails discards the whole candidate.
      fits = fits && back < 0.45 * l1 && back < 0.45 * l2 && std::fabs(turn) < 160 * kPi / 180;
      in[i] = {v.X - back * t1.X, v.Y - back * t1.Y};
      out[i] = {v.X + back * t2.X, v.Y + back * t2.Y};
      // The arc's centre lies to the left of travel for a left turn and to the right for a right
      // turn, at `radius` from the tangent point.
      const double side = turn > 0 ? 1 : -1;
      arcs[i] = {in[i],
                 out[i],
                 true,
                 {in[i].X - side * radius * t1.Y, in[i].Y + side * radius * t1.X},
                 turn * 180 / kPi};
    }
    if (!fits) continue;
    // Each line runs from the previous corner's rounding to this one's. The last arc ends at out[n
    // - 1], where the first line starts, which closes the contour.
    for (size_t i = 0; i < n; ++i) {
      c.Segments.push_back({out[(i + n - 1) % n], in[i], false, {}, 0});
      c.Segments.push_back(arcs[i]);
    }
    if (random() % 2) c = Reversed(c);
    if (Simple(c)) return c;
  }
}

TContour Shifted(const TContour& contour, double dx, double dy) {
  TContour c = contour;
  for (TCutSegment& s : c.Segments) {
    s.Start = {s.Start.X + dx, s.Start.Y + dy};
    s.End = {s.End.X + dx, s.End.Y + dy};
    s.Center = {s.Center.X + dx, s.Center.Y + dy};
  }
  return c;
}

std::vector<TCutPoint> PointsAlong(const TCutSegment& s, double spacing) {
  std::vector<TCutPoint> points;
  if (!s.IsArc) {
    const double length = std::hypot(s.End.X - s.Start.X, s.End.Y - s.Start.Y);
    // Rounding up keeps the steps within the spacing: length 10 at spacing 3 gives 4 steps of 2.5,
    // so 5 points. At least one step is made, so even a segment of no length yields both its ends.
    const int n = std::max(1, static_cast<int>(std::ceil(length / spacing)));
    for (int i = 0; i <= n; ++i) {
      const double t = static_cast<double>(i) / n;
      points.push_back({s.Start.X + t * (s.End.X - s.Start.X), s.Start.Y + t * (s.End.Y - s.Start.Y)});
    }
    return points;
  }
  const TArc a = ArcOf(s);
  // The spacing is measured along the arc, so the straight distance between points is no greater.
  const int n = std::max(1, static_cast<int>(std::ceil(a.r * std::fabs(a.sweep) / spacing)));
  for (int i = 0; i <= n; ++i) {
    const double angle = a.a0 + a.sweep * i / n;
    points.push_back({a.cx + a.r * std::cos(angle), a.cy + a.r * std::sin(angle)});
  }
  return points;
}

// On a line p plays no part. On an arc the radius to p is turned a quarter left for a
// counter-clockwise sweep and right for a clockwise one, so p must not be the centre.
TCutPoint Tangent(const TCutSegment& s, TCutPoint p) {
  if (!s.IsArc) {
    const double dx = s.End.X - s.Start.X, dy = s.End.Y - s.Start.Y, length = std::hypot(dx, dy);
    return {dx / length, dy / length};
  }
  const double rx = p.X - s.Center.X, ry = p.Y - s.Center.Y, r = std::hypot(rx, ry);
  return s.Sweep > 0 ? TCutPoint{-ry / r, rx / r} : TCutPoint{ry / r, -rx / r};
}

double DistanceToSegment(const TCutSegment& s, TCutPoint p) {
  const double toStart = std::hypot(p.X - s.Start.X, p.Y - s.Start.Y);
  const double toEnd = std::hypot(p.X - s.End.X, p.Y - s.End.Y);
  if (!s.IsArc) {
    const double dx = s.End.X - s.Start.X, dy = s.End.Y - s.Start.Y, length2 = dx * dx + dy * dy;
    const double t = length2 == 0 ? 0 : ((p.X - s.Start.X) * dx + (p.Y - s.Start.Y) * dy) / length2;
    // Outside the segment's span the foot of the perpendicular is not on it, and an end is
    // nearest.
    if (t <= 0 || t >= 1) return std::min(toStart, toEnd);
    return std::hypot(p.X - s.Start.X - t * dx, p.Y - s.Start.Y - t * dy);
  }
  const TArc a = ArcOf(s);
  double along = std::atan2(p.Y - a.cy, p.X - a.cx) - a.a0;
  if (a.sweep < 0) along = -along;
  // Brings the angle travelled from the start into [0, 2 pi), whatever the sign fmod leaves. With
  // the start at 170 degrees and p at -170, the difference of -340 becomes 20, which a
  // counter-clockwise sweep of 90 covers.
  along = std::fmod(std::fmod(along, 2 * kPi) + 2 * kPi, 2 * kPi);
  if (along <= std::fabs(a.sweep)) return std::fabs(std::hypot(p.X - a.cx, p.Y - a.cy) - a.r);
  return std::min(toStart, toEnd);
}

// A contour without segments is infinitely far away.
double DistanceToContour(const TContour& c, TCutPoint p) {
  double best = INFINITY;
  for (const TCutSegment& s : c.Segments) best = std::min(best, DistanceToSegment(s, p));
  return best;
}

TRegion::TRegion(const TContour& c) : polygon_(Polygon(c, 2000)) {}

// Sums the cross products of successive corners, the last paired with the first, so the polygon is
// closed even if the contour is not.
double TRegion::Area() const {
  const std::vector<TCutPoint>& p = polygon_;
  double twice = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const TCutPoint a = p[i], b = p[(i + 1) % p.size()];
    twice += a.X * b.Y - a.Y * b.X;
  }
  return twice / 2;
}

bool TRegion::Inside(TCutPoint q) const {
  const std::vector<TCutPoint>& p = polygon_;
  bool inside = false;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    // Counts the edges that a ray from q towards +X crosses; an odd count is inside. Comparing
    // both ends with the same strict test counts a corner at q's height once or twice as needed
    // and skips level edges, so the division is never by zero.
    if ((p[i].Y > q.Y) != (p[j].Y > q.Y) &&
        q.X < p[j].X + (q.Y - p[j].Y) * (p[i].X - p[j].X) / (p[i].Y - p[j].Y))
      inside = !inside;
  }
  return inside;
}

double Length(const TContour& c) {
  double length = 0;
  for (const TCutSegment& s : c.Segments) {
    length += s.IsArc ? ArcOf(s).r * std::fabs(s.Sweep) * kPi / 180
                      : std::hypot(s.End.X - s.Start.X, s.End.Y - s.Start.Y);
  }
  return length;
}

}  // namespace shapes
