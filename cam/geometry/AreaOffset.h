// The offset of an area with islands: the outline of what lies at least a distance from a boundary
// and from every island inside it, as closed loops of lines and arcs. Each contour is offset on its
// own (the true offset of Offset.h); where the boundary's offset and an island's meet, or two
// islands' offsets, they are cut there and only the pieces that bound the area at that distance are
// joined into loops again, so that the area splits where they meet.
#pragma once

#include <vector>

#include "cam/geometry/Contour.h"
#include "cam/geometry/Curve.h"
#include "cam/geometry/Offset.h"

namespace cam {

// A closed loop of curves, each starting where the one before ends.
using TLoop = std::vector<TCurve>;

// The loops around the points inside `boundary` and outside every one of `islands` (closed contours
// inside it) that lie at least `distance` (> 0) from all of them: the pieces from the boundary's
// offset run counter-clockwise, those from the islands' clockwise, so that the area lies on the left
// of every loop. The notes of the boundary's own offset go to `notes` when given.
std::vector<TLoop> OffsetArea(const TContour& boundary, const std::vector<const TContour*>& islands,
                              double distance, std::vector<TOffsetNote>* notes = nullptr);

// Whether `p` lies inside `loop`.
bool InsideLoop(const TLoop& loop, TCutPoint p);

// Whether `p` lies inside the area that `loops` bound (inside an odd number of them).
bool InsideLoops(const std::vector<TLoop>& loops, TCutPoint p);

}  // namespace cam
