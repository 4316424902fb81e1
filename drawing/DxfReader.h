// The DXF entity reader: reads a drawing's header units, its blocks and its ENTITIES section,
// group-code/value pair by pair, into entity records. The program and the G-code library share
// it and differ only in their reader profile.
#pragma once

#include <string>
#include <vector>

#include "drawing/DxfPairReader.h"
#include "drawing/DxfRecords.h"
#include "drawing/Dxf_class.h"

// The extents of the coordinates read: the extent rule of TDxf_Class (x from groups 10 and 11,
// y from 20 and 21), with flags of their own.
struct TDrawingExtents {
  bool XSeen = false, YSeen = false;
  double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;

  void WidenX(double x) {
    if (!XSeen) {
      MinX = MaxX = x;
      XSeen = true;
    }
    if (MinX > x) MinX = x;
    if (MaxX < x) MaxX = x;
  }
  void WidenY(double y) {
    if (!YSeen) {
      MinY = MaxY = y;
      YSeen = true;
    }
    if (MinY > y) MinY = y;
    if (MaxY < y) MaxY = y;
  }
};

// A drawing as read, before chaining.
struct TDxfDrawing {
  std::vector<TCadData> Entities;     // in file order, blocks expanded where they are inserted
  std::vector<TSkippedKind> Skipped;  // what was not read into records, in the order first met
  int Units = 0;                      // $INSUNITS, or from $MEASUREMENT; 0 when the header has neither
  std::vector<TLayer> Layers;         // the LAYER table's, then those first used by entities
  std::vector<TDrawnPoint> Points;    // model space's POINT entities, also counted as skipped
  TDrawingExtents Extents;            // line ends, circle and arc centres, polyline vertices
};

// Reads the drawing: the header's units, the blocks, and the entities of the first ENTITIES
// section; stops at the end of that section. Raises EDxfFileError when the file cannot be read or
// is no ASCII DXF drawing with an ENTITIES section, and for any code or value that cannot be read,
// naming the line.
TDxfDrawing ReadDxfDrawing(TDxfPairReader& reader, const TDxfReaderProfile& profile = {});
// The same from the file's name.
TDxfDrawing ReadDxfFile(const std::string& fileName, const TDxfReaderProfile& profile = {});
