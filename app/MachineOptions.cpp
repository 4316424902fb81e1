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
    "       --side outside|inside|on|pocket      cut beside the lines by the tool's radius: outside,\n"
    "                                            parts keep their size; inside, what drops out does;\n"
    "                                            pocket: clear the area inside, around islands (on)\n"
    "       --stepover F                         pockets: offsets F tool diameters apart, F <= 0.9 (0.4)\n"
    "       --finish-allowance A                 pockets: A left on the walls for a finishing pass (0)\n"
    "       --ramp-angle A                       pockets: ramp in along the first loop at A degrees\n"
    "       --direction climb|conventional       pockets: climb (M3: walls counter-clockwise) by default\n"
    "       --drill                              drill at the drawing's points (before the cuts)\n"
    "       --drill-circles DMAX                 also at the centres of circles of diameter <= DMAX,\n"
    "                                            which are then not cut along\n"
    "       --retract-z R                        holes: rapid down to Z R, out to it between pecks (2)\n"
    "       --peck Q                             holes: pecks Q deep each, counted from R (one feed)\n"
    "       --dwell P                            holes: P seconds at the bottom, without --peck (none)\n";

bool ReadMachineOption(int argc, const char* const* argv, int& i, TMachineSettings& settings,
                       std::string& error) {
  const std::string_view arg = argv[i];
  if (!arg.starts_with("--")) return false;
  const std::string_view name = arg.substr(2);
  error.clear();
  if (std::find(std::begin(kMachineFlags), std::end(kMachineFlags), name) != std::end(kMachineFlags)) {
    SetMachineOption(settings, name, "1");
    return true;
  }
  if (std::find(std::begin(kMachineOptions), std::end(kMachineOptions), name) == std::end(kMachineOptions))
    return false;
  if (i + 1 == argc) {
    error = std::string(arg) + " needs a value";
    return true;
  }
  const std::string_view value = argv[++i];
  const std::string reason = SetMachineOption(settings, name, value);
  if (!reason.empty()) error = std::string(arg) + " " + std::string(value) + ": " + reason;
  return true;
}
