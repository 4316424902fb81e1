// B-splines in homogeneous coordinates (so weights make them rational): de Boor's algorithm
// turns each knot span into its Bezier points once, which are then evaluated by Horner's rule.
// And the interpolating cubic of fit-point splines.
#include "drawing/SplineCurve.h"

#include <algorithm>
#include <cmath>

#include "drawing/CurveFit.h"

namespace {

// Knots closer than this share of the domain are one knot of higher multiplicity, as CAD
// programs mean them (their own knot tolerance is 1e-7 at most).
constexpr double kKnotSnap = 1e-10;
// Weights further apart than this are not a curve but an overflow waiting to happen.
constexpr double kMaxWeightRatio = 1e12;

bool Finite(TCurvePoint p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

// A tangent of the file as a derivative along chord-length parameters. CAD programs scale the unit
// tangent by the fit points' total chord length for parameters that run from 0 to 1; along
// parameters that run over the chords' lengths themselves, as here, that is the unit tangent. None
// for a tangent of no length or not finite: that end is free.
std::optional<TCurvePoint> UnitTangent(const std::optional<TCurvePoint>& t) {
  if (!t || !Finite(*t)) return std::nullopt;
  const double length = std::hypot(t->X, t->Y);
  if (!(length > 0) || !std::isfinite(length)) return std::nullopt;
  return TCurvePoint{t->X / length, t->Y / length};
}

// Solves sub[i] x[i-1] + diag[i] x[i] + super[i] x[i+1] = x[i] in place (sub[0], super[n-1]
// unused) for a diagonally dominant system, both coordinates at once.
void SolveTridiagonal(const std::vector<double>& sub, std::vector<double> diag,
                      const std::vector<double>& super, std::vector<TCurvePoint>& x) {
  const size_t n = diag.size();
  for (size_t i = 1; i < n; ++i) {
    const double m = sub[i] / diag[i - 1];
    diag[i] -= m * super[i - 1];
    x[i].X -= m * x[i - 1].X;
    x[i].Y -= m * x[i - 1].Y;
  }
  x[n - 1].X /= diag[n - 1];
  x[n - 1].Y /= diag[n - 1];
  for (size_t i = n - 1; i-- > 0;) {
    x[i].X = (x[i].X - super[i] * x[i + 1].X) / diag[i];
    x[i].Y = (x[i].Y - super[i] * x[i + 1].Y) / diag[i];
  }
}

// The same with the corners sub[0] (row 0, last column) and super[n-1] (last row, column 0) of a
// periodic system, by the Sherman-Morrison formula; n >= 3.
void SolveCyclic(const std::vector<double>& sub, std::vector<double> diag, const std::vector<double>& super,
                 std::vector<TCurvePoint>& x) {
  const size_t n = diag.size();
  const double alpha = sub[0], beta = super[n - 1];
  const double gamma = -diag[0];
  diag[0] -= gamma;
  diag[n - 1] -= alpha * beta / gamma;
  SolveTridiagonal(sub, diag, super, x);
  std::vector<TCurvePoint> z(n);
  z[0] = {gamma, gamma};
  z[n - 1] = {beta, beta};
  SolveTridiagonal(sub, diag, super, z);
  const double fx = (x[0].X + alpha * x[n - 1].X / gamma) / (1 + z[0].X + alpha * z[n - 1].X / gamma);
  const double fy = (x[0].Y + alpha * x[n - 1].Y / gamma) / (1 + z[0].Y + alpha * z[n - 1].Y / gamma);
  for (size_t i = 0; i < n; ++i) {
    x[i].X -= fx * z[i].X;
    x[i].Y -= fy * z[i].Y;
  }
}

}  // namespace

std::optional<TBSplineCurve> TBSplineCurve::Make(const TSpline& spline) {
  const int p = spline.Degree;
  const size_t n = spline.Control.size();
  if (p < 1 || p > kMaxSplineDegree || n < static_cast<size_t>(p) + 1) return std::nullopt;
  if (spline.Knots.size() != n + p + 1) return std::nullopt;
  for (size_t i = 0; i < spline.Knots.size(); ++i) {
    if (!std::isfinite(spline.Knots[i]) || (i > 0 && spline.Knots[i] < spline.Knots[i - 1]))
      return std::nullopt;
  }
  const double low = spline.Knots[p], high = spline.Knots[n];
  const double domain = high - low;
  if (!(domain > 0) || !std::isfinite(domain)) return std::nullopt;
  if (!std::all_of(spline.Control.begin(), spline.Control.end(), Finite)) return std::nullopt;
  const bool weighted = spline.Weights.size() == n;
  if (weighted) {
    const auto [least, most] = std::minmax_element(spline.Weights.begin(), spline.Weights.end());
    if (!(*least > 0) || !std::isfinite(*most) || *most / *least > kMaxWeightRatio) return std::nullopt;
  }

  std::vector<double> u;
  u.reserve(spline.Knots.size());
  for (const double knot : spline.Knots) {
    double scaled = (knot - low) / domain;
    if (std::fabs(scaled) < kKnotSnap) scaled = 0;
    if (std::fabs(scaled - 1) < kKnotSnap) scaled = 1;
    if (!u.empty() && scaled - u.back() < kKnotSnap) scaled = u.back();
    u.push_back(scaled);
  }
  TBSplineCurve curve;
  curve.degree_ = p;
  curve.origin_ = spline.Control[0];
  // Distinct knots of the domain. One repeated as often as the degree leaves the curve only
  // continuous there; more often, it breaks the curve in two.
  for (size_t i = p; i <= n; ++i) {
    if (!curve.knots_.empty() && u[i] == curve.knots_.back().T) continue;
    size_t copies = 1;
    while (i + copies <= n && u[i + copies] == u[i]) ++copies;
    const bool inner = u[i] > 0 && u[i] < 1;
    if (inner && copies > static_cast<size_t>(p)) return std::nullopt;
    curve.knots_.push_back({u[i], inner && copies == static_cast<size_t>(p)});
  }

  const double scale = weighted ? *std::max_element(spline.Weights.begin(), spline.Weights.end()) : 1;
  std::vector<TWeighted> points;
  points.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const double w = weighted ? spline.Weights[i] / scale : 1;
    const TCurvePoint& c = spline.Control[i];
    points.push_back({(c.X - curve.origin_.X) * w, (c.Y - curve.origin_.Y) * w, w});
  }
  // The Bezier points of span [a, b) are the blossom at a (degree - j times) and b (j times),
  // de Boor's algorithm with those values in turn.
  std::array<double, kMaxSplineDegree + 1> binomial{1};
  for (int j = 1; j <= p; ++j) binomial[j] = binomial[j - 1] * (p - j + 1) / j;
  curve.bezier_.reserve((curve.knots_.size() - 1) * (p + 1));
  for (size_t k = p; k < n; ++k) {
    if (u[k] == u[k + 1]) continue;
    for (int j = 0; j <= p; ++j) {
      std::array<TWeighted, kMaxSplineDegree + 1> d;
      std::copy_n(points.begin() + (k - p), p + 1, d.begin());
      for (int r = 1; r <= p; ++r) {
        const double t = r <= j ? u[k + 1] : u[k];
        for (int m = p; m >= r; --m) {
          const size_t i = k - p + m;
          const double a = (t - u[i]) / (u[i + p + 1 - r] - u[i]);
          d[m] = {(1 - a) * d[m - 1].X + a * d[m].X, (1 - a) * d[m - 1].Y + a * d[m].Y,
                  (1 - a) * d[m - 1].W + a * d[m].W};
        }
      }
      curve.bezier_.push_back({d[p].X * binomial[j], d[p].Y * binomial[j], d[p].W * binomial[j]});
    }
  }
  return curve;
}

TCurvePoint TBSplineCurve::At(double t) const {
  const size_t spans = knots_.size() - 1;
  size_t k = std::upper_bound(knots_.begin(), knots_.end(), t,
                              [](double v, const TCurveKnot& knot) { return v < knot.T; }) -
             knots_.begin();
  k = std::clamp<size_t>(k, 1, spans) - 1;
  const double s = std::clamp((t - knots_[k].T) / (knots_[k + 1].T - knots_[k].T), 0.0, 1.0);
  const TWeighted* b = &bezier_[k * (degree_ + 1)];
  // Horner's rule in s / (1 - s) from the start's side of the span, in (1 - s) / s from the end's,
  // so that the ratio stays at most 1. The factor (1 - s)^degree (or s^degree) that turns the sum
  // into the Bernstein form cancels in the quotient by the weight.
  double x = 0, y = 0, w = 0;
  if (s <= 0.5) {
    const double q = s / (1 - s);
    for (int j = degree_; j >= 0; --j) {
      x = x * q + b[j].X;
      y = y * q + b[j].Y;
      w = w * q + b[j].W;
    }
  } else {
    const double q = (1 - s) / s;
    for (int j = 0; j <= degree_; ++j) {
      x = x * q + b[j].X;
      y = y * q + b[j].Y;
      w = w * q + b[j].W;
    }
  }
  return {x / w, y / w};
}

std::optional<TFitPointCurve> TFitPointCurve::Make(const std::vector<TCurvePoint>& fit, bool closed,
                                                   double tolerance, const TFitTangents& tangents) {
  if (fit.empty() || !std::all_of(fit.begin(), fit.end(), Finite)) return std::nullopt;
  const std::optional<TCurvePoint> startTangent = UnitTangent(tangents.Start),
                                   endTangent = UnitTangent(tangents.End);
  TFitPointCurve curve;
  curve.origin_ = fit[0];
  // Points that (next to) repeat the one before them add nothing but a zero-length piece.
  const double apart = tolerance * 1e-6;
  for (const TCurvePoint& f : fit) {
    const TCurvePoint q{f.X - curve.origin_.X, f.Y - curve.origin_.Y};
    if (curve.points_.empty() ||
        std::hypot(q.X - curve.points_.back().X, q.Y - curve.points_.back().Y) > apart)
      curve.points_.push_back(q);
  }
  std::vector<TCurvePoint>& pts = curve.points_;
  // A closed outline is periodic through its distinct points; a last point on the first
  // repeats it.
  bool periodic = false;
  if (closed) {
    if (pts.size() >= 2 && std::hypot(pts.back().X, pts.back().Y) <= apart) pts.pop_back();
    periodic = pts.size() >= 3;
    if (periodic) pts.push_back(pts[0]);
  }
  if (pts.size() < 2) return std::nullopt;

  const size_t n = pts.size();
  curve.params_.assign(n, 0);
  for (size_t i = 1; i < n; ++i)
    curve.params_[i] = curve.params_[i - 1] + std::hypot(pts[i].X - pts[i - 1].X, pts[i].Y - pts[i - 1].Y);
  // Rows i: h[i-1] M[i-1] + 2 (h[i-1] + h[i]) M[i] + h[i] M[i+1] = 6 (slope[i] - slope[i-1]).
  auto h = [&](size_t i) { return curve.params_[i + 1] - curve.params_[i]; };
  auto slopeJump = [&](size_t before, size_t i) -> TCurvePoint {
    const TCurvePoint& a = pts[before];
    const TCurvePoint& b = pts[i];
    const TCurvePoint& c = pts[i + 1];
    return {6 * ((c.X - b.X) / h(i) - (b.X - a.X) / h(before)),
            6 * ((c.Y - b.Y) / h(i) - (b.Y - a.Y) / h(before))};
  };
  curve.second_.assign(n, TCurvePoint{});
  if (periodic) {
    // Unknowns M[0..m-1] for the m = n - 1 pieces; M[m] is M[0].
    const size_t m = n - 1;
    std::vector<double> sub(m), diag(m), super(m);
    std::vector<TCurvePoint> rhs(m);
    for (size_t i = 0; i < m; ++i) {
      const size_t before = i == 0 ? m - 1 : i - 1;
      sub[i] = h(before);
      diag[i] = 2 * (h(before) + h(i));
      super[i] = h(i);
      rhs[i] = slopeJump(before, i);
    }
    SolveCyclic(sub, diag, super, rhs);
    std::copy(rhs.begin(), rhs.end(), curve.second_.begin());
    curve.second_[m] = rhs[0];
  } else if (n >= 3 || startTangent || endTangent) {
    // Rows 0 and n - 1: a free end keeps M = 0; an end with a tangent has that derivative.
    std::vector<double> sub(n), diag(n, 1), super(n);
    std::vector<TCurvePoint>& rhs = curve.second_;
    for (size_t i = 1; i + 1 < n; ++i) {
      sub[i] = h(i - 1);
      diag[i] = 2 * (h(i - 1) + h(i));
      super[i] = h(i);
      rhs[i] = slopeJump(i - 1, i);
    }
    // h0 (2 M0 + M1) = 6 (slope0 - d0) and h (M[n-2] + 2 M[n-1]) = 6 (d[n-1] - slope[n-2]).
    if (startTangent) {
      diag[0] = 2 * h(0);
      super[0] = h(0);
      rhs[0] = {6 * ((pts[1].X - pts[0].X) / h(0) - startTangent->X),
                6 * ((pts[1].Y - pts[0].Y) / h(0) - startTangent->Y)};
    }
    if (endTangent) {
      const TCurvePoint &a = pts[n - 2], &b = pts[n - 1];
      sub[n - 1] = h(n - 2);
      diag[n - 1] = 2 * h(n - 2);
      rhs[n - 1] = {6 * (endTangent->X - (b.X - a.X) / h(n - 2)),
                    6 * (endTangent->Y - (b.Y - a.Y) / h(n - 2))};
    }
    SolveTridiagonal(sub, diag, super, rhs);
  }
  return curve;
}

TCurvePoint TFitPointCurve::At(double t) const {
  const size_t n = params_.size();
  size_t i = std::upper_bound(params_.begin(), params_.end(), t) - params_.begin();
  i = std::clamp<size_t>(i, 1, n - 1) - 1;
  const double h = params_[i + 1] - params_[i];
  const double b = (t - params_[i]) / h;
  const double a = 1 - b;
  const double ca = (a * a * a - a) * h * h / 6;
  const double cb = (b * b * b - b) * h * h / 6;
  return {a * points_[i].X + b * points_[i + 1].X + ca * second_[i].X + cb * second_[i + 1].X,
          a * points_[i].Y + b * points_[i + 1].Y + ca * second_[i].Y + cb * second_[i + 1].Y};
}

std::vector<TCurveKnot> TFitPointCurve::Knots() const {
  std::vector<TCurveKnot> knots;
  for (const double u : params_) knots.push_back({u, false});
  return knots;
}
