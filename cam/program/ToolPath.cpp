// The stages of a machine program's tool path, from the chained drawing to the moves.
#include "cam/program/ToolPath.h"

#include <iterator>
#include <utility>

#include "cam/geometry/Contours.h"
#include "cam/geometry/MeasuredPath.h"
#include "cam/ops/Drill.h"
#include "cam/ops/Order.h"
#include "cam/ops/Pocket.h"
#include "cam/ops/ProfileDressing.h"
#include "cam/ops/ProfilePasses.h"
#include "cam/ops/ToolRadius.h"

namespace {

void AddWarnings(std::vector<std::string>& told, const TOperationPlan& operation,
                 std::vector<std::string>& warnings) {
  for (std::string& warning : told)
    warnings.push_back(operation.Name.empty() ? std::move(warning)
                                              : "operation \"" + operation.Name + "\": " + warning);
}

// What an operation cuts and drills, before the moves.
struct TOperationWork {
  std::vector<TCutPoint> Holes;  // drilled first, in their order from the tool
  std::vector<TContour> Drawn;   // the contours as drawn, in cutting order, where they are kept
  std::vector<TContour> Paths;   // the same on the operation's side of the lines
};

// The contours that `operation` cuts, in its cutting order and on its side of the lines, and the
// holes it drills first, in their order from the tool at `from`. Which closed contour is a hole is
// decided among these alone. The contours as drawn are kept with `keepDrawn`.
TOperationWork OperationWork(const std::vector<TCadData>& entities, const std::vector<TDrawnPoint>& points,
                             const TProgramPlan& plan, const TOperationPlan& operation, TCutPoint from,
                             bool keepDrawn, std::vector<std::string>& warnings) {
  const TMachineSettings& settings = operation.Settings;
  TOperationWork work;
  std::vector<TContour> contours = ContoursOfDrawing(entities, plan.Units.Scale, operation.Layers);
  work.Holes = DrillHoles(points, contours, settings, plan.Units.Scale, operation.Layers, from);
  if (operation.Kind == TOperationKind::Drill) contours.clear();
  work.Drawn.reserve(contours.size());
  for (size_t i : OrderContours(contours, settings.Order)) work.Drawn.push_back(std::move(contours[i]));
  if (settings.Side == TToolSide::On || settings.Side == TToolSide::Pocket) {
    work.Paths = keepDrawn ? work.Drawn : std::move(work.Drawn);
  } else {
    std::vector<std::string> told;
    work.Paths =
        CompensateToolRadius(work.Drawn, settings.ToolDiameter / 2, settings.Side, plan.Units.Scale, told);
    AddWarnings(told, operation, warnings);
  }
  if (!keepDrawn) work.Drawn = {};
  return work;
}

// The dressed paths of a profile operation that asks for tabs, ramps, leads, a direction, a start or
// corner relief.
std::vector<TDressedContour> DressedContours(TOperationWork& work, const TProgramPlan& plan,
                                             const TOperationPlan& operation,
                                             std::vector<std::string>& warnings) {
  const TMachineSettings& settings = operation.Settings;
  const double radius = settings.Side == TToolSide::On ? 0 : settings.ToolDiameter / 2;
  std::vector<std::string> told;
  std::vector<TDressedContour> dressed = DressProfile(work.Drawn, std::move(work.Paths), settings, radius,
                                                      plan.Units.Inch ? 1 / 25.4 : 1, plan.Units.Scale, told);
  AddWarnings(told, operation, warnings);
  return dressed;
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
    const TMachineSettings& settings = operation.Settings;
    const bool dressing = operation.Kind == TOperationKind::Profile && settings.Side != TToolSide::Pocket &&
                          HasProfileDressing(settings);
    TOperationWork work = OperationWork(entities, points, plan, operation, tool, dressing, path.Warnings);
    // With Pocket the closed contours are pockets; the open ones are cut on the line.
    std::vector<TContour> pockets;
    if (settings.Side == TToolSide::Pocket) {
      for (TContour& contour : work.Paths)
        if (contour.Closed) pockets.push_back(std::move(contour));
      std::erase_if(work.Paths, [](const TContour& contour) { return contour.Closed; });
    }
    std::vector<TDressedContour> dressed;
    std::vector<TContour> contours;
    if (dressing) {
      dressed = DressedContours(work, plan, operation, path.Warnings);
      size_t segments = 0;
      for (const TDressedContour& d : dressed) {
        segments += d.Path.Segments.size() + 2 * d.Tabs.size() + 8;
        contours.push_back(d.Path);
        const cam::TMeasuredPath measured(d.Path);
        for (const TTab& tab : d.Tabs) path.Tabs.push_back(measured.PointAt((tab.From + tab.To) / 2));
      }
      // Rising over tabs and entering along leads or ramps splits the cuts: room for them at once, rather
      // than the moves copied each time the list grows.
      moves.reserve(moves.size() + 2 * segments * operation.Depths.size());
    } else {
      contours = std::move(work.Paths);
    }
    const TProfilePasses passes{operation.Depths, settings.RampAngle,
                                -settings.Depth + settings.Profile.TabHeight.value_or(settings.Depth / 3),
                                settings.Profile.Overcut};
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
    if (!work.Holes.empty()) {
      const size_t first = path.Contours.size();
      begin(first);
      if (!raised) moves.push_back({TMoveKind::Retract, tool, safeZ, {}, 0, first, o});
      raised = true;  // each hole ends above the work
      for (const TCutPoint& hole : work.Holes)
        moves.push_back({TMoveKind::Drill, hole, -operation.Depths.back(), {}, 0, first, o});
      tool = work.Holes.back();
    }
    if (!pockets.empty())
      AddPocketMoves(pockets, operation, o, safeZ, plan.Units.Scale, path, tool, raised, begin);
    const size_t first = path.Contours.size();
    path.Contours.insert(path.Contours.end(), std::make_move_iterator(contours.begin()),
                         std::make_move_iterator(contours.end()));
    for (size_t c = first; c < path.Contours.size(); ++c) {
      const TContour& contour = path.Contours[c];
      if (contour.Segments.empty()) continue;
      begin(c);
      if (!dressed.empty()) {
        // Each contour starts with a travel, which sets the height the trail goes on from.
        TMoveTrail trail{moves, safeZ, tool, safeZ, raised, c, o};
        AppendProfilePasses(dressed[c - first], passes, trail);
        tool = trail.Tool;
        raised = trail.Raised;
        continue;
      }
      for (size_t pass = 0; pass < operation.Depths.size(); ++pass) {
        const double z = -operation.Depths[pass];
        if (pass == 0 || !contour.Closed) {
          if (!raised) moves.push_back({TMoveKind::Retract, tool, safeZ, {}, 0, c, o});
          tool = contour.Segments.front().Start;
          moves.push_back({TMoveKind::Travel, tool, safeZ, {}, 0, c, o});
        }
        moves.push_back({TMoveKind::Plunge, tool, z, {}, 0, c, o});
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
