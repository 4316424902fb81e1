// The moves of a dressed profile, pass by pass: the entry (a plunge, a ramp along the path, a helix on
// a circle, back and forth along an open path or a lead-in), the cut with the tool rising over the
// tabs on passes below their top, the cut again of the stretch the ramp used, the overcut and the
// lead-out.
#pragma once

#include <optional>
#include <vector>

#include "cam/ops/ProfileDressing.h"
#include "cam/program/ToolPath.h"

// Where the tool is while moves are added, and the indices the moves carry.
struct TMoveTrail {
  std::vector<TMove>& Moves;
  double SafeZ = 0;
  TCutPoint Tool;
  double Z = 0;
  bool Raised = true;
  size_t Contour = 0, Operation = 0;
};

struct TProfilePasses {
  std::vector<double> Depths;       // of the passes, positive downwards
  std::optional<double> RampAngle;  // degrees
  double TabTop = 0;                // the height of the tabs' tops
  double Overcut = 0;
};

// Appends the moves of every pass of `contour` to the trail, from wherever the tool stands; it ends at
// the depth of the last pass, or raised after a lead-out.
void AppendProfilePasses(const TDressedContour& contour, const TProfilePasses& passes, TMoveTrail& trail);
