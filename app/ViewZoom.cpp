// The fit and the wheel steps of the view's zoom.
#include "app/ViewZoom.h"

#include <algorithm>
#include <cmath>

namespace {

// Both zoom changes are computed in long double and end in this clamp, so the narrowing to float
// happens only once the value lies within the limits.
float Bounded(long double zoom) {
  return static_cast<float>(
      std::clamp(zoom, static_cast<long double>(kMinZoom), static_cast<long double>(kMaxZoom)));
}

}  // namespace

float FittedZoom(const TDxf_Class& drawing, float current) {
  const long double width = static_cast<long double>(drawing.MaxX) - drawing.MinX;
  const long double height = static_cast<long double>(drawing.MaxY) - drawing.MinY;
  const long double fitted = 1.1L * std::max(width, height);
  // The negated comparison also catches NaN, which a plain test for zero or less would let
  // through.
  if (!(fitted > 0) || !std::isfinite(fitted)) return current;
  return Bounded(fitted);
}

float WheelZoom(float zoom, int steps, bool in) {
  const long double notches = in ? std::min(steps, 9) : steps;
  const long double next = in ? zoom - notches * 0.1 * zoom : zoom + notches * 0.1 * zoom;
  return Bounded(next);
}
