// Ellipses and splines read from drawings, and the ellipses that blocks inserted with unequal x and
// y scales make of circles, arcs, bulges and ellipses: each a polyline record within the tolerance
// of the true curve, from its start to its end, closed when the curve closes.
#include "drawing/CurveRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DxfText.h"
#include "drawing/DxfReader.h"
#include "drawing/SkippedKinds.h"
#include "drawing/tests/CurveDeviation.h"

namespace {

using namespace dxftext;
using curvecheck::TrueCurve;

constexpr double kPi = 3.141592653589793;

TDxfDrawing Read(const std::string& text) {
  TempFolder folder;
  return ReadDxfFile(folder.Write("curves.dxf", text), {});
}

// The drawing of a BLOCKS section (groups as for Pairs) and an ENTITIES section.
std::string WithBlocks(const std::string& blocks, const std::string& entities) {
  return Pairs("0|SECTION|2|BLOCKS|" + blocks + "|0|ENDSEC") + EntitiesOf(entities);
}

// The polyline's outline as fitted vertices, the closing segment included.
std::vector<TPolyline> Outline(const TCadData& e) {
  std::vector<TPolyline> outline = e.Vertices;
  if (e.PolylineFlag & 1) outline.push_back(e.Vertices.front());
  return outline;
}

// Expects the record to lie within the tolerance of `curve` and `curve` within it of the record.
void ExpectOnCurve(const TCadData& e, const TrueCurve& curve) {
  ASSERT_EQ(e.Kind, ekPolyline);
  const curvecheck::Deviation d = curvecheck::Measure(curve, Outline(e), 2 * kCurveTolerance);
  EXPECT_LE(d.CurveToFit, kCurveTolerance);
  EXPECT_LE(d.FitToCurve, kCurveTolerance);
}

TrueCurve EllipseCurve(double cx, double cy, double ax, double ay, double bx, double by, double from,
                       double to) {
  return {[=](double t) {
            return TCurvePoint{cx + ax * std::cos(t) + bx * std::sin(t),
                               cy + ay * std::cos(t) + by * std::sin(t)};
          },
          from,
          to,
          {}};
}

void ExpectEnds(const TCadData& e, double x1, double y1, double x2, double y2) {
  EXPECT_NEAR(e.X1, x1, 1e-9);
  EXPECT_NEAR(e.Y1, y1, 1e-9);
  EXPECT_NEAR(e.X2, x2, 1e-9);
  EXPECT_NEAR(e.Y2, y2, 1e-9);
}

TEST(CurveRecords, Ellipses) {
  const TDxfDrawing drawing = Read(EntitiesOf(
      "0|ELLIPSE|5|2A|100|AcDbEntity|8|0|100|AcDbEllipse|10|10|20|5|30|0|11|6|21|0|31|0|210|0|220|0|230|1|40|"
      "0.5|41|"
      "0|42|6.283185307179586|0|ELLIPSE|10|10|20|5|11|6|21|0|40|0.5|41|0|42|1.570796326794897|0|ELLIPSE|10|"
      "10|20|5|"
      "11|6|21|0|40|0.5|41|0|42|1.570796326794897|210|0|220|0|230|-1|0|ELLIPSE|10|0|20|0|11|0|21|0|40|0.5|0|"
      "ELLIPSE|10|0|20|0|11|1|21|0|40|0.5|210|1|220|0|230|0|0|ELLIPSE|67|1|10|0|20|0|11|1|21|0|40|0.5"));
  ASSERT_EQ(drawing.Entities.size(), 3u);
  const TCadData &full = drawing.Entities[0], &quarter = drawing.Entities[1], &mirrored = drawing.Entities[2];
  EXPECT_EQ(full.PolylineFlag, 1);
  ExpectOnCurve(full, EllipseCurve(10, 5, 6, 0, 0, 3, 0, 2 * kPi));
  EXPECT_EQ(quarter.PolylineFlag, 0);
  ExpectEnds(quarter, 16, 5, 10, 8);
  ExpectOnCurve(quarter, EllipseCurve(10, 5, 6, 0, 0, 3, 0, kPi / 2));
  // About the normal (0, 0, -1) the parameter runs clockwise: the quarter below the major axis.
  ExpectOnCurve(mirrored, EllipseCurve(10, 5, 6, 0, 0, -3, 0, kPi / 2));
  EXPECT_EQ(SkippedText(drawing.Skipped), "skipped 2 ELLIPSE, 1 ELLIPSE in paper space");
}

TEST(CurveRecords, Splines) {
  const TSpline cubic{3, 8, {0, 0, 0, 0, 1, 1, 1, 1}, {}, {{0, 0}, {10, 10}, {20, -10}, {30, 0}}, {}, {}};
  const TDxfDrawing drawing = Read(EntitiesOf(
      "0|SPLINE|5|2B|100|AcDbEntity|8|0|100|AcDbSpline|210|0|220|0|230|1|70|8|71|3|72|8|73|4|74|0|42|"
      "0.000000001|43|0.0000000001|40|0|40|0|40|0|40|0|40|1|40|1|40|1|40|1|10|0|20|0|30|0|10|10|20|10|30|0|"
      "10|20|"
      "20|-10|30|0|10|30|20|0|30|0|0|SPLINE|70|8|71|3|72|0|73|0|74|3|44|0.0000000001|12|1|22|0|32|0|13|1|23|"
      "0|33|0|"
      "11|0|21|0|31|0|11|10|21|5|31|0|11|20|21|0|31|0|0|SPLINE|70|8|71|3|72|3|73|4|40|0|40|1|40|2|10|0|20|0|"
      "10|1|20|"
      "1|10|2|20|0|10|3|20|1|0|SPLINE|70|8|71|3|210|0|220|1|230|0|10|0|20|0"));
  ASSERT_EQ(drawing.Entities.size(), 2u);
  const TCadData &controlled = drawing.Entities[0], &fitted = drawing.Entities[1];
  ExpectEnds(controlled, 0, 0, 30, 0);
  ExpectOnCurve(controlled, {[&](double t) { return curvecheck::BasisPoint(cubic, t); }, 0, 1, {}});
  ExpectEnds(fitted, 0, 0, 20, 0);
  EXPECT_EQ(SkippedText(drawing.Skipped), "skipped 2 SPLINE") << "wrong knots, another plane";
}

// Inserted with x scaled by 3: the circle becomes an ellipse, the arc an arc of it; with y scaled by
// 3, the half circle of a bulge a half ellipse; mirrored, the bulge still runs from its first
// vertex to its second.
TEST(CurveRecords, InsertsWithUnequalScales) {
  const std::string block =
      "0|BLOCK|2|ROUND|10|0|20|0|70|0|0|CIRCLE|10|0|20|0|40|1|0|ARC|10|0|20|0|40|1|50|0|51|90|0|LWPOLYLINE|"
      "90|2|70|0|"
      "10|0|20|0|42|1|10|2|20|0|0|ENDBLK";
  const TDxfDrawing wide = Read(WithBlocks(block, "0|INSERT|2|ROUND|10|100|20|0|41|3|42|1"));
  ASSERT_EQ(wide.Entities.size(), 3u);
  EXPECT_TRUE(wide.Skipped.empty());
  EXPECT_EQ(wide.Entities[0].PolylineFlag, 1);
  ExpectOnCurve(wide.Entities[0], EllipseCurve(100, 0, 3, 0, 0, 1, 0, 2 * kPi));
  ExpectEnds(wide.Entities[1], 103, 0, 100, 1);
  ExpectOnCurve(wide.Entities[1], EllipseCurve(100, 0, 3, 0, 0, 1, 0, kPi / 2));
  // The bulge of 1 from (0, 0) to (2, 0) runs counter-clockwise below the chord, about (1, 0).
  ExpectEnds(wide.Entities[2], 100, 0, 106, 0);
  ExpectOnCurve(wide.Entities[2], EllipseCurve(103, 0, -3, 0, 0, -1, 0, kPi));

  const TDxfDrawing tall = Read(WithBlocks(block, "0|INSERT|2|ROUND|41|-1|42|3|50|90"));
  ASSERT_EQ(tall.Entities.size(), 3u);
  // Mirrored in x, then turned a quarter: (x, y) -> (-3y, -x).
  ExpectEnds(tall.Entities[2], 0, 0, 0, -2);
  ExpectOnCurve(tall.Entities[2], EllipseCurve(0, -1, 0, 1, 3, 0, 0, kPi));
  ExpectOnCurve(tall.Entities[1], EllipseCurve(0, 0, 0, -1, -3, 0, 0, kPi / 2));
}

// Arcs whose angles are equal or a turn apart are cut as full turns (as the program cuts such an arc
// drawn as it stands): scaled unequally, they are whole ellipses from their start.
TEST(CurveRecords, FullTurnArcsInsertedWithUnequalScales) {
  const std::string block =
      "0|BLOCK|2|TURNS|10|0|20|0|70|0|0|ARC|10|0|20|0|40|1|50|45|51|45|0|ARC|10|0|20|0|40|1|50|90|51|450|0|"
      "ENDBLK";
  const TDxfDrawing wide = Read(WithBlocks(block, "0|INSERT|2|TURNS|10|100|20|0|41|3|42|1"));
  ASSERT_EQ(wide.Entities.size(), 2u);
  EXPECT_TRUE(wide.Skipped.empty());
  const double c = std::sqrt(0.5);
  const struct { double startX, startY, from; } kTurns[] = {{100 + 3 * c, c, kPi / 4}, {100, 1, kPi / 2}};
  for (size_t i = 0; i < 2; ++i) {
    const TCadData& e = wide.Entities[i];
    EXPECT_EQ(e.PolylineFlag, 1) << i;
    EXPECT_NEAR(e.X1, kTurns[i].startX, 1e-9) << i;
    EXPECT_NEAR(e.Y1, kTurns[i].startY, 1e-9) << i;
    ExpectOnCurve(e, EllipseCurve(100, 0, 3, 0, 0, 1, kTurns[i].from, kTurns[i].from + 2 * kPi));
  }
}

TEST(CurveRecords, CurvesInBlocks) {
  const std::string block =
      "0|BLOCK|2|CURVES|10|0|20|0|70|0|0|ELLIPSE|10|0|20|0|11|2|21|0|40|0.5|41|0|42|6.283185307179586|0|"
      "SPLINE|70|8|"
      "71|1|40|0|40|0|40|1|40|1|10|0|20|0|10|4|20|2|0|ENDBLK";
  const TDxfDrawing drawing = Read(WithBlocks(block, "0|INSERT|2|CURVES|10|10|20|10|41|1|42|2|70|2|44|50"));
  ASSERT_EQ(drawing.Entities.size(), 4u);
  // The ellipse of half axes 2 and 1, its y doubled: a circle of radius 2.
  ExpectOnCurve(drawing.Entities[0], EllipseCurve(10, 10, 2, 0, 0, 2, 0, 2 * kPi));
  ExpectEnds(drawing.Entities[1], 10, 10, 14, 14);
  ExpectOnCurve(drawing.Entities[2], EllipseCurve(60, 10, 2, 0, 0, 2, 0, 2 * kPi));
  ExpectEnds(drawing.Entities[3], 60, 10, 64, 14);
}

}  // namespace
