// Tube pieces and connectors read back through feedback: tubes between points and along
// directions, torus and rectangular sectors with their step counts, section outlines, link plates,
// yokes and brackets, the frames they leave, their colours and their degenerate inputs.
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "scenelib/Lumora.h"
#include "scenelib/tests/PartFeedback.h"

namespace {

constexpr double kTolerance = 1e-4;
constexpr double kPi = std::numbers::pi;

using TubeConnectorTest = PartTest;

void ExpectBounds(const Bounds& b, Point3 low, Point3 high, double tolerance = kTolerance) {
  EXPECT_NEAR(b.low.x, low.x, tolerance);
  EXPECT_NEAR(b.low.y, low.y, tolerance);
  EXPECT_NEAR(b.low.z, low.z, tolerance);
  EXPECT_NEAR(b.high.x, high.x, tolerance);
  EXPECT_NEAR(b.high.y, high.y, tolerance);
  EXPECT_NEAR(b.high.z, high.z, tolerance);
}

bool Finite(Point3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Where a point lies relative to the axis from `from` along the unit `axis`.
struct AxisPlace {
  double along, away;
};

AxisPlace PlaceOn(Point3 p, Point3 from, Point3 axis) {
  const Point3 d = p - from;
  const double along = Dot(d, axis);
  return {along, Norm(d - Point3{along * axis.x, along * axis.y, along * axis.z})};
}

Point3 Unit(Point3 p) {
  const double n = Norm(p);
  return {p.x / n, p.y / n, p.z / n};
}

TEST_F(TubeConnectorTest, PartsLeaveTheFrameMovedAsDocumented) {
  const struct {
    const char* name;
    void (*draw)();
    Point3 moved;
  } cases[] = {
      {"Point2Cylinder from the origin", [] { Point2Cylinder(0, 0, 0, 10, 0, 0, 1); }, {0, 0, 0}},
      {"Point2Cylinder from (5, 0, 0)", [] { Point2Cylinder(5, 0, 0, 5, 10, 0, 1); }, {5, 0, 0}},
      {"Point2Cylinder between equal points", [] { Point2Cylinder(1, 2, 3, 1, 2, 3, 1); }, {1, 2, 3}},
      {"TransCoordDonut",
       [] { TransCoordDonut(1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 1, kPi / 2, 1, 2, 3); },
       {0, 0, 0}},
      {"TransCoordtTube", [] { TransCoordtTube(1, 2, 3, 1, 5, 1, 2, 3); }, {0, 0, 0}},
      {"RectDonut", [] { RectDonut(5, 2, 1, 90, 1, 2, 3); }, {0, 0, 0}},
      {"RectDonut0", [] { RectDonut0(5, 2, 1, 90, 1, 2, 3); }, {0, 0, 0}},
      {"Rect4Pipe", [] { Rect4Pipe(2, 3, 10, 1, 2, 3); }, {0, 0, 10}},
      {"Rect4Pipe three times",
       [] {
         for (int i = 0; i < 3; ++i) Rect4Pipe(2, 3, 10, 1, 2, 3);
       },
       {0, 0, 30}},
      {"Rect4Pipe0", [] { Rect4Pipe0(2, 3, 10, 2.5, 1, 2, 3); }, {0, 0, 10}},
      {"ConnectBox, wider pin A", [] { ConnectBox(2, 1, 10, 3); }, {0, 0, 0}},
      {"ConnectBox, wider pin B", [] { ConnectBox(1, 2, 10, 3); }, {0, 0, 0}},
      {"TheYBar", [] { TheYBar(4, 1, 2, 6, 1); }, {0, 0, 0}},
      {"TheKooro1", [] { TheKooro1(1, 2, 10, 10); }, {0, 0, 0}},
      {"TheKooro3", [] { TheKooro3(1, 2, 10, 10, 20); }, {0, 0, 0}},
      {"ScrewPipe", [] { ScrewPipe(3, 20, 4, 0.5, 1, 2, 3); }, {0, 0, 0}},
      {"TheKooro4", [] { TheKooro4(1, 4, 2, 2, 1, 2, 3); }, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Frame m = FrameAfter(c.draw);
    EXPECT_LT(Distance(Origin(m), c.moved), kTolerance);
    for (int column = 0; column < 3; ++column)
      for (int row = 0; row < 3; ++row) EXPECT_NEAR(m[column * 4 + row], column == row ? 1 : 0, 1e-5);
  }
}

TEST_F(TubeConnectorTest, PointToPointTubeRunsBetweenItsPointsInAnyDirection) {
  const struct {
    const char* name;
    Point3 from, to;
    double radius;
  } cases[] = {
      {"along +X", {0, 0, 0}, {10, 0, 0}, 1},
      {"along +Y", {5, 0, 0}, {5, 10, 0}, 1},
      {"slanted", {1, 2, 3}, {4, -2, 8}, 0.5},
      // Straight up or down the turning axis has no direction of its own.
      {"straight up", {0, 0, 0}, {0, 0, 5}, 2},
      {"straight down", {2, 1, 0}, {2, 1, -4}, 1},
      {"almost straight up", {0, 0, 0}, {1e-9, 0, 5}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto drawn =
        Capture([&] { Point2Cylinder(c.from.x, c.from.y, c.from.z, c.to.x, c.to.y, c.to.z, c.radius); });
    // One strip of 25 vertex pairs.
    ASSERT_EQ(drawn.size(), 48u);
    const double length = Distance(c.to, c.from);
    const Point3 axis = Unit(c.to - c.from);
    for (const auto& v : VerticesOf(drawn, FedPrimitive::kPolygon)) {
      const AxisPlace place = PlaceOn(v.at, c.from, axis);
      ASSERT_NEAR(place.away, c.radius, kTolerance);
      ASSERT_TRUE(std::fabs(place.along) < kTolerance || std::fabs(place.along - length) < kTolerance)
          << place.along;
    }
  }
  // Two equal points give no tube.
  EXPECT_TRUE(Capture([] { Point2Cylinder(1, 2, 3, 1, 2, 3, 1); }).empty());
}

TEST_F(TubeConnectorTest, DirectedTubeHasRadialSideNormalsAndACapAtItsEnd) {
  const struct {
    const char* name;
    Point3 direction;
  } cases[] = {
      {"along +Z", {0, 0, 1}},  {"along +Y", {0, 2, 0}},         {"slanted", {1, 2, 2}},
      {"skew", {0.5, -1, 0.3}}, {"along the X axis", {3, 0, 0}}, {"along -X", {-1, 0, 0}},
  };
  const double r = 1.5, L = 6;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto drawn =
        CaptureNormals([&] { TransCoordtTube(c.direction.x, c.direction.y, c.direction.z, r, L, 1, 2, 3); });
    // The side and the far cap: one strip of 25 vertex pairs each.
    ASSERT_EQ(drawn.size(), 96u);
    const Point3 w = Unit(c.direction);
    for (size_t i = 0; i < drawn.size(); ++i) {
      for (const auto& v : drawn[i].vertices) {
        const AxisPlace place = PlaceOn(v.at, {0, 0, 0}, w);
        if (i < 48) {
          ASSERT_NEAR(place.away, r, kTolerance);
          ASSERT_TRUE(std::fabs(place.along) < kTolerance || std::fabs(place.along - L) < kTolerance);
          const Point3 axisPoint = {place.along * w.x, place.along * w.y, place.along * w.z};
          const Point3 radial = v.at - axisPoint;
          ASSERT_LT(Distance(v.value, {radial.x / r, radial.y / r, radial.z / r}), 1e-4);
        } else {
          ASSERT_NEAR(place.along, L, kTolerance);
          ASSERT_LE(place.away, r + kTolerance);
          ASSERT_LT(Distance(v.value, w), 1e-5);
        }
      }
    }
  }
  // Without a direction there is no tube; with no radius it collapses onto its axis, finite.
  EXPECT_TRUE(Capture([] { TransCoordtTube(0, 0, 0, 1, 5, 1, 2, 3); }).empty());
  for (const auto& v :
       VerticesOf(CaptureNormals([] { TransCoordtTube(0, 1, 1, 0, 5, 1, 2, 3); }), FedPrimitive::kPolygon)) {
    ASSERT_TRUE(Finite(v.at));
    ASSERT_TRUE(Finite(v.value));
  }
}

TEST_F(TubeConnectorTest, TorusSweepReachesOneStepPastItsSweepUnderItsMatrix) {
  constexpr double R = 5, r = 1;
  // The torus as drawn by the identity lies in the XZ plane; `place` maps a vertex back there.
  const struct {
    const char* name;
    double m[9];
    double sweep;
    size_t strips;
    double reachDegrees;
    Point3 (*place)(Point3);
  } cases[] = {
      {"identity, quarter turn", {1, 0, 0, 0, 1, 0, 0, 0, 1}, kPi / 2, 7, 105, [](Point3 p) { return p; }},
      {"scaled columns count as unit",
       {2, 0, 0, 0, 3, 0, 0, 0, 0.5},
       kPi / 2,
       7,
       105,
       [](Point3 p) { return p; }},
      {"a small sweep is widened to 15 degrees",
       {1, 0, 0, 0, 1, 0, 0, 0, 1},
       0.1,
       2,
       30,
       [](Point3 p) { return p; }},
      // Rows (1 0 0), (0 0 -1), (0 1 0): (x, y, z) drawn at (x, -z, y).
      {"turned into the XY plane",
       {1, 0, 0, 0, 0, -1, 0, 1, 0},
       1.0,
       5,
       72.2958,
       [](Point3 p) {
         return Point3{p.x, p.z, -p.y};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto drawn = CaptureNormals([&] {
      TransCoordDonut(c.m[0], c.m[1], c.m[2], c.m[3], c.m[4], c.m[5], c.m[6], c.m[7], c.m[8], R, r, c.sweep,
                      1, 2, 3);
    });
    // Each strip is 25 vertex pairs round the section.
    ASSERT_EQ(drawn.size(), c.strips * 48);
    double reach = 0;
    for (const auto& v : VerticesOf(drawn, FedPrimitive::kPolygon)) {
      const Point3 p = c.place(v.at), n = c.place(v.value);
      const double across = std::hypot(p.x, p.z);
      ASSERT_NEAR(std::hypot(across - R, p.y), r, kTolerance);
      const Point3 centre = {p.x / across * R, 0, p.z / across * R};
      ASSERT_LT(Distance(n, {(p.x - centre.x) / r, p.y / r, (p.z - centre.z) / r}), 1e-4);
      const double angle = std::atan2(p.z, p.x) * 180 / kPi;
      ASSERT_GE(angle, -1e-4);
      reach = std::max(reach, angle);
    }
    EXPECT_NEAR(reach, c.reachDegrees, 1e-3);
  }
  // A matrix of zeros keeps zero columns: everything meets at the origin, with finite normals.
  for (const auto& v :
       VerticesOf(CaptureNormals([] { TransCoordDonut(0, 0, 0, 0, 0, 0, 0, 0, 0, R, r, 1, 1, 2, 3); }),
                  FedPrimitive::kPolygon)) {
    ASSERT_TRUE(Finite(v.value));
    ASSERT_LT(Norm(v.at), kTolerance);
  }
}

// The faces of a rectangular sector come face by face: inner, outer, bottom, top.
void ExpectSectorFaces(const FedPrimitives& polygons, size_t steps, double Ri, double Ro, double halfZ) {
  ASSERT_EQ(polygons.size(), steps * 4 * 2);
  for (size_t i = 0; i < polygons.size(); ++i) {
    const size_t face = i / (steps * 2);
    for (const auto& v : polygons[i].vertices) {
      const double across = std::hypot(v.at.x, v.at.y);
      const Point3 radial = {v.at.x / across, v.at.y / across, 0};
      switch (face) {
        case 0:
          ASSERT_NEAR(across, Ri, kTolerance);
          // The normal of a step is that of its start, up to one step behind.
          ASSERT_GT(Dot(v.value, {-radial.x, -radial.y, 0}), std::cos(kPi / 10) - 1e-6);
          break;
        case 1:
          ASSERT_NEAR(across, Ro, kTolerance);
          ASSERT_GT(Dot(v.value, radial), std::cos(kPi / 10) - 1e-6);
          break;
        default: {
          const double z = face == 2 ? -halfZ : halfZ;
          ASSERT_NEAR(v.at.z, z, kTolerance);
          ASSERT_LT(Distance(v.value, {0, 0, z < 0 ? -1.0 : 1.0}), 1e-5);
        }
      }
    }
  }
}

TEST_F(TubeConnectorTest, RectangularSectorsRunWholeStepsPastTheirAngle) {
  const struct {
    double angle;
    size_t steps, steps0;  // RectDonut (15 degrees), RectDonut0 (18 degrees)
  } cases[] = {
      {10, 2, 2}, {18, 2, 2}, {45, 3, 3}, {90, 6, 6}, {100, 7, 6}, {180, 12, 11}, {360, 25, 21},
  };
  const double Ri = 4, Ro = 6, halfZ = 0.5;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "angle " << c.angle);
    const auto sector = CaptureNormals([&] { RectDonut(5, 2, 1, c.angle, 1, 2, 3); });
    ExpectSectorFaces(sector, c.steps, Ri, Ro, halfZ);
    if (c.steps * 15 <= 180) {
      double reach = 0;
      for (const auto& v : VerticesOf(sector, FedPrimitive::kPolygon))
        reach = std::max(reach, std::atan2(v.at.y, v.at.x) * 180 / kPi);
      EXPECT_NEAR(reach, c.steps * 15.0, 1e-4);
    }

    const auto lined = CaptureNormals([&] { RectDonut0(5, 2, 1, c.angle, 1, 2, 3); });
    FedPrimitives faces;
    for (const auto& p : lined)
      if (p.kind == FedPrimitive::kPolygon) faces.push_back(p);
    ExpectSectorFaces(faces, c.steps0, Ri, Ro, halfZ);
    // Two section lines per step and face.
    EXPECT_EQ(CountOf(lined, FedPrimitive::kLine), c.steps0 * 4 * 2);
  }
}

TEST_F(TubeConnectorTest, SectionLinesAreDarkAndLeaveTheLineWidthAtThree) {
  const Point3 dark = ByteColour(25, 25, 25), part = ByteColour(100, 50, 20);
  const struct {
    const char* name;
    void (*draw)();
  } cases[] = {
      {"RectDonut0", [] { RectDonut0(5, 2, 1, 90, 100, 50, 20); }},
      {"Rect4Pipe0", [] { Rect4Pipe0(2, 3, 10, 2.5, 100, 50, 20); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    glLineWidth(1);
    const auto drawn = Capture(c.draw);
    for (const auto& p : drawn)
      for (const auto& v : p.vertices)
        ASSERT_LT(Distance(v.value, p.kind == FedPrimitive::kLine ? dark : part), 1e-6);
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 3);
    EXPECT_LT(Distance(CurrentColour(), part), 1e-6);
  }
}

TEST_F(TubeConnectorTest, StraightTubeOutlinesComeEveryPitch) {
  const struct {
    double length, pitch;
    std::vector<double> heights;
  } cases[] = {
      {10, 2.5, {0, 2.5, 5, 7.5, 10}}, {10, 3, {0, 3, 6, 9}}, {10, 0.1, {0}}, {10, 0, {0}}, {-5, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "length " << c.length << ", pitch " << c.pitch);
    const auto drawn = Capture([&] { Rect4Pipe0(2, 3, c.length, c.pitch, 1, 2, 3); });
    ASSERT_EQ(CountOf(drawn, FedPrimitive::kLine), c.heights.size() * 4);
    const auto lines = VerticesOf(drawn, FedPrimitive::kLine);
    for (size_t i = 0; i < lines.size(); ++i) {
      ASSERT_NEAR(lines[i].at.z, c.heights[i / 8], kTolerance);
      ASSERT_NEAR(std::fabs(lines[i].at.x), 1, kTolerance);
      ASSERT_NEAR(std::fabs(lines[i].at.y), 1.5, kTolerance);
    }
    // The six faces follow, as Rect4Pipe draws them.
    EXPECT_EQ(CountOf(drawn, FedPrimitive::kPolygon), 12u);
  }
  // Far more outlines than a display list can usefully hold: none, but the tube is still drawn
  // (squeezed into the view here).
  const auto crowded = Capture([] {
    glScalef(1, 1, 1e-6f);
    Rect4Pipe0(2, 3, 1e6, 0.2, 1, 2, 3);
  });
  EXPECT_EQ(CountOf(crowded, FedPrimitive::kLine), 0u);
  EXPECT_EQ(CountOf(crowded, FedPrimitive::kPolygon), 12u);
}

TEST_F(TubeConnectorTest, StraightTubeFacesHaveTheirNormalsAndChainEndToEnd) {
  const auto drawn = CaptureNormals([] { Rect4Pipe(2, 3, 10, 1, 2, 3); });
  const Point3 normals[6] = {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}};
  ASSERT_EQ(drawn.size(), 12u);
  for (size_t i = 0; i < drawn.size(); ++i)
    for (const auto& v : drawn[i].vertices) EXPECT_LT(Distance(v.value, normals[i / 2]), 1e-5) << i;
  ExpectBounds(BoundsOf(VerticesOf(drawn, FedPrimitive::kPolygon)), {-1, -1.5, 0}, {1, 1.5, 10});
  const auto chained = Capture([] {
    for (int i = 0; i < 3; ++i) Rect4Pipe(2, 3, 10, 1, 2, 3);
  });
  ExpectBounds(BoundsOf(VerticesOf(chained, FedPrimitive::kPolygon)), {-1, -1.5, 0}, {1, 1.5, 30});
}

TEST_F(TubeConnectorTest, LinkPlateWidensFromTheNarrowerPinToTheWiderOne) {
  const struct {
    const char* name;
    double a, b;
    double wideEnd;  // y of the wider pin; 0 when both are alike
  } cases[] = {
      {"wider pin A", 2, 1, 5},
      {"wider pin B", 1, 2, -5},
      {"equal pins", 1, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto vertices = VerticesOf(Capture([&] { ConnectBox(c.a, c.b, 10, 3); }), FedPrimitive::kPolygon);
    const double wide = std::max(c.a, c.b), narrow = std::min(c.a, c.b);
    ExpectBounds(BoundsOf(vertices), {-wide, -5 - c.b, -3}, {wide, 5 + c.a, 0});
    for (const auto& v : vertices) {
      // Away from the wider pin, plate and wedges stay within the lines from the narrower width
      // at the narrow end to the wider width at the wide end.
      if (c.wideEnd != 0 && std::fabs(v.at.y - c.wideEnd) < 2.5) continue;
      const double fromNarrowEnd = c.wideEnd == 0 ? 0 : std::fabs(v.at.y + c.wideEnd);
      ASSERT_LE(std::fabs(v.at.x), narrow + (wide - narrow) * fromNarrowEnd / 10 + kTolerance)
          << v.at.x << " " << v.at.y << " " << v.at.z;
    }
    // At the wide end the plate is as wide as the wider pin.
    bool reachesWide = false;
    for (const auto& v : vertices)
      reachesWide = reachesWide || Distance(v.at, {wide, c.wideEnd == 0 ? 5 : c.wideEnd, 0}) < kTolerance;
    EXPECT_TRUE(reachesWide);
  }
}

TEST_F(TubeConnectorTest, HelixTubeFollowsItsCentreLine) {
  const double a = 3, c = 4, d = 0.5;  // q = 5
  const struct {
    double length;
    size_t strips;
  } cases[] = {
      {5, 9},    // T = 1: strips start at 0 .. 8 steps of pi/30
      {20, 38},  // T = 4: 0 .. 37 steps
      {0.4, 0},  // shorter than one step
  };
  for (const auto& s : cases) {
    SCOPED_TRACE(::testing::Message() << "length " << s.length);
    const auto drawn = Capture([&] { ScrewPipe(a, s.length, c, d, 1, 2, 3); });
    // Each strip joins two rings of 21 points.
    ASSERT_EQ(drawn.size(), s.strips * 40);
    const double T = s.length / 5;
    for (const auto& v : VerticesOf(drawn, FedPrimitive::kPolygon)) {
      double nearest = INFINITY;
      for (double t = 0; t <= T; t += 1e-3)
        nearest = std::min(nearest, Distance(v.at, {a * std::cos(t), c * t, a * std::sin(t)}));
      // The tube keeps its radius however steeply the helix climbs.
      ASSERT_NEAR(nearest, d, 1e-3);
    }
  }
  // Without radius and rise there is no helix; without radius alone the tube collapses, finite.
  EXPECT_TRUE(Capture([] { ScrewPipe(0, 10, 0, 1, 1, 2, 3); }).empty());
  for (const auto& v :
       VerticesOf(CaptureNormals([] { ScrewPipe(0, 10, 1, 1, 1, 2, 3); }), FedPrimitive::kPolygon)) {
    ASSERT_TRUE(Finite(v.at));
    ASSERT_TRUE(Finite(v.value));
  }
  // An endless helix is not followed.
  EXPECT_TRUE(Capture([] { ScrewPipe(1, std::numeric_limits<double>::infinity(), 1, 1, 1, 2, 3); }).empty());
}

TEST_F(TubeConnectorTest, AssembledConnectorsKeepTheirExtents) {
  const struct {
    const char* name;
    void (*draw)();
    Point3 low, high;
  } cases[] = {
      // Arch of outer radius 5 from y = 3, top bar to y = 10 with its pin, legs from -3 to 3 at
      // x = +-4.5 with their pins below.
      {"TheYBar", [] { TheYBar(4, 1, 2, 6, 1); }, {-5, -3.5, -0.5}, {5, 10.5, 0.5}},
      {"TheKooro1", [] { TheKooro1(1, 2, 10, 10); }, {-1, -1.85, 0}, {1, 8.16, 10}},
      // Cone and sleeve from z = 0 up, the cross at z = 5 and the fins down to z = -25.
      {"TheKooro4", [] { TheKooro4(1, 4, 2, 2, 1, 2, 3); }, {-4, -4, -25}, {4, 4, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectBounds(BoundsOf(VerticesOf(Capture(c.draw), FedPrimitive::kPolygon)), c.low, c.high);
  }
  // Three brackets: three times the polygons of one.
  EXPECT_EQ(Capture([] { TheKooro3(1, 2, 10, 10, 20); }).size(),
            3 * Capture([] { TheKooro1(1, 2, 10, 10); }).size());
}

TEST_F(TubeConnectorTest, ColouredPartsSetTheirColourOthersKeepTheCurrentOne) {
  const struct {
    const char* name;
    void (*draw)();
    bool coloured;
  } cases[] = {
      {"TransCoordDonut", [] { TransCoordDonut(1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 1, 1, 100, 20, 200); }, true},
      {"TransCoordtTube", [] { TransCoordtTube(1, 2, 3, 1, 5, 100, 20, 200); }, true},
      {"RectDonut", [] { RectDonut(5, 2, 1, 90, 100, 20, 200); }, true},
      {"Rect4Pipe", [] { Rect4Pipe(2, 3, 10, 100, 20, 200); }, true},
      {"ScrewPipe", [] { ScrewPipe(3, 20, 4, 0.5, 100, 20, 200); }, true},
      {"TheKooro4", [] { TheKooro4(1, 4, 2, 2, 100, 20, 200); }, true},
      {"Point2Cylinder", [] { Point2Cylinder(0, 0, 0, 1, 2, 3, 1); }, false},
      {"ConnectBox", [] { ConnectBox(2, 1, 10, 3); }, false},
      {"TheKooro1", [] { TheKooro1(1, 2, 10, 10); }, false},
      {"TheKooro3", [] { TheKooro3(1, 2, 10, 10, 20); }, false},
  };
  const Point3 before = {0.25, 0.5, 0.75};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    glColor3d(before.x, before.y, before.z);
    const Point3 expected = c.coloured ? ByteColour(100, 20, 200) : before;
    c.draw();
    EXPECT_LT(Distance(CurrentColour(), expected), 1e-6);
  }
  // The yoke is all in (5, 5, 10), which its arch sets.
  glColor3d(before.x, before.y, before.z);
  const Point3 yoke = ByteColour(5, 5, 10);
  for (const auto& v : VerticesOf(Capture([] { TheYBar(4, 1, 2, 6, 1); }), FedPrimitive::kPolygon))
    ASSERT_LT(Distance(v.value, yoke), 1e-6);
  // The cone of TheKooro4 comes in the current colour, the rest in the part's.
  glColor3d(before.x, before.y, before.z);
  const auto bracket = Capture([] { TheKooro4(1, 4, 2, 2, 100, 20, 120); });
  const Point3 part = ByteColour(100, 20, 120);
  EXPECT_LT(Distance(bracket.front().vertices[0].value, before), 1e-6);
  EXPECT_LT(Distance(bracket.back().vertices[0].value, part), 1e-6);
}

}  // namespace
