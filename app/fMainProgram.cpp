// The main window's machine program: its plan and its text for the machine settings ("G CODE"), the
// settings dialog ("Settings > Machine...") and the saving of the program ("File > Save G-code...").
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "app/MachinePreferences.h"
#include "app/OutputFile.h"
#include "app/fMain.h"
#include "app/fSettings.h"
#include "cam/program/ProgramText.h"
#include "platform/forms/SaveDialog.h"
#include "platform/win/MessageBox.h"

namespace {

// The lines, each ended by '\n', written whole to `fileName` or not at all.
void WriteProgramFile(const std::string& fileName, const std::vector<AnsiString>& lines) {
  TOutputFile output;
  std::FILE* file = output.Open(fileName);
  bool written = file != nullptr;
  for (size_t i = 0; written && i < lines.size(); ++i)
    written = std::fputs(lines[i].c_str(), file) >= 0 && std::fputc('\n', file) != EOF;
  const int error = errno;
  if (!output.Close(written) || !written)
    throw std::runtime_error("cannot write \"" + fileName +
                             "\": " + std::generic_category().message(written ? errno : error));
}

}  // namespace

const TProgramPlan& TFrmMain::ProgramPlan() {
  if (!MachinePlan || MachinePlan->DrawingUnits != Dxf->Units || !(MachinePlan->Settings == MachineSettings))
    MachinePlan = PlanProgram(Dxf->Units, MachineSettings);
  return *MachinePlan;
}

const std::vector<AnsiString>& TFrmMain::Program() {
  const TProgramPlan& plan = ProgramPlan();
  if (WritesOriginalProgram(plan)) {
    MachineWarnings.clear();
    UpdateGCode();
    return Dxf->GCode;
  }
  if (MachineProgramOutdated) {
    MachineWarnings.clear();
    MachineProgram = ProgramLines(Dxf->Entities, plan, &MachineWarnings);
    MachineProgramOutdated = false;
  }
  return MachineProgram;
}

void TFrmMain::Machine1Click() {
  if (!FrmSettings->Execute(MachineSettings)) return;
  MachineProgramOutdated = true;
  ViewChanged = true;  // the tool path follows the settings
  if (MemoShowsProgram) Button1Click();
  if (!SaveMachineSettings(MachineSettings))
    MessageBox(nullptr,
               "The settings hold until draftlux ends: they cannot be kept in the configuration folder.",
               "Settings", MB_OK | MB_ICONWARNING);
}

void TFrmMain::SaveGCode1Click() {
  auto dialog = std::make_unique<TSaveDialog>(this);
  dialog->Filter = "G-code (*.ngc)";
  dialog->FileName = DrawingFile.empty()
                         ? "program.ngc"
                         : std::filesystem::path(DrawingFile.c_str()).replace_extension(".ngc").string();
  if (dialog->Execute()) SaveGCode(dialog->FileName);
}

void TFrmMain::SaveGCode(const AnsiString& FileName) {
  Button1Click();
  WriteProgramFile(FileName, Program());
}
