// Out to the drawn corner and back, inserted at the sharp joins of a path.
#include "cam/ops/CornerRelief.h"

#include <cmath>
#include <optional>

#include "cam/geometry/Curve.h"

using namespace cam;

namespace {

// Where the contour's two edges meet behind the path's corner: for lines, on the bisector at
// radius / cos(turn / 2); the contour's own vertex nearest that place, so that arcs meet exactly too.
// None where the drawing has no corner there (the path turns where the tool's offset of a curve ends).
std::optional<TCutPoint> DrawnCorner(TCutPoint estimate, const TContour& drawn, double radius) {
  std::optional<TCutPoint> best;
  double nearest = 0.05 * radius;
  for (const TCutSegment& s : drawn.Segments) {
    const double d = Distance(s.Start, estimate);
    if (d < nearest) nearest = d, best = s.Start;
  }
  return best;
}

// Where the tool goes to relieve the join of `before` and `after`, if it needs relief.
std::optional<TCutPoint> ReliefAt(const TCurve& before, const TCurve& after, const TContour& drawn,
                                  double radius, bool wasteLeft, TCornerRelief kind) {
  const TCutPoint in = TangentAt(before, 1), out = TangentAt(after, 0);
  const double turn = Cross(in, out);
  const double angle = std::atan2(std::fabs(turn), Dot(in, out));
  // Material is left where the path turns toward the waste: left with the waste on its left.
  if ((turn > 0) != wasteLeft || angle < kReliefTurnDegrees * kPi / 180 * (1 - 1e-9)) return std::nullopt;
  const TCutPoint p = before.B;
  const double side = wasteLeft ? -1 : 1;  // the normals toward the part
  const TCutPoint n1 = side * LeftOf(in), n2 = side * LeftOf(out);
  const TCutPoint bisector = (1 / Norm(n1 + n2)) * (n1 + n2);
  // A turn of nearly half a turn has its corner too far to tell: a needle the tool cannot enter.
  if (angle > kPi * (1 - 1e-3)) return std::nullopt;
  const std::optional<TCutPoint> drawnCorner =
      DrawnCorner(p + (radius / std::cos(angle / 2)) * bisector, drawn, radius);
  if (!drawnCorner) return std::nullopt;
  const TCutPoint corner = *drawnCorner;
  TCutPoint to = p;
  if (kind == TCornerRelief::Dogbone) {
    const double reach = Distance(corner, p) - radius;
    if (reach > 0) to = p + (reach / Distance(corner, p)) * (corner - p);
  } else {
    // Along the longer edge, until the tool's centre stands square to the drawn corner.
    const TCutPoint along = CurveLength(before) >= CurveLength(after) ? in : -1.0 * out;
    to = p + std::max(0.0, Dot(corner - p, along)) * along;
  }
  if (Distance(to, p) <= kSamePoint) return std::nullopt;
  return to;
}

}  // namespace

void RelieveCorners(TContour& path, const TContour& drawn, double radius, bool wasteLeft,
                    TCornerRelief kind) {
  const size_t n = path.Segments.size();
  if (kind == TCornerRelief::None || radius <= 0 || n < 2) return;
  std::vector<TCutSegment> relieved;
  relieved.reserve(n + 4);
  // After each segment, the relief of its join with the next; the closing join's after the last.
  for (size_t i = 0; i < n; ++i) {
    const TCutSegment& s = path.Segments[i];
    relieved.push_back(s);
    if (i + 1 == n && !path.Closed) break;
    const TCutSegment& next = path.Segments[(i + 1) % n];
    if (const std::optional<TCutPoint> to =
            ReliefAt(CurveOf(s), CurveOf(next), drawn, radius, wasteLeft, kind)) {
      relieved.push_back(TCutSegment{s.End, *to, false, {}, 0});
      relieved.push_back(TCutSegment{*to, s.End, false, {}, 0});
    }
  }
  path.Segments = std::move(relieved);
}
