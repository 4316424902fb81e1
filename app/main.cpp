// draftlux: the window on a drawing, or a job of the command line (--list, --gcode, --help).
#include <clocale>

#include "app/CommandLine.h"
#include "app/WindowLoader.h"

int main(int argc, char** argv) {
  // The entity list shows numbers with the user's decimal separator; G-code always uses ".".
  std::setlocale(LC_ALL, "");
  const TCommandLine command = ParseCommandLine(argc, argv);
  if (command.Action != TCommandAction::Window) return RunCommand(command);
  return RunWindowModule(command.FileName);
}
