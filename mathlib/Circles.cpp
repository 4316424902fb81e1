// Circle construction in the XY plane: through three points, of a radius through two points (both
// centres, or one chosen centre by a second method), and the arc of a polyline bulge.
#include <cmath>
#include <cstdint>
#include <optional>

#include "mathlib/GeometryBasics.h"
#include "mathlib/Quadrel.h"

namespace {

using quadrel::Degrees;
using quadrel::kNoValue;
using quadrel::Radians;

// Truncation toward zero to a 32-bit integer; none for a value that has no such integer
// (non-finite or out of range), whose conversion would be undefined.
std::optional<std::int32_t> Truncated(double value) {
  if (!(value > -2147483649.0 && value < 2147483648.0)) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// +1 when to > from, -1 when to < from, 0 when neither (equal, or NaN).
int Direction(double from, double to) { return to > from ? 1 : to < from ? -1 : 0; }

}  // namespace

void CalaCenter3P(double x1, double y1, double x2, double y2, double x3, double y3, double& radius,
                  double& centerX, double& centerY) {
  // Collinear or coincident points make M 0, and the quotient has no integer.
  const double n = (x2 * x2 - x3 * x3 + y2 * y2 - y3 * y3) * (y1 - y2) -
                   (x1 * x1 - x2 * x2 + y1 * y1 - y2 * y2) * (y2 - y3);
  const double m = (x1 - x2) * (y2 - y3) - (x2 - x3) * (y1 - y2);
  const std::optional<std::int32_t> d = Truncated(n / m);
  double q = y2 - y1;
  if (q == 0) q = 0.0001;
  std::optional<std::int32_t> e;
  if (d) e = Truncated((x1 * x1 - x2 * x2 + y1 * y1 - y2 * y2 + *d * (x1 - x2)) / q);
  // Whole-number halving, truncating toward zero (-3 / -2 is 1).
  const double cx = d ? *d / -2 : kNoValue;
  const double cy = e ? *e / -2 : kNoValue;
  centerX = cx;
  centerY = cy;
  radius = std::pow((x1 - cx) * (x1 - cx) + (y1 - cy) * (y1 - cy), 0.5);
}

void CalaCenter2PR(double x1, double y1, double x2, double y2, double radius, double& center1X,
                   double& center1Y, double& center2X, double& center2Y) {
  int sx = Direction(x1, x2), sy = Direction(y1, y2);
  // A chord parallel to an axis leaves one sign open. Taking the other sign for it keeps the rule
  // of the chords where sx * sy is +1: the first centre lies to the left of the direction 1 -> 2.
  if (sx == 0) sx = sy;
  if (sy == 0) sy = sx;
  if (sx == 0) {  // coincident points: every circle of the radius through them would do
    center1X = center2X = center1Y = center2Y = kNoValue;
    return;
  }
  const double phi = Degrees(std::atan(std::fabs(y1 - y2) / std::fabs(x1 - x2)));
  const double chord = std::pow((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2), 0.5);
  // NaN for a radius shorter than half the chord: no circle of it reaches both points.
  const double beta = Degrees(std::acos((chord * 0.5) / radius));
  const double theta1 = Radians(phi + beta), theta2 = Radians(phi - beta);
  center1X = x1 + sx * radius * std::cos(theta1);
  center2X = x1 + sx * radius * std::cos(theta2);
  center1Y = y1 + sy * radius * std::sin(theta1);
  center2Y = y1 + sy * radius * std::sin(theta2);
}

void PPRCalcCenter(double x1, double y1, double x2, double y2, double radius, int which, double& centerX,
                   double& centerY) {
  const double mx = (x1 + x2) * 0.5, my = (y1 + y2) * 0.5;
  const double a = (x1 - mx) * (x1 - x2);
  const double u = (x1 - x2) * (x1 - x2);
  const double k = radius * radius - y1 * y1;
  const double v = y1 - y2;
  const double b = a - my * v;
  const double chordSquared = v * v + u;
  if (!(chordSquared > 0)) {  // coincident points: no chord, no bisector
    centerX = centerY = kNoValue;
    return;
  }
  if (x2 - x1 == 0) {
    // Parallel to Y the bisector is horizontal and the solution for y below has no x; the centres
    // lie left and right of the midpoint, at the distance the general case gives too.
    const double offset = std::sqrt(std::fabs(radius * radius - chordSquared / 4));
    centerX = which == 1 ? mx + offset : mx - offset;
    centerY = my;
    return;
  }
  const double c = (k * u - b * b) * chordSquared;
  const double p = b * v - y1 * u;
  // The magnitude is taken, so a radius shorter than half the chord still yields two points.
  const double w = std::sqrt(std::fabs((p * p + c) / (chordSquared * chordSquared)));
  const double y = which == 1 ? w - p / chordSquared : -w - p / chordSquared;
  centerX = mx + (y1 - y2) * (y - my) / (x2 - x1);
  centerY = y;
}

void LwpolylineToArc(MyPoint startVertex, MyPoint endVertex, double bulge, double& radius, MyPoint& center) {
  const double x1 = startVertex.x, y1 = startVertex.y, x2 = endVertex.x, y2 = endVertex.y;
  const double chord = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
  const bool half = bulge == 1 || bulge == -1;
  const bool left = (bulge > 0 && bulge < 1) || bulge < -1;
  const bool right = bulge > 1 || (bulge > -1 && bulge < 0);
  // A bulge of 0 is a straight segment and coincident vertices have no chord: no arc either way.
  if (!(chord > 0) || !(half || left || right)) {
    radius = kNoValue;
    center = {kNoValue, kNoValue, 0};
    return;
  }
  const double r = (chord / 2) / std::sin(4 * std::atan(-bulge) / 2);
  radius = r;
  const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  if (half) {
    center = {mx, my, 0};
    return;
  }
  // Not positive next to a half circle through rounding: the centre is then the midpoint.
  const double beyondHalfChord = r * r - chord * chord / 4;
  const double d = beyondHalfChord > 0 ? std::sqrt(beyondHalfChord) : 0;
  const double nx = -(y2 - y1) / chord, ny = (x2 - x1) / chord;  // left of start -> end
  if (left)
    center = {mx + d * nx, my + d * ny, 0};
  else
    center = {mx - d * nx, my - d * ny, 0};
}
