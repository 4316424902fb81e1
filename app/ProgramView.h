// The program's moves in the view (View > Program): the motions the G-code reader reads from the text
// the memo shows, so that what is drawn is what would be run. Cuts in a colour by depth (the deepest
// darkest), travels dashed as the tool path's, plunges as points; and the tool at one step of the
// program as a circle of its diameter.
#pragma once

#include <cstddef>

#include "cam/gcode/GcodeReader.h"

// The marker's colour (red, green, blue): apart from the drawing's red and the tool path's cyan.
inline constexpr float kMarkerColor[3] = {1.0f, 0.0f, 1.0f};

class TProgramView {
 public:
  // Shows `program`; its moves are compiled when next drawn.
  void Set(TGcodeProgram program);
  void Clear();
  bool Empty() const { return program_.Motions.empty(); }
  const TGcodeProgram& Program() const { return program_; }

  // Where the tool stands after the first `step` motions (the origin before any).
  TGcodePoint ToolAt(size_t step) const;
  // The step after the last motion that line `line` of the program made; the step of the line's
  // place in the program when it made none (0 before the first motion).
  size_t StepOfLine(size_t line) const;

  // Needs the rendering context current. Draws in the current model-view matrix, every coordinate
  // divided by `scale` (the program's units per drawing unit), and the tool after `step` motions as a
  // circle of `toolDiameter` (program units; 0: a small circle of fixed size on the screen).
  void Draw(double scale, size_t step, double toolDiameter);

 private:
  void Compile(double scale);

  TGcodeProgram program_;
  unsigned list_ = 0;
  bool compiled_ = false;
  double compiledScale_ = 0;
};
