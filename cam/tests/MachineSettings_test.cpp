// The machine options' values: what is taken, what is refused and why, their texts read back, and the
// program's units from the drawing's header.
#include "cam/MachineSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cam/ProgramUnits.h"

namespace {

TEST(MachineSettings, ValuesAreTakenOrRefusedWithTheReason) {
  const struct {
    const char* option;
    const char* value;
    const char* reason;  // empty: taken
  } cases[] = {
      {"post", "linuxcnc", ""},
      {"post", "grbl", ""},
      {"post", "fanuc", "must be linuxcnc or grbl"},
      {"post", "LinuxCNC", "must be linuxcnc or grbl"},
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
      {"side", "left", "must be outside or inside or on"},
  };
  for (const auto& c : cases) {
    TMachineSettings settings;
    EXPECT_EQ(SetMachineOption(settings, c.option, c.value), c.reason) << c.option << " " << c.value;
    if (*c.reason) {
      EXPECT_EQ(settings, TMachineSettings{}) << "a refused value changes nothing";
    }
  }
}

TEST(MachineSettings, OptionTextsReadBackTheSameSettings) {
  TMachineSettings settings;
  for (const char* option : {"plunge-feed", "step-down", "spindle", "post", "tool-diameter"})
    EXPECT_EQ(MachineOptionText(settings, option), "") << option << " not set";
  EXPECT_EQ(MachineOptionText(settings, "feed"), "1000");
  EXPECT_EQ(MachineOptionText(settings, "order"), "file");
  EXPECT_EQ(MachineOptionText(settings, "side"), "on");

  settings.Post = TPost::Grbl;
  settings.Units = TUnitsChoice::Inch;
  settings.SafeZ = 0.1;
  settings.Feed = 1.0 / 3;
  settings.PlungeFeed = 12345.678;
  settings.Depth = 1e-4;
  settings.StepDown = 0.30000000000000004;
  settings.Spindle = 24000;
  settings.Order = TCutOrder::InsideFirst;
  settings.ToolDiameter = 3.175;
  settings.Side = TToolSide::Inside;
  TMachineSettings readBack;
  for (std::string_view option : kMachineOptions)
    EXPECT_EQ(SetMachineOption(readBack, option, MachineOptionText(settings, option)), "") << option;
  EXPECT_EQ(readBack, settings);
}

TEST(MachineSettings, ASideBesideTheLinesNeedsTheToolsDiameter) {
  TMachineSettings settings;
  EXPECT_EQ(MachineSettingsConflict(settings), "");
  settings.Side = TToolSide::Outside;
  EXPECT_EQ(MachineSettingsConflict(settings), "--side outside needs --tool-diameter");
  settings.ToolDiameter = 6;
  EXPECT_EQ(MachineSettingsConflict(settings), "");
  settings.Side = TToolSide::On;
  settings.ToolDiameter = 0;
  EXPECT_EQ(MachineSettingsConflict(settings), "") << "on the lines, the width does not matter";
}

TEST(ProgramUnits, FromTheHeadersUnitsToTheProgramsUnits) {
  const auto with = [](TPost post, TUnitsChoice units) {
    TMachineSettings s;
    s.Post = post;
    s.Units = units;
    return s;
  };
  const struct {
    const char* what;
    int code;
    TMachineSettings settings;
    double scale;
    bool inch;
    bool note;
  } cases[] = {
      {"no conversion asked", 1, with(TPost::None, TUnitsChoice::Drawing), 1, true, false},
      {"nor for a drawing without units", 0, with(TPost::None, TUnitsChoice::Drawing), 1, false, false},
      {"inch to mm", 1, with(TPost::None, TUnitsChoice::Mm), 25.4, false, false},
      {"mm to inch", 4, with(TPost::Grbl, TUnitsChoice::Inch), 1 / 25.4, true, false},
      {"feet to inch", 2, with(TPost::LinuxCNC, TUnitsChoice::Inch), 12, true, false},
      {"cm to mm", 5, with(TPost::LinuxCNC, TUnitsChoice::Mm), 10, false, false},
      {"m to mm", 6, with(TPost::None, TUnitsChoice::Mm), 1000, false, false},
      {"a post keeps inches", 1, with(TPost::Grbl, TUnitsChoice::Drawing), 1, true, false},
      {"a post keeps millimetres", 4, with(TPost::Grbl, TUnitsChoice::Drawing), 1, false, false},
      {"a post takes feet as inches", 2, with(TPost::Grbl, TUnitsChoice::Drawing), 12, true, false},
      {"a post takes metres as mm", 6, with(TPost::LinuxCNC, TUnitsChoice::Drawing), 1000, false, false},
      {"no units, taken as mm", 0, with(TPost::LinuxCNC, TUnitsChoice::Drawing), 1, false, true},
      {"no units to inch", 0, with(TPost::None, TUnitsChoice::Inch), 1 / 25.4, true, true},
      {"a code of no unit", 99, with(TPost::None, TUnitsChoice::Mm), 1, false, true},
  };
  for (const auto& c : cases) {
    const TProgramUnits units = ResolveProgramUnits(c.code, c.settings);
    EXPECT_NEAR(units.Scale, c.scale, 1e-12 * c.scale) << c.what;
    EXPECT_EQ(units.Inch, c.inch) << c.what;
    EXPECT_EQ(!units.Note.empty(), c.note) << c.what << ": " << units.Note;
  }
}

}  // namespace
