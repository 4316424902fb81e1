// MakeRotatePush: the two lists read back through feedback mode: where their strips and cones
// stand, their colours, the outward normals of the strips, and the matrix each list leaves.
#include <gtest/gtest.h>

#include <algorithm>

#include "scenelib/Lumora.h"
#include "scenelib/tests/PartFeedback.h"

namespace {

// The tolerance is absolute and serves both lengths and colour components. Neighbouring byte
// colours differ by 1/255, about 0.0039, so they still count as different.
bool Near(double a, double b) { return std::fabs(a - b) < 1e-3; }
bool Near(Point3 a, Point3 b) { return Distance(a, b) < 1e-3; }

double AxisDistance(Point3 p) { return std::hypot(p.x, p.y); }

// A vertex on the circle of the given radius about the z axis at height z.
bool OnCircle(const FedVertex& v, double radius, double z) {
  return Near(AxisDistance(v.at), radius) && Near(v.at.z, z);
}

// A piece of one strip between two circles: all its corners lie on them.
struct Band {
  // Radius and height of the first circle, then of the second. Only corners are tested, each
  // against either circle, so a cone fails through its apex even if its base lies on one of them.
  double r0, z0, r1, z1;
  bool Holds(const FedPrimitive& p) const {
    return std::all_of(p.vertices.begin(), p.vertices.end(),
                       [&](const FedVertex& v) { return OnCircle(v, r0, z0) || OnCircle(v, r1, z1); });
  }
};

// Meaningful only for primitives from Capture, where a vertex's value is its colour; after
// CaptureNormals the same field holds the normal.
bool Coloured(const FedPrimitive& p, Point3 colour) {
  return std::all_of(p.vertices.begin(), p.vertices.end(),
                     [&](const FedVertex& v) { return Near(v.value, colour); });
}

template <class Keep>
FedPrimitives Select(const FedPrimitives& all, Keep keep) {
  FedPrimitives out;
  std::copy_if(all.begin(), all.end(), std::back_inserter(out), keep);
  return out;
}

// Only polygons count here; lines in the capture do not affect the result.
double HighestZ(const FedPrimitives& primitives) {
  return BoundsOf(VerticesOf(primitives, FedPrimitive::kPolygon)).high.z;
}
double LowestZ(const FedPrimitives& primitives) {
  return BoundsOf(VerticesOf(primitives, FedPrimitive::kPolygon)).low.z;
}

class RotatePushTest : public PartTest {
 protected:
  // MakeRotatePush fills base + 1 and base + 2, so the base is one below the first generated name.
  // The initialiser runs when the fixture is constructed, so an OpenGL context must be current by
  // then.
  GLuint base_ = glGenLists(2) - 1;
  const Point3 surface_{0.2, 0.0, 1.0};
  const Point3 markerGrey_ = ByteColour(10, 10, 10);

  // The lists are deleted before the base class takes down its part of the fixture.
  void TearDown() override {
    glDeleteLists(base_ + 1, 2);
    PartTest::TearDown();
  }
  FedPrimitives Drawn(GLuint list) {
    return Capture([&] { glCallList(base_ + list); });
  }
};

TEST_F(RotatePushTest, FirstListIsATubeOfTheFirstRadiusWithTwoConesOnItsNearEnd) {
  const double a = 2, c = 5;
  MakeRotatePush(base_, a, 1, c, 4);
  const FedPrimitives all = Drawn(1);

  const Band tube{a, c, a, 2 * c};
  const auto strips = Select(all, [&](const FedPrimitive& p) { return tube.Holds(p); });
  ASSERT_FALSE(strips.empty());
  EXPECT_EQ(strips.size() % 360, 0u) << "one-degree strips, each split alike";
  for (const FedPrimitive& p : strips) EXPECT_TRUE(Coloured(p, surface_));

  const auto inner = Select(all, [&](const FedPrimitive& p) { return Coloured(p, markerGrey_); });
  // The outer cone shares the tube's colour, so position has to tell them apart. The sum below
  // then proves that nothing else was drawn.
  const auto outer =
      Select(all, [&](const FedPrimitive& p) { return !tube.Holds(p) && Coloured(p, surface_); });
  EXPECT_EQ(inner.size() + outer.size() + strips.size(), all.size());
  EXPECT_NEAR(LowestZ(inner), c, 1e-3);
  EXPECT_NEAR(HighestZ(inner), c + 3, 1e-3);
  EXPECT_NEAR(BoundsOf(VerticesOf(inner, FedPrimitive::kPolygon)).high.x, 0.9 * a, 1e-3);
  EXPECT_NEAR(LowestZ(outer), c, 1e-3);
  EXPECT_NEAR(HighestZ(outer), c + 1, 1e-3);

  // The list changes the caller's matrix: with C = 5 the origin ends at z = 5, where the tube
  // begins.
  const Frame m = FrameAfter([&] { glCallList(base_ + 1); });
  EXPECT_TRUE(Near(Origin(m), {0, 0, c}));
}

TEST_F(RotatePushTest, SecondListTapersThenRunsStraightWithConesOnItsFarEndInTheCallersColour) {
  const double a = 2, b = 1, e = 4;
  MakeRotatePush(base_, a, b, 5, e);
  // A colour unlike both the surface and the marker grey, so that strips and cones can be
  // separated by colour alone.
  const Point3 callers{0.5, 0.5, 0.5};
  const FedPrimitives all = Capture([&] {
    glColor3f(0.5f, 0.5f, 0.5f);
    glCallList(base_ + 2);
  });

  // With these sizes the radius falls from 2 at z = 0 to 1 at z = 4, then stays 1 up to z = 8. The
  // bands share the circle at z = 4, but a piece spanning one does not fit the other.
  const Band taper{a, 0, b, e}, straight{b, e, b, 2 * e};
  const auto tapered = Select(all, [&](const FedPrimitive& p) { return taper.Holds(p); });
  const auto straights = Select(all, [&](const FedPrimitive& p) { return straight.Holds(p); });
  ASSERT_FALSE(tapered.empty());
  EXPECT_EQ(tapered.size(), straights.size());
  EXPECT_EQ(tapered.size() % 360, 0u);
  for (const auto* piece : {&tapered, &straights})
    for (const FedPrimitive& p : *piece) EXPECT_TRUE(Coloured(p, callers));

  // The cones stand on z = 2E and point back into the tube.
  const auto inner = Select(all, [&](const FedPrimitive& p) { return Coloured(p, markerGrey_); });
  const auto outer = Select(all, [&](const FedPrimitive& p) { return Coloured(p, surface_); });
  EXPECT_EQ(inner.size() + outer.size() + tapered.size() + straights.size(), all.size());
  EXPECT_NEAR(HighestZ(inner), 2 * e, 1e-3);
  EXPECT_NEAR(LowestZ(inner), 2 * e - 3, 1e-3);
  EXPECT_NEAR(HighestZ(outer), 2 * e, 1e-3);
  EXPECT_NEAR(LowestZ(outer), 2 * e - 1, 1e-3);

  const Frame m = FrameAfter([&] { glCallList(base_ + 2); });
  EXPECT_TRUE(Near(Origin(m), {0, 0, 2 * e}));
  // The matrix is stored by columns, so elements 5 and 10 are the y and z diagonal; both at -1
  // mean a half turn about x.
  EXPECT_NEAR(m[5], -1, 1e-9) << "turned 180 degrees about x";
  EXPECT_NEAR(m[10], -1, 1e-9);
  // The caller's colour is not restored, so whatever is drawn next must set its own.
  EXPECT_TRUE(Near(CurrentColour(), markerGrey_));
}

TEST_F(RotatePushTest, EqualRadiiMakeTheTaperAStraightTube) {
  MakeRotatePush(base_, 1.5, 1.5, 2, 3);
  const Band tube{1.5, 0, 1.5, 3};
  const auto strips = Select(Drawn(2), [&](const FedPrimitive& p) { return tube.Holds(p); });
  EXPECT_FALSE(strips.empty());
  EXPECT_EQ(strips.size() % 360, 0u);
}

// The radii and lengths in the argument order of MakeRotatePush; the stream operator lets a
// failing case print them.
struct Pieces {
  double a, b, c, e;
  friend std::ostream& operator<<(std::ostream& out, const Pieces& s) {
    return out << "A " << s.a << " B " << s.b << " C " << s.c << " E " << s.e;
  }
};

class RotatePushNormalTest : public RotatePushTest, public ::testing::WithParamInterface<Pieces> {};

// The normal of a strip points away from the axis, tilted along it as the surface narrows or widens.
TEST_P(RotatePushNormalTest, StripNormalsPointAwayFromTheAxis) {
  const Pieces s = GetParam();
  MakeRotatePush(base_, s.a, s.b, s.c, s.e);
  struct Piece {
    GLuint list;
    Band band;
  };
  // For A 2, B 1, C 5, E 4 these are radius 2 from z = 5 to 10, the taper from 2 to 1 over z = 0
  // to 4, and radius 1 from z = 4 to 8.
  for (const Piece& piece : {Piece{1, {s.a, s.c, s.a, 2 * s.c}}, Piece{2, {s.a, 0, s.b, s.e}},
                             Piece{2, {s.b, s.e, s.b, 2 * s.e}}}) {
    const Band& band = piece.band;
    if (band.r0 == 0 && band.r1 == 0) continue;  // a tube of radius 0 has no surface
    SCOPED_TRACE(::testing::Message() << "list " << piece.list << " from radius " << band.r0 << " at z "
                                      << band.z0 << " to " << band.r1 << " at " << band.z1);
    // Positive where the surface narrows: from radius 2 to 1 over a length of 4 it is about 14
    // degrees, giving the normal a z part of 0.24. Where the surface widens, the normal tilts
    // towards -z.
    const double slope = std::atan2(band.r0 - band.r1, band.z1 - band.z0);
    int checked = 0;
    for (const FedPrimitive& p : CaptureNormals([&] { glCallList(base_ + piece.list); })) {
      if (!band.Holds(p)) continue;
      for (const FedVertex& v : p.vertices) {
        const double r = AxisDistance(v.at);
        if (r < 1e-3) continue;  // a cone's apex has no direction from the axis
        // The strip's normal is that of its middle, half a degree from its corners.
        const Point3 outward{v.at.x / r * std::cos(slope), v.at.y / r * std::cos(slope), std::sin(slope)};
        // Half a degree off gives a cosine of about 0.99996, which passes; the limit lies near 0.8
        // degrees, and an inward normal gives about -1.
        EXPECT_GT(Dot(v.value, outward), 0.9999) << "at " << v.at.x << ", " << v.at.y << ", " << v.at.z;
        ++checked;
      }
    }
    // Without this the test would pass even if no primitive matched the band.
    EXPECT_GT(checked, 0);
  }
}

// One shape narrows, one widens, and one starts from radius 0, which makes its taper a cone and
// leaves the first list's tube without a surface.
INSTANTIATE_TEST_SUITE_P(Shapes, RotatePushNormalTest,
                         ::testing::Values(Pieces{2, 1, 5, 4}, Pieces{1, 2, 3, 3}, Pieces{0, 1.5, 2, 2}));

}  // namespace
