// Pockets: the area inside a closed contour, less the islands in it, cleared to the depth by
// contour-parallel offsets of lines and arcs, from the middle of each region out to its walls.
#pragma once

#include <functional>
#include <vector>

#include "cam/geometry/Contour.h"
#include "cam/program/ProgramPlan.h"
#include "cam/program/ToolPath.h"

// Appends the pockets of the closed ones among `contours` (in program units) to `path`: their loops to
// path.Contours and their moves to path.Moves, for operation `operation` (index `operationIndex` of
// the plan). A closed contour at an even nesting depth bounds a pocket; those directly inside it are
// its islands. Per pocket and depth pass, the offsets at the tool's radius plus the finish allowance,
// then a stepover further each, cut region by region from the middle out; a vanished region and the corners
// that a large stepover leaves are cleaned up; links no longer than a stepover and the radius stay on the
// floor where the tool keeps clear of every wall and island, else it goes up. After the last pass, with a
// finish allowance, the walls and islands are finished at the tool's radius. `tool` and `raised` follow the
// tool; `begin(c)` is called before the first cut. Pockets narrower than the tool, and straight plunges, are
// told in `warnings` (points times `1 / scale`, in the drawing's units).
void AddPocketMoves(const std::vector<TContour>& contours, const TOperationPlan& operation,
                    size_t operationIndex, double safeZ, double scale, TToolPath& path, TCutPoint& tool,
                    bool& raised, const std::function<void(size_t)>& begin);
