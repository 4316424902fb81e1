// Dense samples of a true curve and of fitted lines and arcs, and the distance of each sample
// to the other side through a grid of short segments (so that large curves stay quick).
#include "CurveDeviation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace curvecheck {

namespace {

constexpr double kPi = 3.141592653589793;

double Apart(TCurvePoint a, TCurvePoint b) { return std::hypot(a.X - b.X, a.Y - b.Y); }

double SegmentDistance(TCurvePoint p, TCurvePoint a, TCurvePoint b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y, length2 = dx * dx + dy * dy;
  const double t = length2 == 0 ? 0 : std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length2, 0.0, 1.0);
  return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

// Distance of a point from a polyline when under `reach`: each segment is kept, in pieces no
// longer than a cell, in every grid cell within reach of it.
class SegmentGrid {
 public:
  SegmentGrid(const std::vector<TCurvePoint>& line, double reach) : reach_(reach) {
    std::vector<double> lengths;
    for (size_t i = 1; i < line.size(); ++i) lengths.push_back(Apart(line[i - 1], line[i]));
    double typical = 0;
    if (!lengths.empty()) {
      std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
      typical = lengths[lengths.size() / 2];
    }
    cell_ = std::max(4 * reach, typical);
    for (size_t i = 1; i < line.size(); ++i) {
      const TCurvePoint a = line[i - 1], b = line[i];
      const int pieces = std::max(1, static_cast<int>(std::ceil(Apart(a, b) / cell_)));
      for (int k = 0; k < pieces; ++k) {
        const TCurvePoint p{a.X + (b.X - a.X) * k / pieces, a.Y + (b.Y - a.Y) * k / pieces};
        const TCurvePoint q{a.X + (b.X - a.X) * (k + 1) / pieces, a.Y + (b.Y - a.Y) * (k + 1) / pieces};
        const size_t index = segments_.size();
        segments_.push_back({p, q});
        const int64_t x0 = Cell(std::min(p.X, q.X) - reach), x1 = Cell(std::max(p.X, q.X) + reach);
        const int64_t y0 = Cell(std::min(p.Y, q.Y) - reach), y1 = Cell(std::max(p.Y, q.Y) + reach);
        for (int64_t x = x0; x <= x1; ++x)
          for (int64_t y = y0; y <= y1; ++y) cells_[Key(x, y)].push_back(index);
      }
    }
  }

  double Distance(TCurvePoint p) const {
    double best = reach_;
    const auto found = cells_.find(Key(Cell(p.X), Cell(p.Y)));
    if (found == cells_.end()) return best;
    for (const size_t i : found->second)
      best = std::min(best, SegmentDistance(p, segments_[i].a, segments_[i].b));
    return best;
  }

 private:
  struct Segment {
    TCurvePoint a, b;
  };
  int64_t Cell(double v) const { return static_cast<int64_t>(std::floor(v / cell_)); }
  static int64_t Key(int64_t x, int64_t y) { return x * 2000003 + y; }

  double reach_, cell_ = 1;
  std::vector<Segment> segments_;
  std::unordered_map<int64_t, std::vector<size_t>> cells_;
};

// Points of a curve over [t0, t1]: halved until each chord's middle point lies within
// `accuracy` of the chord, from 64 steps.
void Sample(const CurveAt& at, double t0, double t1, double accuracy, std::vector<TCurvePoint>& out) {
  struct Step {
    double t0, t1;
    TCurvePoint p0, p1;
    int depth;
  };
  std::vector<Step> stack;
  constexpr int kStart = 64;
  for (int i = kStart; i-- > 0;) {
    const double a = t0 + (t1 - t0) * i / kStart, b = t0 + (t1 - t0) * (i + 1) / kStart;
    stack.push_back({a, b, at(a), at(b), 0});
  }
  out.push_back(stack.back().p0);
  while (!stack.empty()) {
    const Step s = stack.back();
    stack.pop_back();
    const double tm = (s.t0 + s.t1) / 2;
    const TCurvePoint m = at(tm);
    if (s.depth < 30 && SegmentDistance(m, s.p0, s.p1) > accuracy) {
      stack.push_back({tm, s.t1, m, s.p1, s.depth + 1});
      stack.push_back({s.t0, tm, s.p0, m, s.depth + 1});
    } else {
      out.push_back(m);
      out.push_back(s.p1);
    }
  }
}

// The fitted vertices as a polyline within `accuracy` of their lines and arcs.
std::vector<TCurvePoint> FitPoints(const std::vector<TPolyline>& fit, double accuracy) {
  std::vector<TCurvePoint> out;
  if (fit.empty()) return out;
  out.push_back({fit[0].X, fit[0].Y});
  for (size_t i = 0; i + 1 < fit.size(); ++i) {
    const TCurvePoint a{fit[i].X, fit[i].Y}, b{fit[i + 1].X, fit[i + 1].Y};
    const double angle = 4 * std::atan(fit[i].Bulge);
    const double chord = Apart(a, b);
    if (std::fabs(angle) <= 0.001 * kPi / 180 || chord == 0) {
      out.push_back(b);
      continue;
    }
    const double offset = chord / 2 * (1 - fit[i].Bulge * fit[i].Bulge) / (2 * fit[i].Bulge);
    const TCurvePoint c{(a.X + b.X) / 2 - (b.Y - a.Y) / chord * offset,
                        (a.Y + b.Y) / 2 + (b.X - a.X) / chord * offset};
    const double r = Apart(a, c);
    const double a0 = std::atan2(a.Y - c.Y, a.X - c.X);
    // Steps whose sag r (1 - cos(step / 2)) stays under the accuracy.
    const double step = 2 * std::acos(std::max(-1.0, 1 - accuracy / r));
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(angle) / std::max(step, 1e-9))));
    for (int k = 1; k < steps; ++k) {
      const double phi = a0 + angle * k / steps;
      out.push_back({c.X + r * std::cos(phi), c.Y + r * std::sin(phi)});
    }
    out.push_back(b);
  }
  return out;
}

}  // namespace

std::vector<TCurvePoint> Densify(const TrueCurve& curve, double accuracy) {
  std::vector<double> cuts{curve.T0};
  for (const double b : curve.Breaks)
    if (b > curve.T0 && b < curve.T1) cuts.push_back(b);
  cuts.push_back(curve.T1);
  std::sort(cuts.begin(), cuts.end());
  std::vector<TCurvePoint> points;
  for (size_t i = 0; i + 1 < cuts.size(); ++i) Sample(curve.At, cuts[i], cuts[i + 1], accuracy, points);
  return points;
}

Deviation Measure(const TrueCurve& curve, const std::vector<TPolyline>& fit, double reach) {
  // The samples lie within a five-hundredth of the reach of what they sample.
  const double accuracy = reach / 500;
  const std::vector<TCurvePoint> truth = Densify(curve, accuracy);
  const std::vector<TCurvePoint> fitted = FitPoints(fit, accuracy);
  Deviation d;
  const SegmentGrid toFit(fitted, reach);
  for (const TCurvePoint& p : truth) d.CurveToFit = std::max(d.CurveToFit, toFit.Distance(p));
  const SegmentGrid toCurve(truth, reach);
  for (const TCurvePoint& p : fitted) d.FitToCurve = std::max(d.FitToCurve, toCurve.Distance(p));
  return d;
}

TCurvePoint BasisPoint(const TSpline& spline, double t) {
  const int p = spline.Degree;
  const std::vector<double>& u = spline.Knots;
  const size_t n = spline.Control.size();
  // Degree-0 basis: the span that holds t, the last non-empty one at the domain's end.
  std::vector<double> basis(u.size() - 1, 0);
  size_t span = p;
  for (size_t i = p; i < n; ++i)
    if (u[i] < u[i + 1] && u[i] <= t) span = i;
  basis[span] = 1;
  // Only the degree + 1 functions over that span are not zero.
  for (int d = 1; d <= p; ++d) {
    for (size_t i = span - p; i <= span; ++i) {
      double value = 0;
      if (u[i + d] > u[i]) value += (t - u[i]) / (u[i + d] - u[i]) * basis[i];
      if (u[i + d + 1] > u[i + 1]) value += (u[i + d + 1] - t) / (u[i + d + 1] - u[i + 1]) * basis[i + 1];
      basis[i] = value;
    }
  }
  double x = 0, y = 0, w = 0;
  for (size_t i = span - p; i <= span; ++i) {
    const double weight = basis[i] * (spline.Weights.size() == n ? spline.Weights[i] : 1);
    x += weight * spline.Control[i].X;
    y += weight * spline.Control[i].Y;
    w += weight;
  }
  return {x / w, y / w};
}

}  // namespace curvecheck
