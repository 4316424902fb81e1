// TSaveDialog: the modal dialog that asks for the name of a file to write.
#pragma once

#include "platform/forms/Component.h"
#include "platform/vcl/AnsiString.h"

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
