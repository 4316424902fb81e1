// The save dialog on FLTK's file chooser, in the mode that takes new names; the question before
// replacing a file goes through MessageBox.
#include "platform/forms/SaveDialog.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/win/MessageBox.h"

TSaveDialog::TSaveDialog(TForm* owner) : TComponent(owner) {}

bool TSaveDialog::Execute() {
  AnsiString offered = FileName;
  for (;;) {
    Fl_File_Chooser chooser(".", Filter.empty() ? nullptr : Filter.c_str(), Fl_File_Chooser::CREATE, "Save");
    if (!offered.empty()) chooser.value(offered.c_str());
    chooser.show();
    while (chooser.shown()) Fl::wait();
    if (!chooser.value() || !*chooser.value()) return false;
    offered = chooser.value();
    if (MayWrite(offered)) {
      FileName = offered;
      return true;
    }
  }
}

bool TSaveDialog::MayWrite(const AnsiString& name) const {
  std::error_code error;
  if (!OverwritePrompt || !std::filesystem::exists(name.c_str(), error)) return true;
  const std::string question = "\"" + name + "\" exists. Replace it?";
  return MessageBox(nullptr, question.c_str(), "Save", MB_YESNO | MB_ICONWARNING) == IDYES;
}
