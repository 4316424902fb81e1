// Corner relief: a round tool leaves material in the sharp inside corners of a cut (a hole's corners
// cut from inside, a slot's in an island), where a square part that is to fit there needs none. The
// tool goes into each such corner until its edge touches the drawn corner, and back out: along the
// corner's bisector (dogbone) or along the longer of its two edges (T-bone).
#pragma once

#include "cam/geometry/Contour.h"
#include "cam/program/ProfileSettings.h"

// Corners where the path turns by at least this many degrees toward the waste are relieved.
inline constexpr double kReliefTurnDegrees = 30;

// Adds the relief to every sharp corner of the tool path `path` (the tool's centre at `radius` from
// `drawn`, the contour it was cut for, with the waste on its left when `wasteLeft`) where the path
// turns toward the waste by kReliefTurnDegrees or more.
void RelieveCorners(TContour& path, const TContour& drawn, double radius, bool wasteLeft, TCornerRelief kind);
