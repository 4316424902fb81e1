// The helix that bores a circle.
#include "cam/ops/Bore.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;

}  // namespace

bool IsBoredCircle(const TContour& contour) {
  return contour.Closed && contour.Segments.size() == 1 && contour.Segments.front().IsArc &&
         std::fabs(contour.Segments.front().Sweep) >= 360;
}

void AddBoreHelix(const TCutSegment& circle, double top, double z, double angle, size_t contour,
                  size_t operation, std::vector<TMove>& moves) {
  const double radius = std::hypot(circle.Start.X - circle.Center.X, circle.Start.Y - circle.Center.Y);
  // One turn descends by the circumference times the tangent of the ramp angle, so a larger circle
  // needs fewer turns.
  const double perTurn = 2 * kPi * radius * std::tan(angle * kPi / 180);
  // The negated test also stops on NaN; a zero radius or angle would otherwise divide by zero
  // below.
  if (!(perTurn > 0) || top <= z) return;
  // Rounding up keeps the slope within the angle: 5 deep at 2 per turn gives 3 turns of 1.667. The
  // 1e-9 stops rounding noise from adding a turn.
  const double turns = std::ceil((top - z) / perTurn - 1e-9);
  for (double turn = 1; turn <= turns; ++turn) {
    // The last turn takes z itself, so the depth is exact.
    const double height = turn == turns ? z : top - (top - z) * turn / turns;
    moves.push_back({TMoveKind::Arc, circle.End, height, circle.Center, circle.Sweep, contour, operation});
  }
}
