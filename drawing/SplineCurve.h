// The curves a SPLINE entity describes, as the arc fitting samples them: a B-spline (rational
// where it has weights) evaluated by de Boor's algorithm, and the cubic through fit points.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "drawing/ArcFit.h"

// A B-spline whose knots, control points and weights were checked, in coordinates relative to
// its first control point, over the parameters 0 to 1 (its knots scaled to that domain). Each
// knot span is kept as its Bezier form, which the fitting evaluates in a few multiplications.
class TBSplineCurve : public TParamCurve {
 public:
  // Nothing when the spline cannot be drawn (see FitSpline).
  static std::optional<TBSplineCurve> Make(const TSpline& spline);

  TCurvePoint At(double t) const override;
  TCurvePoint Origin() const { return origin_; }
  // Its distinct knots from 0 to 1, corners where the curve is only continuous.
  const std::vector<TCurveKnot>& Knots() const { return knots_; }

 private:
  struct TWeighted {
    double X = 0, Y = 0, W = 1;  // the point times its weight, and the weight
  };
  TBSplineCurve() = default;

  int degree_ = 1;
  std::vector<TCurveKnot> knots_;
  // Per span from knots_[k] to knots_[k + 1]: its degree + 1 Bezier points, each times its
  // binomial coefficient.
  std::vector<TWeighted> bezier_;
  TCurvePoint origin_;
};

// The cubic spline through fit points with chord-length parameters: periodic when closed; else each
// end runs along its tangent where the file gives one, and is free (zero second derivative) where it
// does not. Relative to the first point.
class TFitPointCurve : public TParamCurve {
 public:
  // Nothing for fewer than two distinct points.
  static std::optional<TFitPointCurve> Make(const std::vector<TCurvePoint>& fit, bool closed,
                                            double tolerance, const TFitTangents& tangents = {});

  TCurvePoint At(double t) const override;
  TCurvePoint Origin() const { return origin_; }
  std::vector<TCurveKnot> Knots() const;

 private:
  TFitPointCurve() = default;

  std::vector<double> params_;
  std::vector<TCurvePoint> points_, second_;  // second: second derivatives at the points
  TCurvePoint origin_;
};
