// The save dialog on FLTK's file chooser, in the mode that takes new names; the question before
// replacing a file goes through MessageBox.
#include "platform/forms/SaveDialog.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "platform/win/MessageBox.h"

namespace {

// Asks for a name in a loop that ends on a cancel or on a name that may be written. The name comes
// from the installed asker or else from FLTK's chooser, and MayWrite judges both alike. FileName
// changes only on success, so a cancel leaves the earlier name in place.
TFileNameAsker& Asker() {
  static TFileNameAsker asker;
  return asker;
}

AnsiString AskWithChooser(const AnsiString& offered, const AnsiString& filter) {
  Fl_File_Chooser chooser(".", filter.empty() ? nullptr : filter.c_str(), Fl_File_Chooser::CREATE, "Save");
  if (!offered.empty()) chooser.value(offered.c_str());
  chooser.show();
  while (chooser.shown()) Fl::wait();
  return chooser.value() ? chooser.value() : "";
}

}  // namespace

TFileNameAsker SetFileNameAsker(TFileNameAsker asker) { return std::exchange(Asker(), std::move(asker)); }

TSaveDialog::TSaveDialog(TForm* owner) : TComponent(owner) {}

bool TSaveDialog::Execute() {
  AnsiString offered = FileName;
  for (;;) {
    // A refused name becomes the next offer, so the dialog returns with it filled in.
    offered = Asker() ? Asker()(offered, Filter) : AskWithChooser(offered, Filter);
    if (offered.empty()) return false;
    if (MayWrite(offered)) {
      FileName = offered;
      return true;
    }
  }
}

bool TSaveDialog::MayWrite(const AnsiString& name) const {
  std::error_code error;
  // The error_code form of exists answers false on an error instead of throwing.
  if (!OverwritePrompt || !std::filesystem::exists(name.c_str(), error)) return true;
  const std::string question = "\"" + name + "\" exists. Replace it?";
  return MessageBox(nullptr, question.c_str(), "Save", MB_YESNO | MB_ICONWARNING) == IDYES;
}
