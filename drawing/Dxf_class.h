// The drawing of one imported DXF file: its entity records with their polyline vertices,
// its extents and its G-code program, and the operations that fill them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/vcl/AnsiString.h"

// Values of TCadData::Kind.
enum TEntityKind : int { ekLine = 1, ekCircle = 2, ekPolyline = 3, ekArc = 4 };

// One lightweight-polyline vertex. Its bulge data describe the segment from this vertex to
// the next one of the outline.
struct TPolyline {
  double X = 0, Y = 0;
  double CenterX = 0, CenterY = 0;  // centre of the bulge arc, when one was computed
  double Angle = 0;                 // included angle of the arc, degrees, positive counter-clockwise
  double Bulge = 0;                 // DXF bulge; 0 = straight
  double Radius = 0;                // signed opposite to Bulge; 0 while no arc was computed
};

// One layer of a drawing: its name as the LAYER table (or else its first use) spells it, and its
// colour number, 1 to 255.
struct TLayer {
  AnsiString Name;
  int Colour = 7;
};

// One drawing entity. Start and end point, arc angles and vertex order give the direction in
// which it is cut.
struct TCadData {
  int Kind = 0;
  int VertexCount = 0;   // polyline: the count of its group 90
  int PolylineFlag = 0;  // polyline: group 70 as read; bit 1 = closed
  bool Used = false;     // placed by the chaining pass
  // Its colour number, 1 to 255: its own, its layer's (BYLAYER) or its insert's (BYBLOCK). In the
  // padding after Used, so that the record grows by the layer's index alone.
  int16_t Colour = 0;
  uint32_t Layer = 0;  // index into the drawing's Layers
  double X1 = 0, Y1 = 0;
  double X2 = 0, Y2 = 0;
  double CenterX = 0, CenterY = 0;
  double Radius = 0;
  double StartAngle = 0, EndAngle = 0;  // degrees, counter-clockwise from +x
  std::vector<TPolyline> Vertices;
};

// A POINT entity of the drawing's model space: not cut along anything, a place to drill.
struct TDrawnPoint {
  double X = 0, Y = 0;
  uint32_t Layer = 0;  // index into the drawing's Layers
};

// A point as BulgeToArc takes and gives it; z is not used.
struct TPoint3D {
  double x = 0, y = 0, z = 0;
};

// Centre and radius of the arc that a polyline bulge describes from Start to End. Radius is
// signed opposite to the bulge. Coincident points or a zero bulge describe no arc: Radius 0,
// centre at the chord's midpoint.
void BulgeToArc(TPoint3D Start, TPoint3D End, double Bulge, double& Radius, TPoint3D& Center);

// An entity kind that a read left out (not cut), with how many of it.
struct TSkippedKind {
  AnsiString Kind;  // the DXF entity name, "TEXT", "3DFACE", ...
  int Count = 0;
};

class TDxf_Class {
 public:
  std::vector<TCadData> Entities;  // in cutting order after ReadDxf
  std::vector<AnsiString> GCode;   // one program line per element, without line ends
  double MinX = 0, MinY = 0;
  double MaxX = 0, MaxY = 0;
  // The drawing's units as its header gives them: the $INSUNITS code (1 inch, 2 feet, 4 mm, 5 cm,
  // 6 m, ...), 0 when the header names none.
  int Units = 0;
  // What the last read left out, in the order first met.
  std::vector<TSkippedKind> Skipped;
  // The drawing's layers, in the order of its LAYER table, then of first use; each entity's Layer
  // indexes them.
  std::vector<TLayer> Layers;
  // The drawing's POINT entities, in file order. They stay counted with the kinds left out, since
  // only drilling uses them.
  std::vector<TDrawnPoint> Points;

  // Reads the ENTITIES section of FileName (with the blocks it inserts and the header's units),
  // chains the entities and rebuilds GCode. A file that cannot be read, or is no drawing that can
  // be read, raises EDxfFileError before anything here changes.
  void ReadDxf(AnsiString FileName);
  // ReadDxf without rebuilding GCode, for callers that write the program elsewhere
  // (WriteGCodeText) or need none.
  void ImportEntities(AnsiString FileName);
  // Widens the extents by a coordinate of group 10/11 (x) or 20/21 (y); Reset starts a new
  // drawing: the next coordinates replace the extents instead of widening them.
  void UpdateExtents(double Value, int GroupCode, bool Reset);
  void ClearEntities();
  // Appends a record with every number zero; the caller fills it as Entities.back().
  void AddEntity();
  void ChainEntities();
  void WriteGCode();
};
