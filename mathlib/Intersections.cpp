// Where lines meet: the back-substitution pair, the crossing of two lines and the intersections of
// a line with a circle, all in the XY plane.
#include <cmath>

#include "mathlib/GeometryBasics.h"
#include "mathlib/Quadrel.h"

namespace {

using quadrel::Quotient;

// An absolute tolerance on products of coordinate differences, as callers have always had it.
bool Near(double a, double b) { return std::fabs(a - b) < 0.00001; }

// The line A x + B y + C = 0 through start and end.
struct LineCoefficients {
  double a, b, c;
};

LineCoefficients Coefficients(const MyLine& line) {
  const double xs = line.start.x, ys = line.start.y, xe = line.end.x, ye = line.end.y;
  return {ye - ys, xs - xe, xe * ys - xs * ye};
}

}  // namespace

void ClacDualistic(double a1, double b1, double c1, double a2, double b2, double c2, double& x, double& y) {
  y = Quotient((c1 - b1 - c2) * a2, b2);
  x = Quotient(c1 - b1 * y, a1);
}

int CalCrossPoint(MyLine line1, MyLine line2, MyPoint& crossing) {
  const LineCoefficients l1 = Coefficients(line1), l2 = Coefficients(line2);
  if (Near(l1.a * l2.b, l1.b * l2.a)) {
    // The "same line" test compares (A1 + B1) C2 with (A2 + B2) C1, so parallel lines whose A + B
    // is 0 count as one line; callers rely on the codes as they are.
    return Near((l1.a + l1.b) * l2.c, (l2.a + l2.b) * l1.c) ? 1 : 2;
  }
  const double divisor = l2.a * l1.b - l1.a * l2.b;
  crossing.x = (l2.b * l1.c - l1.b * l2.c) / divisor;
  crossing.y = (l1.a * l2.c - l2.a * l1.c) / divisor;
  return 0;
}

void CalcLineArcInter(double cx, double cy, double radius, double x1, double y1, double x2, double y2,
                      double& ix1, double& iy1, double& ix2, double& iy2) {
  // The line is taken as y = k x + m, so a line with equal x has no slope and no result.
  const double k = Quotient(y2 - y1, x2 - x1);
  const double m = y2 - k * x2;
  const double a = k * k + 1;
  const double b = 2 * cx - 2 * k * (m - cy);
  const double c = (m - cy) * (m - cy) + cx * cx - radius * radius;
  // A line that misses the circle leaves a negative discriminant: NaN throughout.
  const double d = std::sqrt(b * b - 4 * a * c);
  ix1 = (b + d) / (2 * a);
  iy1 = k * ix1 + m;
  ix2 = (b - d) / (2 * a);
  iy2 = k * ix2 + m;
}
