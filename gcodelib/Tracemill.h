// Tracemill: a DXF drawing turned into a short G-code listing, for outside programs (C++17 or
// later); include this header and link -lTracemill.
#pragma once

// Relative to this header, so that clients need only the folder of Tracemill.h on their include path.
#include <vector>

#include "../platform/vcl/AnsiString.h"

#define TRACEMILL_API __attribute__((visibility("default")))

// Reads the lines, arcs, circles and polylines of the ENTITIES section of FileName (ellipses and
// splines as polylines of lines and arcs, block inserts expanded where they stand; what is not cut,
// such as texts, is left out and told by TracemillSkipped), orders them into connected chains (turning round
// those that continue a chain backwards) and appends to Lines, after what it already holds:
//   - a move "G01 X.. Y.." to the start of the first entity;
//   - per entity, in cutting order: a line or a polyline "G01 X.. Y.." to its end (a polyline by
//     its last vertex alone, its segments taken as straight); an arc "G03 X.. Y.. i.. j.." to its
//     end, or "G02 ..." when it runs against its drawn direction, i and j being the centre's offset
//     from the arc's start; a circle "G01 X.. Y.." to its rightmost point, then the full circle
//     "G03 X.. Y.. i-radius j0" back to it.
// Numbers are snapped to 0.0001, written with "." and without trailing zeros. A drawing without
// entities appends nothing. A file that cannot be opened or read, or that is no ASCII DXF drawing
// with an ENTITIES section (or holds a group code or a coordinate that cannot be read), appends
// nothing and raises a std::runtime_error whose message names the file, the line where that
// applies and the reason, as draftlux gives it.
// The entities of the last call are kept in the library until the next one: calls must not overlap.
TRACEMILL_API void Tracemill(AnsiString FileName, std::vector<AnsiString>& Lines);

// What the last Tracemill call left out, the entity kinds it does not cut ("skipped 2 TEXT,
// 1 DIMENSION"); empty when it left nothing out or raised an error. Optional: Tracemill works alike
// whether this is called or not.
TRACEMILL_API AnsiString TracemillSkipped();
