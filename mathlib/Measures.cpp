// Distances (point to point, point to segment), the triangle relations by the laws of sines and
// cosines, and vector arithmetic: difference, dot and cross products, unsigned and signed angles.
#include <cmath>

#include "mathlib/GeometryBasics.h"
#include "mathlib/Quadrel.h"

namespace {

using quadrel::Degrees;
using quadrel::Radians;

// The cosine ratio of two vectors cannot exceed 1 in magnitude, but rounding pushes it a few ulps
// beyond for parallel and opposite vectors, where acos would give NaN instead of 0 or 180 degrees.
// Only that rounding is taken back; a ratio further out (an overflow or underflow) stays as it is.
double WithinCosineRange(double ratio) {
  constexpr double kRoundingSlack = 1e-12;
  if (ratio > 1 && ratio <= 1 + kRoundingSlack) return 1;
  if (ratio < -1 && ratio >= -1 - kRoundingSlack) return -1;
  return ratio;
}

double CosineOfVectors(double ax, double ay, double az, double bx, double by, double bz) {
  const double lengthsSquared = (ax * ax + ay * ay + az * az) * (bx * bx + by * by + bz * bz);
  return VectorDot(ax, ay, az, bx, by, bz) / std::sqrt(lengthsSquared);
}

}  // namespace

double Calc2PiontLen(double x1, double y1, double /*z1*/, double x2, double y2, double /*z2*/) {
  return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

double pointToLine(MyPoint lineStart, MyPoint lineEnd, MyPoint point) {
  const double d1 = Calc2PiontLen(lineStart.x, lineStart.y, 0, lineEnd.x, lineEnd.y, 0);
  const double d2 = Calc2PiontLen(lineStart.x, lineStart.y, 0, point.x, point.y, 0);
  const double d3 = Calc2PiontLen(lineEnd.x, lineEnd.y, 0, point.x, point.y, 0);
  if (d3 + d2 == d1) return 0;
  if (!(d1 > 0.00001)) return d2;
  if (d3 * d3 >= d1 * d1 + d2 * d2) return d2;
  if (d2 * d2 >= d1 * d1 + d3 * d3) return d3;
  const double s = (d1 + d2 + d3) * 0.5;
  // A point on or next to the segment can make the product slightly negative through rounding
  // (d2 + d3 a few ulps short of d1); its height is then 0, not the NaN of a negative root.
  const double areaSquared = s * (s - d1) * (s - d2) * (s - d3);
  const double area = std::sqrt(areaSquared < 0 ? 0 : areaSquared);
  return 2 * area / d1;
}

double Sine(double side, double radius) { return Degrees(std::asin(side / (2 * radius))); }

double Cosines(double sideA, double sideB, double angle) {
  return std::pow(sideA * sideA + sideB * sideB - 2 * sideA * sideB * std::cos(Radians(angle)), 0.5);
}

double SideLenCalcAngle(double sideA, double sideB, double sideC) {
  return Degrees(std::acos((sideB * sideB + sideC * sideC - sideA * sideA) / (2 * sideB * sideC)));
}

void CalcVector(double x1, double y1, double z1, double x2, double y2, double z2, double& outX, double& outY,
                double& outZ) {
  outX = x1 - x2;
  outY = y1 - y2;
  outZ = z1 - z2;
}

double VectorDot(double ax, double ay, double az, double bx, double by, double bz) {
  return ax * bx + ay * by + az * bz;
}

void VectorCross(double ax, double ay, double az, double bx, double by, double bz, double& outX, double& outY,
                 double& outZ) {
  outX = ay * bz - az * by;
  outY = az * bx - ax * bz;
  outZ = ax * by - ay * bx;
}

double VectorAngle(double ax, double ay, double az, double bx, double by, double bz) {
  return Degrees(std::acos(WithinCosineRange(CosineOfVectors(ax, ay, az, bx, by, bz))));
}

double VectorRotateAngle(double ax, double ay, double az, double bx, double by, double bz) {
  const double q = WithinCosineRange(CosineOfVectors(ax, ay, az, bx, by, bz));
  double angle = q >= 1 ? 0 : std::acos(q);
  // (a x b).x - (a x b).y + (a x b).z: not an orientation in space, but in the XY plane it is
  // the plane's own, so b counter-clockwise from a gives a positive angle.
  const double s = (ay * bz - by * az) + (ax * bz - bx * az) + (ax * by - bx * ay);
  if (s < 0) angle = -angle;
  return Degrees(angle);
}
