// The entity reader in file order (no chaining): the fields of each kind, the scanner's quirks
// that real files meet, malformed polylines, and the library's reader profile.
#include "drawing/DxfReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DxfText.h"
#include "drawing/EntityList.h"

namespace {

using namespace dxftext;

constexpr double kPi = 3.141592653589793;

std::vector<TCadData> Read(const std::string& text, const TDxfReaderProfile& profile = {},
                           TDxf_Class* extents = nullptr) {
  TempFolder folder;
  TDxfScanner scanner(folder.Write("drawing.dxf", text));
  std::vector<TCadData> entities;
  ReadDxfEntities(scanner, entities, profile, extents);
  return entities;
}

std::vector<std::string> ListLines(const std::vector<TCadData>& entities) {
  std::vector<std::string> lines;
  for (const TCadData& e : entities) lines.push_back(EntityListLine(e));
  return lines;
}

TEST(DxfReader, ReadsEachKindWithItsFields) {
  const auto entities = Read(Drawing(Line(2, 3, -1, 7) + Circle(5, 6, 2) + Arc(1, 1, 2, 350, 10) +
                                     Polyline({{0, 0, 1}, {10, 0}, {10, 5}})));
  ASSERT_EQ(entities.size(), 4u);

  const TCadData& line = entities[0];
  EXPECT_EQ(line.Kind, ekLine);
  EXPECT_EQ(EntityListLine(line), "1,2,3,-1,7");

  const TCadData& circle = entities[1];
  EXPECT_EQ(circle.Kind, ekCircle);
  EXPECT_EQ(circle.CenterX, 5);
  EXPECT_EQ(circle.CenterY, 6);
  EXPECT_EQ(circle.Radius, 2);
  EXPECT_EQ(EntityListLine(circle), "2,0,0,0,0");
  EXPECT_EQ(circle.StartAngle, 0);
  EXPECT_EQ(circle.EndAngle, 0);

  const TCadData& arc = entities[2];
  EXPECT_EQ(arc.Kind, ekArc);
  EXPECT_EQ(arc.StartAngle, 350);
  EXPECT_EQ(arc.EndAngle, 370);
  EXPECT_DOUBLE_EQ(arc.X1, 1 + 2 * std::cos(350 * kPi / 180));
  EXPECT_DOUBLE_EQ(arc.Y1, 1 + 2 * std::sin(350 * kPi / 180));
  EXPECT_NEAR(arc.X2, 1 + 2 * std::cos(10 * kPi / 180), 1e-12);
  EXPECT_NEAR(arc.Y2, 1 + 2 * std::sin(10 * kPi / 180), 1e-12);

  const TCadData& polyline = entities[3];
  EXPECT_EQ(polyline.Kind, ekPolyline);
  EXPECT_EQ(polyline.VertexCount, 3);
  EXPECT_EQ(polyline.PolylineFlag, 0);
  ASSERT_EQ(polyline.Vertices.size(), 3u);
  EXPECT_DOUBLE_EQ(polyline.Vertices[0].Angle, 180);
  EXPECT_EQ(polyline.Vertices[0].Bulge, 1);
  EXPECT_DOUBLE_EQ(polyline.Vertices[0].CenterX, 5);
  EXPECT_DOUBLE_EQ(polyline.Vertices[0].CenterY, 0);
  EXPECT_DOUBLE_EQ(polyline.Vertices[0].Radius, -5);
  for (int i : {1, 2}) {
    EXPECT_EQ(polyline.Vertices[i].Angle, 0);
    EXPECT_EQ(polyline.Vertices[i].Radius, 0);
  }
  EXPECT_EQ(EntityListLine(polyline), "3,0,0,10,5");
}

// Each case: the tokens of the ENTITIES section (blank-separated) and the entity list read.
TEST(DxfReader, ScannerQuirks) {
  // Cut at 255 characters, the tail "31" of this name would end the line early.
  const std::string longName = std::string(255, 'A') + "31";
  const struct {
    const char* name;
    std::string entities;
    std::vector<std::string> lines;
  } cases[] = {
      {"a line without subclass markers is read, a circle without them is not",
       "0 LINE 8 0 10 1 20 2 30 0 11 3 21 4 31 0 0 CIRCLE 8 0 10 5 20 5 40 1 ",
       {"1,1,2,3,4"}},
      {"the word LINE in a text starts a line that runs to the next group 31 (here: the end)",
       "0 TEXT 100 AcDbEntity 100 AcDbText 1 A LINE HERE 0 CIRCLE 100 AcDbEntity 100 AcDbCircle 10 5 20 6 40 "
       "1 ",
       {"1,5,6,0,0"}},
      {"a circle hands back the marker that ends it: a polyline without AcDbEntity is still read",
       "0 CIRCLE 100 AcDbEntity 100 AcDbCircle 10 5 20 5 40 1 0 LWPOLYLINE 5 B 100 AcDbPolyline 90 2 70 0 "
       "10 0 20 0 10 1 20 1 ",
       {"2,0,0,0,0", "3,0,0,1,1"}},
      {"a line without AcDbEntity right after a circle is lost",
       "0 CIRCLE 100 AcDbEntity 100 AcDbCircle 10 5 20 5 40 1 0 LINE 100 AcDbLine 10 1 20 2 11 3 21 4 31 0 ",
       {"2,0,0,0,0"}},
      {"a circle whose group 100 says OBJECTS ends the scan",
       "0 CIRCLE 100 AcDbCircle 10 5 20 5 40 1 100 OBJECTS " + Line(1, 2, 3, 4),
       {"2,0,0,0,0"}},
      {"splines are not read", "0 SPLINE 100 AcDbEntity 100 AcDbSpline 70 8 71 3 10 1 20 2 30 0 ", {}},
      {"a file that ends inside a line keeps what was read", "0 LINE 10 1 20 2 11 3", {"1,1,2,3,0"}},
      {"tokens are read whole: a layer name over 255 characters is one token",
       "0 LINE 100 AcDbEntity 8 " + longName + " 100 AcDbLine 10 1 20 2 30 0 11 3 21 4 31 0 ",
       {"1,1,2,3,4"}},
  };
  for (const auto& c : cases) {
    const std::string text = "0 SECTION 2 ENTITIES " + c.entities;
    EXPECT_EQ(ListLines(Read(text)), c.lines) << c.name;
  }
}

TEST(DxfReader, OnlyTheFirstEntitiesSectionUpToObjectsIsRead) {
  const std::string blocks = Group(0, "SECTION") + Group(2, "BLOCKS") + Group(0, "BLOCK") + Line(9, 9, 8, 8) +
                             Group(0, "ENDBLK") + Group(0, "ENDSEC");
  const std::string afterObjects = Drawing(Line(1, 2, 3, 4)) + Line(5, 6, 7, 8);
  EXPECT_EQ(ListLines(Read(blocks + afterObjects)), std::vector<std::string>{"1,1,2,3,4"});
  EXPECT_TRUE(Read(blocks + Line(1, 2, 3, 4)).empty()) << "no ENTITIES section";
}

TEST(DxfReader, RealValuesAreWholeDecimalTokens) {
  const struct {
    const char* token;
    double value;
  } cases[] = {{"1e2", 100}, {"-2.5E-1", -0.25}, {"1,5", 0},   {"nan", 0}, {"inf", 0},
               {"0x10", 0},  {"1e999", 0},       {"12abc", 0}, {"+3", 3}};
  for (const auto& c : cases) {
    const auto entities = Read("0 SECTION 2 ENTITIES 0 LINE 10 " + std::string(c.token) + " 31 0");
    ASSERT_EQ(entities.size(), 1u);
    EXPECT_EQ(entities[0].X1, c.value) << c.token;
  }
}

struct VertexData {
  double x, y, bulge, radius;
};

// Malformed and closed polylines: the vertices, VertexCount, the end points and which vertices
// got an arc (a non-zero radius).
TEST(DxfReader, PolylineVertices) {
  const struct {
    const char* name;
    std::string groups;  // after the AcDbPolyline marker
    std::vector<VertexData> vertices;
    std::string listLine;
  } cases[] = {
      {"the file ends before group 90's count",
       "90 4 70 0 10 1 20 2 10 3 20 4",
       {{1, 2, 0, 0}, {3, 4, 0, 0}},
       "3,1,2,3,4"},
      {"the file ends inside a vertex",
       "90 3 70 0 10 1 20 2 10 5",
       {{1, 2, 0, 0}, {5, 0, 0, 0}},
       "3,1,2,5,0"},
      {"no group 90: no vertices", "70 1 10 1 20 2 10 3 20 4", {}, "3,0,0,0,0"},
      {"a negative count: no vertices", "90 -3 70 0 10 1 20 2", {}, "3,0,0,0,0"},
      {"a group 42 before the first vertex is dropped",
       "90 2 70 0 42 0.5 10 0 20 0 10 1 20 0",
       {{0, 0, 0, 0}, {1, 0, 0, 0}},
       "3,0,0,1,0"},
      {"a y before any x makes no vertex", "90 1 70 0 20 7 10 1 20 2", {{1, 2, 0, 0}}, "3,1,2,1,2"},
      {"a repeated x: the extra vertex is not part of the outline",
       "90 2 70 0 10 1 10 2 20 3 10 4 20 5",
       {{2, 3, 0, 0}, {4, 5, 0, 0}, {0, 0, 0, 0}},
       "3,2,3,4,5"},
      {"closed: the bulge after the last vertex and its widths is the closing arc",
       "90 2 70 1 10 0 20 0 10 10 20 0 40 0.5 41 0.5 42 1",
       {{0, 0, 0, 0}, {10, 0, 1, -5}},
       "3,0,0,10,0"},
      {"closed with other flag bits (129)",
       "90 2 70 129 10 0 20 0 42 -1 10 10 20 0 42 1",
       {{0, 0, -1, 5}, {10, 0, 1, -5}},
       "3,0,0,10,0"},
      {"open: a bulge on the last vertex is read but describes no arc",
       "90 2 70 128 10 0 20 0 10 10 20 0 42 1",
       {{0, 0, 0, 0}, {10, 0, 1, 0}},
       "3,0,0,10,0"},
      {"an included angle of at most 0.001 degrees is straight",
       "90 2 70 0 10 0 20 0 42 0.000004 10 10 20 0",
       {{0, 0, 0.000004, 0}, {10, 0, 0, 0}},
       "3,0,0,10,0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto entities = Read("0 SECTION 2 ENTITIES 0 LWPOLYLINE 100 AcDbPolyline " + c.groups);
    ASSERT_EQ(entities.size(), 1u);
    const TCadData& e = entities[0];
    ASSERT_EQ(e.Vertices.size(), c.vertices.size());
    for (size_t i = 0; i < c.vertices.size(); ++i) {
      EXPECT_EQ(e.Vertices[i].X, c.vertices[i].x) << i;
      EXPECT_EQ(e.Vertices[i].Y, c.vertices[i].y) << i;
      EXPECT_EQ(e.Vertices[i].Bulge, c.vertices[i].bulge) << i;
      EXPECT_DOUBLE_EQ(e.Vertices[i].Radius, c.vertices[i].radius) << i;
    }
    EXPECT_EQ(EntityListLine(e), c.listLine);
  }
}

// A hostile vertex count with few vertices: memory follows the vertices the file holds, never
// the count it claims.
TEST(DxfReader, ClaimedVertexCountTakesNoMemoryOfItsSize) {
  for (const char* count : {"2147483647", "99999999999"}) {
    SCOPED_TRACE(count);
    const auto entities = Read(std::string("0 SECTION 2 ENTITIES 0 LWPOLYLINE 100 AcDbPolyline 90 ") + count +
                               " 70 1 10 1 20 2 42 1 10 3 20 4");
    ASSERT_EQ(entities.size(), 1u);
    EXPECT_EQ(entities[0].VertexCount, 2147483647);
    EXPECT_EQ(entities[0].Vertices.size(), 2u);
    EXPECT_LE(entities[0].Vertices.capacity() * sizeof(TPolyline), size_t{1} << 20);
    EXPECT_EQ(EntityListLine(entities[0]), "3,1,2,3,4");
  }
}

TEST(DxfReader, TokenAfterTheLastVertexGoesBackToTheSectionScan) {
  const auto entities = Read(
      "0 SECTION 2 ENTITIES 0 LWPOLYLINE 100 AcDbPolyline 90 1 70 0 10 0 20 0 "
      "LINE 10 1 20 1 11 2 21 2 31 0");
  EXPECT_EQ(ListLines(entities), (std::vector<std::string>{"3,0,0,0,0", "1,1,1,2,2"}));
}

TEST(DxfReader, LibraryProfileReadsNoFlagAndNoBulges) {
  const std::string text = Drawing(Polyline({{0, 0, 1}, {10, 0, 0.5}, {10, 10, -1}}, 1) + Line(10, 10, 0, 0));
  const auto entities = Read(text, LibraryReaderProfile);
  ASSERT_EQ(entities.size(), 2u);
  const TCadData& polyline = entities[0];
  EXPECT_EQ(polyline.PolylineFlag, 0);
  EXPECT_EQ(polyline.VertexCount, 3);
  ASSERT_EQ(polyline.Vertices.size(), 3u);
  for (const TPolyline& v : polyline.Vertices) {
    EXPECT_EQ(v.Bulge, 0);
    EXPECT_EQ(v.Angle, 0);
    EXPECT_EQ(v.Radius, 0);
  }
  EXPECT_EQ(ListLines(entities), (std::vector<std::string>{"3,0,0,10,10", "1,10,10,0,0"}));

  // The header ends right after group 90: a group 70 before it is not looked at.
  const auto flagFirst =
      Read("0 SECTION 2 ENTITIES 0 LWPOLYLINE 100 AcDbPolyline 70 1 90 1 10 4 20 5", LibraryReaderProfile);
  EXPECT_EQ(ListLines(flagFirst), std::vector<std::string>{"3,4,5,4,5"});
}

TEST(DxfReader, CoordinatesWidenTheExtentsOfTheGivenDrawing) {
  TDxf_Class drawing;
  drawing.UpdateExtents(0, 0, true);
  Read(Drawing(Line(2, 3, -1, 7) + Polyline({{4, -2}, {5, 1}}) + Circle(-8, 1, 50)), {}, &drawing);
  EXPECT_EQ(drawing.MinX, -8);
  EXPECT_EQ(drawing.MaxX, 5);
  EXPECT_EQ(drawing.MinY, -2);
  EXPECT_EQ(drawing.MaxY, 7);
}

// A handle whose digits equal a handled group code is taken as that code: the owner's group code
// 330 becomes the line's x before the real group 10 replaces it, and widens the extents.
TEST(DxfReader, HandleTakenAsGroupCode) {
  TDxf_Class drawing;
  drawing.UpdateExtents(0, 0, true);
  const auto entities = Read(
      "0 SECTION 2 ENTITIES 0 LINE 5 10 330 1F 100 AcDbEntity 8 0 100 AcDbLine "
      "10 1 20 2 30 0 11 3 21 4 31 0",
      {}, &drawing);
  EXPECT_EQ(ListLines(entities), std::vector<std::string>{"1,1,2,3,4"});
  EXPECT_EQ(drawing.MaxX, 330);
}

}  // namespace
