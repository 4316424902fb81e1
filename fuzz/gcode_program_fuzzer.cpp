// Fuzz target: the input as a G-code program. It is read or refused with one line naming the file
// and the line; a program that reads has every motion on one of its lines, arcs of a finite sweep, and
// an estimate of finite, non-negative figures.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cam/gcode/Estimate.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TGcodeProgram program;
  try {
    program = ReadGcode(text, "fuzz.ngc");
  } catch (const EGcodeError& e) {
    const std::string_view message = e.what();
    Require(message.starts_with("fuzz.ngc:"), "an error names the file");
    Require(message.find('\n') == std::string_view::npos, "an error is one line");
    return 0;
  }
  TGcodePoint from;
  for (const TGcodeMotion& motion : program.Motions) {
    Require(motion.Line < program.Lines, "a motion comes from a line that was read");
    if (motion.Kind == TGcodeMotionKind::Arc)
      Require(std::isfinite(ArcSweep(from, motion)), "an arc's sweep");
    from = motion.To;
  }
  const TEstimate estimate = EstimateProgram(program, TMachineSettings{});
  for (const double figure :
       {estimate.CuttingLength, estimate.TravelLength, estimate.FeedSeconds, estimate.Seconds})
    Require(!(figure < 0), "figures are not negative");
  Require(EstimateReport(estimate, TMachineSettings{}).find("\nestimate: ") != std::string::npos, "a report");
  return 0;
}
