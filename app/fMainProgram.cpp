// The main window's machine program: its plan and its text for the machine settings and the job ("G
// CODE"), the settings and job dialogs ("Settings > Machine...", "Settings > Job...") and the saving of
// the program ("File > Save G-code...").
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "app/MachinePreferences.h"
#include "app/OutputFile.h"
#include "app/fJob.h"
#include "app/fMain.h"
#include "app/fSettings.h"
#include "cam/program/ProgramText.h"
#include "platform/forms/SaveDialog.h"
#include "platform/win/MessageBox.h"

namespace {

// The lines, each ended by '\n', written whole to `fileName` or not at all.
void WriteProgramFile(const std::string& fileName, const std::vector<AnsiString>& lines) {
  // The file takes its name only when Close is told that all lines went in; `written` carries that
  // verdict from the opening through the last line.
  TOutputFile output;
  std::FILE* file = output.Open(fileName);
  bool written = file != nullptr;
  // Stops at the first line or line end that fails, so that errno still tells of that failure and
  // not of a later call.
  for (size_t i = 0; written && i < lines.size(); ++i)
    written = std::fputs(lines[i].c_str(), file) >= 0 && std::fputc('\n', file) != EOF;
  // Kept before Close, which may set errno itself: a failed open or write is reported with this
  // value, a failure of Close alone with the errno it leaves.
  const int error = errno;
  if (!output.Close(written) || !written)
    throw std::runtime_error("cannot write \"" + fileName +
                             "\": " + std::generic_category().message(written ? errno : error));
}

}  // namespace

// Only EJobPlanError counts as a refusal and becomes the message box; any other exception passes
// on to the caller.
std::optional<TProgramPlan> TFrmMain::JobPlan(const TJob& job, std::vector<std::string>& warnings,
                                              const char* consequence) {
  try {
    // As the command line's options, none counted as given: the job's own values hold.
    return PlanJobProgram(Dxf->Units, Dxf->Layers, MachineSettings, {}, job, warnings);
  } catch (const EJobPlanError& e) {
    const std::string drawing = DrawingFile.empty() ? "the drawing" : "\"" + std::string(DrawingFile) + "\"";
    MessageBox(nullptr,
               ("The job makes no program of " + drawing + ": " + e.what() + ". " + consequence).c_str(),
               "Job", MB_OK | MB_ICONERROR);
    return std::nullopt;
  }
}

// Draws on every frame with the tool path shown come through here, so the plan is kept and reused
// while the drawing's units and the settings equal those it was made for. Comparing the settings
// themselves spares their editors a reset of MachinePlan.
const TProgramPlan& TFrmMain::ProgramPlan() {
  if (MachinePlan && MachinePlan->DrawingUnits == Dxf->Units && PlannedSettings == MachineSettings)
    return *MachinePlan;
  JobWarnings.clear();
  MachinePlan.reset();
  if (Job) MachinePlan = JobPlan(*Job, JobWarnings, "The program follows the machine settings alone.");
  if (!MachinePlan) {
    // With the refused job gone, later calls plan from the settings alone and the message box does
    // not come up again for it.
    Job.reset();
    MachinePlan = PlanProgram(Dxf->Units, MachineSettings);
  }
  PlannedSettings = MachineSettings;
  return *MachinePlan;
}

bool TFrmMain::SetJob(std::optional<TJob> job) {
  if (job) {
    std::vector<std::string> warnings;
    // Planned into locals first: a refusal returns with Job, its plan and its warnings as they
    // were.
    std::optional<TProgramPlan> plan = JobPlan(*job, warnings, "The job before stays.");
    if (!plan) return false;
    // Kept as ProgramPlan would keep it, so the next call there need not plan the same job again.
    MachinePlan = std::move(plan);
    PlannedSettings = MachineSettings;
    JobWarnings = std::move(warnings);
  } else {
    // Without a plan the next ProgramPlan makes one afresh and clears the old job's warnings on
    // the way.
    MachinePlan.reset();
  }
  Job = std::move(job);
  MachineProgramOutdated = true;
  ViewChanged = true;  // the tool path follows the job
  if (MemoShowsProgram) Button1Click();
  return true;
}

const std::vector<AnsiString>& TFrmMain::Program() {
  const TProgramPlan& plan = ProgramPlan();
  // This branch leaves MachineProgram, SplitPrograms and their outdated flag alone, so they may
  // still hold an earlier program.
  if (WritesOriginalProgram(plan)) {
    MachineWarnings.clear();
    UpdateGCode();
    return Dxf->GCode;
  }
  if (MachineProgramOutdated) {
    MachineWarnings.clear();
    SplitPrograms.clear();
    if (plan.FromJob && plan.ToolChange == TToolChange::Split) {
      // The parts are kept beside the joined text: the memo shows the one, SaveGCode writes the
      // other.
      SplitPrograms = ToolPrograms(Dxf->Entities, plan, MachineWarnings, Dxf->Points);
      MachineProgram = JoinedToolPrograms(SplitPrograms);
    } else {
      MachineProgram = ProgramLines(Dxf->Entities, plan, &MachineWarnings, Dxf->Points);
    }
    MachineProgramOutdated = false;
  }
  return MachineProgram;
}

void TFrmMain::Job1Click() {
  // A copy goes to the dialog; Job itself changes only in SetJob, once the choice has proved to
  // make a program.
  std::optional<TJob> job = Job;
  if (FrmJob->Execute(*Dxf, DrawingFile, MachineSettings, job)) SetJob(std::move(job));
}

void TFrmMain::Machine1Click() {
  if (!FrmSettings->Execute(MachineSettings)) return;
  MachineProgramOutdated = true;
  ViewChanged = true;  // the tool path follows the settings
  if (MemoShowsProgram) Button1Click();
  // Comes last: the new settings are already in force and shown, whether or not they can be kept.
  if (!SaveMachineSettings(MachineSettings))
    MessageBox(nullptr,
               "The settings hold until draftlux ends: they cannot be kept in the configuration folder.",
               "Settings", MB_OK | MB_ICONWARNING);
}

void TFrmMain::SaveGCode1Click() {
  auto dialog = std::make_unique<TSaveDialog>(this);
  dialog->Filter = "G-code (*.ngc)";
  // A drawing "part.dxf" offers "part.ngc" in the same folder.
  dialog->FileName = DrawingFile.empty()
                         ? "program.ngc"
                         : std::filesystem::path(DrawingFile.c_str()).replace_extension(".ngc").string();
  if (dialog->Execute()) SaveGCode(dialog->FileName);
}

void TFrmMain::SaveGCode(const AnsiString& FileName) {
  Button1Click();
  const std::vector<AnsiString>& program = Program();
  // SplitPrograms alone does not decide, as it can be left from an earlier job while the plan now
  // asks for the original program.
  if (SplitPrograms.empty() || WritesOriginalProgram(ProgramPlan())) {
    WriteProgramFile(FileName, program);
    return;
  }
  for (const TToolProgram& tool : SplitPrograms)
    WriteProgramFile(ToolProgramName(FileName, tool.Tool), tool.Lines);
}
