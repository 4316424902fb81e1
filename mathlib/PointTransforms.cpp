// The point transforms: translation, scaling, the snapped rotations about the axes and about a
// given axis, and the unsnapped turn of a plane point about a centre.
#include <cmath>

#include "mathlib/GeometryBasics.h"
#include "mathlib/Quadrel.h"
#include "platform/vcl/NumberText.h"

namespace {

using quadrel::Radians;

// One row of a 4x4 homogeneous matrix: x, y, z and constant factors.
struct Row {
  double fx, fy, fz, constant;
};

// Snapping: the power of ten whose multiples the outputs are rounded to (halves to even).
constexpr int kNoSnap = 0;
constexpr int kAxisSnap = -4;  // RotationX, RotationY, RotationZ
constexpr int kFreeSnap = -3;  // RotationV

// Every row is applied in full, zero and one entries included, to the point read at entry, so a
// non-finite coordinate spreads the way the matrix product spreads it. Then x, y, z are written
// in that order, each snapped to a multiple of 10^snapDigit unless snapDigit is kNoSnap.
void Apply(const Row (&m)[3], double& x, double& y, double& z, int snapDigit = kNoSnap) {
  const double in[3] = {x, y, z};
  double out[3];
  for (int i = 0; i < 3; ++i) {
    out[i] = m[i].fx * in[0] + m[i].fy * in[1] + m[i].fz * in[2] + m[i].constant * 1;
    if (snapDigit != kNoSnap) out[i] = RoundTo(out[i], snapDigit);
  }
  x = out[0];
  y = out[1];
  z = out[2];
}

}  // namespace

void Translation(double& x, double& y, double& z, double dx, double dy, double dz) {
  Apply({{1, 0, 0, dx}, {0, 1, 0, dy}, {0, 0, 1, dz}}, x, y, z);
}

void Scaling(double& x, double& y, double& z, double factor) {
  const double f = factor;
  Apply({{f, 0, 0, 0}, {0, f, 0, 0}, {0, 0, f, 0}}, x, y, z);
}

void RotationX(double& x, double& y, double& z, double angle) {
  const double c = std::cos(Radians(angle)), s = std::sin(Radians(angle));
  Apply({{1, 0, 0, 0}, {0, c, -s, 0}, {0, s, c, 0}}, x, y, z, kAxisSnap);
}

void RotationY(double& x, double& y, double& z, double angle) {
  const double c = std::cos(Radians(angle)), s = std::sin(Radians(angle));
  Apply({{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}}, x, y, z, kAxisSnap);
}

void RotationZ(double& x, double& y, double& z, double angle) {
  const double c = std::cos(Radians(angle)), s = std::sin(Radians(angle));
  Apply({{c, -s, 0, 0}, {s, c, 0, 0}, {0, 0, 1, 0}}, x, y, z, kAxisSnap);
}

void RotationV(double& x, double& y, double& z, double ax, double ay, double az, double angle) {
  const double c = std::cos(Radians(angle)), s = std::sin(Radians(angle)), k = 1 - c;
  Apply({{ax * ax * k + c, ax * ay * k - az * s, ax * az * k + ay * s, 0},
         {ax * ay * k + az * s, ay * ay * k + c, ay * az * k - ax * s, 0},
         {ax * az * k - ay * s, ay * az * k + ax * s, az * az * k + c, 0}},
        x, y, z, kFreeSnap);
}

void CenterRotateXY(double px, double py, double cx, double cy, double& outX, double& outY, double angle) {
  const double c = std::cos(Radians(angle)), s = std::sin(Radians(angle));
  outX = cx + c * (px - cx) - s * (py - cy);
  outY = cy + s * (px - cx) + c * (py - cy);
}
