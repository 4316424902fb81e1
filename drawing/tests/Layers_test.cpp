// Layers and colours as the reader gives them: the LAYER table of R12 and of later drawings, layers
// first used by entities, BYLAYER and BYBLOCK colours, the layer and colour that block inserts
// (nested, MINSERT, mirrored, scaled, curves) give their entities, and their records chained.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DxfText.h"
#include "drawing/DxfReader.h"
#include "drawing/Dxf_class.h"
#include "drawing/EntityList.h"

namespace {

using namespace dxftext;
using Lines = std::vector<std::string>;

TDxfDrawing Read(const std::string& text) {
  TempFolder folder;
  return ReadDxfFile(folder.Write("layers.dxf", text));
}

// "NAME:COLOUR" of each layer of the table.
Lines Table(const std::vector<TLayer>& layers) {
  Lines lines;
  for (const TLayer& layer : layers) lines.push_back(layer.Name + ":" + std::to_string(layer.Colour));
  return lines;
}

// "NAME:COLOUR" of each record: its layer's name and its own colour.
Lines Styles(const std::vector<TCadData>& entities, const std::vector<TLayer>& layers) {
  Lines lines;
  for (const TCadData& e : entities)
    lines.push_back((e.Layer < layers.size() ? layers[e.Layer].Name : "?") + ":" + std::to_string(e.Colour));
  return lines;
}

// A TABLES section of a LAYER table with these "name|colour" entries, as an R12 drawing has it.
std::string LayerTable(const Lines& layers) {
  std::string groups = "0|SECTION|2|TABLES|0|TABLE|2|LAYER|70|" + std::to_string(layers.size());
  for (const std::string& layer : layers)
    groups += "|0|LAYER|70|0|6|CONTINUOUS|2|" + layer.substr(0, layer.find('|')) + "|62|" +
              layer.substr(layer.find('|') + 1);
  return Pairs(groups + "|0|ENDTAB|0|ENDSEC");
}

// Each case: the TABLES section's groups and the ENTITIES section's (as for Pairs), the layer
// table read and each record's layer and colour. Each is read with LF and with CR LF line ends.
TEST(Layers, TablesAndColoursOfDrawingsThatCadProgramsWrite) {
  const struct {
    const char* name;
    std::string tables, entities;
    Lines layers, styles;
  } cases[] = {
      {"R12: no handles, a line-type table first, a layer that is off, one missing from the table",
       "0|TABLE|2|LTYPE|70|1|0|LTYPE|2|CONTINUOUS|70|0|3|Solid line|72|65|73|0|40|0.0|0|ENDTAB|"
       "0|TABLE|2|LAYER|70|3|0|LAYER|2|0|70|0|62|7|6|CONTINUOUS|0|LAYER|2|HOLES|70|0|62|-3|6|CONTINUOUS|"
       "0|LAYER|2|Outline|70|0|62|5|6|CONTINUOUS|0|ENDTAB",
       "0|LINE|8|HOLES|10|0|20|0|11|1|21|0|0|CIRCLE|8|holes|62|1|10|0|20|0|40|1|0|ARC|10|0|20|0|40|1|50|0|"
       "51|90|0|POLYLINE|8|OUTLINE|66|1|70|1|0|VERTEX|8|OUTLINE|10|0|20|0|0|VERTEX|8|OUTLINE|10|1|20|1|"
       "0|SEQEND|8|OUTLINE|0|LINE|8|Dims|10|0|20|0|11|1|21|1|0|LINE|8|DIMS|62|2|10|0|20|0|11|1|21|1",
       {"0:7", "HOLES:3", "Outline:5", "Dims:7"},
       {"HOLES:3", "HOLES:1", "0:7", "Outline:5", "Dims:7", "Dims:2"}},
      {"R2000: handles, subclass markers, owners, extended data, BYLAYER and BYBLOCK written out",
       "0|TABLE|2|LAYER|5|2|330|0|100|AcDbSymbolTable|70|2|0|LAYER|5|10|330|2|100|AcDbSymbolTableRecord|"
       "100|AcDbLayerTableRecord|2|0|70|0|62|7|6|Continuous|370|-3|390|F|0|LAYER|5|11|330|2|"
       "100|AcDbSymbolTableRecord|100|AcDbLayerTableRecord|2|Holes|70|0|62|1|6|Continuous|370|-3|390|F|"
       "1001|APP|1000|kept|0|ENDTAB|0|TABLE|2|STYLE|5|3|330|0|100|AcDbSymbolTable|70|1|0|STYLE|5|12|330|3|"
       "100|AcDbSymbolTableRecord|100|AcDbTextStyleTableRecord|2|Standard|70|0|40|0|0|ENDTAB",
       "0|LINE|5|3A|330|1F|100|AcDbEntity|8|HOLES|62|256|100|AcDbLine|10|0|20|0|30|0|11|1|21|0|31|0|"
       "0|CIRCLE|5|3B|330|1F|100|AcDbEntity|8|0|62|0|100|AcDbCircle|10|0|20|0|30|0|40|1|"
       "0|LWPOLYLINE|5|3C|330|1F|100|AcDbEntity|8|Holes|62|4|100|AcDbPolyline|90|2|70|0|10|0|20|0|10|1|20|1",
       {"0:7", "Holes:1"},
       {"Holes:1", "0:7", "Holes:4"}},
      {"no TABLES section: layers in the order of first use, an entity without group 8 on layer 0",
       "",
       "0|LINE|8|B|10|0|20|0|11|1|21|0|0|LINE|10|0|20|0|11|1|21|0|0|LINE|8|a|10|0|20|0|11|1|21|0|"
       "0|LINE|8|b|10|0|20|0|11|1|21|0",
       {"B:7", "0:7", "a:7"},
       {"B:7", "0:7", "a:7", "B:7"}},
      {"colours out of range: a layer's give 7, an entity's count as BYLAYER",
       "0|TABLE|2|LAYER|0|LAYER|2|A|62|0|0|LAYER|2|B|62|256|0|LAYER|2|C|62|-1000|0|LAYER|2|D|62|red|"
       "0|LAYER|2|E|62|-255|0|LAYER|2|F|62|3|0|LAYER|62|4|0|ENDTAB",
       "0|LINE|8|F|62|300|10|0|20|0|11|1|21|0|0|LINE|8|F|62|-5|10|0|20|0|11|1|21|0|0|LINE|8|F|62|red|10|0|"
       "20|0|11|1|21|0|0|LINE|8|F|62|99999999999|10|0|20|0|11|1|21|0|0|LINE|8|E|62|255|10|0|20|0|11|1|21|0",
       {"A:7", "B:7", "C:7", "D:7", "E:255", "F:3"},
       {"F:3", "F:3", "F:3", "F:3", "E:255"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string tables = c.tables.empty() ? "" : Pairs("0|SECTION|2|TABLES|" + c.tables + "|0|ENDSEC");
    const std::string text = tables + EntitiesOf(c.entities);
    for (const std::string& file : {text, CrLf(text)}) {
      const TDxfDrawing drawing = Read(file);
      EXPECT_EQ(Table(drawing.Layers), c.layers);
      EXPECT_EQ(Styles(drawing.Entities, drawing.Layers), c.styles);
    }
  }
}

// Block B holds, in this order, entities on layer 0 BYLAYER, on layer 0 BYBLOCK, on KEEP BYLAYER,
// on layer 0 in colour 2 and on KEEP BYBLOCK; OUTER inserts B on layer 0 BYBLOCK. Each case: the
// inserts in the drawing and what B's entities become.
TEST(Layers, InsertsGiveTheirLayerAndColourToBlockEntitiesOnLayerZero) {
  const std::string blocks = Pairs(
      "0|SECTION|2|BLOCKS|0|BLOCK|8|0|2|B|70|0|10|0|20|0|0|LINE|8|0|10|0|20|0|11|1|21|0|"
      "0|LINE|8|0|62|0|10|0|20|1|11|1|21|1|0|LINE|8|KEEP|10|0|20|2|11|1|21|2|0|LINE|8|0|62|2|10|0|20|3|11|1|"
      "21|3|0|CIRCLE|8|KEEP|62|0|10|0|20|0|40|1|0|ENDBLK|0|BLOCK|8|0|2|OUTER|10|0|20|0|0|INSERT|8|0|62|0|2|B|"
      "10|0|20|0|0|ENDBLK|0|ENDSEC");
  const std::string tables = LayerTable({"0|7", "HOLES|3", "KEEP|4"});
  const struct {
    const char* name;
    std::string inserts;
    Lines styles;
  } cases[] = {
      {"on HOLES, BYLAYER", "0|INSERT|8|HOLES|2|B", {"HOLES:3", "HOLES:3", "KEEP:4", "HOLES:2", "KEEP:3"}},
      {"on layer 0 (no group 8) in colour 5", "0|INSERT|62|5|2|B", {"0:7", "0:5", "KEEP:4", "0:2", "KEEP:5"}},
      {"on KEEP, BYBLOCK in the drawing itself",
       "0|INSERT|8|KEEP|62|0|2|B",
       {"KEEP:4", "KEEP:7", "KEEP:4", "KEEP:2", "KEEP:7"}},
      {"nested: OUTER on holes (another case) in colour 6",
       "0|INSERT|8|holes|62|6|2|OUTER",
       {"HOLES:3", "HOLES:6", "KEEP:4", "HOLES:2", "KEEP:6"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TDxfDrawing drawing = Read(tables + blocks + EntitiesOf(c.inserts));
    EXPECT_EQ(Styles(drawing.Entities, drawing.Layers), c.styles);
    EXPECT_EQ(Table(drawing.Layers), (Lines{"0:7", "HOLES:3", "KEEP:4"}));
  }
}

// Ellipses and splines fitted into polylines, MINSERT copies, a mirrored insert, and circles and arcs
// that an unequal scale makes ellipses: each record keeps the layer and colour of its entity.
TEST(Layers, CurvesAndInsertCopiesKeepTheStyleOfTheirEntity) {
  const std::string spline = "0|SPLINE|71|1|72|4|73|2|40|0|40|0|40|1|40|1|10|0|20|0|10|5|20|0";
  const std::string text =
      LayerTable({"0|7", "HOLES|3", "KEEP|4"}) +
      Pairs(
          "0|SECTION|2|BLOCKS|0|BLOCK|2|C|10|0|20|0|0|ELLIPSE|8|0|62|0|10|0|20|0|11|2|21|0|40|0.5|41|0|"
          "42|6.283185307179586|" +
          spline + "|8|KEEP|0|ARC|8|0|10|0|20|0|40|1|50|0|51|90|0|ENDBLK|0|ENDSEC") +
      EntitiesOf(
          "0|INSERT|8|HOLES|62|6|2|C|41|2|42|1|70|2|44|10|210|0|220|0|230|-1|"
          "0|ELLIPSE|8|KEEP|62|1|10|0|20|0|11|2|21|0|40|0.5|41|0|42|3|" +
          spline);
  const TDxfDrawing drawing = Read(text);
  for (const TCadData& e : drawing.Entities) EXPECT_EQ(e.Kind, ekPolyline) << EntityListLine(e);
  EXPECT_EQ(Styles(drawing.Entities, drawing.Layers),
            (Lines{"HOLES:6", "KEEP:4", "HOLES:3", "HOLES:6", "KEEP:4", "HOLES:3", "KEEP:1", "0:7"}));
}

// The chaining reorders and turns round records: each keeps its layer and colour. A drawing that
// cannot be read leaves the previous layers.
TEST(Layers, ChainedRecordsKeepTheirLayerAndTheDrawingItsTable) {
  TempFolder folder;
  const std::string file = folder.Write(
      "chain.dxf", LayerTable({"L3|3", "L2|2", "L1|1"}) +
                       EntitiesOf("0|LINE|8|L1|10|0|20|0|11|1|21|0|0|LINE|8|L3|10|5|20|5|11|6|21|6|"
                                  "0|LINE|8|L2|10|2|20|0|11|1|21|0"));
  TDxf_Class dxf;
  dxf.ImportEntities(file);
  Lines chained;
  for (const TCadData& e : dxf.Entities)
    chained.push_back(EntityListLine(e) + " " + dxf.Layers[e.Layer].Name + ":" + std::to_string(e.Colour));
  EXPECT_EQ(chained, (Lines{"1,0,0,1,0 L1:1", "1,1,0,2,0 L2:2", "1,5,5,6,6 L3:3"}));
  EXPECT_EQ(Table(dxf.Layers), (Lines{"L3:3", "L2:2", "L1:1"}));

  EXPECT_THROW(dxf.ImportEntities(folder.Write("bad.dxf", EntitiesOf("0|LINE|8|X|10|x"))), EDxfFileError);
  EXPECT_EQ(Table(dxf.Layers), (Lines{"L3:3", "L2:2", "L1:1"}));
}

}  // namespace
