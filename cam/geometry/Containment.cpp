// The point-in-contour test by winding number with exact arcs, contour areas and bounds, and the
// nesting of closed contours found through a size-graded grid of their bounds.
#include "cam/geometry/Containment.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDegrees = kPi / 180;

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

bool FullTurn(const TCutSegment& s) { return std::fabs(s.Sweep) >= 360; }

double Radius(const TCutSegment& s) { return std::hypot(s.Start.X - s.Center.X, s.Start.Y - s.Center.Y); }

// Whether the direction from the arc's centre at angle `angle` lies within the arc's sweep.
bool WithinSweep(const TCutSegment& s, double angle) {
  if (FullTurn(s)) return true;
  double along = angle - std::atan2(s.Start.Y - s.Center.Y, s.Start.X - s.Center.X);
  if (s.Sweep < 0) along = -along;
  along = std::fmod(along, 2 * kPi);
  if (along < 0) along += 2 * kPi;
  return along <= std::fabs(s.Sweep) * kDegrees;
}

double Distance(TCutPoint p, const TCutSegment& s) {
  if (!s.IsArc) {
    const double dx = s.End.X - s.Start.X, dy = s.End.Y - s.Start.Y, length2 = dx * dx + dy * dy;
    const double t =
        length2 == 0 ? 0 : std::clamp(((p.X - s.Start.X) * dx + (p.Y - s.Start.Y) * dy) / length2, 0.0, 1.0);
    return std::hypot(p.X - (s.Start.X + t * dx), p.Y - (s.Start.Y + t * dy));
  }
  if (WithinSweep(s, std::atan2(p.Y - s.Center.Y, p.X - s.Center.X)))
    return std::fabs(std::hypot(p.X - s.Center.X, p.Y - s.Center.Y) - Radius(s));
  return std::min(std::hypot(p.X - s.Start.X, p.Y - s.Start.Y), std::hypot(p.X - s.End.X, p.Y - s.End.Y));
}

// How far the direction from `p` turns along the segment, in radians. Along a straight segment that is
// the angle between its ends as seen from p. An arc turns the same as its chord, except where p lies
// between the chord and the arc: there the arc passes round p the other way, a full turn more.
double Turn(TCutPoint p, const TCutSegment& s) {
  const double ax = s.Start.X - p.X, ay = s.Start.Y - p.Y, bx = s.End.X - p.X, by = s.End.Y - p.Y;
  const double cross = Cross(ax, ay, bx, by), dot = ax * bx + ay * by;
  if (!s.IsArc) return std::atan2(cross, dot);
  const double sign = s.Sweep < 0 ? -1 : 1;
  const double r = Radius(s);
  const bool inDisc = std::hypot(p.X - s.Center.X, p.Y - s.Center.Y) < r;
  if (FullTurn(s)) return inDisc ? sign * 2 * kPi : 0;
  // On the chord between the ends: the arc turns half round p, in its own direction.
  if (cross == 0 && dot < 0) return sign * kPi;
  // A counter-clockwise arc lies to the right of its chord (cross < 0 there), a clockwise one to the left.
  const bool besideArc = sign * cross < 0;
  return std::atan2(cross, dot) + (inDisc && besideArc ? sign * 2 * kPi : 0);
}

// A size-graded grid of boxes: a box is filed at the level whose cells are at least as large as the
// box, in the cell of its lower left corner, so that a box holding a point is filed in that point's
// cell or in the cells left of and below it, at one of the levels.
class TBoxIndex {
 public:
  TBoxIndex(const std::vector<TBounds>& boxes, const std::vector<size_t>& ids) : boxes_(boxes) {
    empty_ = ids.empty();
    if (empty_) return;
    all_ = boxes[ids[0]];
    for (size_t id : ids) {
      const TBounds& b = boxes[id];
      all_ = {std::min(all_.MinX, b.MinX), std::min(all_.MinY, b.MinY), std::max(all_.MaxX, b.MaxX),
              std::max(all_.MaxY, b.MaxY)};
    }
    const double extent = std::max(all_.MaxX - all_.MinX, all_.MaxY - all_.MinY);
    base_ = extent > 0 ? extent / (1 << (kLevels - 1)) : 1;
    for (size_t id : ids) {
      const TBounds& b = boxes[id];
      const double size = std::max(b.MaxX - b.MinX, b.MaxY - b.MinY);
      size_t level = 0;
      double cell = base_;
      while (cell < size && level + 1 < kLevels) cell *= 2, ++level;
      levels_[level][Key(CellOf(b.MinX - all_.MinX, cell), CellOf(b.MinY - all_.MinY, cell))].push_back(id);
    }
  }

  // Calls visit(id) for every box that holds `p`.
  template <class TVisit>
  void ForEachHolding(TCutPoint p, TVisit&& visit) const {
    if (empty_ || !all_.Holds(p)) return;
    double cell = base_;
    for (size_t level = 0; level < kLevels; ++level, cell *= 2) {
      if (levels_[level].empty()) continue;
      const int64_t cx = CellOf(p.X - all_.MinX, cell), cy = CellOf(p.Y - all_.MinY, cell);
      for (int64_t x = cx - 1; x <= cx; ++x) {
        for (int64_t y = cy - 1; y <= cy; ++y) {
          const auto found = levels_[level].find(Key(x, y));
          if (found == levels_[level].end()) continue;
          for (size_t id : found->second)
            if (boxes_[id].Holds(p)) visit(id);
        }
      }
    }
  }

 private:
  // The finest cells are 1/2048 of the whole extent; the coarsest hold it whole.
  static constexpr size_t kLevels = 12;
  static int64_t CellOf(double offset, double cell) {
    return static_cast<int64_t>(std::floor(offset / cell));
  }
  static uint64_t Key(int64_t x, int64_t y) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
  }
  const std::vector<TBounds>& boxes_;
  bool empty_ = true;
  TBounds all_;
  double base_ = 1;
  std::unordered_map<uint64_t, std::vector<size_t>> levels_[kLevels];
};

// Whether closed contour `inner` lies inside closed contour `outer`, by the first of its segment
// midpoints that is not on outer's outline.
bool LiesInside(const TContour& inner, const TContour& outer) {
  for (const TCutSegment& s : inner.Segments) {
    const TPlace place = PlaceOfPoint(Midpoint(s), outer);
    if (place != TPlace::OnOutline) return place == TPlace::Inside;
  }
  return false;
}

}  // namespace

TCutPoint Midpoint(const TCutSegment& s) {
  if (!s.IsArc) return {(s.Start.X + s.End.X) / 2, (s.Start.Y + s.End.Y) / 2};
  const double angle = s.Sweep / 2 * kDegrees, c = std::cos(angle), sn = std::sin(angle);
  const double dx = s.Start.X - s.Center.X, dy = s.Start.Y - s.Center.Y;
  return {s.Center.X + dx * c - dy * sn, s.Center.Y + dx * sn + dy * c};
}

TPlace PlaceOfPoint(TCutPoint p, const TContour& closed) {
  double size = std::max(std::fabs(p.X), std::fabs(p.Y));
  for (const TCutSegment& s : closed.Segments)
    size =
        std::max({size, std::fabs(s.Start.X), std::fabs(s.Start.Y), std::fabs(s.End.X), std::fabs(s.End.Y)});
  const double onOutline = 1e-9 * std::max(size, 1.0);
  double turn = 0;
  for (const TCutSegment& s : closed.Segments) {
    if (Distance(p, s) <= onOutline) return TPlace::OnOutline;
    turn += Turn(p, s);
  }
  return std::lround(turn / (2 * kPi)) != 0 ? TPlace::Inside : TPlace::Outside;
}

double SignedArea(const TContour& closed) {
  double area = 0;
  for (const TCutSegment& s : closed.Segments) {
    area += Cross(s.Start.X, s.Start.Y, s.End.X, s.End.Y) / 2;
    if (s.IsArc) {
      const double r = Radius(s), sweep = s.Sweep * kDegrees;
      area += r * r / 2 * (sweep - std::sin(sweep));
    }
  }
  return area;
}

TBounds BoundsOf(const TContour& contour) {
  if (contour.Segments.empty()) return {};
  const TCutPoint first = contour.Segments.front().Start;
  TBounds b{first.X, first.Y, first.X, first.Y};
  const auto widen = [&b](double x, double y) {
    b = {std::min(b.MinX, x), std::min(b.MinY, y), std::max(b.MaxX, x), std::max(b.MaxY, y)};
  };
  for (const TCutSegment& s : contour.Segments) {
    widen(s.End.X, s.End.Y);
    if (!s.IsArc) continue;
    // The arc's points farthest along each axis, where the sweep reaches them.
    const double r = Radius(s);
    for (int quarter = 0; quarter < 4; ++quarter) {
      const double angle = quarter * kPi / 2;
      if (WithinSweep(s, angle)) widen(s.Center.X + r * std::cos(angle), s.Center.Y + r * std::sin(angle));
    }
  }
  return b;
}

TNesting NestContours(const std::vector<TContour>& contours) {
  const size_t n = contours.size();
  std::vector<TBounds> bounds(n);
  std::vector<double> area(n, 0);
  std::vector<size_t> closed;
  for (size_t i = 0; i < n; ++i) {
    if (!contours[i].Closed) continue;
    closed.push_back(i);
    bounds[i] = BoundsOf(contours[i]);
    area[i] = std::fabs(SignedArea(contours[i]));
  }
  const TBoxIndex index(bounds, closed);

  // The closed contours around each contour.
  std::vector<std::vector<size_t>> containers(n);
  for (size_t inner : closed) {
    if (contours[inner].Segments.empty()) continue;
    index.ForEachHolding(Midpoint(contours[inner].Segments.front()), [&](size_t outer) {
      if (outer != inner && area[outer] > area[inner] && LiesInside(contours[inner], contours[outer]))
        containers[inner].push_back(outer);
    });
  }

  TNesting nesting;
  nesting.Depth.resize(n);
  nesting.Parent.assign(n, TNesting::kNone);
  nesting.First.resize(n + 1);
  for (size_t i = 0; i < n; ++i) {
    nesting.Depth[i] = containers[i].size();
    nesting.First[i + 1] = nesting.First[i] + containers[i].size();
  }
  nesting.Containers.reserve(nesting.First[n]);
  for (size_t i = 0; i < n; ++i) {
    for (size_t outer : containers[i]) {
      nesting.Containers.push_back(outer);
      // The deepest; among equals (crossing outlines) the smallest, then the first.
      size_t& parent = nesting.Parent[i];
      if (parent == TNesting::kNone || nesting.Depth[outer] > nesting.Depth[parent] ||
          (nesting.Depth[outer] == nesting.Depth[parent] &&
           (area[outer] < area[parent] || (area[outer] == area[parent] && outer < parent))))
        parent = outer;
    }
  }
  return nesting;
}
