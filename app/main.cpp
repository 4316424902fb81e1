// draftlux: the window on a drawing, or a job of the command line (--list, --gcode, --help).
#include <clocale>
#include <cstdio>

#include "app/CommandLine.h"

int main(int argc, char** argv) {
  // The entity list shows numbers with the user's decimal separator; G-code always uses ".".
  std::setlocale(LC_ALL, "");
  const TCommandLine command = ParseCommandLine(argc, argv);
  if (command.Action != TCommandAction::Window) return RunCommand(command);
  std::fputs("draftlux: the window is not built yet; use --list or --gcode (see draftlux --help)\n", stderr);
  return 2;
}
