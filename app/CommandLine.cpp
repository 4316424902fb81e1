// The command line of draftlux: argument parsing, reading the drawing and writing its entity
// list, its layers or G-code lines.
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/DrawingHeap.h"
#include "app/MachineOptions.h"
#include "app/OutputFile.h"
#include "cam/gcode/Estimate.h"
#include "cam/job/JobFile.h"
#include "cam/program/ProgramText.h"
#include "drawing/CutPath.h"
#include "drawing/DxfPairReader.h"
#include "drawing/Dxf_class.h"
#include "drawing/EntityList.h"
#include "drawing/SkippedKinds.h"

namespace {

constexpr const char* kUsage =
    "Usage: draftlux --list FILE.dxf             entity list, one line per entity, in cutting order\n"
    "       draftlux --layers FILE.dxf           layers with entities to cut: name, colour, count\n"
    "       draftlux --gcode FILE.dxf [-o OUT]   G-code program (to OUT instead of standard output)\n"
    "       draftlux --gcode FILE.dxf --job JOB.toml [-o OUT]\n"
    "                                            the program of a job: operations by layer, tools\n"
    "       draftlux --estimate PROGRAM.ngc      the machining time of a program, with its lengths\n"
    "       draftlux --estimate FILE.dxf [--job JOB.toml]\n"
    "                                            the same of the program that --gcode would write\n"
    "       draftlux -h, --help                  this text\n"
    "       draftlux --version                   the version\n"
    "       draftlux [FILE.dxf | PROGRAM.ngc]    the window, with the drawing or the program\n";

TCommandLine Invalid(std::string error) {
  TCommandLine command;
  command.Action = TCommandAction::Invalid;
  command.Error = std::move(error);
  return command;
}

std::string Reason(int error) { return std::generic_category().message(error); }

// "NAME\tCOLOUR\tCOUNT" of each layer that has entities, in the order of the drawing's layers.
std::vector<std::string> LayerLines(const TDxf_Class& dxf) {
  std::vector<size_t> counts(dxf.Layers.size(), 0);
  for (const TCadData& e : dxf.Entities)
    if (e.Layer < counts.size() && !HasNoExtent(e)) ++counts[e.Layer];
  std::vector<std::string> lines;
  for (size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] == 0) continue;
    const TLayer& layer = dxf.Layers[i];
    lines.push_back(layer.Name + '\t' + std::to_string(layer.Colour) + '\t' + std::to_string(counts[i]));
  }
  return lines;
}

// Lines written to a stream in large chunks; the first write error is kept.
class TLineOutput {
 public:
  explicit TLineOutput(std::FILE* out) : out_(out) {}
  void Line(std::string_view line) {
    chunk_ += line;
    chunk_ += '\n';
    if (chunk_.size() >= 1 << 16) Flush();
  }
  // Text of whole lines, already in a chunk of its own: written as it is.
  void Text(std::string_view text) {
    Flush();
    Write(text);
  }
  // Writes what is left; false when a write failed, with Error() telling why.
  bool Finish() {
    Flush();
    if (error_ == 0 && std::fflush(out_) != 0) error_ = errno;
    return error_ == 0;
  }
  int Error() const { return error_; }

 private:
  void Flush() {
    Write(chunk_);
    chunk_.clear();
  }
  void Write(std::string_view text) {
    if (error_ == 0 && !text.empty() && std::fwrite(text.data(), 1, text.size(), out_) != text.size())
      error_ = errno;
  }
  std::FILE* out_;
  std::string chunk_;
  int error_ = 0;
};

// The entity list or the G-code program of `plan`, to standard output or to the -o file. The program goes
// out chunk by chunk as it is made, without being kept; the -o file appears only once it is whole.
int WriteOutput(const TCommandLine& command, const std::string& outputName, const TDxf_Class& dxf,
                const TProgramPlan& plan) {
  const bool toFile = !outputName.empty();
  TOutputFile file;
  std::FILE* out = toFile ? file.Open(outputName) : stdout;
  const std::string target = toFile ? "\"" + outputName + "\"" : "standard output";
  if (!out) {
    std::fprintf(stderr, "draftlux: cannot write %s: %s\n", target.c_str(), Reason(errno).c_str());
    return 1;
  }
  TLineOutput output(out);
  if (command.Action == TCommandAction::List) {
    for (const TCadData& e : dxf.Entities) output.Line(EntityListLine(e));
  } else if (command.Action == TCommandAction::Layers) {
    for (const std::string& line : LayerLines(dxf)) output.Line(line);
  } else {
    std::vector<std::string> warnings;
    WriteProgramText(
        dxf.Entities, plan, [&output](std::string_view text) { output.Text(text); }, &warnings, dxf.Points);
    for (const std::string& warning : warnings)
      std::fprintf(stderr, "draftlux: warning: \"%s\": %s\n", command.FileName.c_str(), warning.c_str());
  }
  bool written = output.Finish();
  int error = output.Error();
  if (toFile && !file.Close(written) && written) {
    written = false;
    error = errno;
  }
  if (written) return 0;
  std::fprintf(stderr, "draftlux: cannot write %s: %s\n", target.c_str(), Reason(error).c_str());
  return 1;
}

// A file that --estimate reads as a drawing rather than as a program.
bool IsDrawingName(const std::string& name) {
  if (name.size() < 4) return false;
  std::string extension = name.substr(name.size() - 4);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".dxf";
}

// The machine options that --estimate of a program takes: the machine's limits. The program's own
// words hold for everything else.
bool IsMachineLimit(std::string_view option) {
  return option == "rapid-rate" || option == "accel" || option == "tool-change-time";
}

// Prints the estimate of program text `text` on `machine`, its motions estimated as they are read.
void PrintEstimate(std::string_view text, const std::string& fileName, const TMachineSettings& machine) {
  TGcodeProgram program;
  TEstimator estimator(machine);
  ReadGcodeMotions(text, fileName, program,
                   [&](const TGcodeMotion& motion) { estimator.Add(motion, program.Inch); });
  TEstimate estimate = estimator.Result();
  estimate.Inch = program.Inch;
  std::fputs(EstimateReport(estimate, machine).c_str(), stdout);
}

// Runs `estimate`: 1 when the program cannot be read or the report not written, the reason told.
int Estimate(const std::function<void()>& estimate) {
  try {
    estimate();
  } catch (const EGcodeError& e) {
    std::fprintf(stderr, "draftlux: %s\n", e.what());
    return 1;
  }
  if (std::fflush(stdout) == 0) return 0;
  std::fprintf(stderr, "draftlux: cannot write standard output: %s\n", Reason(errno).c_str());
  return 1;
}

// The job's plan for the drawing, its warnings told; nullopt (and the reason told) when the job makes
// no program of it.
std::optional<TProgramPlan> JobPlan(const TCommandLine& command, const TJob& job, const TDxf_Class& dxf) {
  std::vector<std::string> warnings;
  try {
    TProgramPlan plan =
        PlanJobProgram(dxf.Units, dxf.Layers, command.Settings, command.GivenOptions, job, warnings);
    for (const std::string& warning : warnings)
      std::fprintf(stderr, "draftlux: warning: \"%s\": %s\n", command.JobName.c_str(), warning.c_str());
    return plan;
  } catch (const EJobPlanError& e) {
    std::fprintf(stderr, "draftlux: \"%s\" for \"%s\": %s\n", command.JobName.c_str(),
                 command.FileName.c_str(), e.what());
    return std::nullopt;
  }
}

}  // namespace

TCommandLine ParseCommandLine(int argc, const char* const* argv) {
  TCommandLine command;
  bool outputGiven = false;
  std::string machineOption;  // the first one given
  std::string_view action;    // --list, --layers or --gcode, as given
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h" || arg == "--version") {
      TCommandLine asked;
      asked.Action = arg == "--version" ? TCommandAction::Version : TCommandAction::Help;
      return asked;
    }
    std::string optionError;
    if (ReadMachineOption(argc, argv, i, command.Settings, optionError)) {
      if (!optionError.empty()) return Invalid(optionError);
      if (machineOption.empty()) machineOption = arg;
      command.GivenOptions.emplace_back(arg.substr(2));
    } else if (arg == "--job") {
      if (i + 1 == argc) return Invalid("--job needs a job file");
      command.JobName = argv[++i];
    } else if (arg == "--list" || arg == "--layers" || arg == "--gcode" || arg == "--estimate") {
      if (!action.empty())
        return Invalid(std::string("give only one of ").append(action).append(" and ").append(arg));
      action = arg;
      command.Action = arg == "--list"       ? TCommandAction::List
                       : arg == "--layers"   ? TCommandAction::Layers
                       : arg == "--estimate" ? TCommandAction::Estimate
                                             : TCommandAction::GCode;
    } else if (arg == "-o") {
      if (i + 1 == argc) return Invalid("-o needs a file name");
      command.OutputName = argv[++i];
      outputGiven = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Invalid("unknown option " + std::string(arg));
    } else {
      if (!command.FileName.empty()) return Invalid("give one drawing only");
      command.FileName = arg;
    }
  }
  if (outputGiven && command.Action != TCommandAction::GCode) return Invalid("-o goes with --gcode");
  const bool makesProgram =
      command.Action == TCommandAction::GCode || command.Action == TCommandAction::Estimate;
  if (!machineOption.empty() && !makesProgram)
    return Invalid(machineOption + " goes with --gcode or --estimate");
  if (!command.JobName.empty() && !makesProgram) return Invalid("--job goes with --gcode or --estimate");
  if (command.Action == TCommandAction::Estimate && !command.FileName.empty() &&
      !IsDrawingName(command.FileName)) {
    if (!command.JobName.empty()) return Invalid("--job goes with --estimate of a drawing, not of a program");
    for (const std::string& option : command.GivenOptions)
      if (!IsMachineLimit(option))
        return Invalid("--" + option +
                       " goes with --estimate of a drawing: a program's own words hold (only --rapid-rate, "
                       "--accel and --tool-change-time go with a program)");
  }
  if (command.Settings.Post == TPost::GrblLaser)
    for (const char* height :
         {"depth", "step-down", "safe-z", "drill", "drill-circles", "retract-z", "peck", "dwell"})
      if (std::find(command.GivenOptions.begin(), command.GivenOptions.end(), height) !=
          command.GivenOptions.end())
        return Invalid(std::string("--") + height +
                       " goes not with --post grbl-laser: a laser program has no Z");
  if (const std::string conflict = MachineSettingsConflict(command.Settings); !conflict.empty())
    return Invalid(conflict);
  if (!action.empty() && command.FileName.empty())
    return Invalid(std::string(action).append(action == "--estimate" ? " needs a program or a drawing"
                                                                     : " needs a drawing"));
  return command;
}

int RunCommand(const TCommandLine& command) {
  switch (command.Action) {
    case TCommandAction::Help:
      std::fputs(kUsage, stdout);
      std::fputs(kMachineOptionsUsage, stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    case TCommandAction::Version:
      std::puts("draftlux " DRAFTLUX_VERSION);
      return std::fflush(stdout) == 0 ? 0 : 1;
    case TCommandAction::Invalid:
      std::fprintf(stderr, "draftlux: %s (see draftlux --help)\n", command.Error.c_str());
      return 2;
    case TCommandAction::Window:
      return 2;
    case TCommandAction::List:
    case TCommandAction::Layers:
    case TCommandAction::GCode:
      break;
    case TCommandAction::Estimate:
      if (!IsDrawingName(command.FileName))
        return Estimate([&command] {
          const TGcodeFile file(command.FileName);
          PrintEstimate(file.Text(), command.FileName, command.Settings);
        });
      break;
  }
  // The job first: a job that cannot be read costs no reading of the drawing.
  TJob job;
  if (!command.JobName.empty()) {
    try {
      job = ReadJobFile(command.JobName);
    } catch (const EJobFileError& e) {
      std::fprintf(stderr, "draftlux: %s\n", e.what());
      return 2;
    }
    if (job.ToolChange == TToolChange::Split && command.OutputName.empty()) {
      std::fprintf(stderr,
                   "draftlux: \"%s\": tool_change = \"split\" writes one program per tool, which standard "
                   "output cannot hold: give -o OUT\n",
                   command.JobName.c_str());
      return 2;
    }
  }
  PrepareDrawingHeap(command.FileName);
  // The drawing stays until the process ends: its exit hands the memory back at once, where
  // destroying a million records and their vertex lists one by one takes a noticeable time.
  static TDxf_Class& dxf = *new TDxf_Class;
  try {
    dxf.ImportEntities(command.FileName);
  } catch (const EDxfFileError& e) {
    std::fprintf(stderr, "draftlux: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "draftlux: cannot read \"%s\": %s\n", command.FileName.c_str(), e.what());
    return 1;
  }
  // Points are left out of every cut, but a program that drills uses them.
  const bool drills = command.Action == TCommandAction::GCode &&
                      (command.Settings.Drill ||
                       std::any_of(job.Operations.begin(), job.Operations.end(),
                                   [](const TJobOperation& o) { return o.Kind == TOperationKind::Drill; }));
  if (drills) std::erase_if(dxf.Skipped, [](const TSkippedKind& kind) { return kind.Kind == "POINT"; });
  if (!dxf.Skipped.empty())
    std::fprintf(stderr, "%s: %s\n", command.FileName.c_str(), SkippedText(dxf.Skipped).c_str());
  std::optional<TProgramPlan> planned = PlanProgram(dxf.Units, command.Settings);
  if (!command.JobName.empty() && !(planned = JobPlan(command, job, dxf))) return 2;
  const TProgramPlan& plan = *planned;
  if (command.Action == TCommandAction::GCode || command.Action == TCommandAction::Estimate) {
    const std::string& note = plan.Units.Note;
    if (!note.empty())
      std::fprintf(stderr, "draftlux: note: \"%s\": %s\n", command.FileName.c_str(), note.c_str());
    // A program that only goes up and stops is no error, but the user should not look for the cut.
    if (std::all_of(dxf.Entities.begin(), dxf.Entities.end(), HasNoExtent) && (!drills || dxf.Points.empty()))
      std::fprintf(stderr, "draftlux: note: \"%s\": nothing to cut\n", command.FileName.c_str());
  }
  if (command.Action == TCommandAction::Estimate) {
    // The program that --gcode would write, kept in memory rather than written; a job split by tool
    // counts as its programs one after the other.
    std::string text;
    std::vector<std::string> warnings;
    WriteProgramText(
        dxf.Entities, plan, [&text](std::string_view chunk) { text += chunk; }, &warnings);
    for (const std::string& warning : warnings)
      std::fprintf(stderr, "draftlux: warning: \"%s\": %s\n", command.FileName.c_str(), warning.c_str());
    return Estimate([&] { PrintEstimate(text, command.FileName, plan.Settings); });
  }
  if (!plan.FromJob || plan.ToolChange != TToolChange::Split)
    return WriteOutput(command, command.OutputName, dxf, plan);
  for (const int tool : PlanTools(plan))
    if (const int status =
            WriteOutput(command, ToolProgramName(command.OutputName, tool), dxf, ToolPlan(plan, tool)))
      return status;
  return 0;
}
