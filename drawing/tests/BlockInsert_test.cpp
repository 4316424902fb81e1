// Blocks and their inserts read from drawings: where an insert puts its block (base point, scale,
// mirror, rotation, MINSERT spacing, nesting, extrusion), in the order of the file, what its block
// leaves out, and the blocks that cannot be inserted.
#include "drawing/BlockInsert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DxfText.h"
#include "ReadError.h"
#include "drawing/DxfReader.h"
#include "drawing/EntityList.h"
#include "drawing/SkippedKinds.h"
#include "platform/vcl/NumberText.h"

namespace {

using namespace dxftext;
using Lines = std::vector<std::string>;

// A drawing of the blocks (groups as for Pairs, each "name|base x|base y|entity groups") and the
// ENTITIES section's groups.
std::string WithBlocks(const std::vector<std::string>& blocks, const std::string& entities) {
  std::string section = "0|SECTION|2|BLOCKS";
  for (const std::string& block : blocks) section += "|0|BLOCK|8|0|2|" + block + "|0|ENDBLK|8|0";
  return Pairs(section + "|0|ENDSEC") + EntitiesOf(entities);
}

TDxfDrawing Read(const std::string& text) {
  TempFolder folder;
  return ReadDxfFile(folder.Write("blocks.dxf", text));
}

Lines ListLines(const std::vector<TCadData>& entities) {
  Lines lines;
  for (const TCadData& e : entities) lines.push_back(EntityListLine(e));
  return lines;
}

// The block's line from its base point, scaled by 2, turned a quarter and placed at (10, 20); its
// arc and circle likewise, their radii scaled.
TEST(BlockInsert, BasePointScaleRotationAndPlace) {
  const auto entities =
      Read(WithBlocks({"B|10|1|20|1|70|0|0|LINE|10|1|20|1|11|3|21|1|0|ARC|10|1|20|1|40|1|50|0|51|"
                       "90|0|CIRCLE|10|2|20|1|40|0.5"},
                      "0|INSERT|2|B|10|10|20|20|41|2|42|2|50|90"))
          .Entities;
  ASSERT_EQ(entities.size(), 3u);
  EXPECT_EQ(EntityListLine(entities[0]), "1,10,20,10,24");
  const TCadData &arc = entities[1], &circle = entities[2];
  EXPECT_EQ(arc.CenterX, 10);
  EXPECT_EQ(arc.CenterY, 20);
  EXPECT_EQ(arc.Radius, 2);
  EXPECT_EQ(arc.StartAngle, 90);
  EXPECT_EQ(arc.EndAngle, 180);
  EXPECT_NEAR(arc.X2, 8, 1e-12);
  EXPECT_EQ(circle.CenterX, 10);
  EXPECT_EQ(circle.CenterY, 22);
  EXPECT_EQ(circle.Radius, 1);
}

// A negative scale mirrors: arcs run the other way round and bulges change sign, so that the
// mirrored outline is cut where it is drawn.
TEST(BlockInsert, NegativeScaleMirrors) {
  const auto entities =
      Read(
          WithBlocks(
              {"M|10|0|20|0|0|ARC|10|0|20|0|40|1|50|0|51|90|0|LWPOLYLINE|90|2|70|0|10|0|20|0|42|1|10|2|20|0"},
              "0|INSERT|2|M|10|0|20|0|41|-1|42|1"))
          .Entities;
  ASSERT_EQ(entities.size(), 2u);
  const TCadData &arc = entities[0], &polyline = entities[1];
  // The quarter from +x to +y, mirrored in x, is the quarter from +y to -x.
  EXPECT_EQ(arc.StartAngle, 90);
  EXPECT_EQ(arc.EndAngle, 180);
  EXPECT_NEAR(arc.X1, 0, 1e-12);
  EXPECT_NEAR(arc.Y1, 1, 1e-12);
  EXPECT_NEAR(arc.X2, -1, 1e-12);
  EXPECT_EQ(EntityListLine(polyline), "3,0,0,-2,0");
  EXPECT_EQ(polyline.Vertices[0].Bulge, -1);
  EXPECT_DOUBLE_EQ(polyline.Vertices[0].CenterX, -1);
  EXPECT_DOUBLE_EQ(polyline.Vertices[0].CenterY, 0);
}

// MINSERT: columns along the insert's turned x axis, rows along its y axis, spaced by 44 and 45 as
// they stand, not scaled by 41 and 42.
TEST(BlockInsert, MinsertSpacingAlongTheTurnedAxesUnscaled) {
  const auto entities = Read(WithBlocks({"U|10|0|20|0|0|LINE|10|0|20|0|11|1|21|0"},
                                        "0|INSERT|2|U|10|100|20|0|41|3|42|3|50|90|70|3|71|2|44|10|45|5"))
                            .Entities;
  Lines starts;
  for (const TCadData& e : entities) starts.push_back(FloatToStr(e.X1) + "," + FloatToStr(e.Y1));
  EXPECT_EQ(starts, (Lines{"100,0", "100,10", "100,20", "95,0", "95,10", "95,20"}));
  EXPECT_EQ(EntityListLine(entities[0]), "1,100,0,100,3");
}

TEST(BlockInsert, NestedBlocksInTheOrderOfTheFile) {
  const auto drawing =
      Read(WithBlocks({"INNER|10|0|20|0|0|LINE|10|0|20|0|11|1|21|0|0|TEXT|1|x",
                       "outer|10|0|20|0|0|INSERT|2|Inner|10|5|20|0|0|LINE|10|0|20|0|11|0|21|1"},
                      "0|LINE|10|-1|20|-1|11|-2|21|-2|0|INSERT|2|OUTER|10|100|20|0|50|90|70|2|44|1|0|LINE|10|"
                      "7|20|7|11|8|21|8"));
  EXPECT_EQ(ListLines(drawing.Entities), (Lines{"1,-1,-1,-2,-2", "1,100,5,100,6", "1,100,0,99,0",
                                                "1,100,6,100,7", "1,100,1,99,1", "1,7,7,8,8"}));
  EXPECT_EQ(SkippedText(drawing.Skipped), "skipped 2 TEXT");
}

// Extrusion (0, 0, -1): the insert's point and angle are in the mirrored plane.
TEST(BlockInsert, MirroredExtrusion) {
  const auto entities = Read(WithBlocks({"E|10|0|20|0|0|LINE|10|0|20|0|11|1|21|0"},
                                        "0|INSERT|2|E|10|10|20|5|50|90|210|0|220|0|230|-1"))
                            .Entities;
  EXPECT_EQ(ListLines(entities), Lines{"1,-10,5,-10,6"});
}

TEST(BlockInsert, WhatABlockLeavesOutIsCountedForEveryCopy) {
  const auto drawing =
      Read(WithBlocks({"T|10|0|20|0|0|ATTDEF|2|TAG|0|TEXT|1|a|0|POINT|10|0|20|0|0|LINE|10|0|20|0|11|1|21|0",
                       "UNUSED|10|0|20|0|0|HATCH"},
                      "0|INSERT|66|1|2|T|70|2|71|2|44|5|45|5|0|ATTRIB|2|TAG|1|7|0|SEQEND|0|INSERT|2|T|41|0|0|"
                      "INSERT|2|T|67|1"));
  EXPECT_EQ(drawing.Entities.size(), 4u);
  EXPECT_EQ(SkippedText(drawing.Skipped),
            "skipped 4 TEXT, 4 POINT, 1 ATTRIB, 1 INSERT, 1 INSERT in paper space");
}

TEST(BlockInsert, BlocksThatCannotBeInserted) {
  std::vector<std::string> deep;
  // std::string("D"), not "D": GCC 12 at -O3 warns falsely (-Wrestrict) on a literal + std::string&&
  // in this loop.
  for (int i = 0; i < 17; ++i)
    deep.push_back(std::string("D") + std::to_string(i) + "|10|0|20|0" +
                   (i < 16 ? "|0|INSERT|2|D" + std::to_string(i + 1) : "|0|LINE|10|0|20|0|11|1|21|0"));
  std::vector<std::string> sixteen(deep.begin() + 1, deep.end());
  EXPECT_EQ(Read(WithBlocks(sixteen, "0|INSERT|2|D1")).Entities.size(), 1u) << "16 levels are read";

  const struct {
    const char* name;
    std::string text, error;
  } cases[] = {
      {"not defined", WithBlocks({}, "0|LINE|0|INSERT|2|NONE"),
       "line 14: block \"NONE\" is inserted but not defined"},
      {"inserts itself", WithBlocks({"SELF|10|0|20|0|0|INSERT|2|SELF"}, "0|INSERT|2|SELF"),
       "line 16: block \"SELF\" inserts itself"},
      {"inserts itself through another",
       WithBlocks({"A|10|0|20|0|0|INSERT|2|B", "B|10|0|20|0|0|LINE|0|INSERT|2|A"}, "0|INSERT|2|A"),
       "line 36: block \"A\" inserts itself"},
      {"nested deeper than 16", WithBlocks(deep, "0|INSERT|2|D0"),
       "line 286: blocks are nested deeper than 16"},
      {"too many copies", WithBlocks({"L|10|0|20|0|0|LINE"}, "0|INSERT|2|L|70|3000|71|3000"),
       "line 28: the inserts of block \"L\" make more than 4000000 entities and vertices"},
      {"empty copies nested without end",
       WithBlocks({"E0|10|0|20|0|0|INSERT|2|E1|70|1000|71|1000", "E1|10|0|20|0|0|INSERT|2|E2|70|1000|71|1000",
                   "E2|10|0|20|0"},
                  "0|INSERT|2|E0"),
       "line 38: the inserts of block \"E2\" make more than 4000000 entities and vertices"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadError(c.text), c.error) << c.name;
}

}  // namespace
