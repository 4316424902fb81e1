// The tool path of a machine program: the drawing's contours in the program's units and in cutting
// order, and the moves that cut them, pass by pass. The program text is written from it, and the
// window draws it over the drawing.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cam/geometry/Contour.h"
#include "cam/program/ProgramPlan.h"
#include "drawing/Dxf_class.h"

enum class TMoveKind {
  Retract,  // up to the safe height where the tool stands
  Travel,   // across at the safe height to the start of a contour
  Plunge,   // down into the work at the plunge feed, to the depth of a pass
  Line,     // a straight cut at the feed
  Arc,      // an arc cut at the feed
  // the operation's tool put in, at the safe height where the tool stands, before its first cut
  ToolChange,
  // a hole drilled at To down to Z, as the operation's settings say (retract plane, pecks, dwell):
  // from the safe height across to the hole, rapid down to the retract plane, in at the plunge feed
  // and back up to the safe height (or to the retract plane, where that is higher)
  Drill,
};

struct TMove {
  TMoveKind Kind = TMoveKind::Line;
  TCutPoint To;          // where the tool stands in the plane after the move
  double Z = 0;          // and its height
  TCutPoint Center;      // Arc: the centre
  double Sweep = 0;      // Arc: degrees, positive counter-clockwise; 360 or -360 a full circle
  size_t Contour = 0;    // the index in TToolPath::Contours of the contour the move belongs to or goes to
                         // (a hole: of the operation's first contour)
  size_t Operation = 0;  // the index in the plan's Operations of the operation it belongs to
};

struct TToolPath {
  std::vector<TContour> Contours;  // in cutting order, in program units
  // From the tool at the origin, the first a retract; the last a retract after the last cut.
  std::vector<TMove> Moves;
  // What the tool-radius compensation could not cut as drawn, a line each.
  std::vector<std::string> Warnings;
  // The middle of each holding tab, in program units.
  std::vector<TCutPoint> Tabs;
};

// The tool path of a chained drawing for `plan`, which was made for the drawing's units: its
// operations one after the other. For each, the stages: the contours of its layers in program units
// (ContoursOfDrawing), the cutting order (OrderContours), the tool-radius compensation
// (CompensateToolRadius: each contour's path takes its place in the order), then the moves: every
// contour is cut whole at one of the operation's depths before its next; an open contour is
// approached from the safe height for every pass, a closed one is entered once and plunged deeper
// where it ends, which is where it starts. A job's operation whose tool differs from the one in the
// machine begins with a tool change, unless the job splits its programs by tool. An operation that
// drills (DrillHoles, from the drawing's `points`) drills its holes before it cuts its contours; one
// of kind Drill cuts no contours.
TToolPath PlanToolPath(const std::vector<TCadData>& entities, const TProgramPlan& plan,
                       const std::vector<TDrawnPoint>& points = {});
