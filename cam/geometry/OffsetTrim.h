// From the raw offset to the true offset: the raw loop is cut into pieces where it meets itself,
// the pieces that come nearer the path than the distance are dropped, and the rest are joined into
// loops again where their ends meet.
#pragma once

#include <cstddef>
#include <vector>

#include "cam/geometry/Curve.h"
#include "cam/geometry/RawOffset.h"

namespace cam {

struct TTrimPiece {
  TCurve Curve;
  size_t Raw;       // the raw curve it is part of
  size_t From, To;  // the nodes it runs between
  bool Kept = false;
  bool OnSide = true;  // false: at the distance, but on the other side of the path
};

struct TTrimmed {
  std::vector<TTrimPiece> Pieces;          // along the raw loop
  std::vector<std::vector<TCurve>> Loops;  // closed, each curve starting where the one before ends
  std::vector<std::vector<TCurve>> Open;   // kept pieces whose ends found no continuation
};

// distance > 0: the offset lies outside the path; < 0: inside.
TTrimmed TrimRawOffset(const TRawOffset& raw, const std::vector<TCurve>& path, double distance);

}  // namespace cam
