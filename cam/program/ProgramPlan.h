// The plan of one machine program, what the drawing and the machine settings (or a job) decide before
// a move is made: the program's units, the scale to them, and its operations, each with the layers it
// cuts, its settings, the depths of its passes and its tool. Whoever starts writing a program makes it
// once and hands it to the tool path, the program text and the notes for the user, so that they all
// work from the same choices.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cam/job/Job.h"
#include "cam/program/MachineSettings.h"
#include "cam/program/ProgramUnits.h"
#include "drawing/Dxf_class.h"

// One operation of a program: what it cuts and how.
struct TOperationPlan {
  std::string Name;  // the job's name for it; empty without a job
  TOperationKind Kind = TOperationKind::Profile;
  // By the drawing's layer index, whether the operation cuts that layer's entities; empty: every layer.
  std::vector<bool> Layers;
  TMachineSettings Settings;  // the program's settings with the operation's own over them
  // The depths of the passes, positive downwards: StepDown, 2 StepDown, ... while above Depth, the last
  // at Depth exactly; one pass at Depth without a step-down, or when Depth is 0. A laser: one pass at
  // 0 for each of its passes.
  std::vector<double> Depths;
  std::optional<TJobTool> Tool;  // none: the tool already in the machine
  double Power = 0;              // a laser's S value while it cuts

  bool operator==(const TOperationPlan&) const = default;
};

struct TProgramPlan {
  int DrawingUnits = 0;       // the drawing's $INSUNITS code the plan was made for
  TMachineSettings Settings;  // the program's own choices: post, units, safe height
  TProgramUnits Units;        // the program's units, the scale to them and the note on them
  // In the order they are cut: without a job one, the whole drawing with Settings.
  std::vector<TOperationPlan> Operations;
  bool FromJob = false;
  TToolChange ToolChange = TToolChange::M6;

  bool Laser() const { return Settings.Post == TPost::GrblLaser; }
  bool operator==(const TProgramPlan&) const = default;
};

// The plan of a program of a drawing of units `drawingUnits` ($INSUNITS code) for `settings`.
TProgramPlan PlanProgram(int drawingUnits, const TMachineSettings& settings);

// Why a job cannot make a program of a drawing, in one line.
class EJobPlanError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The plan of `job` for a drawing of units `drawingUnits` and layers `layers`. `settings` are the
// command line's, `given` the names (of kMachineOptions) of those it gave: they hold over the job's
// machine values and are the defaults of every operation. Layers that no operation names are cut with
// `settings` after the job's operations, unless the job leaves them out. An operation whose layers
// match none of the drawing's adds a line to `warnings`. Throws EJobPlanError when no operation names
// a layer of the drawing, when the settings of an operation make no program, or when the machine
// cannot change tools the job's way.
TProgramPlan PlanJobProgram(int drawingUnits, const std::vector<TLayer>& layers,
                            const TMachineSettings& settings, const std::vector<std::string>& given,
                            const TJob& job, std::vector<std::string>& warnings);

// The plan of the operations of `plan` whose tool has number `tool` (0: those without a tool), for a
// program of its own when the job splits its programs by tool.
TProgramPlan ToolPlan(const TProgramPlan& plan, int tool);
// Where the program of tool `tool` goes when the job splits its programs by tool: beside
// `programName`, "part.ngc" for tool 2 "part-T2.ngc".
std::string ToolProgramName(const std::string& programName, int tool);
// The tool numbers of the plan's operations, in the order first used (0 for operations without a tool).
std::vector<int> PlanTools(const TProgramPlan& plan);
