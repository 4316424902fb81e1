// The stages of a machine program's tool path, from the chained drawing to the moves.
#include "cam/program/ToolPath.h"

#include <iterator>
#include <utility>

#include "cam/geometry/Contours.h"
#include "cam/ops/Bore.h"
#include "cam/ops/Drill.h"
#include "cam/ops/Order.h"
#include "cam/ops/Pocket.h"
#include "cam/ops/ToolRadius.h"

namespace {

// The contours that `operation` cuts, in its cutting order and on its side of the lines, and the
// holes it drills first (in `holes`, in their order from the tool at `from`). Which closed contour is
// a hole is decided among these alone.
std::vector<TContour> OperationContours(const std::vector<TCadData>& entities,
                                        const std::vector<TDrawnPoint>& points, const TProgramPlan& plan,
                                        const TOperationPlan& operation, TCutPoint from,
                                        std::vector<TCutPoint>& holes, std::vector<std::string>& warnings) {
  const TMachineSettings& settings = operation.Settings;
  std::vector<TContour> contours = ContoursOfDrawing(entities, plan.Units.Scale, operation.Layers);
  holes = DrillHoles(points, contours, settings, plan.Units.Scale, operation.Layers, from);
  if (operation.Kind == TOperationKind::Drill) contours.clear();
  std::vector<TContour> ordered;
  ordered.reserve(contours.size());
  for (size_t i : OrderContours(contours, settings.Order)) ordered.push_back(std::move(contours[i]));
  if (settings.Side == TToolSide::On || settings.Side == TToolSide::Pocket) return ordered;
  std::vector<std::string> told;
  ordered = CompensateToolRadius(ordered, settings.ToolDiameter / 2, settings.Side, plan.Units.Scale, told);
  for (std::string& warning : told)
    warnings.push_back(operation.Name.empty() ? std::move(warning)
                                              : "operation \"" + operation.Name + "\": " + warning);
  return ordered;
}

}  // namespace

TToolPath PlanToolPath(const std::vector<TCadData>& entities, const TProgramPlan& plan,
                       const std::vector<TDrawnPoint>& points) {
  const double safeZ = plan.Settings.SafeZ;
  TToolPath path;
  std::vector<TMove>& moves = path.Moves;
  TCutPoint tool{0, 0};
  moves.push_back({TMoveKind::Retract, tool, safeZ, {}, 0, 0, 0});
  bool raised = true;
  int toolNumber = 0;  // in the machine; 0: none known
  const bool changesTools = plan.FromJob && plan.ToolChange != TToolChange::Split;
  for (size_t o = 0; o < plan.Operations.size(); ++o) {
    const TOperationPlan& operation = plan.Operations[o];
    std::vector<TCutPoint> holes;
    std::vector<TContour> contours =
        OperationContours(entities, points, plan, operation, tool, holes, path.Warnings);
    // With Pocket the closed contours are pockets; the open ones are cut on the line.
    std::vector<TContour> pockets;
    if (operation.Settings.Side == TToolSide::Pocket) {
      for (TContour& contour : contours)
        if (contour.Closed) pockets.push_back(std::move(contour));
      std::erase_if(contours, [](const TContour& contour) { return contour.Closed; });
    }
    const size_t first = path.Contours.size();
    bool begun = false;
    // The operation's tool goes in at the safe height before its first cut.
    const auto begin = [&](size_t c) {
      if (!begun && changesTools && operation.Tool && operation.Tool->Number != toolNumber) {
        if (!raised) moves.push_back({TMoveKind::Retract, tool, safeZ, {}, 0, c, o});
        raised = true;
        moves.push_back({TMoveKind::ToolChange, tool, safeZ, {}, 0, c, o});
        toolNumber = operation.Tool->Number;
      }
      begun = true;
    };
    if (!holes.empty()) {
      begin(first);
      if (!raised) moves.push_back({TMoveKind::Retract, tool, safeZ, {}, 0, first, o});
      raised = true;  // each hole ends above the work
      for (const TCutPoint& hole : holes)
        moves.push_back({TMoveKind::Drill, hole, -operation.Depths.back(), {}, 0, first, o});
      tool = holes.back();
    }
    if (!pockets.empty())
      AddPocketMoves(pockets, operation, o, safeZ, plan.Units.Scale, path, tool, raised, begin);
    const size_t firstCut = path.Contours.size();
    path.Contours.insert(path.Contours.end(), std::make_move_iterator(contours.begin()),
                         std::make_move_iterator(contours.end()));
    for (size_t c = firstCut; c < path.Contours.size(); ++c) {
      const TContour& contour = path.Contours[c];
      if (contour.Segments.empty()) continue;
      begin(c);
      for (size_t pass = 0; pass < operation.Depths.size(); ++pass) {
        const double z = -operation.Depths[pass];
        if (pass == 0 || !contour.Closed) {
          if (!raised) moves.push_back({TMoveKind::Retract, tool, safeZ, {}, 0, c, o});
          tool = contour.Segments.front().Start;
          moves.push_back({TMoveKind::Travel, tool, safeZ, {}, 0, c, o});
        }
        // A circle beside the lines with a ramp angle is entered by a helix from the pass above.
        const bool helix = operation.Settings.RampAngle && operation.Settings.Side != TToolSide::On &&
                           IsBoredCircle(contour);
        const double top = pass == 0 ? 0 : -operation.Depths[pass - 1];
        if (!helix || pass == 0) moves.push_back({TMoveKind::Plunge, tool, helix ? top : z, {}, 0, c, o});
        if (helix) AddBoreHelix(contour.Segments.front(), top, z, *operation.Settings.RampAngle, c, o, moves);
        raised = false;
        for (const TCutSegment& s : contour.Segments) {
          moves.push_back({s.IsArc ? TMoveKind::Arc : TMoveKind::Line, s.End, z, s.Center, s.Sweep, c, o});
          tool = s.End;
        }
      }
    }
  }
  if (!raised)
    moves.push_back(
        {TMoveKind::Retract, tool, safeZ, {}, 0, path.Contours.size() - 1, moves.back().Operation});
  return path;
}
