// The stages of a machine program's tool path, from the chained drawing to the moves.
#include "cam/program/ToolPath.h"

#include <utility>

#include "cam/geometry/Contours.h"
#include "cam/ops/Order.h"
#include "cam/ops/ToolRadius.h"

TToolPath PlanToolPath(const std::vector<TCadData>& entities, const TProgramPlan& plan) {
  const TMachineSettings& settings = plan.Settings;
  TToolPath path;
  std::vector<TContour> contours = ContoursOfDrawing(entities, plan.Units.Scale);
  const std::vector<size_t> order = OrderContours(contours, settings.Order);
  path.Contours.reserve(order.size());
  for (size_t i : order) path.Contours.push_back(std::move(contours[i]));
  if (settings.Side != TToolSide::On)
    path.Contours = CompensateToolRadius(path.Contours, settings.ToolDiameter / 2, settings.Side,
                                         plan.Units.Scale, path.Warnings);

  const std::vector<double>& depths = plan.Depths;
  std::vector<TMove>& moves = path.Moves;
  TCutPoint tool{0, 0};
  moves.push_back({TMoveKind::Retract, tool, settings.SafeZ, {}, 0, 0});
  bool raised = true;
  for (size_t c = 0; c < path.Contours.size(); ++c) {
    const TContour& contour = path.Contours[c];
    if (contour.Segments.empty()) continue;
    for (size_t pass = 0; pass < depths.size(); ++pass) {
      const double z = -depths[pass];
      if (pass == 0 || !contour.Closed) {
        if (!raised) moves.push_back({TMoveKind::Retract, tool, settings.SafeZ, {}, 0, c});
        tool = contour.Segments.front().Start;
        moves.push_back({TMoveKind::Travel, tool, settings.SafeZ, {}, 0, c});
      }
      moves.push_back({TMoveKind::Plunge, tool, z, {}, 0, c});
      raised = false;
      for (const TCutSegment& s : contour.Segments) {
        moves.push_back({s.IsArc ? TMoveKind::Arc : TMoveKind::Line, s.End, z, s.Center, s.Sweep, c});
        tool = s.End;
      }
    }
  }
  if (!raised) moves.push_back({TMoveKind::Retract, tool, settings.SafeZ, {}, 0, path.Contours.size() - 1});
  return path;
}
