// The plan of a machine program: its units and its passes, worked out once.
#include "cam/program/ProgramPlan.h"

#include <optional>

namespace {

std::vector<double> PassDepths(double depth, std::optional<double> stepDown) {
  std::vector<double> depths;
  if (stepDown && depth > 0) {
    // A pass that would end within a hair of the depth is the last one itself.
    for (double k = 1; k * *stepDown < depth - *stepDown * 1e-9; ++k) depths.push_back(k * *stepDown);
  }
  depths.push_back(depth);
  return depths;
}

}  // namespace

TProgramPlan PlanProgram(int drawingUnits, const TMachineSettings& settings) {
  return {drawingUnits, settings, ResolveProgramUnits(drawingUnits, settings),
          PassDepths(settings.Depth, settings.StepDown)};
}
