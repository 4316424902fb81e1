// Arc fitting: a plane curve, given only by its points over a parameter interval, becomes
// polyline vertices with bulges (lines and arcs) within a tolerance of it.
#pragma once

#include <cstddef>
#include <vector>

#include "drawing/CurveFit.h"

// A curve as the fitting samples it, in coordinates near its own origin so that the fitting
// keeps its precision far from the drawing's origin.
class TParamCurve {
 public:
  virtual ~TParamCurve() = default;
  virtual TCurvePoint At(double t) const = 0;
};

// A parameter at which the curve's formula changes. At a corner the curve may have a kink, so
// an element always ends there; between knots it has a continuous tangent wherever it moves.
struct TCurveKnot {
  double T = 0;
  bool Corner = false;
};

// The vertices of lines and arcs from curve(knots.front().T) to curve(knots.back().T), shifted
// by `origin`, each point of either within `tolerance` of the other. `knots` increase. Empty when
// the curve has no length or would need more than `maxElements` elements.
std::vector<TPolyline> FitArcs(const TParamCurve& curve, const std::vector<TCurveKnot>& knots,
                               TCurvePoint origin, double tolerance, size_t maxElements);
