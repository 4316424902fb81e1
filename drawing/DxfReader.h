// The DXF entity reader: the section scan and the loops that fill line, circle, arc and
// lightweight-polyline records from the token scanner. The program and the G-code library
// share it and differ only in their reader profile.
#pragma once

#include <vector>

#include "drawing/DxfScanner.h"
#include "drawing/Dxf_class.h"

// How a reader treats polylines. The defaults are the program's reading.
struct TDxfReaderProfile {
  // The polyline header ends at group 70, whose value becomes PolylineFlag. Without it the
  // header ends right after group 90 and group 70 is dropped like any unhandled group.
  bool ReadPolylineFlag = true;
  // Group 42 gives the vertex bulges (also one after the last vertex) and the bulge arcs are
  // computed. Without it group 42 is dropped and every segment is straight.
  bool ReadBulges = true;
};

// The G-code library's reading: polylines of straight segments, no group 70.
inline constexpr TDxfReaderProfile LibraryReaderProfile{false, false};

// Appends the entities of the first ENTITIES section to `entities`, in file order. When
// `extents` is given, every coordinate read goes through its UpdateExtents; the library
// passes none.
void ReadDxfEntities(TDxfScanner& scanner, std::vector<TCadData>& entities, const TDxfReaderProfile& profile,
                     TDxf_Class* extents);
