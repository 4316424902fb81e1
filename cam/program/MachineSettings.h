// The choices of a machine program as the command line's options and the window's settings dialog
// give them: post profile, units, heights, feeds, depth and passes, spindle, cutting order, and the
// tool's diameter with the side of the lines it cuts on; and the machine's limits for the time estimate.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cam/program/ProfileSettings.h"

// Which controller the program is written for; None keeps the words of the original program.
// GrblLaser: GRBL in laser mode, a beam switched by power words instead of a tool moved in Z.
enum class TPost { None, LinuxCNC, Grbl, GrblLaser };
// The program's units: the drawing's own (no conversion), or millimetres or inches.
enum class TUnitsChoice { Drawing, Mm, Inch };
enum class TCutOrder { File, InsideFirst };
// On: the tool's centre follows the drawn lines. Outside: the parts keep their drawn size (outlines
// cut outside, holes inside). Inside: the reverse, what drops out keeps its size.
enum class TToolSide { On, Outside, Inside, Pocket };
// The way a contour is cut: as drawn, or with the material on the tool's right (climb, spindle M3)
// or on its left (conventional).
enum class TCutDirection { Drawn, Climb, Conventional };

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
  std::optional<double> RampAngle;  // degrees, above 0 and below 90; none: a straight plunge
  TCutDirection Direction = TCutDirection::Drawn;
  TProfileSettings Profile;  // holding tabs, leads, start point, corner relief
  // Pockets: the distance between successive offsets, as a fraction of the tool's diameter, and what
  // the roughing leaves on the walls and islands for the finishing pass.
  double Stepover = 0.4;
  double FinishAllowance = 0;
  // Drilling: holes at the drawing's points and, with DrillCircles, at the centres of the circles of
  // at most that diameter (then not cut along), from the retract plane down to Depth.
  bool Drill = false;
  std::optional<double> DrillCircles;
  double RetractZ = 2;          // above the stock's top at Z0
  std::optional<double> Peck;   // none: the hole in one feed
  std::optional<double> Dwell;  // seconds at the bottom of a hole without pecks; none: no dwell
  // The machine's limits for the time estimate, in millimetres whatever the program's units.
  double RapidRate = 5000;     // traverse speed, per minute
  double Accel = 500;          // per second squared
  double ToolChangeTime = 30;  // seconds for each M6 and each M0 pause

  double PlungeFeedOrFeed() const { return PlungeFeed.value_or(Feed); }
  bool operator==(const TMachineSettings&) const = default;
};

// The options by name, without their dashes, in the order the help lists them.
inline constexpr std::string_view kMachineOptions[] = {
    "post", "units", "safe-z", "feed", "plunge-feed", "depth", "step-down", "spindle", "order",
    "tool-diameter", "side", "ramp-angle", "direction",
    // The profile's dressings (ProfileSettings.h).
    "start", "tabs", "tab-spacing", "tab-width", "tab-height", "tabs-on", "lead-in", "lead-out",
    "lead-radius", "lead-length", "overcut", "corners",
    // Pockets and drilling.
    "stepover", "finish-allowance", "drill-circles", "retract-z", "peck", "dwell",
    // The machine's limits, for the time estimate.
    "rapid-rate", "accel", "tool-change-time"};
// Options that take no value: given, they are set ("drill" sets Drill).
inline constexpr std::string_view kMachineFlags[] = {"drill"};

// Sets option `name` (one of kMachineOptions) from `value` as the command line gives it: "linuxcnc",
// "inside-first", "12.5", ... Returns why the value is refused ("must be above 0"), or an empty text
// when it is set; a refused value leaves the settings as they were.
std::string SetMachineOption(TMachineSettings& settings, std::string_view name, std::string_view value);

// The value of option `name` as SetMachineOption takes it back unchanged ("1" for a flag that is
// set); empty for an option that is not set (no post, the drawing's units, no plunge feed, step-down,
// spindle or tool diameter of its own).
std::string MachineOptionText(const TMachineSettings& settings, std::string_view name);

// Two options that cannot make a program together: Option's value needs option Needs to be set.
struct TMachineConflict {
  std::string_view Option, Needs;
};
// The settings' conflict (--side outside or inside without --tool-diameter), if they have one.
std::optional<TMachineConflict> FindMachineConflict(const TMachineSettings& settings);
// Why the tab width cannot be cut with the settings' tool ("must be above the tool diameter 6"), or
// an empty text: the bridge in the middle of the cut is the width less the tool's diameter.
std::string TabWidthRefusal(const TMachineSettings& settings);
// The conflict (or the tab width's refusal) in the command line's words ("--side outside needs
// --tool-diameter"), or an empty text.
std::string MachineSettingsConflict(const TMachineSettings& settings);
