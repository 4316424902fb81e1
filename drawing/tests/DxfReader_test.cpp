// The entity reader in file order (no chaining): the fields of each kind, the drawings that CAD
// programs and small writers make (no subclass markers, groups in any order, old-style polylines,
// mirrored extrusions, paper space), what is left out and counted, the header's units, drawings
// that cannot be read, and the library's reader profile.
#include "drawing/DxfReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DxfText.h"
#include "ReadError.h"
#include "drawing/EntityList.h"
#include "drawing/SkippedKinds.h"

namespace {

using namespace dxftext;
using Lines = std::vector<std::string>;

constexpr double kPi = 3.141592653589793;

TDxfDrawing Read(const std::string& text, const TDxfReaderProfile& profile = {}) {
  TempFolder folder;
  return ReadDxfFile(folder.Write("drawing.dxf", text), profile);
}

Lines ListLines(const std::vector<TCadData>& entities) {
  Lines lines;
  for (const TCadData& e : entities) lines.push_back(EntityListLine(e));
  return lines;
}

TEST(DxfReader, ReadsEachKindWithItsFields) {
  const auto entities = Read(Drawing(Line(2, 3, -1, 7) + Circle(5, 6, 2) + Arc(1, 1, 2, 350, 10) +
                                     Polyline({{0, 0, 1}, {10, 0}, {10, 5}})))
                            .Entities;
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

// Each case: the groups of the ENTITIES section (as for Pairs), the entity list read and what was
// left out. The first cases are those that the token scanner read wrong.
TEST(DxfReader, ReadsTheDrawingsThatCadProgramsWrite) {
  const struct {
    const char* name;
    std::string groups;
    Lines lines;
    std::string skipped = "";
    std::string blocks = "";  // groups of a BLOCKS section before the entities
  } cases[] = {
      {"a constant width of 10.0 is no vertex",
       "0|LWPOLYLINE|5|2F|100|AcDbEntity|8|0|100|AcDbPolyline|90|2|70|0|43|10.0|10|40|20|0|10|80|20|0",
       {"3,40,0,80,0"}},
      {"thickness 20 and vertex widths 20.0 are no coordinates",
       "0|LINE|8|0|39|20|10|1|20|2|30|0|11|3|21|4|31|0|0|LWPOLYLINE|8|0|90|2|70|0|10|5|20|6|40|20.0|41|20.0|"
       "10|7|"
       "20|8",
       {"1,1,2,3,4", "3,5,6,7,8"}},
      {"the word LINE in a text is text",
       "0|TEXT|8|0|10|0|20|0|40|2.5|1|CENTER LINE|0|MTEXT|8|0|10|0|20|0|1|A\\PCUT "
       "LINE|0|LINE|8|0|10|1|20|1|11|2|21|"
       "2",
       {"1,1,1,2,2"},
       "skipped 1 TEXT, 1 MTEXT"},
      {"handles and layers that begin with 31",
       "0|LINE|5|31A|330|1F|100|AcDbEntity|8|31_CUT|100|AcDbLine|10|1|20|2|30|0|11|3|21|4|31|0|0|LINE|5|31FF|"
       "8|31|10|"
       "5|20|6|11|7|21|8",
       {"1,1,2,3,4", "1,5,6,7,8"}},
      {"lines without z groups end at the next entity",
       "0|LINE|8|0|10|1|20|2|11|3|21|4|0|LINE|8|0|10|3|20|4|11|5|21|6|0|CIRCLE|8|0|10|9|20|9|40|1",
       {"1,1,2,3,4", "1,3,4,5,6", "2,0,0,0,0"}},
      {"circles, arcs and polylines without subclass markers",
       "0|CIRCLE|8|0|10|5|20|5|40|1|0|ARC|8|0|10|0|20|0|40|2|50|0|51|60|0|LWPOLYLINE|8|0|90|2|70|0|10|0|20|0|"
       "10|1|"
       "20|1",
       {"2,0,0,0,0", "4,2,0,1,1.73205080756888", "3,0,0,1,1"}},
      {"polyline groups in any order: the flag before the count",
       "0|LWPOLYLINE|8|0|70|1|90|3|38|5.0|10|0|20|0|42|1|10|10|20|0|10|10|20|10",
       {"3,0,0,10,10"}},
      {"an old-style polyline of vertices and SEQEND",
       "0|POLYLINE|8|0|66|1|10|0|20|0|30|0|70|0|0|VERTEX|8|0|10|1|20|2|0|VERTEX|8|0|10|3|20|4|42|0.5|0|"
       "VERTEX|8|0|10|"
       "5|20|6|0|SEQEND|8|0|0|LINE|8|0|10|5|20|6|11|0|21|0",
       {"3,1,2,5,6", "1,5,6,0,0"}},
      {"a spline-fit polyline: the frame points are not on it",
       "0|POLYLINE|70|4|0|VERTEX|10|0|20|0|70|16|0|VERTEX|10|1|20|1|70|8|0|VERTEX|10|9|20|9|70|16|0|VERTEX|"
       "10|2|20|"
       "0|70|8|0|SEQEND",
       {"3,1,1,2,0"}},
      {"polylines in space and meshes are left out",
       "0|POLYLINE|70|8|0|VERTEX|10|1|20|1|70|32|0|SEQEND|0|POLYLINE|70|16|0|SEQEND|0|POLYLINE|70|64|0|"
       "VERTEX|10|0|20|"
       "0|70|192|0|SEQEND",
       {},
       "skipped 1 3D POLYLINE, 1 POLYGON MESH, 1 POLYFACE MESH"},
      {"paper space is not cut",
       "0|LINE|67|1|10|0|20|0|11|1|21|1|0|VIEWPORT|67|1|10|0|20|0|0|LINE|67|0|10|2|20|2|11|3|21|3",
       {"1,2,2,3,3"},
       "skipped 1 LINE in paper space, 1 VIEWPORT in paper space"},
      {"kinds not cut are counted in the order first met",
       "0|TEXT|1|a|0|DIMENSION|0|TEXT|1|b|0|POINT|10|1|20|1|0|HATCH|0|TEXT|1|c|0|INSERT|2|B|0|SEQEND",
       {},
       "skipped 3 TEXT, 1 DIMENSION, 1 POINT, 1 HATCH",
       "0|BLOCK|2|B|0|ENDBLK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string blocks = c.blocks.empty() ? "" : Pairs("0|SECTION|2|BLOCKS|" + c.blocks + "|0|ENDSEC");
    const TDxfDrawing drawing = Read(blocks + EntitiesOf(c.groups));
    EXPECT_EQ(ListLines(drawing.Entities), c.lines);
    EXPECT_EQ(SkippedText(drawing.Skipped), c.skipped);
  }
}

TEST(DxfReader, OldStylePolylineKeepsBulgesAndTheClosedFlag) {
  const auto entities =
      Read(EntitiesOf("0|POLYLINE|8|0|70|1|0|VERTEX|10|0|20|0|42|1|0|VERTEX|10|10|20|0|0|VERTEX|10|10|"
                      "20|10|42|-1|0|SEQEND"))
          .Entities;
  ASSERT_EQ(entities.size(), 1u);
  const TCadData& e = entities[0];
  EXPECT_EQ(e.PolylineFlag, 1);
  EXPECT_EQ(e.VertexCount, 3);
  ASSERT_EQ(e.Vertices.size(), 3u);
  EXPECT_DOUBLE_EQ(e.Vertices[0].CenterX, 5);
  EXPECT_DOUBLE_EQ(e.Vertices[0].Radius, -5);
  // The closing segment from (10, 10) back to (0, 0) is an arc too.
  EXPECT_DOUBLE_EQ(e.Vertices[2].CenterX, 5);
  EXPECT_DOUBLE_EQ(e.Vertices[2].CenterY, 5);
}

// Extrusion (0, 0, -1): x mirrored, arcs and bulges turned the other way; lines lie in drawing
// coordinates whatever their extrusion; any other plane is left out and counted.
TEST(DxfReader, MirroredExtrusion) {
  const std::string down = "|210|0|220|0|230|-1";
  const auto drawing = Read(EntitiesOf(
      "0|CIRCLE|10|5|20|6|40|2" + down + "|0|ARC|10|5|20|0|40|2|50|0|51|90" + down +
      "|0|LWPOLYLINE|90|2|70|0|10|1|20|0|42|1|10|3|20|0" + down + "|0|LINE|10|1|20|2|11|3|21|4" + down +
      "|0|CIRCLE|10|1|20|1|40|1|210|1|220|0|230|0|0|ARC|10|1|20|1|40|1|50|0|51|10|210|0|220|0.6|230|0.8"));
  ASSERT_EQ(drawing.Entities.size(), 4u);
  const TCadData &circle = drawing.Entities[0], &arc = drawing.Entities[1], &polyline = drawing.Entities[2];
  EXPECT_EQ(circle.CenterX, -5);
  EXPECT_EQ(circle.CenterY, 6);
  EXPECT_EQ(circle.StartAngle, 0);
  // The quarter from 0 to 90 degrees about (5, 0) lies, mirrored, from 90 to 180 about (-5, 0).
  EXPECT_EQ(arc.CenterX, -5);
  EXPECT_EQ(arc.StartAngle, 90);
  EXPECT_EQ(arc.EndAngle, 180);
  EXPECT_NEAR(arc.X1, -5, 1e-12);
  EXPECT_NEAR(arc.Y1, 2, 1e-12);
  EXPECT_NEAR(arc.X2, -7, 1e-12);
  EXPECT_EQ(EntityListLine(polyline), "3,-1,0,-3,0");
  EXPECT_EQ(polyline.Vertices[0].Bulge, -1);
  EXPECT_DOUBLE_EQ(polyline.Vertices[0].CenterX, -2);
  EXPECT_EQ(EntityListLine(drawing.Entities[3]), "1,1,2,3,4");
  EXPECT_EQ(SkippedText(drawing.Skipped), "skipped 1 CIRCLE, 1 ARC");
}

// Points are kept beside the records for drilling, on their layers, and still counted as left out
// (nothing is cut along them); one in paper space is no point of the drawing; a block's are placed by
// each insert (moved, scaled and turned with it; on layer 0 of the block, on the insert's layer).
TEST(DxfReader, PointsKeptForDrillingAndCountedAsLeftOut) {
  const auto drawing =
      Read(Pairs("0|SECTION|2|BLOCKS|0|BLOCK|2|B|10|1|20|0|0|POINT|8|0|10|3|20|0|0|ENDBLK|0|ENDSEC|"
                 "0|SECTION|2|ENTITIES|"
                 "0|POINT|5|2F|100|AcDbEntity|8|HOLES|100|AcDbPoint|10|12.5|20|-3|30|0|"
                 "0|POINT|8|0|10|4|20|5|30|7|210|0|220|0|230|-1|"
                 "0|POINT|67|1|8|HOLES|10|9|20|9|"
                 "0|INSERT|8|DRILL|2|B|10|50|20|50|41|2|42|2|50|90|"
                 "0|LINE|10|0|20|0|11|1|21|0|0|ENDSEC|0|EOF"));
  ASSERT_EQ(drawing.Points.size(), 3u);
  EXPECT_EQ(drawing.Points[0].X, 12.5);
  EXPECT_EQ(drawing.Points[0].Y, -3);
  EXPECT_EQ(drawing.Layers[drawing.Points[0].Layer].Name, "HOLES");
  // A point lies in drawing coordinates whatever its extrusion.
  EXPECT_EQ(drawing.Points[1].X, 4);
  EXPECT_EQ(drawing.Layers[drawing.Points[1].Layer].Name, "0");
  // 2 from the base point along x, scaled by 2 and turned a quarter: 4 up from the insert's place.
  EXPECT_NEAR(drawing.Points[2].X, 50, 1e-12);
  EXPECT_NEAR(drawing.Points[2].Y, 54, 1e-12);
  EXPECT_EQ(drawing.Layers[drawing.Points[2].Layer].Name, "DRILL");
  EXPECT_EQ(drawing.Entities.size(), 1u);
  EXPECT_EQ(SkippedText(drawing.Skipped), "skipped 3 POINT, 1 POINT in paper space");
}

TEST(DxfReader, HeaderUnits) {
  const std::string entities = EntitiesOf("0|LINE|10|0|20|0|11|1|21|1");
  const struct {
    std::string header;
    int units;
  } cases[] = {
      {"", 0},
      {"9|$ACADVER|1|AC1015|9|$INSUNITS|70|4", 4},
      {"9|$INSUNITS|70|     1|9|$MEASUREMENT|70|1", 1},
      {"9|$MEASUREMENT|70|1", 4},
      {"9|$MEASUREMENT|70|0", 1},
      {"9|$EXTMIN|10|0|20|0|30|0|9|$MEASUREMENT|70|1|9|$LUNITS|70|2", 4},
  };
  for (const auto& c : cases) {
    const std::string header = c.header.empty() ? "" : Pairs("0|SECTION|2|HEADER|" + c.header + "|0|ENDSEC");
    EXPECT_EQ(Read(header + entities).Units, c.units) << c.header;
  }
}

// Errors in the ENTITIES section name the line; the header and blocks are read by the same rules.
TEST(DxfReader, DrawingsThatCannotBeRead) {
  const struct {
    const char* name;
    std::string text, error;
  } cases[] = {
      {"no ENTITIES section", Pairs("0|SECTION|2|HEADER|9|$INSUNITS|70|4|0|ENDSEC|0|EOF"),
       "the file has no ENTITIES section"},
      {"only the blocks", Pairs("0|SECTION|2|BLOCKS|0|BLOCK|2|A|0|LINE|10|0|0|ENDBLK|0|ENDSEC|0|EOF"),
       "the file has no ENTITIES section"},
      {"a coordinate that is no number", EntitiesOf("0|LINE|10|1|20|two|11|3|21|4"),
       "line 10: the value \"two\" of group 20 is not a number"},
      {"a flag that is no integer", EntitiesOf("0|LWPOLYLINE|90|x"),
       "line 8: the value \"x\" of group 90 is not an integer"},
      {"a code line that is no integer", Pairs("0|SECTION|2|ENTITIES|0|LINE|1O|1|0|ENDSEC"),
       "line 7: a group code was expected, not \"1O\""},
      {"a unit that is no integer", Pairs("0|SECTION|2|HEADER|9|$INSUNITS|70|mm|0|ENDSEC") + EntitiesOf(""),
       "line 8: the value \"mm\" of group 70 is not an integer"},
      // Read as far as it goes, a circle broken off before its radius would be cut with radius 0, a
      // vertex broken off before its y on the x axis.
      {"cut short after a value", Pairs("0|SECTION|2|ENTITIES|0|CIRCLE|10|5|20|5"),
       "line 10: the file ends inside the ENTITIES section, without its ENDSEC: it is cut short"},
      {"cut short after a code line", Pairs("0|SECTION|2|ENTITIES|0|CIRCLE|10|5|20|5") + "40\n",
       "line 10: the file ends inside the ENTITIES section, without its ENDSEC: it is cut short"},
      {"cut short inside a vertex", Pairs("0|SECTION|2|ENTITIES|0|LWPOLYLINE|90|2|10|1|20|2|10|5"),
       "line 14: the file ends inside the ENTITIES section, without its ENDSEC: it is cut short"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadError(c.text), c.error) << c.name;
}

// Only the first ENTITIES section is read, and blocks only where they are inserted.
TEST(DxfReader, OnlyTheFirstEntitiesSectionIsRead) {
  const std::string blocks =
      Pairs("0|SECTION|2|BLOCKS|0|BLOCK|2|B|10|0|20|0|0|LINE|10|9|20|9|11|8|21|8|0|ENDBLK|0|ENDSEC");
  const TDxfDrawing drawing = Read(blocks + Drawing(Line(1, 2, 3, 4)) + Drawing(Line(5, 6, 7, 8)));
  EXPECT_EQ(ListLines(drawing.Entities), Lines{"1,1,2,3,4"});
  EXPECT_TRUE(drawing.Skipped.empty());
}

// Malformed polylines: the vertices read and the list line.
TEST(DxfReader, PolylineVertices) {
  const struct {
    const char* name;
    std::string groups;  // after the entity's group 0
    Lines lines;
  } cases[] = {
      {"the count of group 90 is not trusted: every vertex read is one",
       "90|4|70|0|10|1|20|2|10|3|20|4",
       {"3,1,2,3,4"}},
      {"no group 90", "70|0|10|1|20|2|10|3|20|4", {"3,1,2,3,4"}},
      {"a y before any x and a bulge before any vertex belong to none",
       "20|7|42|0.5|10|1|20|2|10|3|20|4",
       {"3,1,2,3,4"}},
      {"no vertices", "90|0|70|1", {"3,0,0,0,0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = EntitiesOf("0|LWPOLYLINE|" + c.groups);
    EXPECT_EQ(ListLines(Read(text).Entities), c.lines);
  }
}

// A hostile vertex count with few vertices: memory follows the vertices the file holds.
TEST(DxfReader, ClaimedVertexCountTakesNoMemoryOfItsSize) {
  const auto entities = Read(EntitiesOf("0|LWPOLYLINE|90|2147483647|70|1|10|1|20|2|42|1|10|3|20|4")).Entities;
  ASSERT_EQ(entities.size(), 1u);
  EXPECT_EQ(entities[0].VertexCount, 2);
  EXPECT_LE(entities[0].Vertices.capacity() * sizeof(TPolyline), size_t{1} << 20);
  EXPECT_EQ(EntityListLine(entities[0]), "3,1,2,3,4");
}

TEST(DxfReader, LibraryProfileReadsNoFlagAndNoBulges) {
  const std::string text =
      Drawing(Polyline({{0, 0, 1}, {10, 0, 0.5}, {10, 10, -1}}, 1) + Line(10, 10, 0, 0) +
              Pairs("0|POLYLINE|70|1|0|VERTEX|10|0|20|0|42|1|0|VERTEX|10|1|20|0|0|SEQEND"));
  const auto entities = Read(text, LibraryReaderProfile).Entities;
  ASSERT_EQ(entities.size(), 3u);
  const TCadData& polyline = entities[0];
  EXPECT_EQ(polyline.PolylineFlag, 0);
  EXPECT_EQ(polyline.VertexCount, 3);
  for (const TPolyline& v : polyline.Vertices) {
    EXPECT_EQ(v.Bulge, 0);
    EXPECT_EQ(v.Angle, 0);
    EXPECT_EQ(v.Radius, 0);
  }
  EXPECT_EQ(entities[2].PolylineFlag, 0);
  EXPECT_EQ(entities[2].Vertices[0].Bulge, 0);
  EXPECT_EQ(ListLines(entities), (Lines{"3,0,0,10,10", "1,10,10,0,0", "3,0,0,1,0"}));
}

TEST(DxfReader, CoordinatesWidenTheExtents) {
  const TDrawingExtents extents =
      Read(Drawing(Line(2, 3, -1, 7) + Polyline({{4, -2}, {5, 1}}) + Circle(-8, 1, 50)) +
           EntitiesOf("0|TEXT|10|100|20|100"))
          .Extents;
  EXPECT_TRUE(extents.XSeen && extents.YSeen);
  EXPECT_EQ(extents.MinX, -8);
  EXPECT_EQ(extents.MaxX, 5);
  EXPECT_EQ(extents.MinY, -2);
  EXPECT_EQ(extents.MaxY, 7);
  EXPECT_FALSE(Read(EntitiesOf("0|TEXT|10|1|20|1")).Extents.XSeen) << "what is left out widens nothing";
}

}  // namespace
