// The main window of Draftlux: the OpenGL view of the drawing, its entity list, the G-code memo, the
// status bar and the menu; the import of a drawing and the view's navigation by mouse and wheel.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ProgramView.h"
#include "app/ToolPathOverlay.h"
#include "app/ToolPrograms.h"
#include "app/ViewTiles.h"
#include "cam/job/Job.h"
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
#include "platform/forms/TrackBar.h"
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
  TMenuItem* LayerColours1;
  TMenuItem* Settings1;
  TMenuItem* Machine1;
  TMenuItem* Job1;
  TMenuItem* About1;
  TMenuItem* OpenGCode1;
  TMenuItem* Program1;
  TTrackBar* MoveBar;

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
  // "Settings > Job...": the job dialog on the drawing's layers; the job chosen is the program's, the
  // tool path's and Save's.
  void Job1Click();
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
  // "View > Layer colours" was turned on or off: each entity in its layer's colour, or all in red.
  void LayerColours1Click();
  // "File > Open G-code...": asks for a program file, then OpenProgram.
  void OpenGCode1Click();
  // Opens `FileName` as its name says: a program file (.ngc, .nc, .tap or .gcode, in any case) with
  // OpenProgram, anything else as a drawing with ImportDrawing.
  void OpenFile(const AnsiString& FileName);
  // Shows program file `FileName` alone: the memo its text, the view its moves (View > Program). A
  // program the reader refuses is told in a message box, and the window keeps what it had.
  void OpenProgram(const AnsiString& FileName);
  // "View > Program" was turned on or off: on, the memo's program (the drawing's, shown first if it
  // was not) is read back and its moves drawn, the slider steps through them, the status bar gives
  // the estimate and the cutting length. A text the reader refuses turns it off again, told in a
  // message box.
  void Program1Click();
  // Reads the memo's program into ProgramView (View > Program on).
  void ReadShownProgram();
  // The slider moved: the marker goes to the tool after that many motions, and the memo selects the
  // line of the last of them.
  void MoveBarChange();
  // A click into the memo: the marker goes to the tool after the motions of the line clicked.
  void MemoClick();

  // The program follows `job` (none: the machine settings alone) from now on. A job that makes no
  // program of the drawing is refused in a message box and the job before stays; false then.
  bool SetJob(std::optional<TJob> job);

  // What follows the file dialog: reads `FileName` unless it is empty (the dialog was cancelled), lists
  // the entities, fits the view to the drawing's extents and says in the status bar what was read; the
  // hourglass shows until the view is drawn. A file read goes to the head of "File > Recent".
  void ImportDrawing(const AnsiString& FileName);
  // Dxf->GCode: the program of the drawing read last, written now if it was not yet.
  void UpdateGCode();
  // The plan of the drawing's program for MachineSettings and the Job, made anew when they or the
  // drawing changed: the program and the tool-path overlay both follow it. A job that makes no program
  // of a drawing read since it was chosen is set aside, and a message box says why.
  const TProgramPlan& ProgramPlan();
  // The drawing's program for ProgramPlan(): Dxf->GCode when it asks for nothing beyond the original
  // program, else the machine program (MachineProgram); a job that splits its programs by tool gives
  // them one after the other (SplitPrograms), each after a comment line.
  const std::vector<AnsiString>& Program();
  // Shows Program() in the memo and writes it to `FileName`, through a temporary file beside it that
  // takes its name once whole: a failed save leaves no half program and an older file untouched. A
  // job split by tool writes each tool's program beside it instead, as the command line's -o does
  // ("part-T1.ngc", ...).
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

  // The plan of `job` for the drawing and MachineSettings, its warnings added to `warnings`; none when
  // the job makes no program of the drawing, which a message box tells, ending with `consequence`.
  std::optional<TProgramPlan> JobPlan(const TJob& job, std::vector<std::string>& warnings,
                                      const char* consequence);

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
  // The job of the program, chosen in "Settings > Job..."; none: the machine settings alone, which are
  // otherwise the defaults of the job's operations (as the command line's options, none given).
  std::optional<TJob> Job;
  // What the plan of the job warned of (operations that name none of the drawing's layers).
  std::vector<std::string> JobWarnings;
  // The programs per tool of a job split by tool, made with MachineProgram.
  std::vector<TToolProgram> SplitPrograms;
  // The plan of the program for MachineSettings and the drawing's units, once made (ProgramPlan()).
  std::optional<TProgramPlan> MachinePlan;
  // The settings MachinePlan was made for.
  TMachineSettings PlannedSettings;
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
  // The moves of the program the memo shows, drawn while "Program" is checked.
  TProgramView ProgramView;
  // The program file shown alone (File > Open G-code...); empty while a drawing's program is shown.
  AnsiString ProgramFile;
};

// The phase of the drag, for the whole program: 0 nothing anchored, 1 anchored.
extern int DragStage;

extern TFrmMain* FrmMain;
