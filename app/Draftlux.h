// The Draftlux window program: start-up, message loop, end.
#pragma once

#include "platform/vcl/AnsiString.h"

// Opens the main window, with `drawing` opened as if it had been chosen in the file dialog unless it
// is empty (a program file by its name, else a drawing: TFrmMain::OpenFile), and runs until the window is closed. An exception that escapes is shown in the exception
// box; the result is 0.
int RunDraftlux(const AnsiString& drawing);
