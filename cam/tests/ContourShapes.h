// More contours for the tests, and the tests' own measures of them: closed outlines from vertices
// and bulges as a drawing states them, random outlines, and the exact distance from a point to a
// contour, computed here apart from the code under test.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "Shapes.h"
#include "cam/geometry/Contour.h"

namespace shapes {

// A vertex of a closed outline; the bulge shapes the segment to the next vertex (0: straight).
struct TVertex {
  double X, Y, Bulge = 0;
};

TContour Outline(const std::vector<TVertex>& vertices, size_t chain = 0);
TContour Reversed(const TContour& contour);

// A random simple closed outline of lines and bulge arcs about (0, 0), convex or not, that nowhere
// turns back on itself by more than 160 degrees (so that a polygon check finds any crossing).
TContour RandomOutline(std::mt19937& random);

// A random star-shaped polygon with every corner rounded by an arc that meets both sides at a
// tangent; some radii are taken from `radii`, the others are random.
TContour RandomRoundedOutline(std::mt19937& random, const std::vector<double>& radii);
TContour Shifted(const TContour& contour, double dx, double dy);

// Points along a segment, at most `spacing` apart, both ends included.
std::vector<TCutPoint> PointsAlong(const TCutSegment& s, double spacing);
// The unit direction of travel of s at its point p.
TCutPoint Tangent(const TCutSegment& s, TCutPoint p);
double DistanceToSegment(const TCutSegment& s, TCutPoint p);
double DistanceToContour(const TContour& c, TCutPoint p);
double Length(const TContour& c);

// The contour as a dense polygon: its signed area (positive counter-clockwise) and whether a point
// lies inside it.
class TRegion {
 public:
  explicit TRegion(const TContour& c);
  double Area() const;
  bool Inside(TCutPoint p) const;

 private:
  std::vector<TCutPoint> polygon_;
};

}  // namespace shapes
