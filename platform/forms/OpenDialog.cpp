// The open-file dialog on FLTK's file chooser.
#include "platform/forms/OpenDialog.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>

// Runs FLTK's chooser for one file, handles events itself until the chooser closes, and turns a
// null value into an empty FileName.
TOpenDialog::TOpenDialog(TForm* owner) : TComponent(owner) {}

bool TOpenDialog::Execute() {
  Fl_File_Chooser chooser(".", Filter.empty() ? nullptr : Filter.c_str(), Fl_File_Chooser::SINGLE, "Open");
  chooser.show();
  while (chooser.shown()) Fl::wait();
  FileName = chooser.value() ? chooser.value() : "";
  return !FileName.empty();
}
