// The view rotation transform on the current OpenGL matrix.
#include "app/Coordtransform.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

// ViewTransform reads and updates this record on each call, so a turn put on the OpenGL matrix by
// other means would leave the two out of step.
double ViewAxes[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
double ViewMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

namespace {

constexpr double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
constexpr double kDegree = 0.017453292519943295;

void AxisColumn(int k, double axis[3]) {
  for (int r = 0; r < 3; ++r) axis[r] = ViewAxes[3 * r + k];
}

}  // namespace

void AxisAngleMatrix(double angle, const double axis[3], double R[9]) {
  // Axis-angle formula. For 90 degrees about Z, c = 0, s = 1 and t = 1, so R is 0 -1 0 / 1 0 0 / 0
  // 0 1 up to rounding: X goes to Y.
  const double c = std::cos(angle * kDegree), s = std::sin(angle * kDegree), t = 1 - c;
  const double x = axis[0], y = axis[1], z = axis[2];
  R[0] = x * x * t + c;
  R[1] = x * y * t - z * s;
  R[2] = x * z * t + y * s;
  R[3] = x * y * t + z * s;
  R[4] = y * y * t + c;
  R[5] = y * z * t - x * s;
  R[6] = x * z * t - y * s;
  R[7] = y * z * t + x * s;
  R[8] = z * z * t + c;
}

void MatMul3(const double A[9], const double B[9], double C[9]) {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      C[3 * i + j] = 0;
      for (int k = 0; k < 3; ++k) C[3 * i + j] += A[3 * i + k] * B[3 * k + j];
    }
  }
}

void ViewTransform(int op, double value) {
  double rot[9];
  // The identity makes the products below change nothing for shifts and unknown ops.
  std::copy(kIdentity, kIdentity + 9, rot);
  double axis[3];
  const bool turn = op >= 4 && op <= 6;
  if (turn) {
    // The screen axis in drawing coordinates: turning about it by -value leaves it where it is, so the
    // same axis serves after the record is updated below.
    AxisColumn(op - 4, axis);
    // The record turns the opposite way to the drawing. From the identity, op 6 with 90 makes
    // column 0 (0, -1, 0): drawing -Y now points to the right of the screen.
    AxisAngleMatrix(-value, axis, rot);
  } else if (op == 7) {
    std::copy(kIdentity, kIdentity + 9, ViewAxes);
    for (int i = 0; i < 16; ++i) ViewMatrix[i] = i % 5 == 0 ? 1 : 0;
  }

  // A separate result, because MatMul3 clears cells of C while it still reads A and B.
  double axes[9];
  MatMul3(rot, ViewAxes, axes);
  std::copy(axes, axes + 9, ViewAxes);

  if (op >= 1 && op <= 3) {
    AxisColumn(op - 1, axis);
    glTranslatef(static_cast<float>(value * axis[0]), static_cast<float>(value * axis[1]),
                 static_cast<float>(value * axis[2]));
  }
  if (turn) {
    AxisColumn(op - 4, axis);
    AxisAngleMatrix(value, axis, rot);
  }
  // Transposes row-major into OpenGL's column-major order: rot[1] lands in ViewMatrix[4].
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) ViewMatrix[4 * c + r] = rot[3 * r + c];
  }
  glMultMatrixd(ViewMatrix);
}
