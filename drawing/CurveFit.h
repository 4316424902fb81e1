// Ellipses and splines as the lines and arcs a machine cuts: polyline vertices with bulges that
// stay within a tolerance of the true curve, with as few elements as that tolerance allows.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "drawing/Dxf_class.h"  // TPolyline

struct TCurvePoint {
  double X = 0, Y = 0;
};

struct TEllipse {
  TCurvePoint Center;
  TCurvePoint MajorAxis;  // end of the major axis relative to the centre (DXF groups 11/21)
  double Ratio = 1;       // minor to major (group 40)
  // Groups 41, 42, radians; EndParam < StartParam means it wraps past 2 pi.
  double StartParam = 0, EndParam = 6.283185307179586;
};

// The directions a fit-point spline starts and ends in (groups 12/22 and 13/23), of any length.
struct TFitTangents {
  std::optional<TCurvePoint> Start, End;
};

struct TSpline {
  int Degree = 3;                    // group 71
  int Flags = 0;                     // group 70 (bit 1 closed, bit 2 periodic, bit 4 rational, bit 8 planar)
  std::vector<double> Knots;         // group 40
  std::vector<double> Weights;       // group 41, empty = all 1
  std::vector<TCurvePoint> Control;  // groups 10/20
  std::vector<TCurvePoint> Fit;      // groups 11/21, used only when there are no control points
  TFitTangents Tangents;             // of the curve through Fit
};

inline constexpr double kCurveTolerance = 0.01;
// Degrees above this are not written by CAD programs; each knot span costs the cube of the degree.
inline constexpr int kMaxSplineDegree = 15;

// The most elements a curve of so many control or fit points (0 for an ellipse) may take: a few
// thousand, and some more per point, so that what a bad file makes us allocate stays in
// proportion to the file.
inline constexpr size_t CurveElementBound(size_t points) { return 4096 + 16 * points; }

// Vertices (X, Y and Bulge only; the reader computes the rest) from the curve's start to its end,
// within `tolerance` of the true curve; the last vertex is the curve's end point with bulge 0.
// Empty for a degenerate curve (no length, bad knots, too few points).
//
// An ellipse runs counter-clockwise from StartParam to EndParam about its own axes; an end on the
// start (or a full turn or more past it) is the whole ellipse; a ratio above 1 is taken as it
// stands. A spline needs Knots.size() == Control.size() + Degree + 1, non-decreasing knots, a
// degree from 1 to kMaxSplineDegree and no inner knot repeated more often than its degree (that
// would break it in two); it is drawn over the knots Degree to Control.size(), which serves
// clamped, unclamped and wrapped periodic knot vectors alike. Weights count only when there is
// one per control point; one that is not a positive number, or weights more than 1e12 apart,
// make the spline degenerate. Fit points alone give the cubic spline through them with
// chord-length parameters and free ends (periodic when the closed or periodic bit is set); with
// degree 1, the straight lines through them. Curves larger than 1e10 tolerances, or that would
// take more elements than CurveElementBound, are degenerate too.
std::vector<TPolyline> FitEllipse(const TEllipse& ellipse, double tolerance = kCurveTolerance);
std::vector<TPolyline> FitSpline(const TSpline& spline, double tolerance = kCurveTolerance);
