// Entity records for the tests, made as the reader would make them from their DXF values.
#pragma once

#include <cmath>

#include "drawing/Dxf_class.h"

namespace records {

inline TCadData LineRecord(double x1, double y1, double x2, double y2) {
  TCadData e;
  e.Kind = ekLine;
  e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
  return e;
}

inline TCadData CircleRecord(double cx, double cy, double r) {
  TCadData e;
  e.Kind = ekCircle;
  e.CenterX = cx, e.CenterY = cy, e.Radius = r;
  return e;
}

// Counter-clockwise from `start` to `end` degrees, with its end points.
inline TCadData ArcRecord(double cx, double cy, double r, double start, double end) {
  TCadData e;
  e.Kind = ekArc;
  e.CenterX = cx, e.CenterY = cy, e.Radius = r, e.StartAngle = start, e.EndAngle = end;
  const double a = start * 3.141592653589793 / 180, b = end * 3.141592653589793 / 180;
  e.X1 = cx + r * std::cos(a), e.Y1 = cy + r * std::sin(a), e.X2 = cx + r * std::cos(b),
  e.Y2 = cy + r * std::sin(b);
  return e;
}

}  // namespace records
