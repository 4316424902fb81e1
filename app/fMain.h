// The main window of Draftlux: the OpenGL view of the drawing, its entity list, the G-code memo, the
// status bar and the menu; the import of a drawing and the view's navigation by mouse and wheel.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ToolPathOverlay.h"
#include "app/ViewTiles.h"
#include "cam/program/MachineSettings.h"
#include "cam/program/ProgramPlan.h"
#include "drawing/Dxf_class.h"
#include "platform/forms/Button.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Memo.h"
#include "platform/forms/Menu.h"
#include "platform/forms/Panel.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Timer.h"
#include "platform/win/WinTypes.h"

class TFrmMain : public TForm {
 public:
  TFrmMain();

  TPanel* POpenGL;
  TListBox* ListBox;
  TMemo* Memo;
  TButton* Button1;
  TStatusBar* StatusBar;
  TTimer* TmOpenGL;
  TMainMenu* MainMenu;
  TMenuItem* File;
  TMenuItem* N1;
  TMenuItem* N2;
  TMenuItem* Open;
  TMenuItem* SaveGCode1;
  TMenuItem* Recent1;
  TMenuItem* Deaw;
  TMenuItem* View1;
  TMenuItem* ToolPath1;
  TMenuItem* Settings1;
  TMenuItem* Machine1;
  TMenuItem* About1;

  void FormShow();
  void FormDestroy();
  // "Import DXF": asks for a file, then ImportDrawing.
  void OpenClick();
  // "G CODE": the drawing's program for the machine settings into the memo; the status bar's summary
  // gives way to the program's warnings while it has any.
  void Button1Click();
  // "File > Save G-code...": asks where, offering the drawing's name with .ngc, then SaveGCode.
  void SaveGCode1Click();
  // "Settings > Machine...": the machine settings dialog; the settings chosen are kept for the next
  // run and the memo, when it shows the program, follows them.
  void Machine1Click();
  // "About": the about window, centred on this one, modal.
  void About1Click();
  void POpenGLMouseDown();
  void POpenGLMouseUp();
  void POpenGLMouseMove(int X, int Y);
  void FormMouseWheel(int WheelDelta, int MouseX, int MouseY);
  void TmOpenGLTimer();
  // The window was resized: the view's projection takes the panel's new size.
  void FormResize();
  // Files dropped on the window: the first is imported, as "Import DXF" would.
  void FormDropFiles(const std::vector<AnsiString>& Files);
  // "View > Tool path" was turned on or off.
  void ToolPath1Click();

  // What follows the file dialog: reads `FileName` unless it is empty (the dialog was cancelled), lists
  // the entities, fits the view to the drawing's extents and says in the status bar what was read; the
  // hourglass shows until the view is drawn. A file read goes to the head of "File > Recent".
  void ImportDrawing(const AnsiString& FileName);
  // Dxf->GCode: the program of the drawing read last, written now if it was not yet.
  void UpdateGCode();
  // The plan of the drawing's program for MachineSettings, made anew when they or the drawing's units
  // changed: the program and the tool-path overlay both follow it.
  const TProgramPlan& ProgramPlan();
  // The drawing's program for ProgramPlan(): Dxf->GCode when it asks for nothing beyond the original
  // program, else the machine program (MachineProgram).
  const std::vector<AnsiString>& Program();
  // Shows Program() in the memo and writes it to `FileName`, through a temporary file beside it that
  // takes its name once whole: a failed save leaves no half program and an older file untouched.
  void SaveGCode(const AnsiString& FileName);
  // "File > Recent" offers `Files`, newest first.
  void ShowRecentFiles(const std::vector<AnsiString>& Files);
  // CursorX, CursorY, CursorZ: the view point under panel pixel X, Y, to 3 decimals.
  void UnprojectCursor(int X, int Y);
  // Clears the view, draws the drawing and presents the frame.
  void DrawScene();
  // Indexes the entities again when they changed; compiles what the view needs of them at the current
  // zoom; draws it centred and panned.
  void BuildDisplayList();

  HDC DeviceContext = nullptr;
  float Zoom = 0;
  unsigned ListNumber = 0;
  double CursorX = 0, CursorY = 0, CursorZ = 0;
  double AnchorX = 0, AnchorY = 0;
  double DragX = 0, DragY = 0;
  double PanX = 0, PanY = 0;
  bool Dragging = false;
  // Standing requests to turn the view a degree a tick; no control raises them.
  bool RotateYMinus = false, RotateYPlus = false, RotateZPlus = false, RotateZMinus = false,
       RotateXPlus = false, RotateXMinus = false;
  bool ZoomInRequest = false, ZoomOutRequest = false;
  int WheelSteps = 0;
  std::unique_ptr<TDxf_Class> Dxf;

  // Dxf->GCode is not yet the program of the drawing read last.
  bool GCodeOutdated = false;
  // The choices of the program that "G CODE" shows and Save writes, as the preferences keep them.
  TMachineSettings MachineSettings;
  // The machine program for them, once made; outdated by a new drawing or new settings.
  std::vector<AnsiString> MachineProgram;
  bool MachineProgramOutdated = true;
  // What the tool-radius compensation of the program shown last could not cut as drawn, a line each.
  std::vector<std::string> MachineWarnings;
  // The plan of the program for MachineSettings and the drawing's units, once made (ProgramPlan()).
  std::optional<TProgramPlan> MachinePlan;
  // The memo shows the program ("G CODE" was used).
  bool MemoShowsProgram = false;
  // The file the drawing was read from; empty while none was.
  AnsiString DrawingFile;
  // The display list no longer matches the entity list.
  bool ListOutdated = true;
  // Something visible changed since the last frame.
  bool ViewChanged = true;
  // The drawing's tiles and their lists per zoom band.
  TViewTiles ViewTiles;
  // The tile lists that ListNumber calls.
  std::vector<unsigned> ShownLists{0};
  // The travels and contour starts of that program, drawn while "Tool path" is checked.
  TToolPathOverlay ToolPathOverlay;
};

// The phase of the drag, for the whole program: 0 nothing anchored, 1 anchored.
extern int DragStage;

extern TFrmMain* FrmMain;
