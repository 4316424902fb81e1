// The machine options of the command line, read through the settings' own value rules.
#include "app/MachineOptions.h"

#include <algorithm>
#include <iterator>
#include <string_view>

// Matches one argument against the flag and option names and hands its text to SetMachineOption,
// which judges the value and answers with a reason when it refuses it. The position in argv is
// shared with the caller through `i`, so reading an option also consumes its value. The usage text
// is fixed: the defaults in parentheses are typed in, not taken from TMachineSettings, and the
// names are not drawn from kMachineOptions or kMachineFlags, so a changed default or a new option
// has to be written here as well.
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
    "       --ramp-angle A                       enter along the path at A degrees, 0 < A < 90 (plunge)\n"
    "       --direction climb|conventional       climb: material on the tool's right (as drawn;\n"
    "                                            pockets: climb)\n"
    "  a profile's dressings (closed chains):\n"
    "       --start drawn|longest-edge           where each closed chain starts (drawn)\n"
    "       --tabs N, --tab-spacing L            holding tabs: N a chain, or one per L (at least 2)\n"
    "       --tab-width W                        on the part's edge, above the tool's diameter\n"
    "                                            (the diameter + 2 mm)\n"
    "       --tab-height H                       left above the final depth (a third of the depth)\n"
    "       --tabs-on outlines|all               the parts' outlines, or every closed chain (outlines)\n"
    "       --lead-in, --lead-out arc|line|none  enter and leave on the waste side (none)\n"
    "       --lead-radius R, --lead-length L     of an arc lead (the tool's radius), of a line lead\n"
    "                                            (the tool's diameter)\n"
    "       --overcut O                          cut on past the start before the lead-out (0)\n"
    "       --corners dogbone|tbone|none         relieve sharp inside corners (none)\n"
    "  pockets and drilling:\n"
    "       --stepover F                         pockets: offsets F tool diameters apart, F <= 0.9 (0.4)\n"
    "       --finish-allowance A                 pockets: A left on the walls for a finishing pass (0)\n"
    "       --drill                              drill at the drawing's points (before the cuts)\n"
    "       --drill-circles DMAX                 also at the centres of circles of diameter <= DMAX,\n"
    "                                            which are then not cut along\n"
    "       --retract-z R                        holes: rapid down to Z R, out to it between pecks (2)\n"
    "       --peck Q                             holes: pecks Q deep each, counted from R (one feed)\n"
    "       --dwell P                            holes: P seconds at the bottom, without --peck (none)\n"
    "  with --estimate, the machine's limits in millimetres whatever the program's units:\n"
    "       --rapid-rate F                       traverse speed per minute (5000)\n"
    "       --accel A                            acceleration per second squared (500)\n"
    "       --tool-change-time T                 seconds for each M6 and each M0 pause (30)\n";

// True means the argument was a machine option, not that its value was good, so the caller has to
// look at `error` after each true. An argument without the two dashes leaves `error` as it was,
// while one with them empties it even when the name turns out to be unknown.
bool ReadMachineOption(int argc, const char* const* argv, int& i, TMachineSettings& settings,
                       std::string& error) {
  const std::string_view arg = argv[i];
  if (!arg.starts_with("--")) return false;
  const std::string_view name = arg.substr(2);
  error.clear();
  // Flags are looked up before anything asks for a value, so --drill may stand last on the command
  // line. Setting one passes the text "1", which takes it through the same function as the options
  // with values.
  if (std::find(std::begin(kMachineFlags), std::end(kMachineFlags), name) != std::end(kMachineFlags)) {
    SetMachineOption(settings, name, "1");
    return true;
  }
  // An unknown name leaves `i` and `settings` unchanged, so the caller can still try the argument
  // as something else.
  if (std::find(std::begin(kMachineOptions), std::end(kMachineOptions), name) == std::end(kMachineOptions))
    return false;
  // Still true, with `i` left on the option: the name was known, and false would make it look like
  // an unknown argument.
  if (i + 1 == argc) {
    error = std::string(arg) + " needs a value";
    return true;
  }
  // Moves on before the value is judged, so a refused value is consumed too and is not read as the
  // next argument. The value may begin with a dash: for "--feed -5" at 1 and 2, `i` becomes 2 and
  // "-5" reaches the value rules.
  const std::string_view value = argv[++i];
  const std::string reason = SetMachineOption(settings, name, value);
  if (!reason.empty()) error = std::string(arg) + " " + std::string(value) + ": " + reason;
  return true;
}
