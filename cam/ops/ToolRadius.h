// Tool-radius compensation of a drawing's contours: each closed contour gives way to the path of the
// tool's centre beside it, outward or inward by its nesting, kept clear of the other contours; open
// contours are cut on the line. What cannot be cut as drawn is told in warnings.
#pragma once

#include <string>
#include <vector>

#include "cam/geometry/Contour.h"
#include "cam/program/MachineSettings.h"

// The compensated contours, each contour's path where the contour stood (so the cutting order holds):
// with Outside, the outlines of parts and the islands in their holes (inside an even number of closed
// contours) are cut outward and the holes (inside an odd number) inward, so that the parts keep their
// drawn size; with Inside, the reverse. `contours` are in program units; `scale` (program units per
// drawing unit) turns the warnings' points back into the drawing's units. Each warning is one line
// that names the chain (its Chain, counted from 1) and its first point.
std::vector<TContour> CompensateToolRadius(const std::vector<TContour>& contours, double radius,
                                           TToolSide side, double scale, std::vector<std::string>& warnings);
