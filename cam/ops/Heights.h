// The height of the tool along a stretch of its path: straight between the points given, so that a
// ramp is one straight piece and the tool's height over a tab, with its sides, a few more. Where two
// such profiles meet (a ramp down and a tab to rise over), the tool follows the higher.
#pragma once

#include <utility>
#include <vector>

struct THeightPoint {
  double S = 0;  // length along the path
  double Z = 0;
};

class THeights {
 public:
  THeights() = default;
  // A level height from s0 to s1.
  THeights(double s0, double s1, double z) : points_{{s0, z}, {s1, z}} {}
  // Points in order of S (equal S: a vertical step).
  explicit THeights(std::vector<THeightPoint> points) : points_(std::move(points)) {}

  const std::vector<THeightPoint>& Points() const { return points_; }
  // The height at s; at a vertical step, the height after it (At) or before it (Before). Beyond the
  // ends, the end's height.
  double At(double s) const;
  double Before(double s) const;
  // The higher of the two at every length, over this profile's stretch; where the other has no
  // points, this one.
  THeights Max(const THeights& other) const;

 private:
  std::vector<THeightPoint> points_;
};
