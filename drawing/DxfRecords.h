// The records that the DXF readers make: how a reader treats polylines, arcs completed with their
// end points, polylines completed with their bulge arcs and end points.
#pragma once

#include "drawing/Dxf_class.h"

// How a reader treats polylines. The defaults are the program's reading.
struct TDxfReaderProfile {
  // Group 70 of a polyline becomes its PolylineFlag (bit 1: closed). Without it PolylineFlag
  // stays 0 and every outline is open.
  bool ReadPolylineFlag = true;
  // Vertex bulges (group 42) are kept and their arcs computed. Without them every segment is
  // straight.
  bool ReadBulges = true;
  // A file that ends inside its ENTITIES section (a copy or download broken off) is refused: its
  // last entity would be cut half read. Without it the file is read as far as it goes.
  bool RefuseCutShort = true;
  // Records without extent (a circle of radius 0, a line of length 0), kept but not cut, are also
  // counted with the kinds left out, so that the user learns why nothing is cut where they lie.
  bool CountNoExtent = true;
};

// The G-code library's reading: polylines of straight segments, no closed flag, a file read as far
// as it goes, its list of kinds left out as it was.
inline constexpr TDxfReaderProfile LibraryReaderProfile{false, false, false, false};

// A vertex's bulge and the included angle it describes.
void SetBulge(TPolyline& vertex, double bulge);

// An arc record from its centre, radius and angles: EndAngle raised by 360 when below StartAngle,
// the start and end points on the circle.
void CompleteArc(TCadData& arc);

// The bulge arcs of a polyline's outline: centre and radius of every vertex whose bulge describes
// an included angle over 0.001 degrees.
void ComputeBulgeArcs(TCadData& polyline);

// A polyline record from its vertices (and its PolylineFlag): VertexCount, the bulge arcs (under
// the profile's ReadBulges; else every bulge is dropped) and the start and end points.
void CompletePolyline(TCadData& polyline, const TDxfReaderProfile& profile);
