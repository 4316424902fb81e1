// cross and normalize: three-float vectors, single precision like the vertices they serve.
#include "scenelib/VectorMath.h"

#include <cmath>

void cross(float* a, float* b, float* product) {
  product[0] = a[1] * b[2] - a[2] * b[1];
  product[1] = a[2] * b[0] - a[0] * b[2];
  product[2] = a[0] * b[1] - a[1] * b[0];
}

float normalize(float* v) {
  const double x = v[0], y = v[1], z = v[2];
  const float length = static_cast<float>(std::sqrt(x * x + y * y + z * z));
  if (length > 0) {
    v[0] /= length;
    v[1] /= length;
    v[2] /= length;
  }
  return length;
}
