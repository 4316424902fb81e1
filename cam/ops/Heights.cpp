// Heights along a path: the higher of two profiles, their crossings included.
#include "cam/ops/Heights.h"

#include <algorithm>

namespace {

// The height of a profile at s, from the left of a vertical step (before) or its right (after).
double HeightAt(const std::vector<THeightPoint>& points, double s, bool after) {
  if (points.empty()) return -1e300;
  if (s < points.front().S) return points.front().Z;
  if (s > points.back().S) return points.back().Z;
  size_t i = 0;
  if (after) {
    while (i + 1 < points.size() && points[i + 1].S <= s) ++i;
  } else {
    while (i + 1 < points.size() && points[i + 1].S < s) ++i;
  }
  if (i + 1 == points.size()) return points[i].Z;
  const THeightPoint &a = points[i], &b = points[i + 1];
  if (b.S == a.S) return after ? b.Z : a.Z;
  return a.Z + (b.Z - a.Z) * (s - a.S) / (b.S - a.S);
}

}  // namespace

double THeights::At(double s) const { return HeightAt(points_, s, true); }
double THeights::Before(double s) const { return HeightAt(points_, s, false); }

THeights THeights::Max(const THeights& other) const {
  if (points_.empty() || other.points_.empty()) return *this;
  const double s0 = points_.front().S, s1 = points_.back().S;
  std::vector<double> cuts;
  for (const THeightPoint& p : points_) cuts.push_back(p.S);
  for (const THeightPoint& p : other.points_)
    if (p.S > s0 && p.S < s1) cuts.push_back(p.S);
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  std::vector<THeightPoint> result;
  const auto add = [&result](double s, double z) {
    if (!result.empty() && result.back().S == s && result.back().Z == z) return;
    // A point on the straight line through its neighbours says nothing.
    if (result.size() >= 2) {
      const THeightPoint &a = result[result.size() - 2], &b = result.back();
      if (a.S < b.S && b.S < s && std::abs((b.Z - a.Z) * (s - a.S) - (z - a.Z) * (b.S - a.S)) < 1e-12)
        result.pop_back();
    }
    result.push_back({s, z});
  };
  for (size_t k = 0; k < cuts.size(); ++k) {
    const double s = cuts[k];
    // Both sides of a vertical step in either profile.
    const double before = std::max(HeightAt(points_, s, false), HeightAt(other.points_, s, false));
    const double after = std::max(HeightAt(points_, s, true), HeightAt(other.points_, s, true));
    if (k > 0) add(s, before);
    if (k == 0 || after != before) add(s, after);
    if (k + 1 == cuts.size()) break;
    // Where the two cross between this cut and the next, both are straight.
    const double t = cuts[k + 1];
    const double da = HeightAt(points_, s, true) - HeightAt(other.points_, s, true);
    const double db = HeightAt(points_, t, false) - HeightAt(other.points_, t, false);
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
      const double x = s + (t - s) * da / (da - db);
      add(x, HeightAt(points_, x, true));
    }
  }
  return THeights(std::move(result));
}
