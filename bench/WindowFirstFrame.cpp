// window_first_frame FILE: the window program's start on FILE (a drawing imported as draftlux-window
// does it, a program file opened as File > Open G-code... does), ended once the first frame of it is
// drawn and the window's controls are painted.
// The import benchmark runs it through measure_child for the CPU time and peak memory of a window's
// first frame.
#include <FL/Fl.H>
#include <GL/gl.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "app/fInfo.h"
#include "app/fMain.h"
#include "platform/forms/Application.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: window_first_frame FILE.dxf|PROGRAM.ngc\n", stderr);
    return 2;
  }
  std::setlocale(LC_ALL, "");
  Application->Initialize();
  Application->CreateForm(FrmMain);
  Application->CreateForm(FrmInformation);
  FrmMain->Show();
  const std::string file = argv[1];
  if (file.ends_with(".dxf"))
    FrmMain->ImportDrawing(file);
  else
    FrmMain->OpenProgram(file);
  // The view timer draws the frame; the loop also paints the controls, the entity list among them.
  do Fl::wait(1);
  while (FrmMain->ViewChanged || FrmMain->ListOutdated);
  Fl::flush();
  glFinish();
  // Not the teardown of the drawing: only the first frame is measured.
  std::fflush(nullptr);
  _exit(0);
}
