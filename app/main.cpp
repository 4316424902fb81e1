// draftlux: a job of the command line (--list, --gcode, --help), or the window on a drawing, which
// the program draftlux-window beside it opens in this process's place.
#include <clocale>

#include "app/CommandLine.h"
#include "app/WindowLauncher.h"

int main(int argc, char** argv) {
  // The entity list shows numbers with the user's decimal separator; G-code always uses ".".
  std::setlocale(LC_ALL, "");
  const TCommandLine command = ParseCommandLine(argc, argv);
  if (command.Action != TCommandAction::Window) return RunCommand(command);
  return RunWindowProgram(command.FileName);
}
