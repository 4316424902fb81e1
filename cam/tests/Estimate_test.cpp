// The stop-to-stop estimate on moves whose times are worked out by hand, and its report.
#include "cam/gcode/Estimate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// With the default machine: traverses at 5000 mm/min (83.333 mm/s), 500 mm/s², 30 s per tool change.
// A move of length L at speed v reaches v when L >= v² / a and then takes L / v + v / a; a shorter one
// takes 2 sqrt(L / a).
TEST(Estimate, EachMoveFromRestToRest) {
  // Each program starts at the origin, and the expected seconds are written out term by term so
  // they can be checked by hand. `G1 X100 F600` runs at 10 mm/s: 100 / 10 s for the length plus 10
  // / 500 s for speeding up and slowing down, 10.02 s together.
  struct Case {
    const char* program;
    double seconds;
    const char* why;
  } cases[] = {
      {"G0 X10", 2 * std::sqrt(10.0 / 500), "a traverse too short for the rapid rate (v²/a = 13.9 mm)"},
      {"G0 X100", 100 / (5000 / 60.0) + (5000 / 60.0) / 500, "a traverse at the rapid rate"},
      {"G1 X100 F600", 100 / 10.0 + 10.0 / 500, "a cut at 10 mm/s"},
      {"G1 X0.1 F600", 2 * std::sqrt(0.1 / 500), "a cut too short for its feed (v²/a = 0.2 mm)"},
      {"G1 X100 F600\nG1 X200", 2 * (100 / 10.0 + 10.0 / 500), "two cuts: each stops at its end"},
      {"G0 X10\nG2 X10 I-10 F600", 2 * std::sqrt(10.0 / 500) + 20 * M_PI / 10 + 10.0 / 500, "a whole circle"},
      {"G0 X10\nG3 X-10 R10 F600", 2 * std::sqrt(10.0 / 500) + 10 * M_PI / 10 + 10.0 / 500, "a half circle"},
      {"G1 X100 F10000", 100 / (5000 / 60.0) + (5000 / 60.0) / 500, "a feed above the rapid rate"},
      {"G20\nG1 X1 F60", 1 + 25.4 / 500, "an inch at 60 inches per minute: 25.4 mm/s"},
      {"G4 P2.5", 2.5, "a dwell"},
      {"T1 M6\nM0\nM1", 60, "a tool change and a pause; an optional stop takes nothing"},
      {"G0 Z5\nG98 G82 X0 Y0 Z-1 R1 P0.5 F60",
       2 * std::sqrt(5.0 / 500) + 2 * std::sqrt(4.0 / 500) + (2 / 1.0 + 1.0 / 500) + 0.5 +
           2 * std::sqrt(6.0 / 500),
       "up 5, a drilling cycle: down 4 to R, 2 at 1 mm/s, the dwell, 6 back up to the start height"},
  };
  // Each case runs on the default machine, so a change of its default rate, acceleration or tool
  // change time moves these expectations.
  for (const Case& c : cases) {
    const TEstimate estimate = EstimateProgram(ReadGcode(c.program, "p.ngc"), TMachineSettings{});
    EXPECT_NEAR(estimate.Seconds, c.seconds, 1e-9) << c.why;
  }
}

// Inches apply to the program's coordinates and feeds only; the machine's rate stays in mm/min and
// its acceleration in mm/s², whatever units the program selects.
TEST(Estimate, TheMachinesLimitsAreInMillimetres) {
  TMachineSettings machine;
  machine.RapidRate = 600;
  machine.Accel = 100;
  machine.ToolChangeTime = 12;
  // 10 mm/s reaches its speed after 1 mm: 50 mm take 5 s + 0.1 s; 2 inches at 20 in/min the same.
  const TEstimate mm = EstimateProgram(ReadGcode("G0 X50\nM6", "p.ngc"), machine);
  // An M6 costs the tool change time even without a T word beside it.
  EXPECT_NEAR(mm.Seconds, 5.1 + 12, 1e-9);
  // 20 in/min is 508 mm/min, below the limit of 600, so the feed is not capped: 50.8 mm take 6 s,
  // plus 0.085 s for the acceleration.
  const TEstimate inch = EstimateProgram(ReadGcode("G20\nG1 X2 F20", "p.ngc"), machine);
  EXPECT_NEAR(inch.Seconds, 50.8 / (508 / 60.0) + (508 / 60.0) / 100, 1e-9);
}

TEST(Estimate, TheReportsFiguresInTheProgramsUnits) {
  const char* program =
      "G21 G90\nG0 Z5\nG0 X10 Y0\nG1 Z-1 F100\nG3 X10 Y0 I-10 J0 F600\nG1 Z-2\nG1 X20 Z-2.5\nG0 Z5\nT2 "
      "M6\nM0\n"
      "G4 P3\nM2\n";
  const TEstimate estimate = EstimateProgram(ReadGcode(program, "p.ngc"), TMachineSettings{});
  // The cuts are 6 mm from Z5 to Z-1, the circle of radius 10 about the origin, 1 mm to Z-2 and
  // the slanted cut, 10 across and 0.5 down.
  EXPECT_NEAR(estimate.CuttingLength, 6 + 20 * M_PI + 1 + std::hypot(10, 0.5), 1e-9);
  EXPECT_NEAR(estimate.TravelLength, 5 + 10 + 7.5, 1e-9);
  EXPECT_EQ(estimate.Plunges, 2u) << "down without moving in the plane; the last cut goes down as it moves";
  // The M6 and the M0 pause count one each.
  EXPECT_EQ(estimate.ToolChanges, 2u);
  EXPECT_EQ(estimate.Low, (TGcodePoint{-10, -10, -2.5})) << "the circle's far side counts";
  EXPECT_EQ(estimate.High, (TGcodePoint{20, 10, 5}));
  // Feed time is length over programmed feed, without the acceleration term: 3.6 s for the first 6
  // mm at 100 mm/min and 7.4 s for the rest at 600.
  EXPECT_NEAR(estimate.FeedSeconds, 60 * (6 / 100.0 + (20 * M_PI + 1 + std::hypot(10, 0.5)) / 600), 1e-9);

  const std::string report = EstimateReport(estimate, TMachineSettings{});
  EXPECT_NE(report.find("model: stop-to-stop"), std::string::npos) << report;
  // The line breaks on both sides tie the match to a whole line, so an extra digit or another unit
  // fails.
  EXPECT_NE(report.find("\ncutting length: 79.844 mm\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\ntravel length: 22.500 mm\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\nplunges: 2\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\ntool changes: 2\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\nz range: -2.500 to 5.000 mm\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\nextents: X -10.000 to 20.000, Y -10.000 to 10.000 mm\n"), std::string::npos)
      << report;
  EXPECT_NE(report.find("\nfeed time: 11.0 s (0:00:11)\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\nestimate: " + DurationText(estimate.Seconds) + "\n"), std::string::npos) << report;

  // Inch figures carry four decimals where millimetres carry three.
  const std::string inch = EstimateReport(EstimateProgram(ReadGcode("G20\nG1 X1.5 F10", "p.ngc"), {}), {});
  EXPECT_NE(inch.find("\ncutting length: 1.5000 inch\n"), std::string::npos) << inch;
  // Without a move there is no lowest or highest point to print.
  const std::string none = EstimateReport(EstimateProgram(ReadGcode("M2", "p.ngc"), {}), {});
  EXPECT_NE(none.find("\nextents: none\n"), std::string::npos) << none;
}

TEST(Estimate, DurationsInSecondsThenHoursMinutesAndSeconds) {
  EXPECT_EQ(DurationText(754.2), "754.2 s (0:12:34)");
  EXPECT_EQ(DurationText(3725.04), "3725.0 s (1:02:05)");
  EXPECT_EQ(DurationText(0), "0.0 s (0:00:00)");
  // Rounding must carry into the minutes: 59.96 s prints as 60.0, so the clock part has to read
  // 0:01:00.
  EXPECT_EQ(DurationText(59.96), "60.0 s (0:01:00)");
}

}  // namespace
