// Boxes filed under the cells of a uniform grid, so that the curves near a place are found without
// looking at every curve of a long contour or a large drawing.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cam/geometry/Curve.h"

namespace cam {

class TBoxGrid {
 public:
  explicit TBoxGrid(std::vector<TBox> boxes);

  // Calls visit(i) once for each box i that overlaps `box` (edges touching count).
  template <class TVisit>
  void ForEachOverlapping(const TBox& box, TVisit&& visit) const {
    if (boxes_.empty() || !Overlap(box, bounds_)) return;
    const size_t x0 = Column(box.MinX), x1 = Column(box.MaxX), y0 = Row(box.MinY), y1 = Row(box.MaxY);
    for (size_t y = y0; y <= y1; ++y) {
      for (size_t x = x0; x <= x1; ++x) {
        const size_t cell = y * columns_ + x;
        for (uint32_t k = starts_[cell]; k < starts_[cell + 1]; ++k) {
          const uint32_t i = entries_[k];
          const TBox& b = boxes_[i];
          if (!Overlap(b, box)) continue;
          // A box filed under several cells is visited in the one that holds the low corner of
          // its overlap with `box`.
          if (Column(std::max(b.MinX, box.MinX)) != x || Row(std::max(b.MinY, box.MinY)) != y) continue;
          visit(static_cast<size_t>(i));
        }
      }
    }
  }

  const TBox& BoxAt(size_t i) const { return boxes_[i]; }

 private:
  static bool Overlap(const TBox& a, const TBox& b) {
    return a.MinX <= b.MaxX && b.MinX <= a.MaxX && a.MinY <= b.MaxY && b.MinY <= a.MaxY;
  }
  size_t Column(double x) const { return Cell(x - bounds_.MinX, columns_); }
  size_t Row(double y) const { return Cell(y - bounds_.MinY, rows_); }
  size_t Cell(double along, size_t count) const {
    const double cell = std::floor(along / side_);
    if (!(cell > 0)) return 0;  // also NaN
    return cell < static_cast<double>(count - 1) ? static_cast<size_t>(cell) : count - 1;
  }

  std::vector<TBox> boxes_;
  TBox bounds_{};
  double side_ = 1;
  size_t columns_ = 1, rows_ = 1;
  std::vector<uint32_t> starts_;   // per cell, into entries_; one more than cells
  std::vector<uint32_t> entries_;  // box numbers, cell by cell
};

}  // namespace cam
