// Contours for the tests, built from segments: straight pieces, arcs by their centre and sweep, and
// the usual closed shapes.
#pragma once

#include <cmath>
#include <initializer_list>

#include "cam/geometry/Contour.h"

namespace shapes {

inline TCutSegment Line(double x0, double y0, double x1, double y1) {
  return TCutSegment{{x0, y0}, {x1, y1}, false, {}, 0};
}

// An arc from (x0, y0) about (cx, cy) through `sweep` degrees (negative clockwise).
inline TCutSegment Arc(double x0, double y0, double cx, double cy, double sweep) {
  const double a = std::atan2(y0 - cy, x0 - cx) + sweep * 3.141592653589793 / 180;
  const double r = std::hypot(x0 - cx, y0 - cy);
  return TCutSegment{{x0, y0}, {cx + r * std::cos(a), cy + r * std::sin(a)}, true, {cx, cy}, sweep};
}

inline TContour Contour(std::initializer_list<TCutSegment> segments, bool closed = true) {
  TContour c;
  c.Segments = segments;
  c.Closed = closed;
  return c;
}

// Counter-clockwise from the lower left corner, or clockwise.
inline TContour Rectangle(double x0, double y0, double x1, double y1, bool clockwise = false) {
  if (clockwise)
    return Contour({Line(x0, y0, x0, y1), Line(x0, y1, x1, y1), Line(x1, y1, x1, y0), Line(x1, y0, x0, y0)});
  return Contour({Line(x0, y0, x1, y0), Line(x1, y0, x1, y1), Line(x1, y1, x0, y1), Line(x0, y1, x0, y0)});
}

// A full counter-clockwise turn from the rightmost point, as a circle is cut.
inline TContour Circle(double cx, double cy, double r) {
  return Contour({TCutSegment{{cx + r, cy}, {cx + r, cy}, true, {cx, cy}, 360}});
}

}  // namespace shapes
