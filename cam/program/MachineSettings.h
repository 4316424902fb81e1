// The choices of a machine program as the command line's options and the window's settings dialog
// give them: post profile, units, heights, feeds, depth and passes, spindle, cutting order, and the
// tool's diameter with the side of the lines it cuts on; and the machine's limits for the time estimate.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Which controller the program is written for; None keeps the words of the original program.
// GrblLaser: GRBL in laser mode, a beam switched by power words instead of a tool moved in Z.
enum class TPost { None, LinuxCNC, Grbl, GrblLaser };
// The program's units: the drawing's own (no conversion), or millimetres or inches.
enum class TUnitsChoice { Drawing, Mm, Inch };
enum class TCutOrder { File, InsideFirst };
// On: the tool's centre follows the drawn lines. Outside: the parts keep their drawn size (outlines
// cut outside, holes inside). Inside: the reverse, what drops out keeps its size.
enum class TToolSide { On, Outside, Inside };

// Heights, depths and feeds are in the program's units; the defaults are those of the original program.
struct TMachineSettings {
  TPost Post = TPost::None;
  TUnitsChoice Units = TUnitsChoice::Drawing;
  double SafeZ = 30;                 // travel height
  double Feed = 1000;                // cutting feed, per minute
  std::optional<double> PlungeFeed;  // none: the cutting feed
  double Depth = 0;                  // the final cut at Z = -Depth
  std::optional<double> StepDown;    // none: the whole depth in one pass
  std::optional<double> Spindle;     // revolutions per minute; none: no spindle words
  TCutOrder Order = TCutOrder::File;
  double ToolDiameter = 0;  // 0: not given
  TToolSide Side = TToolSide::On;
  // The machine's limits for the time estimate, in millimetres whatever the program's units.
  double RapidRate = 5000;     // traverse speed, per minute
  double Accel = 500;          // per second squared
  double ToolChangeTime = 30;  // seconds for each M6 and each M0 pause

  double PlungeFeedOrFeed() const { return PlungeFeed.value_or(Feed); }
  bool operator==(const TMachineSettings&) const = default;
};

// The options by name, without their dashes, in the order the help lists them.
inline constexpr std::string_view kMachineOptions[] = {"post",        "units",         "safe-z",    "feed",
                                                       "plunge-feed", "depth",         "step-down", "spindle",
                                                       "order",       "tool-diameter", "side",
                                                       "rapid-rate",  "accel",         "tool-change-time"};

// Sets option `name` (one of kMachineOptions) from `value` as the command line gives it: "linuxcnc",
// "inside-first", "12.5", ... Returns why the value is refused ("must be above 0"), or an empty text
// when it is set; a refused value leaves the settings as they were.
std::string SetMachineOption(TMachineSettings& settings, std::string_view name, std::string_view value);

// The value of option `name` as SetMachineOption takes it back unchanged; empty for an option that is
// not set (no post, the drawing's units, no plunge feed, step-down, spindle or tool diameter of its own).
std::string MachineOptionText(const TMachineSettings& settings, std::string_view name);

// Two options that cannot make a program together: Option's value needs option Needs to be set.
struct TMachineConflict {
  std::string_view Option, Needs;
};
// The settings' conflict (--side outside or inside without --tool-diameter), if they have one.
std::optional<TMachineConflict> FindMachineConflict(const TMachineSettings& settings);
// The conflict in the command line's words ("--side outside needs --tool-diameter"), or an empty text.
std::string MachineSettingsConflict(const TMachineSettings& settings);
