// Boring: a tool path that is one whole circle entered by a helix down its own circle, instead of a
// plunge, where a ramp angle is given.
#pragma once

#include <vector>

#include "cam/geometry/Contour.h"
#include "cam/program/ToolPath.h"

// Whether `contour` is one whole circle, which a helix can enter.
bool IsBoredCircle(const TContour& contour);

// The helix down `circle` (one whole circle) from height `top` to `z`: whole turns in its direction,
// as many as keep the descent at most `angle` degrees, each an arc move going down as it goes round;
// appended to `moves` for contour `contour` of operation `operation`.
void AddBoreHelix(const TCutSegment& circle, double top, double z, double angle, size_t contour,
                  size_t operation, std::vector<TMove>& moves);
