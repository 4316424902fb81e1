// The outline of a lightweight polyline as the reader, the chaining and the G-code writer see
// it: which vertices take part, whether it closes, and which segments are bulge arcs.
#pragma once

#include <algorithm>
#include <cstddef>

#include "drawing/Dxf_class.h"

// The vertices of the outline: those read, at most the count of group 90. A file cut short
// holds fewer; malformed vertex groups can leave more, which are not part of the outline.
inline size_t OutlineVertexCount(const TCadData& e) {
  return e.VertexCount <= 0 ? 0 : std::min(static_cast<size_t>(e.VertexCount), e.Vertices.size());
}

// Bit 1 of group 70, whatever the other bits say.
inline bool IsClosedPolyline(const TCadData& e) { return (e.PolylineFlag & 1) != 0; }

// Whether vertex j starts a segment: it has a successor, or it is the last vertex of a closed
// outline of at least two vertices (the closing segment back to vertex 0).
inline bool HasSegmentAfter(const TCadData& e, size_t j) {
  const size_t n = OutlineVertexCount(e);
  return j + 1 < n || (j + 1 == n && n >= 2 && IsClosedPolyline(e));
}

// The vertex where the segment of vertex j ends; only for a j with HasSegmentAfter.
inline const TPolyline& SegmentEnd(const TCadData& e, size_t j) {
  return j + 1 < OutlineVertexCount(e) ? e.Vertices[j + 1] : e.Vertices[0];
}

// Whether the segment of vertex j is cut as an arc: the reader computed one for it (a bulge
// over 0.001 degrees between two distinct points gives a non-zero radius).
inline bool HasBulgeArc(const TCadData& e, size_t j) {
  return HasSegmentAfter(e, j) && e.Vertices[j].Radius != 0;
}
