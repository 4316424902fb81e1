// The main window's view of the program itself: "View > Program" draws the moves read back from the
// memo's text, the slider and the memo step through them, the status bar gives the estimate; "File >
// Open G-code..." shows a program file alone.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Coordtransform.h"
#include "app/ViewZoom.h"
#include "app/fMain.h"
#include "cam/gcode/Estimate.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/OpenDialog.h"
#include "platform/win/MessageBox.h"
#include "scenelib/Lumora.h"

namespace {

// The status bar's panel of what the last import read (fMain.cpp's kSummaryPanel).
constexpr int kSummaryPanel = 2;

std::string Summary(const TEstimate& estimate, const TGcodeProgram& program) {
  char text[160];
  std::snprintf(text, sizeof text, "Estimate %s stop-to-stop, cutting %.*f %s, %zu moves",
                DurationText(estimate.Seconds).c_str(), estimate.Inch ? 4 : 3, estimate.CuttingLength,
                estimate.Inch ? "inch" : "mm", program.Motions.size());
  return text;
}

}  // namespace

void TFrmMain::OpenFile(const AnsiString& FileName) {
  std::string extension =
      std::filesystem::path(static_cast<const std::string&>(FileName)).extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".ngc" || extension == ".nc" || extension == ".tap" || extension == ".gcode")
    OpenProgram(FileName);
  else
    ImportDrawing(FileName);
}

void TFrmMain::OpenGCode1Click() {
  auto dialog = std::make_unique<TOpenDialog>(this);
  dialog->Filter = "G-code (*.{ngc,nc,tap,gcode})";
  dialog->Execute();
  const AnsiString fileName = dialog->FileName;
  dialog.reset();
  if (!fileName.empty()) OpenProgram(fileName);
}

void TFrmMain::OpenProgram(const AnsiString& FileName) {
  const TBusyCursor busy;
  TGcodeProgram program;
  AnsiString text;  // the memo's, which wants it ended by a NUL: the only copy of the file's text
  try {
    const TGcodeFile file(FileName);
    program = ReadGcode(file.Text(), FileName);
    text = AnsiString(file.Text());
  } catch (const EGcodeError& e) {
    MessageBox(nullptr, e.what(), "Open G-code", MB_OK | MB_ICONERROR);
    return;
  }
  // The program alone: no drawing, its extents those of the moves.
  const TEstimate extents = EstimateProgram(program, MachineSettings);  // and the status bar's figures
  Dxf = std::make_unique<TDxf_Class>();
  Dxf->MinX = extents.Low.X, Dxf->MinY = extents.Low.Y;
  Dxf->MaxX = extents.High.X, Dxf->MaxY = extents.High.Y;
  DrawingFile.clear();
  GCodeOutdated = MachineProgramOutdated = true;
  MachinePlan.reset();
  MemoShowsProgram = false;
  ListBox->SetLines(0, [](int) { return AnsiString(); });
  Memo->SetText(text);
  AnsiString().swap(text);  // the memo keeps its own
  ProgramFile = FileName;
  ProgramView.Set(std::move(program));
  MoveBar->SetRange(0, static_cast<int>(ProgramView.Program().Motions.size()));
  MoveBar->SetPosition(0);
  MoveBar->SetEnabled(true);
  Program1->SetChecked(true);
  StatusBar->Panels(kSummaryPanel)->SetText(Summary(extents, ProgramView.Program()));
  ToolPathOverlay.DrawingChanged();
  ListOutdated = ViewChanged = true;
  Zoom = FittedZoom(*Dxf, Zoom);
  ReSizeWindows_wh(Zoom, POpenGL->Width(), POpenGL->Height());
  ViewTransform(7, 0);
  if (DeviceContext) DrawScene();
}

void TFrmMain::Program1Click() {
  if (Program1->Checked()) {
    // The drawing's program in the memo, read back from there.
    if (!MemoShowsProgram && ProgramFile.empty()) Button1Click();
    ReadShownProgram();
  } else {
    MoveBar->SetEnabled(false);
  }
  ViewChanged = true;
}

void TFrmMain::ReadShownProgram() {
  const TBusyCursor busy;
  const std::string name = ProgramFile.empty() ? (DrawingFile.empty() ? std::string("the program")
                                                                      : "the program of " + DrawingFile)
                                               : std::string(ProgramFile);
  try {
    ProgramView.Set(ReadGcode(Memo->Text(), name));
  } catch (const EGcodeError& e) {
    ProgramView.Clear();
    Program1->SetChecked(false);
    MoveBar->SetEnabled(false);
    MessageBox(nullptr, e.what(), "Program", MB_OK | MB_ICONERROR);
    return;
  }
  MoveBar->SetRange(0, static_cast<int>(ProgramView.Program().Motions.size()));
  MoveBar->SetPosition(MoveBar->Max());
  MoveBar->SetEnabled(true);
  MoveBar->SetFocus();
  StatusBar->Panels(kSummaryPanel)
      ->SetText(Summary(EstimateProgram(ProgramView.Program(), MachineSettings), ProgramView.Program()));
  ViewChanged = true;
}

void TFrmMain::MoveBarChange() {
  const size_t step = static_cast<size_t>(MoveBar->Position());
  if (step > 0 && step <= ProgramView.Program().Motions.size())
    Memo->SelectLine(static_cast<int>(ProgramView.Program().Motions[step - 1].Line));
  ViewChanged = true;
}

void TFrmMain::MemoClick() {
  if (!Program1->Checked() || ProgramView.Empty()) return;
  MoveBar->SetPosition(static_cast<int>(ProgramView.StepOfLine(static_cast<size_t>(Memo->CaretLine()))));
  ViewChanged = true;
}
