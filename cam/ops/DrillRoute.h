// The order in which holes are drilled: a short route through them, so that the machine does not
// cross the plate back and forth between holes in the order the drawing happens to list them.
#pragma once

#include <cstddef>
#include <vector>

#include "drawing/CutPath.h"

// The holes' indices in drilling order, from the tool at `from`: each time the nearest hole not yet
// drilled, then improved by 2-opt (reversing a stretch of the route where that shortens it) while a
// reversal shortens it. Candidates come from each hole's nearest neighbours, and a stretch is reversed
// only when it is at most kLongestReversal holes long, so that a large drawing takes time in
// proportion to its holes.
std::vector<size_t> DrillRoute(const std::vector<TCutPoint>& holes, TCutPoint from);

// The route's length from `from` through the holes in `order`.
double RouteLength(const std::vector<TCutPoint>& holes, const std::vector<size_t>& order, TCutPoint from);

inline constexpr size_t kLongestReversal = 1000;
