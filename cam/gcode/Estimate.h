// The machining-time estimate of a program read by the G-code reader, and its figures: lengths,
// plunges, tool changes, extents. The model is stop-to-stop: every move starts and ends at rest,
// speeds up at the machine's acceleration to its feed (a traverse to the rapid rate) and slows down
// to its end; dwells and a fixed time per tool change are added. A controller that blends moves
// never takes longer, so the estimate is an upper bound of the motion's time.
#pragma once

#include <cstddef>
#include <string>

#include "cam/gcode/GcodeReader.h"
#include "cam/program/MachineSettings.h"

struct TEstimate {
  bool Inch = false;         // the program's units, which the lengths and extents are in
  double CuttingLength = 0;  // feed moves and arcs, in 3-D
  double TravelLength = 0;   // traverses
  size_t Plunges = 0;        // feed moves down in Z without moving in the plane
  size_t ToolChanges = 0;    // each M6 and each M0 pause
  bool Moves = false;        // whether the program moves at all; the extents are meaningless without
  TGcodePoint Low, High;     // the extents of every point the moves pass through
  double FeedSeconds = 0;    // the feed moves' lengths over their feeds, without acceleration
  double Seconds = 0;        // the stop-to-stop estimate
};

// The time of a move of `length` millimetres from rest to rest at up to `rate` mm/min, with
// acceleration and deceleration `accel` mm/s²: a trapezoid of speeds, or a triangle for a move too
// short to reach the rate.
double StopToStopSeconds(double length, double rate, double accel);

// The estimate of `program` on the machine of `machine` (its rapid rate, acceleration and tool-change
// time, in millimetres whatever the program's units). A feed above the rapid rate runs at the rapid
// rate, the machine's top speed.
TEstimate EstimateProgram(const TGcodeProgram& program, const TMachineSettings& machine);

// The estimate made motion by motion, as ReadGcodeMotions hands them over, without keeping them.
class TEstimator {
 public:
  explicit TEstimator(const TMachineSettings& machine) : machine_(machine) {}
  // The program's next motion; `inch`: the program is in inches.
  void Add(const TGcodeMotion& motion, bool inch);
  const TEstimate& Result() const { return estimate_; }

 private:
  TMachineSettings machine_;
  TEstimate estimate_;
  TGcodePoint from_;  // where the tool stands: the origin at the start
};

// "754.2 s (0:12:34)": seconds with one decimal, then hours, minutes and seconds.
std::string DurationText(double seconds);

// The report of the command line, one "name: value" line each, ended by '\n': the model, cutting
// length, travel length, plunges, tool changes, z range, extents, feed time and estimate.
std::string EstimateReport(const TEstimate& estimate, const TMachineSettings& machine);
