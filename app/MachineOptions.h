// The command line's machine options (--post, --units, --feed, ...): their usage lines and their reading
// into the settings of the machine program.
#pragma once

#include <string>

#include "cam/program/MachineSettings.h"

// The options' lines of the usage text.
extern const char* const kMachineOptionsUsage;

// When argv[i] is a machine option, reads it with its value argv[i + 1] into `settings`, moves i onto
// the value and returns true; `error` then tells what is wrong with it ("--feed -5: must be above 0"),
// or is empty. A flag (kMachineFlags: --drill) takes no value and is set. Returns false for any other
// argument.
bool ReadMachineOption(int argc, const char* const* argv, int& i, TMachineSettings& settings,
                       std::string& error);
