// The command line of draftlux: the entity list, the layers and the G-code program of a drawing,
// printed or written to a file, and the machining-time estimate of a program or a drawing, without
// the window.
#pragma once

#include <string>
#include <vector>

#include "cam/program/MachineSettings.h"

enum class TCommandAction { Window, Help, Version, List, Layers, GCode, Invalid, Estimate };

struct TCommandLine {
  TCommandAction Action = TCommandAction::Window;
  std::string FileName;       // the drawing (--estimate: or a program); empty for the window without one
  std::string OutputName;     // --gcode -o OUT: the file to write instead of standard output
  std::string Error;          // what is wrong with the arguments (Action Invalid)
  TMachineSettings Settings;  // --gcode, --estimate: the machine options
  // The names of the machine options given (of kMachineOptions): they hold over a job's values.
  std::vector<std::string> GivenOptions;
  std::string JobName;  // --gcode or --estimate --job JOB: the job file
};

TCommandLine ParseCommandLine(int argc, const char* const* argv);

// Runs every action but Window and returns the exit status: 0 done, 1 a file could not be read
// or written (one line on standard error names it and the reason), 2 invalid arguments.
int RunCommand(const TCommandLine& command);
