// The plan of a machine program: its units and its operations with their passes, worked out once.
#include "cam/program/ProgramPlan.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace {

// The S value of a laser that no job gives a power.
constexpr double kFullPower = 1000;

// Gives 2, 4, 5 for depth 5 and step-down 2, and 2, 4, 6 for depth 6. Each depth is a multiple of
// the step instead of a running sum, so rounding errors don't add up over many passes. A given
// step-down must be above zero, or the loop would not end.
std::vector<double> PassDepths(double depth, std::optional<double> stepDown) {
  std::vector<double> depths;
  if (stepDown && depth > 0) {
    // A pass that would end within a hair of the depth is the last one itself.
    for (double k = 1; k * *stepDown < depth - *stepDown * 1e-9; ++k) depths.push_back(k * *stepDown);
  }
  // Pushed whatever came before, so the list is never empty and its last pass is at the exact
  // depth, not at a rounded multiple.
  depths.push_back(depth);
  return depths;
}

// The operation that cuts the whole drawing, or the given layers, with `settings`.
TOperationPlan WholeOperation(const TMachineSettings& settings, std::vector<bool> layers = {}) {
  TOperationPlan operation;
  operation.Layers = std::move(layers);
  operation.Settings = settings;
  operation.Depths = PassDepths(settings.Depth, settings.StepDown);
  operation.Power = kFullPower;
  return operation;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// "operation "outline" (line 12)", as the user finds it in the job file.
std::string Named(const TJobOperation& operation) {
  // Appended: GCC 12 at -O3 flags a text literal + a temporary std::string with a false -Werror=restrict.
  std::string name = "operation ";
  name.append(Quoted(operation.Name));
  // A line number of 0 or less leaves the place out of the message.
  if (operation.Line > 0) name.append(" (line ").append(std::to_string(operation.Line)).append(")");
  return name;
}

// The operation's settings: the program's, with the operation's options and its tool over them.
TMachineSettings OperationSettings(const TMachineSettings& program, const TJobOperation& operation,
                                   const TJob& job) {
  // Works on a copy, so one operation's options don't leak into the next.
  TMachineSettings settings = program;
  for (const TJobOption& option : operation.Options) {
    const std::string refused = SetMachineOption(settings, option.Name, option.Value);
    if (!refused.empty())
      throw EJobPlanError(Named(operation) + ": " + option.Name + " " + option.Value + ": " + refused);
  }
  // Taken after the options, so the tool's diameter wins over one set among them.
  if (operation.Tool) {
    const TJobTool* tool = job.FindTool(*operation.Tool);
    if (!tool)
      throw EJobPlanError(Named(operation) + ": the job has no tool " + std::to_string(*operation.Tool));
    settings.ToolDiameter = tool->Diameter;
  }
  // An engraving follows the drawn lines whatever side the program cuts on.
  if (operation.Kind == TOperationKind::Engrave) settings.Side = TToolSide::On;
  // Needs the final diameter and the engraving's side, so it comes after both are set.
  if (const std::string refusal = TabWidthRefusal(settings); !refusal.empty())
    throw EJobPlanError(Named(operation) + ": tab_width " + MachineOptionText(settings, "tab-width") + ": " +
                        refusal);
  if (operation.Kind == TOperationKind::Drill) settings.Drill = true;
  if (operation.Kind == TOperationKind::Pocket) settings.Side = TToolSide::Pocket;
  // Last, because it must judge the finished settings, with the drill flag and the pocket side in
  // them.
  if (const std::optional<TMachineConflict> conflict = FindMachineConflict(settings))
    throw EJobPlanError(Named(operation) + ": " + std::string(conflict->Option) + " " +
                        MachineOptionText(settings, conflict->Option) + " needs a tool with a diameter");
  return settings;
}

}  // namespace

TProgramPlan PlanProgram(int drawingUnits, const TMachineSettings& settings) {
  // The members not listed keep their defaults: no job, and tool changes by M6.
  return {drawingUnits, settings, ResolveProgramUnits(drawingUnits, settings), {WholeOperation(settings)}};
}

TProgramPlan PlanJobProgram(int drawingUnits, const std::vector<TLayer>& layers,
                            const TMachineSettings& settings, const std::vector<std::string>& given,
                            const TJob& job, std::vector<std::string>& warnings) {
  // Compares bare option names, such as "post", without the leading dashes.
  const auto isGiven = [&given](const std::string& name) {
    return std::find(given.begin(), given.end(), name) != given.end();
  };
  TMachineSettings machine = settings;
  for (const TJobOption& option : job.Machine)
    if (!isGiven(option.Name)) SetMachineOption(machine, option.Name, option.Value);
  // Comes after the job's own machine values, so a laser job overrides a post among them; only a
  // post from the command line holds against it.
  if (job.Laser && !isGiven("post")) machine.Post = TPost::GrblLaser;
  // A job's program is one for a machine: without a post of its own, LinuxCNC's.
  if (machine.Post == TPost::None) machine.Post = TPost::LinuxCNC;
  // Tested once the post is settled, so a laser post counts whether the command line or the job
  // chose it.
  if (machine.Post == TPost::GrblLaser)
    for (const char* height : {"depth", "step-down", "safe-z"})
      if (isGiven(height))
        throw EJobPlanError(std::string("--") + height + " goes not with a laser program: it has no Z");
  if (job.ToolChange == TToolChange::M6 && machine.Post != TPost::LinuxCNC)
    throw EJobPlanError(
        "tool_change = \"m6\" needs the linuxcnc post: GRBL refuses M6 (use \"pause\" or \"split\")");

  // Called for the units and the program's settings; its single operation for the whole drawing is
  // dropped at once to make room for the job's.
  TProgramPlan plan = PlanProgram(drawingUnits, machine);
  plan.Operations.clear();
  plan.FromJob = true;
  plan.ToolChange = job.ToolChange;
  // Marks the layers that some operation matched. Both the error for a job that matches nothing
  // and the operation for the leftover layers are worked out from it.
  std::vector<bool> named(layers.size(), false);
  for (const TJobOperation& operation : job.Operations) {
    TOperationPlan planned;
    planned.Name = operation.Name;
    planned.Kind = operation.Kind;
    // One entry per layer, all false, because an empty list would mean every layer.
    planned.Layers.assign(layers.size(), false);
    bool matched = false;
    // The search doesn't stop at a layer another operation has matched, so a layer named by two
    // operations is cut by both.
    for (size_t l = 0; l < layers.size(); ++l)
      for (const std::string& pattern : operation.Layers)
        if (LayerMatches(pattern, layers[l].Name)) planned.Layers[l] = named[l] = matched = true;
    if (!matched)
      warnings.push_back(Named(operation) + ": its layers match none of the drawing's; it cuts nothing");
    // Skipped only after its layers are marked, so ignored layers count as named and stay out of
    // the leftovers. The settings of an operation that matches nothing are not checked either.
    if (operation.Kind == TOperationKind::Ignore || !matched) continue;
    if ((operation.Kind == TOperationKind::Drill || operation.Kind == TOperationKind::Pocket) && plan.Laser())
      throw EJobPlanError(Named(operation) + ": a laser program does not " +
                          (operation.Kind == TOperationKind::Drill ? "drill" : "clear pockets") +
                          ": it has no Z");
    planned.Settings = OperationSettings(machine, operation, job);
    // The lookup can't come back null here: OperationSettings has already thrown for an unknown
    // tool number.
    if (operation.Tool) planned.Tool = *job.FindTool(*operation.Tool);
    // A laser operation with 3 passes gets the depths 0, 0, 0.
    planned.Depths = plan.Laser() ? std::vector<double>(static_cast<size_t>(operation.Passes), 0.0)
                                  : PassDepths(planned.Settings.Depth, planned.Settings.StepDown);
    planned.Power = operation.Power.value_or(job.MaxPower);
    plan.Operations.push_back(std::move(planned));
  }
  // Ignored layers count here too, so a job that only ignores layers doesn't throw. A drawing
  // without layers ends here, listed as "none".
  if (std::find(named.begin(), named.end(), true) == named.end()) {
    std::string names;
    for (const TLayer& layer : layers) names += (names.empty() ? "" : ", ") + layer.Name;
    throw EJobPlanError(std::string("no operation of the job names a layer of the drawing (its layers: ")
                            .append(names.empty() ? "none" : names)
                            .append(")"));
  }
  if (job.Unassigned == TUnassignedLayers::Cut &&
      std::find(named.begin(), named.end(), false) != named.end()) {
    // The complement of the marks: named layers true, false, true leave false, true, false to cut.
    std::vector<bool> rest(named.size());
    std::transform(named.begin(), named.end(), rest.begin(), [](bool n) { return !n; });
    plan.Operations.push_back(WholeOperation(machine, std::move(rest)));
    plan.Operations.back().Name = "layers of no operation";
    // Replaces the full power that WholeOperation sets for programs without a job.
    if (plan.Laser()) plan.Operations.back().Power = job.MaxPower;
  }
  return plan;
}

TProgramPlan ToolPlan(const TProgramPlan& plan, int tool) {
  TProgramPlan part = plan;
  std::erase_if(part.Operations, [tool](const TOperationPlan& operation) {
    // Operations without a tool count as 0, as in PlanTools, so calling this for each number
    // PlanTools returns puts every operation in exactly one part.
    return (operation.Tool ? operation.Tool->Number : 0) != tool;
  });
  return part;
}

std::vector<int> PlanTools(const TProgramPlan& plan) {
  // Tools 2, 1, 2 and then an operation without one give 2, 1, 0.
  std::vector<int> tools;
  for (const TOperationPlan& operation : plan.Operations) {
    const int number = operation.Tool ? operation.Tool->Number : 0;
    if (std::find(tools.begin(), tools.end(), number) == tools.end()) tools.push_back(number);
  }
  return tools;
}

std::string ToolProgramName(const std::string& programName, int tool) {
  const std::filesystem::path path(programName);
  // Only the last extension is split off: "out/a.b.ngc" for tool 2 becomes "out/a.b-T2.ngc", and a
  // name without an extension just gets the suffix.
  std::filesystem::path name = path.stem();
  name += "-T";
  name += std::to_string(tool);
  name += path.extension();
  return (path.parent_path() / name).string();
}
