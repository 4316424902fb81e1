// A contour: the connected segments that the tool cuts without lifting, as the machine programs
// take them from a chained drawing and as the tool-radius offset gives them back.
#pragma once

#include <cstddef>
#include <vector>

#include "drawing/CutPath.h"

struct TContour {
  std::vector<TCutSegment> Segments;  // each starts where the one before it ends
  bool Closed = false;                // the last segment ends where the first begins
  size_t Chain = 0;                   // number of the drawing's chain it came from, from 0
};
