// TDxf_Class: reading a drawing into the entity list, the extent rule with its module-level
// flags, and the entity list operations.
#include "drawing/Dxf_class.h"

#include "drawing/Chaining.h"
#include "drawing/DxfReader.h"
#include "drawing/DxfScanner.h"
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
  {
    TDxfScanner scanner(FileName);  // a file that cannot be opened fails here, before anything changes
    // The previous drawing is dropped only once the new one has been read, so that a read
    // error half-way keeps it whole.
    std::vector<TCadData> previous;
    previous.swap(Entities);
    const double saved[] = {MinX, MinY, MaxX, MaxY};
    const bool savedSeen[] = {XSeen, YSeen};
    UpdateExtents(0, 0, true);
    try {
      ReadDxfEntities(scanner, Entities, TDxfReaderProfile{}, this);
    } catch (...) {
      Entities.swap(previous);
      MinX = saved[0], MinY = saved[1], MaxX = saved[2], MaxY = saved[3];
      XSeen = savedSeen[0], YSeen = savedSeen[1];
      throw;
    }
  }
  ChainEntities();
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
