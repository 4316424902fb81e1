/*
 * Checks cross and normalize against small vectors whose results can be worked out by hand,
 * degenerate ones included.
 */
#include "scenelib/Lumora.h"

#include <gtest/gtest.h>

namespace {

TEST(VectorMath, CrossIsTheRightHandedProduct) {
  const struct {
    float a[3], b[3], expected[3];
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
      {{2, 0, 0}, {4, 0, 0}, {0, 0, 0}},
  };
  for (auto c : cases) {
    // Filled with 9 so that a component left unwritten cannot pass for the 0 expected of parallel
    // vectors.
    float product[3] = {9, 9, 9};
    cross(c.a, c.b, product);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(product[i], c.expected[i]) << i;
  }
}

TEST(VectorMath, NormalizeScalesToUnitLengthAndReturnsTheLength) {
  float v[3] = {3, 4, 0};
  EXPECT_FLOAT_EQ(normalize(v), 5);
  EXPECT_FLOAT_EQ(v[0], 0.6f);
  EXPECT_FLOAT_EQ(v[1], 0.8f);
  EXPECT_FLOAT_EQ(v[2], 0);

  // A zero vector has no direction to scale: it must stay zero instead of turning into NaN.
  float zero[3] = {0, 0, 0};
  EXPECT_FLOAT_EQ(normalize(zero), 0);
  EXPECT_EQ(zero[0], 0);
  EXPECT_EQ(zero[1], 0);
  EXPECT_EQ(zero[2], 0);
}

}  // namespace
