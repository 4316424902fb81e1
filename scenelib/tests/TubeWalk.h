// A bent tube computed from its program alone, for checking what the tube builders draw: a point
// and a direction walked through straights, turns of the bending plane about the tube's axis and
// circular bends.
#pragma once

#include <cmath>
#include <numbers>
#include <vector>

// One row of a program: the straight part, then the plane's turn, then the bend.
struct TubeStep {
  double length;
  double rotation;  // degrees about the tube's axis
  double radius;
  double degrees;
};

struct TubeShape {
  double chord;        // from the start to the end
  double endsTurnCos;  // cosine of the angle between the directions at the start and the end
};

inline TubeShape WalkTube(const std::vector<TubeStep>& steps) {
  struct Vec {
    double x, y, z;
    Vec operator+(Vec b) const { return {x + b.x, y + b.y, z + b.z}; }
  };
  const auto scaled = [](double k, Vec a) { return Vec{k * a.x, k * a.y, k * a.z}; };
  const auto cross = [](Vec a, Vec b) {
    return Vec{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  };
  constexpr double kRadians = std::numbers::pi / 180;
  Vec p{0, 0, 0}, d{0, 0, 1}, u{1, 0, 0};  // position, direction, side the next bend turns to
  for (const TubeStep& s : steps) {
    p = p + scaled(s.length, d);
    const double turn = s.rotation * kRadians, a = s.degrees * kRadians;
    u = scaled(std::cos(turn), u) + scaled(std::sin(turn), cross(d, u));
    p = p + scaled(s.radius * (1 - std::cos(a)), u) + scaled(s.radius * std::sin(a), d);
    const Vec along = scaled(std::cos(a), d) + scaled(std::sin(a), u);
    u = scaled(std::cos(a), u) + scaled(-std::sin(a), d);
    d = along;
  }
  return {std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), d.z};
}
