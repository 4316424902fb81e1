// The raw offset of a closed path: each curve moved sideways by the distance and an arc about each
// corner from one moved curve to the next. It holds every point at that distance from the path on
// that side, and crosses itself where the true offset is cut short (inside corners, narrow places).
#pragma once

#include <cstddef>
#include <vector>

#include "cam/geometry/Contour.h"
#include "cam/geometry/Curve.h"

namespace cam {

// The curves of a closed contour, each starting exactly where the one before it ends (the chaining
// joins ends a little apart), curves of no length left out.
std::vector<TCurve> ClosedPath(const TContour& contour);

struct TRawPart {
  size_t Source;      // the path curve moved, or the one at whose end the corner is
  bool IsJoin;        // an arc about a corner
  bool Rounds;        // a join on the outer side of its corner, where the offset goes round it
  bool TurnedInside;  // a moved arc whose radius was below the distance: through and past its centre
};

struct TRawOffset {
  std::vector<TCurve> Curves;  // a closed loop
  std::vector<TRawPart> Parts;
};

// `left` > 0 moves to the left of the direction of travel, < 0 to the right.
TRawOffset RawOffset(const std::vector<TCurve>& path, double left);

}  // namespace cam
