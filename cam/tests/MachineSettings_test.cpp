// The machine options' values: what is taken, what is refused and why, and their texts read back.
#include "cam/program/MachineSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(MachineSettings, ValuesAreTakenOrRefusedWithTheReason) {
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
      {"side", "left", "must be outside or inside or on"},
      {"rapid-rate", "0", "must be above 0"},
      {"accel", "-1", "must be above 0"},
      {"tool-change-time", "0", ""},
      {"tool-change-time", "-1", "must not be negative"},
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
  settings.RapidRate = 12000.5;
  settings.Accel = 1234;
  settings.ToolChangeTime = 0;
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

}  // namespace
