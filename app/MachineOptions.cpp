// The machine options of the command line, read through the settings' own value rules.
#include "app/MachineOptions.h"

#include <algorithm>
#include <iterator>
#include <string_view>

const char* const kMachineOptionsUsage =
    "  with --gcode:\n"
    "       --post linuxcnc|grbl|grbl-laser      a complete program for that controller (grbl-laser:\n"
    "                                            GRBL's laser mode, no Z, the beam on only to cut)\n"
    "       --units mm|inch                      convert the drawing (its header's units) to these\n"
    "       --safe-z Z                           travel height (30)\n"
    "       --feed F                             cutting feed per minute (1000)\n"
    "       --plunge-feed F                      feed into the work (the cutting feed)\n"
    "       --depth D                            cut at Z -D (0)\n"
    "       --step-down S                        passes at -S, -2S, ... down to -D (one pass)\n"
    "       --spindle RPM                        M3 S<RPM> at the start, M5 at the end\n"
    "       --order file|inside-first            inside-first: holes before the outlines around them\n"
    "       --tool-diameter D                    the cutter's diameter, for --side\n"
    "       --side outside|inside|on             cut beside the lines by the tool's radius: outside,\n"
    "                                            parts keep their size; inside, what drops out does (on)\n"
    "  with --estimate, the machine's limits in millimetres whatever the program's units:\n"
    "       --rapid-rate F                       traverse speed per minute (5000)\n"
    "       --accel A                            acceleration per second squared (500)\n"
    "       --tool-change-time T                 seconds for each M6 and each M0 pause (30)\n";

bool ReadMachineOption(int argc, const char* const* argv, int& i, TMachineSettings& settings,
                       std::string& error) {
  const std::string_view arg = argv[i];
  if (!arg.starts_with("--")) return false;
  const std::string_view name = arg.substr(2);
  if (std::find(std::begin(kMachineOptions), std::end(kMachineOptions), name) == std::end(kMachineOptions))
    return false;
  error.clear();
  if (i + 1 == argc) {
    error = std::string(arg) + " needs a value";
    return true;
  }
  const std::string_view value = argv[++i];
  const std::string reason = SetMachineOption(settings, name, value);
  if (!reason.empty()) error = std::string(arg) + " " + std::string(value) + ": " + reason;
  return true;
}
