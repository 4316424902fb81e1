// Brute-force distances between a true curve and the polyline vertices fitted to it, for the
// curve fitting tests: both sampled densely, each sample's distance to the other taken.
#pragma once

#include <functional>
#include <vector>

#include "drawing/CurveFit.h"

namespace curvecheck {

using CurveAt = std::function<TCurvePoint(double)>;

// A true curve over [T0, T1], evaluated by the test itself. Breaks: parameters where it may
// have a corner, so that its samples do not cut the corner.
struct TrueCurve {
  CurveAt At;
  double T0 = 0, T1 = 1;
  std::vector<double> Breaks;
};

// The largest distance from any point of the true curve to the fitted polyline, and from any
// point of the polyline to the curve, measured up to `reach` (a larger one reads as `reach`).
struct Deviation {
  double CurveToFit = 0, FitToCurve = 0;
};

// `fit`: vertices with bulges as FitEllipse and FitSpline give them (segments with a bulge of
// 0.001 degree or less taken as straight, as the reader cuts them).
Deviation Measure(const TrueCurve& curve, const std::vector<TPolyline>& fit, double reach);

// The true curve as a polyline within `accuracy` of it.
std::vector<TCurvePoint> Densify(const TrueCurve& curve, double accuracy);

// The point of a B-spline by the Cox-de Boor recursion of its basis functions (rational with
// weights when there is one per control point), over knots[degree] to knots[n].
TCurvePoint BasisPoint(const TSpline& spline, double t);

// Element count of vertices: segments between them.
inline size_t Elements(const std::vector<TPolyline>& fit) { return fit.empty() ? 0 : fit.size() - 1; }

}  // namespace curvecheck
