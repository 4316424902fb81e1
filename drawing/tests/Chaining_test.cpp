// Chaining: the indexed chaining against a direct implementation of the pass algorithm on many
// random drawings full of coincident points, ties and reversals; the order and tie rules on
// small cases; turning records round, bulge arcs included.
#include "drawing/Chaining.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "DxfText.h"
#include "drawing/DxfReader.h"
#include "drawing/EntityList.h"
#include "drawing/tests/PassChaining.h"

namespace {

using namespace dxftext;

// Every field, exactly, so that two lists compare as text and a difference shows where.
std::string Describe(const TCadData& e) {
  char buf[512];
  // Seventeen significant digits tell any two different doubles apart, and -0 prints differently
  // from 0, so even a changed sign of zero shows up as a difference.
  std::snprintf(
      buf, sizeof buf,
      "kind %d count %d flag %d (%.17g,%.17g)-(%.17g,%.17g) c(%.17g,%.17g) r %.17g a %.17g..%.17g used %d",
      e.Kind, e.VertexCount, e.PolylineFlag, e.X1, e.Y1, e.X2, e.Y2, e.CenterX, e.CenterY, e.Radius,
      e.StartAngle, e.EndAngle, e.Used);
  std::string s = buf;
  // Goes through the whole vector rather than VertexCount entries, so vertices beyond the count
  // are compared too.
  for (const TPolyline& v : e.Vertices) {
    std::snprintf(buf, sizeof buf, " [%.17g,%.17g b %.17g a %.17g c(%.17g,%.17g) r %.17g]", v.X, v.Y, v.Bulge,
                  v.Angle, v.CenterX, v.CenterY, v.Radius);
    s += buf;
  }
  return s;
}

std::vector<std::string> Describe(const std::vector<TCadData>& entities) {
  std::vector<std::string> lines;
  for (const TCadData& e : entities) lines.push_back(Describe(e));
  return lines;
}

// Takes the list by value, since chaining reorders and reverses records in place and the callers
// still need their input for the reference result.
std::vector<std::string> Chained(std::vector<TCadData> entities) {
  ChainEntities(entities);
  return Describe(entities);
}

TCadData LineRecord(double x1, double y1, double x2, double y2, double id = 0) {
  TCadData e;
  e.Kind = ekLine;
  e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
  e.Radius = id;  // unused by lines: tells records with equal points apart
  return e;
}

// A random drawing over a few points chosen close to each other, to the tolerance and to the
// index's cell borders, so that points meet, nearly meet, tie and coincide.
std::vector<TCadData> RandomDrawing(std::mt19937& random) {
  // Meeting is not transitive, and these values exercise that: on one axis 0 meets 0.0009 and
  // 0.0009 meets 0.0011, but 0 and 0.0011 are too far apart. Which record follows therefore
  // depends on the exact end point, not on a cluster of points.
  static const double xs[] = {0,     0.0004, 0.0009, 0.001,  0.0011,  0.0019, 0.0029, 0.003,
                              0.0031, 0.0045, 0.006, 0.0635, 0.0642, 1,      -0.0005, -0.003};
  static const double ys[] = {0, 0.0009, 0.001, 0.003, -0.0011, 0.0638, 0.0644, 1};
  // Uses the generator's raw output instead of a standard distribution, whose results may differ
  // between libraries. Each draw also shifts all later ones, so adding or removing a pick changes
  // every drawing after it.
  const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // Two to six points serve up to fourteen records, which makes shared ends and ties common. An
  // empty drawing can come up as well.
  std::vector<std::pair<double, double>> points(static_cast<size_t>(2 + pick(5)));
  for (auto& p : points) p = {xs[pick(std::size(xs))], ys[pick(std::size(ys))]};
  const auto point = [&] { return points[static_cast<size_t>(pick(static_cast<int>(points.size())))]; };

  std::vector<TCadData> entities(static_cast<size_t>(pick(15)));
  for (size_t i = 0; i < entities.size(); ++i) {
    TCadData& e = entities[i];
    const auto [x1, y1] = point();
    const auto [x2, y2] = point();
    const int kind = pick(10);
    if (kind < 6) {
      e = LineRecord(x1, y1, x2, y2, static_cast<double>(i));
    } else if (kind < 8) {
      e.Kind = ekArc;
      e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
      e.StartAngle = pick(360), e.EndAngle = e.StartAngle + 1 + pick(359);
      // The index marks the arc, as the id marks a line, so that swapping two arcs with equal
      // points would be noticed.
      e.CenterX = static_cast<double>(i);
    } else if (kind < 9) {
      e.Kind = ekPolyline;
      e.PolylineFlag = pick(2);
      e.Vertices.resize(static_cast<size_t>(1 + pick(4)));
      for (TPolyline& v : e.Vertices) {
        std::tie(v.X, v.Y) = point();
        v.Bulge = pick(3) - 1;
        // Not the true radius of the segment, only a mark with the sign opposite to the bulge: in
        // record 4 a bulge of -1 gives 5. A zero bulge gives -0, which Describe keeps distinct
        // from 0.
        v.Radius = v.Bulge * -static_cast<double>(i + 1);
        v.CenterX = static_cast<double>(pick(100));
      }
      // The count is sometimes one less than the number of vertices, even 0 for a single vertex.
      // The end point below comes from the last counted vertex, and with none counted X1 to Y2
      // stay as constructed.
      e.VertexCount = static_cast<int>(e.Vertices.size()) - pick(2);
      const size_t n = std::min(static_cast<size_t>(std::max(e.VertexCount, 0)), e.Vertices.size());
      if (n > 0)
        e.X1 = e.Vertices[0].X, e.Y1 = e.Vertices[0].Y, e.X2 = e.Vertices[n - 1].X,
        e.Y2 = e.Vertices[n - 1].Y;
    } else {
      e.Kind = ekCircle;
      e.CenterX = x1, e.CenterY = y1, e.Radius = 1 + static_cast<double>(i);
    }
    e.Used = pick(2) == 1;  // chaining must not rely on what Used held
  }
  return entities;
}

TEST(Chaining, SameOrderAsThePassAlgorithmOnRandomDrawings) {
  std::mt19937 random(20261215);
  // The fixed seed makes the drawing number in the message enough to find a failing case again,
  // and the assertion stops at the first difference.
  for (int drawing = 0; drawing < 6000; ++drawing) {
    const std::vector<TCadData> entities = RandomDrawing(random);
    const auto expected = Describe(PassChaining(entities));
    ASSERT_EQ(Chained(entities), expected) << "drawing " << drawing;
  }
}

// Long shuffled chains, partly reversed, with branches: still the pass algorithm's order.
TEST(Chaining, SameOrderAsThePassAlgorithmOnShuffledChains) {
  std::mt19937 random(7);
  std::vector<TCadData> entities;
  for (int chain = 0; chain < 12; ++chain) {
    // Chains begin 1000 apart and advance at most 3 in each of 150 steps, so none gets near the
    // start of the next.
    double x = chain * 1000, y = 0;
    for (int i = 0; i < 150; ++i) {
      const double nx = x + 1 + (random() % 3), ny = y + (random() % 5) * 0.0004;
      // About a third of the links are stored backwards. Neighbouring links share their point
      // exactly, because x and y take over nx and ny unchanged.
      entities.push_back(random() % 3 ? LineRecord(x, y, nx, ny, i) : LineRecord(nx, ny, x, y, i));
      // A branch leaves from the point where the current link begins, so both compete to follow
      // the previous link. Its far end meets nothing, which forces the chain to break off there if
      // the branch is taken.
      if (random() % 10 == 0) entities.push_back(LineRecord(x, y, x + 0.5, y + 7, -i));
      x = nx, y = ny;
    }
  }
  // The shuffled order may differ between standard libraries, which does no harm because both
  // algorithms receive the same list.
  std::shuffle(entities.begin(), entities.end(), random);
  EXPECT_EQ(Chained(entities), Describe(PassChaining(entities)));
}

// Many records at one point (circles all start and end at the origin) chain in file order; a
// search that rescans the placed ones would take quadratic time here.
TEST(Chaining, PileOfCirclesAtTheOriginChainsInFileOrder) {
  std::vector<TCadData> entities(300000);
  for (size_t i = 0; i < entities.size(); ++i) {
    entities[i].Kind = ekCircle;
    entities[i].Radius = static_cast<double>(i + 1);
  }
  ChainEntities(entities);
  for (size_t i = 0; i < entities.size(); ++i) {
    ASSERT_EQ(entities[i].Radius, static_cast<double>(i + 1));
    ASSERT_TRUE(entities[i].Used);
  }
}

TEST(Chaining, OrderAndTieRules) {
  using Records = std::vector<TCadData>;
  // In the case of the pass going on, record 2 is placed after record 0 and ends at (2,0). The
  // search moves on to index 3, which fits, before index 1 is looked at again, giving the order 0,
  // 2, 3, 1. The exact tolerance case has its chain end at the origin so that the difference is
  // the double 0.001 itself; 10.001 - 10 would be rounded.
  const struct {
    const char* name;
    Records input;
    Records output;
  } cases[] = {
      {"empty", {}, {}},
      {"a record whose end meets the chain end is reversed",
       {LineRecord(0, 0, 10, 0), LineRecord(20, 0, 10, 0), LineRecord(20, 0, 30, 0)},
       {LineRecord(0, 0, 10, 0), LineRecord(10, 0, 20, 0), LineRecord(20, 0, 30, 0)}},
      {"within the tolerance the record follows",
       {LineRecord(0, 0, 10, 0), LineRecord(50, 50, 60, 60), LineRecord(10.0005, 0, 20, 0)},
       {LineRecord(0, 0, 10, 0), LineRecord(10.0005, 0, 20, 0), LineRecord(50, 50, 60, 60)}},
      {"beyond it, a chain of its own",
       {LineRecord(0, 0, 10, 0), LineRecord(50, 50, 60, 60), LineRecord(10.002, 0, 20, 0)},
       {LineRecord(0, 0, 10, 0), LineRecord(50, 50, 60, 60), LineRecord(10.002, 0, 20, 0)}},
      {"a difference of exactly the tolerance does not meet",
       {LineRecord(5, 5, 0, 0), LineRecord(7, 7, 8, 8), LineRecord(0.001, 0, 1, 0)},
       {LineRecord(5, 5, 0, 0), LineRecord(7, 7, 8, 8), LineRecord(0.001, 0, 1, 0)}},
      {"the pass goes on after the record placed last, not from the lowest index",
       {LineRecord(0, 0, 1, 0), LineRecord(2, 0, 5, 5), LineRecord(1, 0, 2, 0), LineRecord(2, 0, 7, 7)},
       {LineRecord(0, 0, 1, 0), LineRecord(1, 0, 2, 0), LineRecord(2, 0, 7, 7), LineRecord(2, 0, 5, 5)}},
      {"the next pass starts at index 0",
       {LineRecord(0, 0, 1, 0), LineRecord(2, 0, 3, 0), LineRecord(1, 0, 2, 0)},
       {LineRecord(0, 0, 1, 0), LineRecord(1, 0, 2, 0), LineRecord(2, 0, 3, 0)}},
      {"a lower index reversed wins over a higher index forward",
       {LineRecord(0, 0, 1, 0), LineRecord(3, 3, 1, 0), LineRecord(1, 0, 4, 4)},
       {LineRecord(0, 0, 1, 0), LineRecord(1, 0, 3, 3), LineRecord(1, 0, 4, 4)}},
      {"forward wins within one record",
       {LineRecord(0, 0, 1, 0), LineRecord(1, 0, 1.0005, 0)},
       {LineRecord(0, 0, 1, 0), LineRecord(1, 0, 1.0005, 0)}},
  };
  for (const auto& c : cases) {
    Records expected = c.output;
    // Every record has been placed by the end, and Describe prints Used, so the expected records
    // must carry it too.
    for (TCadData& e : expected) e.Used = true;
    EXPECT_EQ(Chained(c.input), Describe(expected)) << c.name;
  }
}

TEST(Chaining, CirclesTakePartAtTheOrigin) {
  TCadData circle;
  circle.Kind = ekCircle;
  circle.CenterX = 50, circle.Radius = 3;
  // The circle's centre at x = 50 plays no part: its unset end points are at the origin, where the
  // first line ends, so it moves ahead of the line at index 1.
  std::vector<TCadData> entities = {LineRecord(5, 5, 0, 0), LineRecord(9, 9, 8, 8), circle};
  ChainEntities(entities);
  EXPECT_EQ(entities[1].Kind, ekCircle);
  EXPECT_EQ(entities[2].X1, 9);
}

TEST(Chaining, ReversedArcExchangesPointsAndAngles) {
  TCadData arc;
  arc.Kind = ekArc;
  // 270 degrees is the point (10,0) and 450 degrees is (10,10). The line before it ends at
  // (10,10), the arc's end, so the arc has to be turned round. Its angles are exchanged without
  // being normalised, leaving the end angle below the start angle.
  arc.CenterX = 10, arc.CenterY = 5, arc.Radius = 5, arc.StartAngle = 270, arc.EndAngle = 450;
  arc.X1 = 10, arc.Y1 = 0, arc.X2 = 10, arc.Y2 = 10;
  std::vector<TCadData> entities = {LineRecord(0, 10, 10, 10), arc};
  ChainEntities(entities);
  const TCadData& reversed = entities[1];
  EXPECT_EQ(EntityListLine(reversed), "4,10,10,10,0");
  EXPECT_EQ(reversed.StartAngle, 450);
  EXPECT_EQ(reversed.EndAngle, 270);
  EXPECT_EQ(reversed.CenterX, 10);
  EXPECT_EQ(reversed.Radius, 5);
}

// Goes through the reader so that the vertices carry the angles, radii and centres it computes,
// instead of values made up by the test.
std::vector<TCadData> ReadText(const std::string& entities) {
  TempFolder folder;
  return ReadDxfFile(folder.Write("p.dxf", Drawing(entities))).Entities;
}

// After turning round, each vertex's bulge data again describe the segment to the next vertex:
// the arc the bulge gives between them is the stored one.
void ExpectBulgeDataDescribeFollowingSegments(const TCadData& e) {
  const size_t n = e.Vertices.size();
  const bool closed = (e.PolylineFlag & 1) != 0;
  for (size_t j = 0; j < n; ++j) {
    const TPolyline& v = e.Vertices[j];
    EXPECT_NEAR(v.Angle, 4 * std::atan(v.Bulge) * 180 / 3.141592653589793, 1e-9) << j;
    // The last vertex of an open polyline has no following segment, so only its angle can be
    // checked; in a closed one the segment leads back to vertex 0.
    if (j + 1 == n && !closed) continue;
    const TPolyline& next = e.Vertices[(j + 1) % n];
    double radius;
    TPoint3D center;
    BulgeToArc({v.X, v.Y, 0}, {next.X, next.Y, 0}, v.Bulge, radius, center);
    EXPECT_NEAR(v.Radius, radius, 1e-9) << j;
    // A radius of 0 means a straight segment, for which the stored centre is not compared.
    if (radius == 0) continue;
    EXPECT_NEAR(v.CenterX, center.x, 1e-9) << j;
    EXPECT_NEAR(v.CenterY, center.y, 1e-9) << j;
  }
}

TEST(Chaining, ReversedPolylineKeepsItsArcs) {
  for (const int flag : {0, 1}) {
    const auto records = ReadText(Polyline({{0, 0, 0.5}, {10, 0}, {10, 10, -0.3}, {0, 10, 1}}, flag));
    ASSERT_EQ(records.size(), 1u);
    TCadData turned = records[0];
    // Points and bulges do not move alike: a bulge belongs to the segment after its vertex, so
    // after turning it sits on the vertex that used to end that segment, with its sign changed.
    // The -0.3 stored at (10,10) for the way to (0,10) becomes 0.3 at (0,10).
    ReverseEntity(turned);
    SCOPED_TRACE(flag);
    EXPECT_EQ(turned.VertexCount, 4);
    EXPECT_EQ(EntityListLine(turned), "3,0,10,0,0");
    EXPECT_EQ(turned.Vertices[0].X, 0);
    EXPECT_EQ(turned.Vertices[0].Y, 10);
    EXPECT_EQ(turned.Vertices[3].Y, 0);
    ExpectBulgeDataDescribeFollowingSegments(turned);
    // The arc of the first segment, (0,0) -> (10,0), is now that of (10,0) -> (0,0), run backwards.
    EXPECT_EQ(turned.Vertices[2].Bulge, -0.5);
    EXPECT_EQ(turned.Vertices[2].CenterX, records[0].Vertices[0].CenterX);
    ReverseEntity(turned);
    // Compares every field exactly, so the bulge of an open polyline's last vertex, which
    // describes no segment, must survive two turns as well.
    EXPECT_EQ(Describe(turned), Describe(records[0])) << "turned round twice";
  }
}

TEST(Chaining, ReversedPolylineWithFewerVerticesThanItsCountStaysInBounds) {
  TCadData e;
  e.Kind = ekPolyline;
  // The count claims nine vertices where two exist, so the reversal has to be limited by the
  // vector's size. The record's own end points must be exchanged along with the vertices.
  e.VertexCount = 9;
  e.Vertices = {{1, 2}, {3, 4}};
  e.X1 = 1, e.Y1 = 2, e.X2 = 3, e.Y2 = 4;
  ReverseEntity(e);
  EXPECT_EQ(e.Vertices[0].X, 3);
  EXPECT_EQ(e.Vertices[1].X, 1);
  EXPECT_EQ(EntityListLine(e), "3,3,4,1,2");
}

}  // namespace
