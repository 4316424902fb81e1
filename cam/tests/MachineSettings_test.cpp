// The machine options' values: what is taken, what is refused and why, and their texts read back.
#include "cam/program/MachineSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Checks three functions that share one settings struct: the setter that parses an option's text
// into it, the function that turns a field back into text, and the check for values that clash
// with each other. The setter answers with an empty string when it takes a value and with the
// reason when it refuses one. Single values are judged by the setter alone. Rules that span two
// options, such as a side that needs a tool diameter, surface only when the conflict check is run
// on the filled settings.
TEST(MachineSettings, ValuesAreTakenOrRefusedWithTheReason) {
  // The rows sit on both sides of each limit: stepover 0.9 is taken and 0.91 refused, since that
  // bound is inclusive, while ramp-angle refuses both 0 and 90. Names are case-sensitive, so
  // LinuxCNC is refused. 1e999 is too large for a double and gets the same reason as text that is
  // no number.
  const struct {
    const char* option;
    const char* value;
    const char* reason;  // empty: taken
  } cases[] = {
      {"post", "linuxcnc", ""},
      {"post", "grbl", ""},
      {"post", "fanuc", "must be linuxcnc or grbl or grbl-laser"},
      {"post", "LinuxCNC", "must be linuxcnc or grbl or grbl-laser"},
      {"units", "inch", ""},
      {"units", "cm", "must be mm or inch"},
      {"order", "inside-first", ""},
      {"order", "nearest", "must be file or inside-first"},
      {"feed", "1200.5", ""},
      {"feed", "-5", "must be above 0"},
      {"feed", "0", "must be above 0"},
      {"feed", "fast", "not a number"},
      {"feed", "", "not a number"},
      {"feed", "1e999", "not a number"},
      {"plunge-feed", "0", "must be above 0"},
      {"safe-z", "5", ""},
      {"safe-z", "-5", "must be above 0"},
      {"depth", "0", ""},
      {"depth", "-1", "must not be negative"},
      {"step-down", "0.5", ""},
      {"step-down", "0", "must be at least 0.0001"},
      {"step-down", "0.00001", "must be at least 0.0001"},
      {"spindle", "12000", ""},
      {"spindle", "0", "must be above 0"},
      {"tool-diameter", "6", ""},
      {"tool-diameter", "0", "must be above 0"},
      {"tool-diameter", "wide", "not a number"},
      {"side", "outside", ""},
      {"side", "inside", ""},
      {"side", "on", ""},
      {"side", "left", "must be outside or inside or on or pocket"},
      {"side", "pocket", ""},
      {"ramp-angle", "3", ""},
      {"ramp-angle", "0", "must be above 0 and below 90"},
      {"ramp-angle", "90", "must be above 0 and below 90"},
      {"direction", "climb", ""},
      {"direction", "conventional", ""},
      {"direction", "drawn", "must be climb or conventional"},
      {"stepover", "0.9", ""},
      {"stepover", "0.91", "must be above 0 and at most 0.9"},
      {"stepover", "0", "must be above 0 and at most 0.9"},
      {"finish-allowance", "0.2", ""},
      {"finish-allowance", "-0.1", "must not be negative"},
      {"drill", "1", ""},
      {"drill", "yes", "must be 1 or 0"},
      {"drill-circles", "6", ""},
      {"drill-circles", "0", "must be above 0"},
      {"retract-z", "0.5", ""},
      {"retract-z", "0", "must be above 0"},
      {"peck", "1.5", ""},
      {"peck", "0", "must be at least 0.0001"},
      {"dwell", "0.5", ""},
      {"dwell", "-1", "must be above 0"},
      {"rapid-rate", "0", "must be above 0"},
      {"accel", "-1", "must be above 0"},
      {"tool-change-time", "0", ""},
      {"tool-change-time", "-1", "must not be negative"},
  };
  for (const auto& c : cases) {
    // Fresh settings for each row, so that a value taken in one row cannot hide or cause a change
    // in the next.
    TMachineSettings settings;
    EXPECT_EQ(SetMachineOption(settings, c.option, c.value), c.reason) << c.option << " " << c.value;
    // A reason whose first character is the terminator is the empty one, meaning taken. Only
    // refusals are compared with the defaults here; that taken values are stored is left to the
    // read-back test.
    if (*c.reason) {
      EXPECT_EQ(settings, TMachineSettings{}) << "a refused value changes nothing";
    }
  }
}

TEST(MachineSettings, OptionTextsReadBackTheSameSettings) {
  TMachineSettings settings;
  // An option without a value gives an empty text, while feed, order and side below have defaults
  // and give those.
  for (const char* option : {"plunge-feed", "step-down", "spindle", "post", "tool-diameter"})
    EXPECT_EQ(MachineOptionText(settings, option), "") << option << " not set";
  EXPECT_EQ(MachineOptionText(settings, "feed"), "1000");
  EXPECT_EQ(MachineOptionText(settings, "order"), "file");
  EXPECT_EQ(MachineOptionText(settings, "side"), "on");

  settings.Post = TPost::Grbl;
  settings.Units = TUnitsChoice::Inch;
  settings.SafeZ = 0.1;
  // A third has no finite decimal form, so the text must carry enough digits to give back the same
  // double.
  settings.Feed = 1.0 / 3;
  settings.PlungeFeed = 12345.678;
  settings.Depth = 1e-4;
  // The double just above 0.3: a text cut to 15 digits would read 0.3, which is another value.
  settings.StepDown = 0.30000000000000004;
  settings.Spindle = 24000;
  settings.Order = TCutOrder::InsideFirst;
  settings.ToolDiameter = 3.175;
  settings.Side = TToolSide::Inside;
  settings.RampAngle = 2.5;
  settings.Direction = TCutDirection::Conventional;
  // Filled by position, so the values must follow the declared order of the members. Swapping two
  // neighbouring numbers would still compile.
  settings.Profile = {TStartPoint::LongestEdge,
                      3,
                      std::nullopt,
                      8.5,
                      1.25,
                      TTabsOn::All,
                      TLeadKind::Arc,
                      TLeadKind::Line,
                      2.5,
                      4,
                      0.5,
                      TCornerRelief::TBone};
  settings.Stepover = 0.65;
  settings.FinishAllowance = 0.1;
  settings.Drill = true;
  settings.DrillCircles = 6.5;
  settings.RetractZ = 1.5;
  settings.Peck = 0.75;
  settings.Dwell = 0.25;
  settings.RapidRate = 12000.5;
  settings.Accel = 1234;
  // Zero is a value in its own right for this option, whereas rapid-rate refuses it.
  settings.ToolChangeTime = 0;
  // Starts from the defaults, so a setting lost on the way shows up below only if its value above
  // differs from its default.
  TMachineSettings readBack;
  for (std::string_view option : kMachineOptions) {
    // Tabs are given as a count or as a spacing, the one given last holding: the count is set.
    if (option == "tab-spacing") continue;
    EXPECT_EQ(SetMachineOption(readBack, option, MachineOptionText(settings, option)), "") << option;
  }
  // Flags have a list of their own but pass through the same two functions as the options.
  for (std::string_view flag : kMachineFlags)
    EXPECT_EQ(SetMachineOption(readBack, flag, MachineOptionText(settings, flag)), "") << flag;
  EXPECT_EQ(readBack, settings);
  // Goes into settings that already hold a count of 3 tabs; the spacing must replace the count,
  // leaving its text empty.
  EXPECT_EQ(SetMachineOption(readBack, "tab-spacing", "40"), "");
  EXPECT_EQ(MachineOptionText(readBack, "tabs"), "");
  EXPECT_EQ(MachineOptionText(readBack, "tab-spacing"), "40");
}

TEST(MachineSettings, ProfileValuesOutOfRangeAreRefused) {
  // A tabs value of 0 breaks both the sign rule and the whole-number range; the sign is the reason
  // reported.
  const struct {
    const char *option, *value, *reason;
  } cases[] = {
      {"ramp-angle", "0", "must be above 0 and below 90"},
      {"ramp-angle", "90", "must be above 0 and below 90"},
      {"tabs", "2.5", "must be a whole number from 1 to 1000000"},
      {"tabs", "0", "must be above 0"},
      {"direction", "drawn", "must be climb or conventional"},
      {"lead-in", "curve", "must be arc or line or none"},
      {"corners", "round", "must be dogbone or tbone or none"},
      {"overcut", "-1", "must not be negative"},
  };
  for (const auto& c : cases) {
    TMachineSettings settings;
    EXPECT_EQ(SetMachineOption(settings, c.option, c.value), c.reason) << c.option << " " << c.value;
    EXPECT_EQ(settings, TMachineSettings{});
  }
  TMachineSettings settings;
  // Each width could be accepted by itself; the clash lies in the pair. Equal widths are refused
  // too, so 6 against 6 fails and 6.5 passes.
  settings.ToolDiameter = 6;
  settings.Profile.TabWidth = 6;
  EXPECT_EQ(MachineSettingsConflict(settings), "--tab-width 6: must be above the tool diameter 6");
  settings.Profile.TabWidth = 6.5;
  EXPECT_EQ(MachineSettingsConflict(settings), "");
}

TEST(MachineSettings, ASideBesideTheLinesNeedsTheToolsDiameter) {
  TMachineSettings settings;
  EXPECT_EQ(MachineSettingsConflict(settings), "");
  settings.Side = TToolSide::Outside;
  EXPECT_EQ(MachineSettingsConflict(settings), "--side outside needs --tool-diameter");
  settings.ToolDiameter = 6;
  EXPECT_EQ(MachineSettingsConflict(settings), "");
  settings.Side = TToolSide::On;
  // Written straight to the field, because the setter refuses a diameter of 0.
  settings.ToolDiameter = 0;
  EXPECT_EQ(MachineSettingsConflict(settings), "") << "on the lines, the width does not matter";
}

}  // namespace
