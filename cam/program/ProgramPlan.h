// The plan of one machine program, what the drawing's units and the machine settings decide before a
// move is made: the program's units, the scale to them and the depths of the passes. Whoever starts
// writing a program makes it once and hands it to the tool path, the program text and the notes for
// the user, so that they all work from the same choices.
#pragma once

#include <vector>

#include "cam/program/MachineSettings.h"
#include "cam/program/ProgramUnits.h"

struct TProgramPlan {
  int DrawingUnits = 0;       // the drawing's $INSUNITS code the plan was made for
  TMachineSettings Settings;  // the choices it was made from
  TProgramUnits Units;        // the program's units, the scale to them and the note on them
  // The depths of the passes, positive downwards: StepDown, 2 StepDown, ... while above Depth, the last
  // at Depth exactly; one pass at Depth without a step-down, or when Depth is 0.
  std::vector<double> Depths;

  bool operator==(const TProgramPlan&) const = default;
};

// The plan of a program of a drawing of units `drawingUnits` ($INSUNITS code) for `settings`.
TProgramPlan PlanProgram(int drawingUnits, const TMachineSettings& settings);
