// The tool path over the drawing (View > Tool path): the travel moves of the machine program that
// "G CODE" shows, as thin dashed lines, each contour's start marked with its number in cutting
// order, and the holes drilled as dots; where the tool runs beside the lines (tool-radius compensation,
// pockets) or the cut is dressed (leads, ramps, corner relief), its cuts too, and the holding tabs as
// marks on them. It follows the program's plan, so that a new order, new passes or another side show
// at once.
#pragma once

#include <vector>

#include "cam/program/ProgramPlan.h"
#include "cam/program/ToolPath.h"
#include "drawing/Dxf_class.h"

// A move of the lifted tool, in drawing coordinates.
struct TTravel {
  TCutPoint From, To;
};

// What the overlay draws of a tool path, in drawing coordinates.
struct TToolPathMarks {
  std::vector<TCutPoint> Starts;  // where each contour's cut begins, in cutting order
  // The travels at the safe height to a contour's start or a hole (between contours, and between the
  // passes of an open contour); not the first, which comes from wherever the machine stands.
  std::vector<TTravel> Travels;
  // Each contour's cut (its first pass), as lines from the plunge on, arcs in chords of at most
  // kCutChordDegrees: given only when asked for, since on the lines the drawing shows them.
  std::vector<std::vector<TCutPoint>> Cuts;
  std::vector<TCutPoint> Tabs;   // the middle of each holding tab
  std::vector<TCutPoint> Holes;  // where holes are drilled, in drilling order
};

inline constexpr double kCutChordDegrees = 5;

// The marks of `path`, planned by `plan` in the program's units, back in the drawing's; with its cuts
// when `withCuts`.
TToolPathMarks ToolPathMarksOf(const TToolPath& path, const TProgramPlan& plan, bool withCuts = false);

// The overlay's colour (red, green, blue): apart from the drawing's red.
inline constexpr float kToolPathColor[3] = {0.0f, 1.0f, 1.0f};
// The tabs' marks: apart from the path's cyan.
inline constexpr float kTabColor[3] = {1.0f, 0.6f, 0.0f};
inline constexpr float kTabMarkPixels = 7;

// Draws the tool path in the drawing's coordinates (the current model-view matrix): travels dashed,
// starts as points with their numbers beside them at a fixed size on the screen, over the drawing. The
// path is planned and compiled into a display list of its own when first drawn, and again when the
// drawing or the plan changed.
class TToolPathOverlay {
 public:
  // The drawing was read anew.
  void DrawingChanged() { planned_ = false; }
  // Needs the rendering context current.
  void Draw(const TDxf_Class& drawing, const TProgramPlan& plan);
  const TToolPathMarks& Marks() const { return marks_; }

 private:
  void Compile();

  TToolPathMarks marks_;
  TProgramPlan plan_;
  bool planned_ = false;
  unsigned list_ = 0;
};
