// The stop-to-stop estimate and its report.
#include "cam/gcode/Estimate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMmPerInch = 25.4;

// The first point sets both corners, because Low and High start at zero and would otherwise pull
// the origin into the extents: a first move to X5 gives 5 to 5, not 0 to 5.
void Include(TEstimate& estimate, double x, double y, double z) {
  if (!estimate.Moves) {
    estimate.Low = estimate.High = {x, y, z};
    estimate.Moves = true;
    return;
  }
  estimate.Low = {std::min(estimate.Low.X, x), std::min(estimate.Low.Y, y), std::min(estimate.Low.Z, z)};
  estimate.High = {std::max(estimate.High.X, x), std::max(estimate.High.Y, y), std::max(estimate.High.Z, z)};
}

// The arc's ends and the points where it crosses the axes through its centre.
void IncludeArc(TEstimate& estimate, const TGcodePoint& from, const TGcodeMotion& arc) {
  const double radius = std::hypot(from.X - arc.CenterX, from.Y - arc.CenterY);
  const double start = std::atan2(from.Y - arc.CenterY, from.X - arc.CenterX);
  const double sweep = ArcSweep(from, arc);
  // The start angle lies within ±π and the sweep is at most a whole turn, so ±8 quarters cover
  // every axis angle the arc can cross.
  for (int quarter = -8; quarter <= 8; ++quarter) {
    const double angle = quarter * kPi / 2;
    const double along = sweep > 0 ? angle - start : start - angle;
    // Strictly between the ends, as Add includes the arc's end itself. From angle 0 with a sweep
    // of -3π/2, quarter -1 gives along = π/2 and t = 1/3, so Z there is a third of the way to its
    // end.
    if (along > 0 && along < std::fabs(sweep)) {
      const double t = along / std::fabs(sweep);
      Include(estimate, arc.CenterX + radius * std::cos(angle), arc.CenterY + radius * std::sin(angle),
              from.Z + t * (arc.To.Z - from.Z));
    }
  }
}

std::string Number(double value, bool inch) {
  char text[64];
  std::snprintf(text, sizeof text, inch ? "%.4f" : "%.3f", value);
  return text;
}

}  // namespace

double StopToStopSeconds(double length, double rate, double accel) {
  if (length <= 0) return 0;
  // From mm/min to mm/s, to match the acceleration.
  const double speed = rate / 60;
  // Speeding up to `speed` and slowing down again covers speed² / accel.
  if (length >= speed * speed / accel) return length / speed + speed / accel;
  // Half the length is spent speeding up, which takes sqrt(length / accel), and the other half
  // slowing down. At 6000 mm/min and 500 mm/s² the full speed needs 20 mm, so a 5 mm move takes 2
  // * sqrt(0.01) = 0.2 s.
  return 2 * std::sqrt(length / accel);
}

// Motions must come in program order, since each is measured from the end of the one before.
// Totals stay in program units; only the timing is converted to millimetres.
void TEstimator::Add(const TGcodeMotion& motion, bool inch) {
  TEstimate& estimate = estimate_;
  estimate.Inch = inch;
  const double toMm = inch ? kMmPerInch : 1;
  const TGcodePoint& from = from_;
  switch (motion.Kind) {
    case TGcodeMotionKind::Traverse: {
      const double length = MotionLength(from, motion);
      estimate.TravelLength += length;
      estimate.Seconds += StopToStopSeconds(length * toMm, machine_.RapidRate, machine_.Accel);
      break;
    }
    case TGcodeMotionKind::Feed:
    case TGcodeMotionKind::Arc: {
      const double length = MotionLength(from, motion);
      estimate.CuttingLength += length;
      // Length and feed share the program's units, so nothing is converted: 300 mm at 600 mm/min
      // is 30 s. The programmed feed counts here even above the rapid rate.
      estimate.FeedSeconds += length / motion.Feed * 60;
      const double rate = std::min(motion.Feed * toMm, machine_.RapidRate);
      estimate.Seconds += StopToStopSeconds(length * toMm, rate, machine_.Accel);
      // Exact comparison works because the reader carries an unnamed axis over unchanged. Each
      // peck of a drilling cycle counts: G83 from R1 to Z-5 with Q2 feeds to -1, -3 and -5, three
      // plunges.
      if (motion.Kind == TGcodeMotionKind::Feed && motion.To.Z < from.Z && motion.To.X == from.X &&
          motion.To.Y == from.Y)
        ++estimate.Plunges;
      if (motion.Kind == TGcodeMotionKind::Arc) IncludeArc(estimate, from, motion);
      break;
    }
    case TGcodeMotionKind::Dwell:
      estimate.Seconds += motion.Seconds;
      break;
    case TGcodeMotionKind::ToolChange:
    case TGcodeMotionKind::Pause:
      ++estimate.ToolChanges;
      estimate.Seconds += machine_.ToolChangeTime;
      break;
  }
  const bool moves = motion.Kind == TGcodeMotionKind::Traverse || motion.Kind == TGcodeMotionKind::Feed ||
                     motion.Kind == TGcodeMotionKind::Arc;
  // Dwells, tool changes and pauses only repeat the standing position, so they must not set Moves
  // or widen the extents.
  if (moves) Include(estimate, motion.To.X, motion.To.Y, motion.To.Z);
  // Last, because `from` refers to from_ and the lengths above need the old position.
  from_ = motion.To;
}

TEstimate EstimateProgram(const TGcodeProgram& program, const TMachineSettings& machine) {
  TEstimator estimator(machine);
  for (const TGcodeMotion& motion : program.Motions) estimator.Add(motion, program.Inch);
  TEstimate estimate = estimator.Result();
  // A program without motions never calls Add, so its units are set here.
  estimate.Inch = program.Inch;
  return estimate;
}

std::string DurationText(double seconds) {
  // Rounded before it is split, so that the carry reaches minutes and hours: 3599.7 gives 1:00:00.
  const long whole = std::lround(std::max(seconds, 0.0));
  char text[96];
  std::snprintf(text, sizeof text, "%.1f s (%ld:%02ld:%02ld)", seconds, whole / 3600, whole / 60 % 60,
                whole % 60);
  return text;
}

std::string EstimateReport(const TEstimate& e, const TMachineSettings& machine) {
  const bool inch = e.Inch;
  const std::string units = inch ? " inch" : " mm";
  char model[160];
  std::snprintf(model, sizeof model,
                "stop-to-stop (every move from rest to rest at %g mm/s², traverses at %g mm/min, %g s per "
                "tool change)",
                machine.Accel, machine.RapidRate, machine.ToolChangeTime);
  std::string report;
  const auto line = [&report](const char* name, const std::string& value) {
    report.append(name).append(": ").append(value).append("\n");
  };
  line("model", model);
  line("cutting length", Number(e.CuttingLength, inch) + units);
  line("travel length", Number(e.TravelLength, inch) + units);
  line("plunges", std::to_string(e.Plunges));
  line("tool changes", std::to_string(e.ToolChanges));
  if (e.Moves) {
    line("z range", Number(e.Low.Z, inch).append(" to ").append(Number(e.High.Z, inch)).append(units));
    line("extents", std::string("X ")
                        .append(Number(e.Low.X, inch))
                        .append(" to ")
                        .append(Number(e.High.X, inch))
                        .append(", Y ")
                        .append(Number(e.Low.Y, inch))
                        .append(" to ")
                        .append(Number(e.High.Y, inch))
                        .append(units));
  } else {
    line("z range", "none");
    line("extents", "none");
  }
  line("feed time", DurationText(e.FeedSeconds));
  line("estimate", DurationText(e.Seconds));
  return report;
}
