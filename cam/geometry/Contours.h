// The contours of a chained drawing: the cut segments of its entities in their order, split where the
// G-code writer lifts the tool, so that a machine program cuts what the original program cuts.
#pragma once

#include <vector>

#include "cam/geometry/Contour.h"
#include "drawing/Dxf_class.h"

// The contours of `entities` (chained), in their order, every coordinate multiplied by `scale` (the
// program's units per drawing unit). A contour ends where the next entity begins farther than the
// approach distance from the tool (measured in drawing units, as the writer does). Segments that cut
// nothing (zero length, zero radius, zero sweep) are left out, and contours left without segments
// are dropped. Each segment starts exactly where the previous one ends: where an entity starts a
// little away from the tool (within the approach distance), a short straight segment joins them, and
// a closed contour whose end misses its start gets one back to it.
// With `layers` (by the drawing's layer index), only the entities of the layers it marks count, as if
// the others were not drawn.
std::vector<TContour> ContoursOfDrawing(const std::vector<TCadData>& entities, double scale = 1,
                                        const std::vector<bool>& layers = {});
