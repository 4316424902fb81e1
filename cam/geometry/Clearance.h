// Keeping a tool path clear of the contours it is not meant to touch: where the path cut for one
// contour comes nearer than the tool's radius to another (a gap narrower than the tool between two
// contours), it is cut short there and the rest is cut as open pieces.
#pragma once

#include <cstddef>
#include <vector>

#include "cam/geometry/BoxGrid.h"
#include "cam/geometry/Contour.h"

struct TClearanceCut {
  std::vector<TContour> Pieces;  // the path itself when nothing came too near
  bool Trimmed = false;
  TCutPoint At;          // where the path was first cut short
  size_t NearChain = 0;  // the chain of the contour it came too near there
};

class TClearance {
 public:
  // The contours to keep clear of, each by its Chain.
  explicit TClearance(const std::vector<TContour>& contours);

  // The parts of `path` that keep `radius` away from every contour of another chain than the
  // path's own.
  TClearanceCut KeepClear(const TContour& path, double radius) const;

 private:
  std::vector<size_t> chains_;  // of each curve; filled while curves_ is made
  std::vector<cam::TCurve> curves_;
  cam::TBoxGrid grid_;
};
