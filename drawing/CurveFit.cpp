// Ellipses and splines checked and handed to the arc fitting: what makes one degenerate, and the
// ellipse's own curve.
#include "drawing/CurveFit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawing/ArcFit.h"
#include "drawing/SplineCurve.h"

namespace {

using std::numbers::pi;

// Beyond this many tolerances a curve's size outruns what doubles measure reliably.
constexpr double kMaxRelativeSize = 1e10;

bool UsableTolerance(double tolerance) { return tolerance > 0 && std::isfinite(tolerance); }

// Whether the points stay within kMaxRelativeSize tolerances of `origin`.
bool WithinSize(const std::vector<TCurvePoint>& points, TCurvePoint origin, double tolerance) {
  const double reach = kMaxRelativeSize * tolerance;
  return std::all_of(points.begin(), points.end(), [&](TCurvePoint p) {
    return std::fabs(p.X - origin.X) <= reach && std::fabs(p.Y - origin.Y) <= reach;
  });
}

// An ellipse about its centre: cos t along the major axis, sin t along the minor axis, which
// lies a quarter turn counter-clockwise from it.
class TEllipseCurve : public TParamCurve {
 public:
  TEllipseCurve(TCurvePoint major, double ratio) : major_(major), minor_{-major.Y * ratio, major.X * ratio} {}
  TCurvePoint At(double t) const override {
    const double c = std::cos(t), s = std::sin(t);
    return {major_.X * c + minor_.X * s, major_.Y * c + minor_.Y * s};
  }

 private:
  TCurvePoint major_, minor_;
};

std::vector<TPolyline> FitBSpline(const TSpline& spline, double tolerance) {
  if (!WithinSize(spline.Control, spline.Control[0], tolerance)) return {};
  const auto curve = TBSplineCurve::Make(spline);
  if (!curve) return {};
  return FitArcs(*curve, curve->Knots(), curve->Origin(), tolerance,
                 CurveElementBound(spline.Control.size()));
}

// Fit points of degree 1 are the corners of straight lines: a B-spline of degree 1 through them
// with knots at their chord lengths.
std::vector<TPolyline> FitStraightThrough(const std::vector<TCurvePoint>& fit, double tolerance) {
  TSpline lines;
  lines.Degree = 1;
  lines.Control = fit;
  lines.Knots = {0, 0};
  for (size_t i = 1; i < fit.size(); ++i) {
    const double step = std::hypot(fit[i].X - fit[i - 1].X, fit[i].Y - fit[i - 1].Y);
    // A repeated point would repeat a knot; a unit step keeps the knots apart, the curve stands still.
    lines.Knots.push_back(lines.Knots.back() + (step > 0 ? step : 1));
  }
  lines.Knots.push_back(lines.Knots.back());
  return FitBSpline(lines, tolerance);
}

}  // namespace

std::vector<TPolyline> FitEllipse(const TEllipse& ellipse, double tolerance) {
  if (!UsableTolerance(tolerance)) return {};
  const double major = std::hypot(ellipse.MajorAxis.X, ellipse.MajorAxis.Y);
  const double ratio = ellipse.Ratio;
  if (!(major > 0) || !(ratio > 0) || !std::isfinite(ratio) || !std::isfinite(ellipse.Center.X) ||
      !std::isfinite(ellipse.Center.Y) || !std::isfinite(ellipse.StartParam) ||
      !std::isfinite(ellipse.EndParam))
    return {};
  if (major * std::max(1.0, ratio) > kMaxRelativeSize * tolerance) return {};
  // The sweep counter-clockwise from start to end: an end before the start wraps past a full
  // turn; a full turn or more, or an end on the start, is the whole ellipse.
  double sweep = ellipse.EndParam - ellipse.StartParam;
  if (sweep < 2 * pi) {
    sweep = std::fmod(sweep, 2 * pi);
    if (sweep < 0) sweep += 2 * pi;
  }
  if (sweep >= 2 * pi || sweep <= 1e-12) sweep = 2 * pi;
  const double start = std::fmod(ellipse.StartParam, 2 * pi);
  // Knots every eighth of a turn only guide the sampling of its turning; the curve is smooth.
  std::vector<TCurveKnot> knots;
  const int intervals = std::max(1, static_cast<int>(std::ceil(sweep / (pi / 4))));
  for (int i = 0; i <= intervals; ++i) knots.push_back({start + sweep * i / intervals, false});
  return FitArcs(TEllipseCurve(ellipse.MajorAxis, ratio), knots, ellipse.Center, tolerance,
                 CurveElementBound(0));
}

std::vector<TPolyline> FitSpline(const TSpline& spline, double tolerance) {
  if (!UsableTolerance(tolerance)) return {};
  if (!spline.Control.empty()) return FitBSpline(spline, tolerance);
  if (spline.Fit.empty() || !WithinSize(spline.Fit, spline.Fit[0], tolerance)) return {};
  if (spline.Degree == 1) return FitStraightThrough(spline.Fit, tolerance);
  const auto curve =
      TFitPointCurve::Make(spline.Fit, (spline.Flags & (1 | 2)) != 0, tolerance, spline.Tangents);
  if (!curve) return {};
  return FitArcs(*curve, curve->Knots(), curve->Origin(), tolerance, CurveElementBound(spline.Fit.size()));
}
