// The main window: its controls as designed, start-up of the view, and the commands "Import DXF",
// "G CODE" and "About".
#include "app/fMain.h"

#include <GL/gl.h>

#include "app/Coordtransform.h"
#include "app/DrawingHeap.h"
#include "app/ImportSummary.h"
#include "app/MachinePreferences.h"
#include "app/RecentFiles.h"
#include "app/ViewZoom.h"
#include "app/fInfo.h"
#include "drawing/EntityList.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/OpenDialog.h"
#include "platform/win/DeviceContext.h"
#include "scenelib/Lumora.h"

TFrmMain* FrmMain = nullptr;

namespace {

// The client area of the designed 1043 x 736 window, below its menu bar.
constexpr int kClientWidth = 1035;
constexpr int kClientHeight = 666;
// The window is made no smaller than a view of this width with the list, memo and button beside it.
constexpr int kMinViewWidth = 200;
// The status bar's panel after the cursor and the anchor: what the last import read.
constexpr int kSummaryPanel = 2;

}  // namespace

TFrmMain::TFrmMain() : TForm(kClientWidth, kClientHeight) {
  SetCaption("Draftlux");
  Position = poScreenCenter;

  MainMenu = new TMainMenu(this);
  File = MainMenu->Add(nullptr, "File");
  N1 = MainMenu->Add(File, "New File");
  N2 = MainMenu->Add(File, "Load File");
  Open = MainMenu->Add(File, "Import DXF");
  SaveGCode1 = MainMenu->Add(File, "Save G-code...", TextToShortCut("Ctrl+S"));
  Recent1 = MainMenu->Add(File, "Recent");
  Deaw = MainMenu->Add(nullptr, "Draw");
  View1 = MainMenu->Add(nullptr, "View");
  ToolPath1 = MainMenu->Add(View1, "Tool path");
  ToolPath1->AutoCheck = true;
  LayerColours1 = MainMenu->Add(View1, "Layer colours");
  LayerColours1->AutoCheck = true;
  Settings1 = MainMenu->Add(nullptr, "Settings");
  Machine1 = MainMenu->Add(Settings1, "Machine...");
  Job1 = MainMenu->Add(Settings1, "Job...");
  About1 = MainMenu->Add(nullptr, "About");
  OpenGCode1 = MainMenu->Add(File, "Open G-code...");
  Program1 = MainMenu->Add(View1, "Program");
  Program1->AutoCheck = true;

  POpenGL = new TPanel(this, 8, 8, 713, 633);
  ListBox = new TListBox(this, 736, 8, 281, 241);
  ListBox->SetEnabled(false);
  ListBox->SetItemHeight(13);
  Memo = new TMemo(this, 736, 256, 281, 249);
  Memo->Lines()->Add("Memo");
  Button1 = new TButton(this, 736, 512, 105, 49, "G CODE");
  Button1->SetFont({13, 0xff0000, true});
  // Steps through the program's moves (View > Program).
  MoveBar = new TTrackBar(this, 736, 570, 281, 24);
  MoveBar->SetEnabled(false);
  StatusBar = new TStatusBar(this, 0, 647, kClientWidth, 19);
  StatusBar->AddPanel(150, taCenter);
  StatusBar->AddPanel(50, taLeftJustify);
  StatusBar->AddPanel(kClientWidth - 200, taLeftJustify);  // what the last import read
  TmOpenGL = new TTimer(this);
  TmOpenGL->SetInterval(1);

  // Resized, the view takes the room; the list, the memo and the button keep theirs at the right edge.
  POpenGL->SetAnchors(akLeft | akTop | akRight | akBottom);
  for (TControl* column : {static_cast<TControl*>(ListBox), static_cast<TControl*>(Memo),
                           static_cast<TControl*>(Button1), static_cast<TControl*>(MoveBar)})
    column->SetAnchors(akTop | akRight);
  StatusBar->SetAnchors(akLeft | akRight | akBottom);
  SetSizeable(kClientWidth - POpenGL->Width() + kMinViewWidth,
              Button1->Top() + Button1->Height() + POpenGL->Top() + StatusBar->Height());

  OnShow = [this] { FormShow(); };
  OnDestroy = [this] { FormDestroy(); };
  OnMouseWheel = [this](int delta, int x, int y) { FormMouseWheel(delta, x, y); };
  Open->OnClick = [this] { OpenClick(); };
  SaveGCode1->OnClick = [this] { SaveGCode1Click(); };
  Machine1->OnClick = [this] { Machine1Click(); };
  Job1->OnClick = [this] { Job1Click(); };
  About1->OnClick = [this] { About1Click(); };
  Button1->OnClick = [this] { Button1Click(); };
  ToolPath1->OnClick = [this] { ToolPath1Click(); };
  LayerColours1->OnClick = [this] { LayerColours1Click(); };
  OpenGCode1->OnClick = [this] { OpenGCode1Click(); };
  Program1->OnClick = [this] { Program1Click(); };
  MoveBar->OnChange = [this] { MoveBarChange(); };
  Memo->OnClick = [this] { MemoClick(); };
  OnResize = [this] { FormResize(); };
  OnDropFiles = [this](const std::vector<AnsiString>& files) { FormDropFiles(files); };
  POpenGL->OnMouseDown = [this](TMouseButton, int, int) { POpenGLMouseDown(); };
  POpenGL->OnMouseUp = [this](TMouseButton, int, int) { POpenGLMouseUp(); };
  POpenGL->OnMouseMove = [this](int x, int y) { POpenGLMouseMove(x, y); };
  POpenGL->OnPaint = [this] { ViewChanged = true; };
  TmOpenGL->OnTimer = [this] { TmOpenGLTimer(); };

  // Forms of this layer always draw through an off-screen buffer, as DoubleBuffered asks.
  Dxf = std::make_unique<TDxf_Class>();
  WheelSteps = 0;
  MachineSettings = LoadMachineSettings();
  ShowRecentFiles(RecentFiles());
}

void TFrmMain::FormShow() {
  Dragging = false;
  PanX = PanY = 0;
  DeviceContext = GetDC(POpenGL->Handle());
  OpenGLInit(DeviceContext, true);
  glPointSize(5);
  Zoom = 10;
  ReSizeWindows_wh(Zoom, POpenGL->Width(), POpenGL->Height());
  ListNumber = glGenLists(1);
  ListOutdated = ViewChanged = true;
  TmOpenGL->SetEnabled(true);
}

void TFrmMain::FormDestroy() { Dxf.reset(); }

void TFrmMain::OpenClick() {
  auto dialog = std::make_unique<TOpenDialog>(this);
  dialog->Filter = "AutoCad (*.dxf)";
  dialog->Execute();
  const AnsiString fileName = dialog->FileName;
  dialog.reset();
  ImportDrawing(fileName);
}

void TFrmMain::ImportDrawing(const AnsiString& FileName) {
  // A file that cannot be read raises its error here, before anything changes: the drawing shown
  // stays shown, listed and cut.
  const TBusyCursor busy;
  if (!FileName.empty()) {
    // The program is written when it is first shown: most drawings are looked at more than cut.
    PrepareDrawingHeap(FileName);
    Dxf->ImportEntities(FileName);
    std::vector<AnsiString>().swap(Dxf->GCode);
    GCodeOutdated = MachineProgramOutdated = true;
    DrawingFile = FileName;
    ShowRecentFiles(AddRecentFile(FileName));
    // The program shown before, a drawing's or a file's, is no longer the one to step through.
    ProgramFile.clear();
    ProgramView.Clear();
    Program1->SetChecked(false);
    MoveBar->SetEnabled(false);
  }
  ListOutdated = ViewChanged = true;
  // The job's plan follows the drawing's layers; one that makes no program of them is told now.
  MachinePlan.reset();
  if (Job) ProgramPlan();

  // One line per entity, made when it is scrolled into view.
  ListBox->SetLines(static_cast<int>(Dxf->Entities.size()),
                    [this](int index) { return EntityListLine(Dxf->Entities[static_cast<size_t>(index)]); });

  ToolPathOverlay.DrawingChanged();
  if (!DrawingFile.empty()) StatusBar->Panels(kSummaryPanel)->SetText(ImportSummary(DrawingFile, *Dxf));

  Zoom = FittedZoom(*Dxf, Zoom);
  ReSizeWindows_wh(Zoom, POpenGL->Width(), POpenGL->Height());
  // The fit leaves the model-view matrix without any turn; the record of the turn follows it.
  ViewTransform(7, 0);
  // Compiled and drawn now, while the hourglass shows.
  if (DeviceContext) DrawScene();
  // What the drawing before held, and the heap's room to spare, go back.
  ReleaseFreeHeap();
}

void TFrmMain::UpdateGCode() {
  if (!GCodeOutdated) return;
  Dxf->WriteGCode();
  GCodeOutdated = false;
}

void TFrmMain::ShowRecentFiles(const std::vector<AnsiString>& Files) {
  Recent1->Clear();
  for (const AnsiString& file : Files)
    MainMenu->Add(Recent1, file)->OnClick = [this, file] { ImportDrawing(file); };
  Recent1->SetEnabled(!Files.empty());
}

void TFrmMain::FormResize() {
  if (!DeviceContext) return;  // no view before the window is first shown
  // As a wheel step: the model-view matrix, turn included, is kept across the projection's reset.
  glPushMatrix();
  ReSizeWindows_wh(Zoom, POpenGL->Width(), POpenGL->Height());
  glPopMatrix();
  ViewChanged = true;
}

void TFrmMain::FormDropFiles(const std::vector<AnsiString>& Files) { OpenFile(Files.front()); }

void TFrmMain::ToolPath1Click() { ViewChanged = true; }

void TFrmMain::LayerColours1Click() { ListOutdated = ViewChanged = true; }

void TFrmMain::Button1Click() {
  // A large drawing's program takes a while to write the first time.
  const TBusyCursor busy;
  TStrings* lines = Memo->Lines();
  lines->Clear();
  lines->AddStrings(Program());
  MemoShowsProgram = true;
  if (!JobWarnings.empty()) {
    std::vector<std::string> warnings = JobWarnings;
    warnings.insert(warnings.end(), MachineWarnings.begin(), MachineWarnings.end());
    StatusBar->Panels(kSummaryPanel)->SetText(ProgramWarningsSummary(warnings, "Job"));
  } else if (!MachineWarnings.empty())
    StatusBar->Panels(kSummaryPanel)->SetText(ProgramWarningsSummary(MachineWarnings));
  else if (!DrawingFile.empty())
    StatusBar->Panels(kSummaryPanel)->SetText(ImportSummary(DrawingFile, *Dxf));
  ProgramFile.clear();
  if (Program1->Checked()) ReadShownProgram();
}

void TFrmMain::About1Click() {
  FrmInformation->SetPosition(static_cast<int>(Left() + Width() * 0.5 - FrmInformation->Width() * 0.5),
                              static_cast<int>(Top() + Height() * 0.5 - FrmInformation->Height() * 0.5));
  FrmInformation->ShowModal();
}
