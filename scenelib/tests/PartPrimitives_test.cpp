// Rings and boxes read back through feedback: ring counts and sweeps, the sections and normals of
// the torus and square rings, box corners, face order and normals, colours and degenerate inputs.
#include <cmath>
#include <limits>
#include <numbers>

#include "scenelib/Lumora.h"
#include "scenelib/tests/PartFeedback.h"

namespace {

// An absolute distance in model units, for vertices compared with a radius or a corner; the angle
// checks carry their own tolerances in degrees.
constexpr double kFloatTolerance = 2e-4;

// The sweep angle of a ring vertex in degrees: the rings run from +X toward -Y.
double SweepDegrees(Point3 p) {
  // Negating y makes the turn toward -Y positive: (0, -5) gives 90, while (0, 5) gives -90, which
  // the next line turns into 270.
  double a = std::atan2(-p.y, p.x) * 180 / std::numbers::pi;
  // The small margin keeps a start vertex with rounding noise, say -0.00001 degrees, near 0.
  // Without it that vertex would read as almost 360 and spoil both ends of the range.
  if (a < -1e-3) a += 360;
  return a;
}

struct SweepRange {
  // The inverted start lets the first vertex set both ends. With no vertices the infinities stay,
  // so the closeness checks on the range fail instead of passing on an empty drawing.
  double low = INFINITY, high = -INFINITY;
};

// Only the extremes are kept, so a gap inside the sweep goes unnoticed here; the tests count
// primitives for that.
SweepRange SweepOf(const std::vector<FedVertex>& vertices) {
  SweepRange range;
  for (const auto& v : vertices) {
    range.low = std::min(range.low, SweepDegrees(v.at));
    range.high = std::max(range.high, SweepDegrees(v.at));
  }
  return range;
}

using RingTest = PartTest;

TEST_F(RingTest, TorusBendDrawsWholeFiveDegreeRingsOnTheTorus) {
  // The expected ring count is the absolute angle, raised to at least 3 and rounded to a multiple
  // of 5, while the sweep stays unrounded: 92 gives 90 rings over 92 degrees, 93 gives 95 over 93,
  // and 2 becomes 3, which rounds to 5 rings.
  const struct {
    float angle;
    int nsides;
    size_t rings;
    double sweep;
  } cases[] = {
      {90, 24, 90, 90}, {92, 24, 90, 92},  {93, 12, 95, 93}, {0, 24, 5, 3},      {2, 8, 5, 3},
      {-2, 8, 5, 3},    {-90, 24, 90, 90}, {3, 3, 5, 3},     {270, 6, 270, 270},
  };
  const float r = 1, R = 5;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "angle " << c.angle << ", nsides " << c.nsides);
    const FedPrimitives drawn = Capture([&] { fdoughnut(r, R, c.nsides, 1, c.angle, 120, 80, 80); });
    // Every ring is one strip of nsides + 1 vertex pairs: nsides quads, two triangles each.
    EXPECT_EQ(drawn.size(), c.rings * c.nsides * 2);
    // Nothing but polygons may come back, so the vertices collected next are the whole drawing.
    EXPECT_EQ(CountOf(drawn, FedPrimitive::kPolygon), drawn.size());
    const auto vertices = VerticesOf(drawn, FedPrimitive::kPolygon);
    for (const auto& v : vertices) {
      // The inner hypot less R is the offset from the centre circle within its plane, and z is the
      // offset out of it. With R = 5, both (6, 0, 0) and (5, 0, 1) lie at distance 1.
      const double fromCentreLine = std::hypot(std::hypot(v.at.x, v.at.y) - R, v.at.z);
      ASSERT_NEAR(fromCentreLine, r, kFloatTolerance);
    }
    const SweepRange sweep = SweepOf(vertices);
    EXPECT_NEAR(sweep.low, 0, 1e-3);
    EXPECT_NEAR(sweep.high, c.sweep, 1e-3);
  }
}

TEST_F(RingTest, TorusBendIgnoresTheSignOfItsAngle) {
  const auto forward = Capture([] { fdoughnut(1, 5, 24, 1, 90, 120, 80, 80); });
  const auto backward = Capture([] { fdoughnut(1, 5, 24, 1, -90, 120, 80, 80); });
  // The sizes must agree before the loops, which index both captures by the same i and k. The
  // positions are then compared exactly, without a tolerance.
  ASSERT_EQ(forward.size(), backward.size());
  for (size_t i = 0; i < forward.size(); ++i)
    for (size_t k = 0; k < forward[i].vertices.size(); ++k)
      ASSERT_EQ(Distance(forward[i].vertices[k].at, backward[i].vertices[k].at), 0);
}

TEST_F(RingTest, TorusBendEndsInTheSectionPlanesOfItsSweep) {
  const auto vertices =
      VerticesOf(Capture([] { fdoughnut(1, 5, 24, 1, 90, 120, 80, 80); }), FedPrimitive::kPolygon);
  // These count vertices, not distinct points: neighbouring triangles share corners, so one point
  // can be counted several times and the checks below ask for at least 24.
  size_t first = 0, last = 0;
  for (const auto& v : vertices) {
    // In a 90 degree bend with R = 5 and r = 1, y is near 0 only in the starting section, on the
    // +X side; x is near 0 only in the end section, on the -Y side.
    if (std::fabs(v.at.y) < 1e-5) {
      ++first;
      EXPECT_GT(v.at.x, 0);
    }
    if (std::fabs(v.at.x) < 1e-5) {
      ++last;
      EXPECT_LT(v.at.y, 0);
    }
  }
  // Each end section is met by the 24 quads of the first or the last ring.
  EXPECT_GE(first, 24u);
  EXPECT_GE(last, 24u);
}

TEST_F(RingTest, TorusBendNormalsPointAwayFromTheCentreLine) {
  const float r = 1.5f, R = 6;
  for (const auto& v :
       VerticesOf(CaptureNormals([&] { fdoughnut(r, R, 16, 1, 45, 120, 80, 80); }), FedPrimitive::kPolygon)) {
    const double across = std::hypot(v.at.x, v.at.y);
    // The nearest point of the centre circle. For the vertex (7.5, 0, 0) it is (6, 0, 0), so the
    // offset is 1.5 and dividing by r gives the unit normal (1, 0, 0). The division by across is
    // sound because no vertex comes nearer the axis than R - r = 4.5.
    const Point3 centre = {v.at.x / across * R, v.at.y / across * R, 0};
    const Point3 outward = v.at - centre;
    const Point3 expected = {outward.x / r, outward.y / r, outward.z / r};
    ASSERT_LT(Distance(v.value, expected), 1e-3) << v.at.x << " " << v.at.y << " " << v.at.z;
  }
}

TEST_F(RingTest, RingsSetTheirColourAsSignedBytesAndLeaveItCurrent) {
  const Point3 expected = ByteColour(120, 80, 80);
  for (const auto& v :
       VerticesOf(Capture([] { fdoughnut(1, 5, 24, 1, 30, 120, 80, 80); }), FedPrimitive::kPolygon))
    ASSERT_LT(Distance(v.value, expected), 1e-6);
  // 200 is a negative component for the signed-byte call, not 200/255.
  const struct {
    const char* name;
    void (*draw)();
  } rings[] = {
      {"fdoughnut", [] { fdoughnut(1, 5, 24, 1, 30, 200, 80, 127); }},
      {"fdoughnutbv",
       [] {
         unsigned char colour[3] = {200, 80, 127};
         fdoughnutbv(1, 5, 24, 1, 30, colour);
       }},
      {"square_fdoughnut", [] { square_fdoughnut(1, 5, 0, 0, 30, 200, 80, 127); }},
  };
  const Point3 signedColour = ByteColour(200, 80, 127);
  // Checks the expectation itself: as a signed byte 200 is -56, so the red component has to be
  // negative before the rings are compared with it.
  ASSERT_LT(signedColour.x, 0);
  for (const auto& ring : rings) {
    // White is set before each ring, so a ring that sets no colour cannot pass on the colour left
    // by the one before.
    glColor3f(1, 1, 1);
    ring.draw();
    EXPECT_LT(Distance(CurrentColour(), signedColour), 1e-6) << ring.name;
  }
}

TEST_F(RingTest, ColourByPointerDrawsTheSameBend) {
  unsigned char colour[3] = {60, 60, 120};
  const auto byBytes = Capture([] { fdoughnut(2, 7, 24, 1, 60, 60, 60, 120); });
  const auto byPointer = Capture([&] { fdoughnutbv(2, 7, 24, 1, 60, colour); });
  ASSERT_EQ(byBytes.size(), byPointer.size());
  for (size_t i = 0; i < byBytes.size(); ++i)
    for (size_t k = 0; k < byBytes[i].vertices.size(); ++k) {
      // Both calls get the same numbers, so positions and colours must match exactly; a tolerance
      // would hide a different path through the arithmetic.
      ASSERT_EQ(Distance(byBytes[i].vertices[k].at, byPointer[i].vertices[k].at), 0);
      ASSERT_EQ(Distance(byBytes[i].vertices[k].value, byPointer[i].vertices[k].value), 0);
    }
}

TEST_F(RingTest, SquareRingDrawsThirtyTwoStepsOfFourQuads) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // The count does not depend on the angle: 32 steps of 4 quads of 2 triangles make 256 for 0.5
  // degrees as for 360, since the step shrinks with the sweep.
  const struct {
    float angle;
    size_t triangles;
  } cases[] = {
      {90, 32 * 4 * 2},
      {360, 32 * 4 * 2},
      {0.5f, 32 * 4 * 2},
      {1e-30f, 32 * 4 * 2},
      // A zero sweep would never advance, an endless one never end; a negative one ends at once.
      {0, 0},
      {-45, 0},
      {nan, 0},
      {inf, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "angle " << c.angle);
    EXPECT_EQ(Capture([&] { square_fdoughnut(1, 5, 0, 0, c.angle, 10, 20, 30); }).size(), c.triangles);
    EXPECT_LT(Distance(CurrentColour(), ByteColour(10, 20, 30)), 1e-6);
  }
}

TEST_F(RingTest, SquareRingSectionSpansItsRadiiAndHeightsUpToTheEndAngle) {
  const float r = 1, R = 5, Ro = R + r, Ri = R - r;
  const auto vertices =
      VerticesOf(Capture([&] { square_fdoughnut(r, R, 0, 0, 90, 10, 20, 30); }), FedPrimitive::kPolygon);
  for (const auto& v : vertices) {
    const double radius = std::hypot(v.at.x, v.at.y);
    // The quads have vertices only at the section's corners, so with R = 5 and r = 1 each radius
    // is 6 or 4 and nothing between, and z is 1 or -1.
    ASSERT_TRUE(std::fabs(radius - Ro) < kFloatTolerance || std::fabs(radius - Ri) < kFloatTolerance)
        << radius;
    ASSERT_NEAR(std::fabs(v.at.z), r, kFloatTolerance);
  }
  const SweepRange sweep = SweepOf(vertices);
  EXPECT_NEAR(sweep.low, 0, 1e-4);
  EXPECT_NEAR(sweep.high, 90, 1e-4);
  // The last step ends at the end angle, at (0, -Ro, +-r) and (0, -Ri, +-r).
  for (const Point3 corner : {Point3{0, -Ro, r}, Point3{0, -Ro, -r}, Point3{0, -Ri, r}, Point3{0, -Ri, -r}}) {
    // The sweep range shows only that some vertex reaches 90 degrees; this search demands one at
    // each of the four corners, in whatever order they were drawn.
    bool met = false;
    for (const auto& v : vertices) met = met || Distance(v.at, corner) < kFloatTolerance;
    EXPECT_TRUE(met) << corner.x << " " << corner.y << " " << corner.z;
  }
}

TEST_F(RingTest, SquareRingNormalsOfOuterAndBottomFacesServeAllFour) {
  const auto drawn = CaptureNormals([] { square_fdoughnut(1, 5, 0, 0, 90, 10, 20, 30); });
  // The loop tells the faces apart by i % 8, eight triangles to a step, so it needs exactly 32 * 8
  // of them.
  ASSERT_EQ(drawn.size(), 256u);
  // Per step: outer, bottom, inner, top, two triangles each. The outer normal points toward the
  // axis (into the ring) and the bottom one up; inner and top keep the bottom's.
  for (size_t i = 0; i < drawn.size(); ++i) {
    for (const auto& v : drawn[i].vertices) {
      if (i % 8 < 2) {
        const double across = std::hypot(v.at.x, v.at.y);
        const Point3 inward = {-v.at.x / across, -v.at.y / across, 0};
        // One step is 90 / 32 = 2.8 degrees, whose cosine is about 0.9988, so the bound accepts a
        // normal taken at either edge of the step. The length is checked separately because an
        // overlong normal could also pass the dot product.
        ASSERT_GT(Dot(v.value, inward), 0.998) << i;
        ASSERT_NEAR(Norm(v.value), 1, 1e-4);
      } else {
        ASSERT_LT(Distance(v.value, {0, 0, 1}), 1e-5) << i;
      }
    }
  }
}

TEST_F(RingTest, RingsWithoutSidesOrSweepDrawNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // The last row has a positive side count and an ordinary angle, yet a count as large as 1 << 30
  // must be refused too.
  const struct {
    int nsides;
    float angle;
  } cases[] = {{0, 90}, {-4, 90}, {24, nan}, {24, inf}, {24, -inf}, {1 << 30, 90}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "nsides " << c.nsides << ", angle " << c.angle);
    EXPECT_TRUE(Capture([&] { fdoughnut(1, 5, c.nsides, 1, c.angle, 1, 2, 3); }).empty());
    // The colour must become current even though no vertex is drawn.
    EXPECT_LT(Distance(CurrentColour(), ByteColour(1, 2, 3)), 1e-6);
  }
}

// The corner table of the boxes and the face table, faces drawn from 5 down to 0.
const int kFaceCorners[6][4] = {{0, 1, 2, 3}, {3, 2, 6, 7}, {7, 6, 5, 4},
                                {4, 5, 1, 0}, {5, 6, 2, 1}, {7, 4, 0, 3}};
// Indexed like kFaceCorners. The normals stay on the axes even where a face slants: face 0 of the
// second box leans from x = -1 at the bottom to -0.5 at the top and still expects (-1, 0, 0).
const Point3 kFaceNormals[6] = {{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

using BoxTest = PartTest;

TEST_F(BoxTest, FacesRunFromFiveToZeroThroughTheirCornersWithAxisNormals) {
  const struct {
    const char* name;
    void (*draw)(unsigned mode);
    // Corners 0 to 3 are the low x side and 4 to 7 the high one, each in the order (-y, -z), (-y,
    // +z), (+y, +z), (+y, -z). In drawTBox(3, 1, 2, 4, 6, 8) the first two arguments are negated,
    // giving x from -3 to 2 at the bottom and from -1 to 4 at the top.
    Point3 corners[8];
  } boxes[] = {
      {"drawLongBox(2, 4, 6)",
       [](unsigned mode) { drawLongBox(2, 4, 6, mode); },
       {{-1, -2, -3}, {-1, -2, 3}, {-1, 2, 3}, {-1, 2, -3}, {1, -2, -3}, {1, -2, 3}, {1, 2, 3}, {1, 2, -3}}},
      // A section 2 wide at y = -1 and 1 wide at y = +1, symmetric about the Y axis.
      {"drawTBox(1, 0.5, 1, 0.5, 2, 2)",
       [](unsigned mode) { drawTBox(1, 0.5f, 1, 0.5f, 2, 2, mode); },
       {{-1, -1, -1},
        {-1, -1, 1},
        {-0.5, 1, 1},
        {-0.5, 1, -1},
        {1, -1, -1},
        {1, -1, 1},
        {0.5, 1, 1},
        {0.5, 1, -1}}},
      {"drawTBox(3, 1, 2, 4, 6, 8)",
       [](unsigned mode) { drawTBox(3, 1, 2, 4, 6, 8, mode); },
       {{-3, -3, -4}, {-3, -3, 4}, {-1, 3, 4}, {-1, 3, -4}, {2, -3, -4}, {2, -3, 4}, {4, 3, 4}, {4, 3, -4}}},
  };
  for (const auto& box : boxes) {
    SCOPED_TRACE(box.name);
    // As line loops every face shows its corners in drawing order, one segment per edge.
    const auto outline = Capture([&] { box.draw(GL_LINE_LOOP); });
    ASSERT_EQ(outline.size(), 24u);
    // The same drawing order as the outline, so one index finds an edge's positions there and its
    // normals here.
    const auto lit = CaptureNormals([&] { box.draw(GL_LINE_LOOP); });
    for (int drawn = 0; drawn < 6; ++drawn) {
      const int face = 5 - drawn;
      for (int edge = 0; edge < 4; ++edge) {
        const FedPrimitive& segment = outline[drawn * 4 + edge];
        EXPECT_LT(Distance(segment.vertices[0].at, box.corners[kFaceCorners[face][edge]]), 1e-4);
        // The modulo closes the loop: the last edge of face 5 runs from corner 3 back to corner 7.
        EXPECT_LT(Distance(segment.vertices[1].at, box.corners[kFaceCorners[face][(edge + 1) % 4]]), 1e-4);
        for (const auto& v : lit[drawn * 4 + edge].vertices)
          EXPECT_LT(Distance(v.value, kFaceNormals[face]), 1e-5);
      }
    }
    // Solid faces: two triangles each.
    EXPECT_EQ(Capture([&] { box.draw(GL_QUADS); }).size(), 12u);
  }
}

TEST_F(BoxTest, BoxesSetNoColourAndLeaveTheLastFaceNormal) {
  glColor3f(0.25f, 0.5f, 0.75f);
  for (const auto& v : VerticesOf(Capture([] { drawLongBox(1, 1, 1, GL_QUADS); }), FedPrimitive::kPolygon))
    ASSERT_LT(Distance(v.value, {0.25, 0.5, 0.75}), 1e-6);
  // Drawn directly, not through a capture, so that the colour and normal read next are the state
  // the box itself leaves. Face 0 comes last, hence the normal toward -x.
  drawTBox(1, 2, 3, 4, 5, 6, GL_QUADS);
  EXPECT_LT(Distance(CurrentColour(), {0.25, 0.5, 0.75}), 1e-6);
  EXPECT_LT(Distance(CurrentNormal(), {-1, 0, 0}), 1e-6);
}

TEST_F(BoxTest, PrimitivesLeaveTheFrameWhereItWas) {
  const struct {
    const char* name;
    void (*draw)();
  } parts[] = {
      {"fdoughnut", [] { fdoughnut(1, 5, 24, 1, 90, 1, 2, 3); }},
      {"square_fdoughnut", [] { square_fdoughnut(1, 5, 0, 0, 90, 1, 2, 3); }},
      {"drawLongBox", [] { drawLongBox(1, 2, 3, GL_QUADS); }},
      {"drawTBox", [] { drawTBox(1, 2, 3, 4, 5, 6, GL_QUADS); }},
  };
  for (const auto& part : parts) {
    const Frame m = FrameAfter(part.draw);
    // Elements 0, 5, 10 and 15 are the diagonal, so this expects the identity. The comparison is
    // exact: a part that undoes its moves by opposite ones may leave rounding residue and fail.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], i % 5 == 0 ? 1 : 0) << part.name << " element " << i;
  }
}

}  // namespace
