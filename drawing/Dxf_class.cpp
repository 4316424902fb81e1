// TDxf_Class: reading a drawing into the entity list, the extent rule with its module-level
// flags, and the entity list operations.
#include "drawing/Dxf_class.h"

#include <utility>

#include "drawing/Chaining.h"
#include "drawing/DxfReader.h"
#include "drawing/GCodeWriter.h"

namespace {

// Whether an x or a y coordinate has been seen since the last reset; shared by all objects,
// as the program has only one.
bool XSeen = false;
bool YSeen = false;

void Widen(double value, bool& seen, double& min, double& max) {
  if (!seen) {
    min = max = value;
    seen = true;
    return;
  }
  if (min > value) min = value;
  if (max < value) max = value;
}

}  // namespace

void TDxf_Class::ReadDxf(AnsiString FileName) {
  ImportEntities(FileName);
  WriteGCode();
}

void TDxf_Class::ImportEntities(AnsiString FileName) {
  TDxfDrawing read = ReadDxfFile(FileName);
  ::ChainEntities(read.Entities);
  // Nothing here changes before the new drawing has been read and chained whole, so that a file
  // that cannot be read leaves the previous drawing as it was.
  Entities.swap(read.Entities);
  Skipped = std::move(read.Skipped);
  Units = read.Units;
  Layers = std::move(read.Layers);
  Points = std::move(read.Points);
  const TDrawingExtents& extents = read.Extents;
  if (extents.XSeen) MinX = extents.MinX, MaxX = extents.MaxX;
  if (extents.YSeen) MinY = extents.MinY, MaxY = extents.MaxY;
  XSeen = extents.XSeen;
  YSeen = extents.YSeen;
}

void TDxf_Class::UpdateExtents(double Value, int GroupCode, bool Reset) {
  if (Reset) {
    XSeen = YSeen = false;
    return;
  }
  if (GroupCode == 10 || GroupCode == 11) Widen(Value, XSeen, MinX, MaxX);
  if (GroupCode == 20 || GroupCode == 21) Widen(Value, YSeen, MinY, MaxY);
}

void TDxf_Class::ClearEntities() { std::vector<TCadData>().swap(Entities); }

void TDxf_Class::AddEntity() { Entities.emplace_back(); }

void TDxf_Class::ChainEntities() { ::ChainEntities(Entities); }

void TDxf_Class::WriteGCode() { ::WriteGCode(Entities, GCode); }
