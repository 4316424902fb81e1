// How far an arc segment of a cut turns as a machine runs it. A G02/G03 move goes from its start to
// its end about the centre, so it turns less than a full turn, and a full turn when it ends where it
// starts; an arc record whose angles are equal, or a turn and more apart, is cut so.
#pragma once

#include <cmath>

#include "drawing/CutPath.h"

// The segment's Sweep brought into (-360, 360], its sign kept; 0 (equal angles) is a full turn
// counter-clockwise, as the writer cuts it with G03. Not finite: 0, nothing is cut.
inline double MachineSweep(const TCutSegment& segment) {
  if (!std::isfinite(segment.Sweep)) return 0;
  const double sweep = std::fmod(segment.Sweep, 360.0);
  if (sweep == 0) return segment.Sweep < 0 ? -360.0 : 360.0;
  return sweep;
}
