// Slides, dies and supports read back through feedback: the frame each part leaves, extents and
// orientations, grooves that stay empty, cap and face normals, colours and oversized grooves.
#include <cmath>
#include <vector>

#include "scenelib/Lumora.h"
#include "scenelib/tests/PartFeedback.h"

namespace {

// Tests the geometry, normals, colours and final frame of the machine parts by drawing them and
// reading back what OpenGL made of them. Shape tests capture the emitted triangles in feedback
// mode, with a colour or a normal per vertex, and compare extents, distances from an axis or
// triangle counts. Frame and colour tests draw normally and then query GL's current state. Most
// tests run a table of draw calls, with SCOPED_TRACE naming the failing row. The tolerance leaves
// room for feedback's single precision: window x and y lie near 100, where neighbouring floats are
// about 8e-6 apart.
constexpr double kTolerance = 1e-4;

using MachinePartTest = PartTest;

// An empty capture fails here too: BoundsOf then returns infinite limits, which are near no finite
// value.
void ExpectBounds(const Bounds& b, Point3 low, Point3 high) {
  EXPECT_NEAR(b.low.x, low.x, kTolerance);
  EXPECT_NEAR(b.low.y, low.y, kTolerance);
  EXPECT_NEAR(b.low.z, low.z, kTolerance);
  EXPECT_NEAR(b.high.x, high.x, kTolerance);
  EXPECT_NEAR(b.high.y, high.y, kTolerance);
  EXPECT_NEAR(b.high.z, high.z, kTolerance);
}

// Lines and points are dropped, so only filled surfaces are measured. The value of each vertex is
// its colour, not its normal.
std::vector<FedVertex> PolygonVertices(const std::function<void()>& draw) {
  return VerticesOf(PartTest::Capture(draw), FedPrimitive::kPolygon);
}

// A polygon all of whose vertices share one height: a cap or an end face.
bool Flat(const FedPrimitive& p) {
  // Only z is compared, so a side triangle, which has vertices at two heights, does not count as
  // flat.
  for (const auto& v : p.vertices)
    if (std::fabs(v.at.z - p.vertices[0].at.z) > kTolerance) return false;
  return true;
}

TEST_F(MachinePartTest, PartsLeaveTheFrameMovedAsDocumented) {
  // The lambdas capture nothing, which lets them convert to plain function pointers; the arguments
  // are therefore literals in each row.
  const struct {
    const char* name;
    void (*draw)();
    Point3 moved;
  } cases[] = {
      {"SildCylinder", [] { SildCylinder(1, 1, 5, 24, 10); }, {0, 0, 5}},
      {"SildCylinder twice",
       [] {
         // The second call starts in the frame the first one left, so the moves add up: 5 + 5 =
         // 10.
         SildCylinder(1, 1, 5, 24, 10);
         SildCylinder(1, 1, 5, 24, 10);
       },
       {0, 0, 10}},
      {"HalfCylinder", [] { HalfCylinder(2, 5, 1, 2, 3); }, {0, 0, 0}},
      {"SildConcaveArc", [] { SildConcaveArc(1, 3, 4, 5, 1, 2, 3); }, {0, 0, 0}},
      {"SildConcaveCir", [] { SildConcaveCir(1, 3, 8); }, {0, 0, 4}},
      {"SildConcaveCir, groove wider than the wheel", [] { SildConcaveCir(5, 3, 4); }, {0, 0, 2}},
      {"SildTriangle", [] { SildTriangle(3, 4, 2); }, {0, 0, 0}},
      {"SildOilJar", [] { SildOilJar(4, 10, 1, 2, 3); }, {0, 0, 0}},
      {"SildSubSpeed 1", [] { SildSubSpeed(1, 2, 10, 1, 2, 3); }, {0, 7, 0}},
      {"SildSubSpeed 2", [] { SildSubSpeed(2, 2, 10, 1, 2, 3); }, {7, 0, 0}},
      {"SildSubSpeed 3", [] { SildSubSpeed(3, 2, 10, 1, 2, 3); }, {0, -7, 0}},
      {"SildSubSpeed 4", [] { SildSubSpeed(4, 2, 10, 1, 2, 3); }, {0, 0, 7}},
      {"SildSubSpeed 7", [] { SildSubSpeed(7, 2, 10, 1, 2, 3); }, {0, 0, 7}},
      {"SildSevMotor 1", [] { SildSevMotor(1, 2, 10, 1, 2, 3); }, {0, 5, 0}},
      {"SildSevMotor 2", [] { SildSevMotor(2, 2, 10, 1, 2, 3); }, {5, 0, 0}},
      {"SildSevMotor 3", [] { SildSevMotor(3, 2, 10, 1, 2, 3); }, {0, -5, 0}},
      {"SildSevMotor 4", [] { SildSevMotor(4, 2, 10, 1, 2, 3); }, {-5, 0, 0}},
      {"SildSevMotor 0", [] { SildSevMotor(0, 2, 10, 1, 2, 3); }, {0, 0, 5}},
      {"SildDiameterDie", [] { SildDiameterDie(3, 4, 6, 1, 1, 2, 3); }, {0, 3, 0}},
      {"WheelDie", [] { WheelDie(2, 10, 1); }, {0, 5, 0}},
      {"WheelDie, groove wider than the wheel", [] { WheelDie(2, 1, 1); }, {0, 0.5, 0}},
      {"WheelSupport", [] { WheelSupport(1, 4, 6, 10); }, {0, 0, 0}},
      {"WheelSupport0", [] { WheelSupport0(1, 4, 6, 10); }, {0, 0, 0}},
      {"BackSupportDie", [] { BackSupportDie(10, 6, 2, 4, 4, 3, 3, 4, 2, 1); }, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The matrix starts as the identity, so what is read back is the part's net movement alone.
    // For SildConcaveCir(1, 3, 8) that is 4, half the length, which is the far end of a part
    // centred on the origin.
    const Frame m = FrameAfter(c.draw);
    EXPECT_LT(Distance(Origin(m), c.moved), kTolerance);
    // Only translations remain: every turn is undone.
    for (int column = 0; column < 3; ++column)
      for (int row = 0; row < 3; ++row) EXPECT_NEAR(m[column * 4 + row], column == row ? 1 : 0, 1e-6);
  }
}

TEST_F(MachinePartTest, CylindersStandOnTheFrameAndStackEndToEnd) {
  const struct {
    const char* name;
    void (*draw)();
    double base, top, zHigh;
  } cases[] = {
      {"cylinder", [] { SildCylinder(1, 1, 5, 24, 10); }, 1, 1, 5},
      {"cone", [] { SildCylinder(2, 1, 4, 24, 10); }, 2, 1, 4},
      {"two in a row",
       [] {
         SildCylinder(1, 1, 5, 24, 10);
         SildCylinder(1, 1, 5, 24, 10);
       },
       1, 1, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto drawn = CaptureNormals(c.draw);
    // A cone is as wide as its larger end: radii 2 and 1 give x and y from -2 to 2.
    const double wide = std::max(c.base, c.top);
    ExpectBounds(BoundsOf(VerticesOf(drawn, FedPrimitive::kPolygon)), {-wide, -wide, 0},
                 {wide, wide, c.zHigh});
    // The caps face down at the bottom and up at the top.
    size_t bottom = 0, top = 0;
    for (const auto& p : drawn) {
      // Side triangles are skipped; their normals are not checked here.
      if (!Flat(p)) continue;
      const double z = p.vertices[0].at.z;
      // Caps at inner heights are left out. With two cylinders in a row, the first one's top and
      // the second one's bottom meet at z = 5 with opposite normals, and neither is an end of the
      // stack.
      if (std::fabs(z) > kTolerance && std::fabs(z - c.zHigh) > kTolerance) continue;
      ++(z > c.zHigh / 2 ? top : bottom);
      for (const auto& v : p.vertices)
        ASSERT_LT(Distance(v.value, {0, 0, z > c.zHigh / 2 ? 1.0 : -1.0}), 1e-5);
    }
    // Without these counts the loop would pass even if no cap had been drawn.
    EXPECT_GT(bottom, 0u);
    EXPECT_GT(top, 0u);
  }
}

TEST_F(MachinePartTest, ConcaveArcKeepsItsGrooveEmptyAndItsEndNormalsUp) {
  const struct {
    const char* name;
    double groove, sizeX, sizeY, depth;
    // Expected as the smallest of the groove, sizeX and half of sizeY: 5 in a 4 by 6 block gives
    // 3, and 2.5 in a 2 by 6 block gives 2.
    double grooveDrawn;  // the groove radius as drawn
  } cases[] = {
      {"depth 5", 1, 3, 4, 5, 1},
      {"depth -5 extrudes along +Z", 1, 3, 4, -5, 1},
      {"groove higher than the block", 5, 4, 6, 2, 3},
      {"groove deeper than the block", 2.5, 2, 6, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Feedback splits a strip of n vertices into n - 2 triangles, which gives the 58 and 56
    // counted below. The index loop further down relies on this order, walls first.
    const auto drawn = CaptureNormals([&] { SildConcaveArc(c.groove, c.sizeX, c.sizeY, c.depth, 1, 2, 3); });
    // Side walls: a strip of 60 vertices; end faces: two strips of 58.
    EXPECT_EQ(drawn.size(), 58u + 56u + 56u);
    const auto vertices = VerticesOf(drawn, FedPrimitive::kPolygon);
    // Depth runs against z: 5 gives z from -5 to 0, and -5 gives z from 0 to 5.
    ExpectBounds(BoundsOf(vertices), {0, -c.sizeY / 2, std::min(0.0, -c.depth)},
                 {c.sizeX, c.sizeY / 2, std::max(0.0, -c.depth)});
    // The groove's axis is the z axis, on the block's x = 0 side, so the distance from it in x and
    // y shows whether a vertex intrudes into the groove.
    for (const auto& v : vertices) ASSERT_GE(std::hypot(v.at.x, v.at.y), c.grooveDrawn - kTolerance);
    // The first 58 triangles are the walls. Both end faces, near and far, are expected to carry
    // +Z.
    for (size_t i = 58; i < drawn.size(); ++i)
      for (const auto& v : drawn[i].vertices) ASSERT_LT(Distance(v.value, {0, 0, 1}), 1e-5) << i;
  }
}

TEST_F(MachinePartTest, HalfCylinderAndTriangleFacesCarryTheirNormals) {
  // The triangles are told apart by index: 0 to 47 the curved side, 48 and 49 the quad, 50 to 119
  // the first disc and 120 to 189 the second. A change in drawing order or subdivision breaks the
  // loops below.
  const auto half = CaptureNormals([] { HalfCylinder(2, 5, 1, 2, 3); });
  // Curved side 50 vertices, the flat side one quad, two half discs of 24 triples.
  ASSERT_EQ(half.size(), 48u + 2u + 70u + 70u);
  ExpectBounds(BoundsOf(VerticesOf(half, FedPrimitive::kPolygon)), {0, -2, -5}, {2, 2, 0});
  // On a cylinder about z the outward normal is the position divided by the radius, here 2, with z
  // left at 0.
  for (size_t i = 0; i < 48; ++i)
    for (const auto& v : half[i].vertices) ASSERT_LT(Distance(v.value, {v.at.x / 2, v.at.y / 2, 0}), 1e-5);
  for (size_t i = 48; i < 50; ++i)
    for (const auto& v : half[i].vertices) ASSERT_LT(Distance(v.value, {-1, 0, 0}), 1e-5);
  // A strip of 72 vertices makes 70 triangles, so the second disc starts at 50 + 70 = 120 and
  // faces the other way.
  for (size_t i = 50; i < half.size(); ++i)
    for (const auto& v : half[i].vertices) ASSERT_LT(Distance(v.value, {0, 0, i < 120 ? 1.0 : -1.0}), 1e-5);

  const auto prism = CaptureNormals([] { SildTriangle(3, 4, 2); });
  // One normal per triangle in drawing order: two for each of the three sides, then the two ends.
  // The slanted side joins (3, 0) and (0, 4), so its outward normal is (4, 3) / 5 = (0.8, 0.6).
  const Point3 normals[] = {{0, -1, 0},    {0, -1, 0},    {-1, 0, 0}, {-1, 0, 0},
                            {0.8, 0.6, 0}, {0.8, 0.6, 0}, {0, 0, 1},  {0, 0, -1}};
  // Fatal on purpose: with more than eight triangles the loop would read past the end of the
  // normals table.
  ASSERT_EQ(prism.size(), 8u);
  for (size_t i = 0; i < prism.size(); ++i)
    for (const auto& v : prism[i].vertices) EXPECT_LT(Distance(v.value, normals[i]), 1e-5) << i;
  ExpectBounds(BoundsOf(VerticesOf(prism, FedPrimitive::kPolygon)), {0, 0, -2}, {3, 4, 0});
  // Without legs there is no triangle to draw.
  EXPECT_TRUE(Capture([] { SildTriangle(0, 0, 2); }).empty());
}

TEST_F(MachinePartTest, GroovedWheelsStayWithinTheirRadiusAndWidth) {
  const struct {
    const char* name;
    void (*draw)();
    // The groove is as drawn, not as passed: the smallest of the argument, the radius and half the
    // length. 5 with radius 3 becomes 2 for length 4 and 3 for length 8.
    double radius, groove, halfWidth;
  } wheels[] = {
      // SildConcaveCir runs about Z from -length/2 to length/2.
      {"SildConcaveCir", [] { SildConcaveCir(1, 3, 8); }, 3, 1, 4},
      {"SildConcaveCir, groove wider than the wheel", [] { SildConcaveCir(5, 3, 4); }, 3, 2, 2},
      {"SildConcaveCir, groove deeper than the wheel", [] { SildConcaveCir(5, 3, 8); }, 3, 3, 4},
  };
  for (const auto& w : wheels) {
    SCOPED_TRACE(w.name);
    const auto drawn = Capture(w.draw);
    // The groove comes first: 63 strips of 12 vertex pairs.
    ASSERT_GE(drawn.size(), 63u * 22u);
    // Twelve vertex pairs make 24 vertices and so 22 triangles per strip. Only these groove
    // triangles are held to the groove's limits; the rest of the wheel is covered by the bounds
    // check after the loop.
    for (size_t i = 0; i < 63 * 22; ++i) {
      for (const auto& v : drawn[i].vertices) {
        const double across = std::hypot(v.at.x, v.at.y);
        ASSERT_LE(across, w.radius + kTolerance);
        // The cut goes no deeper than the groove radius: 3 - 1 = 2 for the first wheel, and 0, the
        // axis itself, when the groove equals the radius.
        ASSERT_GE(across, w.radius - w.groove - kTolerance);
        ASSERT_LE(std::fabs(v.at.z), w.groove + kTolerance);
      }
    }
    ExpectBounds(BoundsOf(VerticesOf(drawn, FedPrimitive::kPolygon)), {-w.radius, -w.radius, -w.halfWidth},
                 {w.radius, w.radius, w.halfWidth});
  }
}

TEST_F(MachinePartTest, WheelDieHasBandsBesideItsGroove) {
  // WheelDie(2, 10, 1): discs at y = 0 and 10, bands up to 4 and from 6, the groove profile from
  // y = 4 to 5 + sin(75 degrees).
  const auto vertices = PolygonVertices([] { WheelDie(2, 10, 1); });
  ExpectBounds(BoundsOf(vertices), {-2, 0, -2}, {2, 10, 2});
  double grooveHigh = 0;
  for (const auto& v : vertices) {
    const double y = v.at.y;
    // These four heights are the rings of the discs and bands. The groove's own ring at y = 4
    // matches as well and is skipped with them.
    const bool band = std::fabs(y) < kTolerance || std::fabs(y - 4) < kTolerance ||
                      std::fabs(y - 6) < kTolerance || std::fabs(y - 10) < kTolerance;
    if (!band) {
      ASSERT_GT(y, 4);
      ASSERT_LT(y, 6);
      grooveHigh = std::max(grooveHigh, y);
      // The groove is cut into the wheel: 1 deep at its middle.
      ASSERT_LE(std::hypot(v.at.x, v.at.z), 2 + kTolerance);
      ASSERT_GE(std::hypot(v.at.x, v.at.z), 1 - kTolerance);
    }
  }
  // About 5.966, so the last groove ring stops just short of the band at 6. Starting from 0, the
  // maximum also fails here if no groove vertex was found.
  EXPECT_NEAR(grooveHigh, 5 + std::sin(75 * std::acos(-1.0) / 180), kTolerance);

  // A groove wider than the wheel is drawn as wide as the wheel.
  ExpectBounds(BoundsOf(PolygonVertices([] { WheelDie(2, 1, 1); })), {-2, 0, -2}, {2, 1, 2});
}

TEST_F(MachinePartTest, OrientationCodesTurnThePartsAxis) {
  // Local extents: SildSubSpeed(type, 2, 10) spans z -3..7, SildSevMotor(type, 2, 10) z -0.5..9.5,
  // both within x, y -1..1.
  const struct {
    const char* name;
    void (*draw)();
    Point3 low, high;
  } cases[] = {
      {"SildSubSpeed 1 (+Y)", [] { SildSubSpeed(1, 2, 10, 1, 2, 3); }, {-1, -3, -1}, {1, 7, 1}},
      {"SildSubSpeed 2 (+X)", [] { SildSubSpeed(2, 2, 10, 1, 2, 3); }, {-3, -1, -1}, {7, 1, 1}},
      {"SildSubSpeed 3 (-Y)", [] { SildSubSpeed(3, 2, 10, 1, 2, 3); }, {-1, -7, -1}, {1, 3, 1}},
      {"SildSubSpeed 4 (+Z)", [] { SildSubSpeed(4, 2, 10, 1, 2, 3); }, {-1, -1, -3}, {1, 1, 7}},
      {"SildSevMotor 1 (+Y)", [] { SildSevMotor(1, 2, 10, 1, 2, 3); }, {-1, -0.5, -1}, {1, 9.5, 1}},
      {"SildSevMotor 2 (+X)", [] { SildSevMotor(2, 2, 10, 1, 2, 3); }, {-0.5, -1, -1}, {9.5, 1, 1}},
      {"SildSevMotor 3 (-Y)", [] { SildSevMotor(3, 2, 10, 1, 2, 3); }, {-1, -9.5, -1}, {1, 0.5, 1}},
      {"SildSevMotor 4 (-X)", [] { SildSevMotor(4, 2, 10, 1, 2, 3); }, {-9.5, -1, -1}, {0.5, 1, 1}},
      {"SildSevMotor 9 (+Z)", [] { SildSevMotor(9, 2, 10, 1, 2, 3); }, {-1, -1, -0.5}, {1, 1, 9.5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The captured positions include the part's own turns, so the limits are in the frame the part
    // was called in.
    ExpectBounds(BoundsOf(PolygonVertices(c.draw)), c.low, c.high);
  }
}

TEST_F(MachinePartTest, OilJarRodsStandAtTheFourCorners) {
  const double s = 4, L = 10;
  const auto vertices = PolygonVertices([&] { SildOilJar(s, L, 1, 2, 3); });
  // With s = 4 and L = 10 this is x and y from -2 to 2 and z from -9.5 to 0.5.
  ExpectBounds(BoundsOf(vertices), {-s / 2, -s / 2, -0.95 * L}, {s / 2, s / 2, 0.05 * L});
  for (const double sx : {-1.0, 1.0}) {
    for (const double sy : {-1.0, 1.0}) {
      SCOPED_TRACE(::testing::Message() << "rod at " << sx << ", " << sy);
      Bounds rod;
      std::vector<FedVertex> onRod;
      // Rod vertices are picked by lying on the rod's surface: for s = 4, at 0.32 from a centre
      // 1.4 out along x and y.
      for (const auto& v : vertices)
        if (std::fabs(std::hypot(v.at.x - 0.35 * s * sx, v.at.y - 0.35 * s * sy) - 0.08 * s) < kTolerance)
          onRod.push_back(v);
      // Must come before the bounds, which are infinite for an empty list.
      ASSERT_FALSE(onRod.empty());
      rod = BoundsOf(onRod);
      EXPECT_NEAR(rod.low.z, -0.9 * L, kTolerance);
      EXPECT_NEAR(rod.high.z, 0, kTolerance);
    }
  }
}

TEST_F(MachinePartTest, DiameterDieInsertHasItsGrooveFacingTheWheel) {
  // SildDiameterDie(3, 4, 6, 1): the wheel about Y (radius 3, y -3..3) and the insert x 0..3,
  // z 0..4 with its groove of radius 1 along the line x = 3, y = 0.
  const auto vertices = PolygonVertices([] { SildDiameterDie(3, 4, 6, 1, 1, 2, 3); });
  // The wheel supplies every limit but the upper z, where the insert reaches 4 and the wheel only
  // 3.
  ExpectBounds(BoundsOf(vertices), {-3, -3, -3}, {3, 3, 4});
  size_t insert = 0;
  for (const auto& v : vertices) {
    if (v.at.z < 3 + kTolerance) continue;  // beyond the wheel: only the insert
    ++insert;
    ASSERT_GE(v.at.x, -kTolerance);
    // The groove's axis runs along z at x = 3, y = 0, so nothing of the insert may come within 1
    // of it.
    ASSERT_GE(std::hypot(v.at.x - 3, v.at.y), 1 - kTolerance);
  }
  EXPECT_GT(insert, 0u);
}

TEST_F(MachinePartTest, WheelSupportsHoldTheirDiesBetweenThePlates) {
  // WheelSupport(1, 4, 6, 10): plates at y = +-2.5 (1 thick); dies of radius 2 about axes along Y
  // through x = 2 and the heights below.
  const struct {
    const char* name;
    void (*draw)();
    std::vector<double> dieHeights;
  } cases[] = {
      {"WheelSupport", [] { WheelSupport(1, 4, 6, 10); }, {-1.5, -8.5}},
      {"WheelSupport0", [] { WheelSupport0(1, 4, 6, 10); }, {-5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One counter per expected die, so that a missing die is noticed even when the others are
    // drawn.
    std::vector<size_t> onDie(c.dieHeights.size());
    for (const auto& v : PolygonVertices(c.draw)) {
      // The plates' inner faces are at 2.5 - 0.5 = 2. Die vertices lying exactly on those faces
      // are skipped too, so just the geometry strictly between the plates is judged.
      if (std::fabs(v.at.y) >= 2 - kTolerance) continue;  // the plates
      bool found = false;
      for (size_t i = 0; i < c.dieHeights.size(); ++i) {
        // The dies at -1.5 and -8.5 are 7 apart with radius 2, so a vertex can belong to one of
        // them at most.
        if (std::hypot(v.at.x - 2, v.at.z - c.dieHeights[i]) <= 2 + kTolerance) {
          ++onDie[i];
          found = true;
        }
      }
      ASSERT_TRUE(found) << v.at.x << " " << v.at.y << " " << v.at.z;
    }
    for (size_t n : onDie) EXPECT_GT(n, 0u);
  }
}

TEST_F(MachinePartTest, ColouredPartsSetTheirColourOthersKeepTheCurrentOne) {
  const struct {
    const char* name;
    void (*draw)();
    bool coloured;
  } cases[] = {
      {"HalfCylinder", [] { HalfCylinder(2, 5, 100, 20, 200); }, true},
      {"SildConcaveArc", [] { SildConcaveArc(1, 3, 4, 5, 100, 20, 200); }, true},
      {"SildOilJar", [] { SildOilJar(4, 10, 100, 20, 200); }, true},
      {"SildSubSpeed", [] { SildSubSpeed(1, 2, 10, 100, 20, 200); }, true},
      {"SildSevMotor", [] { SildSevMotor(2, 2, 10, 100, 20, 200); }, true},
      {"SildDiameterDie", [] { SildDiameterDie(3, 4, 6, 1, 100, 20, 200); }, true},
      {"SildCylinder", [] { SildCylinder(1, 1, 5, 24, 10); }, false},
      {"SildTriangle", [] { SildTriangle(3, 4, 2); }, false},
      {"SildConcaveCir", [] { SildConcaveCir(1, 3, 8); }, false},
      {"WheelDie", [] { WheelDie(2, 10, 1); }, false},
      {"WheelSupport", [] { WheelSupport(1, 4, 6, 10); }, false},
      {"WheelSupport0", [] { WheelSupport0(1, 4, 6, 10); }, false},
  };
  // These fractions are exact in binary floating point, so a part that leaves the colour alone
  // gives back the same values.
  const Point3 before = {0.25, 0.5, 0.75};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    glColor3d(before.x, before.y, before.z);
    // ByteColour sets the current colour to read it back but restores it afterwards, so the part
    // still starts from the colour set above.
    const Point3 expected = c.coloured ? ByteColour(100, 20, 200) : before;
    c.draw();
    EXPECT_LT(Distance(CurrentColour(), expected), 1e-6);
  }
  // A colour unlike the expected one, so vertices that merely inherited it would fail the check.
  glColor3d(before.x, before.y, before.z);
  // Compared at each vertex rather than through the final colour. All three bytes are below 128,
  // so they stay positive as signed bytes and the clamping in feedback does not alter them.
  const Point3 backSupport = ByteColour(60, 60, 120);
  for (const auto& v : PolygonVertices([] { BackSupportDie(10, 6, 2, 4, 4, 3, 3, 4, 2, 1); }))
    ASSERT_LT(Distance(v.value, backSupport), 1e-6);
}

}  // namespace
