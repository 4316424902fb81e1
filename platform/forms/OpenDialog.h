// TOpenDialog: the modal dialog that asks for one existing file.
#pragma once

#include "platform/forms/Component.h"
#include "platform/vcl/AnsiString.h"

class TOpenDialog : public TComponent {
 public:
  explicit TOpenDialog(TForm* owner);

  // "Description (pattern)": files matching the pattern in parentheses are offered.
  AnsiString Filter;
  // The chosen file after Execute; empty when the dialog was cancelled.
  AnsiString FileName;
  // Shows the dialog (timers keep running) until a file is chosen or it is cancelled; true when chosen.
  bool Execute();
};
