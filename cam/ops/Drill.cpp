// The holes of a drilling operation and their route.
#include "cam/ops/Drill.h"

#include <cmath>

#include "cam/ops/DrillRoute.h"

namespace {

// A contour that is one whole circle.
bool IsCircle(const TContour& contour) {
  if (contour.Segments.size() != 1) return false;
  const TCutSegment& s = contour.Segments.front();
  return s.IsArc && std::fabs(s.Sweep) >= 360;
}

double Diameter(const TCutSegment& circle) {
  return 2 * std::hypot(circle.Start.X - circle.Center.X, circle.Start.Y - circle.Center.Y);
}

}  // namespace

std::vector<TCutPoint> DrillHoles(const std::vector<TDrawnPoint>& points, std::vector<TContour>& contours,
                                  const TMachineSettings& settings, double scale,
                                  const std::vector<bool>& layers, TCutPoint from) {
  std::vector<TCutPoint> holes;
  if (!settings.Drill) return holes;
  for (const TDrawnPoint& point : points)
    if (layers.empty() || (point.Layer < layers.size() && layers[point.Layer]))
      holes.push_back({point.X * scale, point.Y * scale});
  if (settings.DrillCircles) {
    // The diameter as the program writes it, so that a circle drawn at the limit is drilled.
    const double largest = *settings.DrillCircles + 1e-9 * (1 + *settings.DrillCircles);
    std::erase_if(contours, [&](const TContour& contour) {
      if (!IsCircle(contour) || Diameter(contour.Segments.front()) > largest) return false;
      holes.push_back(contour.Segments.front().Center);
      return true;
    });
  }
  std::vector<TCutPoint> ordered;
  ordered.reserve(holes.size());
  for (size_t i : DrillRoute(holes, from)) ordered.push_back(holes[i]);
  return ordered;
}
