// Drilling: the holes of an operation, at the drawing's points and at the centres of small circles,
// in the order they are drilled.
#pragma once

#include <vector>

#include "cam/geometry/Contour.h"
#include "cam/program/MachineSettings.h"
#include "drawing/Dxf_class.h"

// The holes that `settings` drill (none without Drill), in program units and drilling order from the
// tool at `from`: the `points` of the layers that `layers` marks (every layer when empty), times
// `scale`, and with DrillCircles the centres of the circles among `contours` of at most that diameter,
// which are taken out of `contours`, since the drill cuts them.
std::vector<TCutPoint> DrillHoles(const std::vector<TDrawnPoint>& points, std::vector<TContour>& contours,
                                  const TMachineSettings& settings, double scale,
                                  const std::vector<bool>& layers, TCutPoint from);
