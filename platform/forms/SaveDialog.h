// TSaveDialog: the modal dialog that asks for the name of a file to write.
#pragma once

#include <functional>

#include "platform/forms/Component.h"
#include "platform/vcl/AnsiString.h"

// How a save dialog asks for a file name: given the file offered and the filter, the name chosen, or
// the empty text when the user cancelled.
using TFileNameAsker = std::function<AnsiString(const AnsiString& offered, const AnsiString& filter)>;
// Installs `asker` for the whole process in place of FLTK's file chooser (an empty one puts the
// chooser back) and returns the one it replaces; tests answer the dialog through it.
TFileNameAsker SetFileNameAsker(TFileNameAsker asker);

class TSaveDialog : public TComponent {
 public:
  explicit TSaveDialog(TForm* owner);

  // "Description (pattern)": files matching the pattern in parentheses are offered.
  AnsiString Filter;
  // The file offered at first (its folder and name); the chosen file after Execute.
  AnsiString FileName;
  // A file that exists is chosen only once the user agrees to replace it (ofOverwritePrompt).
  bool OverwritePrompt = true;

  // Shows the dialog (timers keep running) until a file is chosen or it is cancelled; true when chosen.
  // A file the user does not want replaced brings the dialog back.
  bool Execute();
  // Whether the file `name` may be written: with OverwritePrompt, one that exists only when the user,
  // asked through MessageBox, agrees.
  bool MayWrite(const AnsiString& name) const;
};
