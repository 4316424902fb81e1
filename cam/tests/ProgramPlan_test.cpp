// The plan of a program: its units from the drawing's header and the settings, and the depths of its
// passes.
#include "cam/program/ProgramPlan.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The header's code and the chosen units together give a scale, an inch flag and, at times, a
// note. With neither a post nor a unit asked for, the scale stays 1; a post takes feet as inches,
// so code 2 gives 12.
TEST(ProgramPlan, UnitsFromTheHeadersUnitsToTheProgramsUnits) {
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
    // Program units per drawing unit: metres (code 6) to millimetres give 1000.
    double scale;
    bool inch;
    // Expected where a unit is needed but the code names none.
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
    const TProgramUnits units = PlanProgram(c.code, c.settings).Units;
    // The tolerance is relative, so 1 / 25.4 is held as tightly as 1000.
    EXPECT_NEAR(units.Scale, c.scale, 1e-12 * c.scale) << c.what;
    EXPECT_EQ(units.Inch, c.inch) << c.what;
    EXPECT_EQ(!units.Note.empty(), c.note) << c.what << ": " << units.Note;
  }
}

// Depths step down by the step-down and the last is cut short: 1 by 0.3 ends 0.9, 1, not 1.2. A
// depth of 0 still gives one pass.
TEST(ProgramPlan, PassDepthsEndExactlyAtTheDepth) {
  const struct {
    double depth;
    // Without a value, one pass goes to the full depth.
    std::optional<double> stepDown;
    std::vector<double> depths;
  } cases[] = {
      {3, std::nullopt, {3}},
      {3, 1, {1, 2, 3}},
      {1, 0.3, {0.3, 0.6, 0.9, 1}},
      {0.3, 0.1, {0.1, 0.2, 0.3}},  // 3 x 0.1 lands a hair beyond 0.3: no extra pass
      {0.7, 0.1, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7}},
      {2, 5, {2}},
      {0, 1, {0}},
  };
  for (const auto& c : cases) {
    TMachineSettings settings;
    settings.Depth = c.depth;
    settings.StepDown = c.stepDown;
    // Copied, as the plan is a temporary that ends with this statement.
    const std::vector<double> depths = PlanProgram(4, settings).Operations.front().Depths;
    // Stops the test on a mismatch, before the loop could index past the expected depths.
    ASSERT_EQ(depths.size(), c.depths.size()) << c.depth << " by " << c.stepDown.value_or(0);
    for (size_t i = 0; i < depths.size(); ++i) EXPECT_NEAR(depths[i], c.depths[i], 1e-12);
    // Exact, unlike the depths above: 3 * 0.1 in doubles is not 0.3 and would fail here.
    EXPECT_EQ(depths.back(), c.depth);
  }
}

}  // namespace
