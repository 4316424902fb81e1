// The cutting order. Inside-first is a greedy walk over the nesting: a closed contour becomes free
// once every closed contour inside it has been cut, and the free contour whose start lies nearest to
// the tool goes next. The nesting relation is acyclic (a container encloses strictly more area), so
// every contour becomes free in the end; debug builds check that each contour follows all those
// inside it.
#include "cam/ops/Order.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numeric>

#include "cam/geometry/Containment.h"

namespace {

// The starts of the contours free to be cut, in a grid of about one contour per cell, for the start
// nearest to a point.
class TStartGrid {
 public:
  TStartGrid(const std::vector<TCutPoint>& starts, const std::vector<size_t>& ids)
      : starts_(starts), slot_(starts.size()) {
    if (ids.empty()) return;
    bounds_ = {starts[ids[0]].X, starts[ids[0]].Y, starts[ids[0]].X, starts[ids[0]].Y};
    for (size_t id : ids) {
      const TCutPoint p = starts[id];
      bounds_ = {std::min(bounds_.MinX, p.X), std::min(bounds_.MinY, p.Y), std::max(bounds_.MaxX, p.X),
                 std::max(bounds_.MaxY, p.Y)};
    }
    const double extent = std::max(bounds_.MaxX - bounds_.MinX, bounds_.MaxY - bounds_.MinY);
    const auto side = static_cast<double>(std::ceil(std::sqrt(static_cast<double>(ids.size()))));
    cell_ = extent > 0 ? extent / side : 1;
    columns_ = Cell(bounds_.MaxX - bounds_.MinX) + 1;
    rows_ = Cell(bounds_.MaxY - bounds_.MinY) + 1;
    cells_.resize(static_cast<size_t>(columns_ * rows_));
  }

  bool Empty() const { return count_ == 0; }

  void Insert(size_t id) {
    std::vector<size_t>& cell = cells_[CellOf(starts_[id])];
    slot_[id] = cell.size();
    cell.push_back(id);
    ++count_;
  }

  void Remove(size_t id) {
    std::vector<size_t>& cell = cells_[CellOf(starts_[id])];
    const size_t last = cell.back();
    cell[slot_[id]] = last;
    slot_[last] = slot_[id];
    cell.pop_back();
    --count_;
  }

  // The free contour whose start lies nearest to `p` (the first filed among equals); not when Empty.
  // Cells are searched in square rings around the cell nearest to p. A cell k rings out lies at least
  // (k - 1) cells away from that cell, and no nearer to p (p's nearest point in the grid is in it),
  // so the search ends once the best start found is no farther than that from p.
  size_t Nearest(TCutPoint p) const {
    const int64_t cx = Cell(std::clamp(p.X, bounds_.MinX, bounds_.MaxX) - bounds_.MinX);
    const int64_t cy = Cell(std::clamp(p.Y, bounds_.MinY, bounds_.MaxY) - bounds_.MinY);
    size_t best = SIZE_MAX;
    double bestDistance = INFINITY;
    const auto search = [&](int64_t x, int64_t y) {
      if (x < 0 || y < 0 || x >= columns_ || y >= rows_) return;
      for (size_t id : cells_[static_cast<size_t>(y * columns_ + x)]) {
        const double d = std::hypot(starts_[id].X - p.X, starts_[id].Y - p.Y);
        if (d < bestDistance || (d == bestDistance && id < best)) best = id, bestDistance = d;
      }
    };
    const int64_t rings = std::max(columns_, rows_);
    for (int64_t r = 0; r <= rings; ++r) {
      for (int64_t x = cx - r; x <= cx + r; ++x) {
        search(x, cy - r);
        if (r > 0) search(x, cy + r);
      }
      for (int64_t y = cy - r + 1; y <= cy + r - 1; ++y) {
        search(cx - r, y);
        search(cx + r, y);
      }
      if (best != SIZE_MAX && bestDistance <= static_cast<double>(r) * cell_) break;
    }
    return best;
  }

 private:
  int64_t Cell(double offset) const { return static_cast<int64_t>(std::floor(offset / cell_)); }
  size_t CellOf(TCutPoint p) const {
    return static_cast<size_t>(Cell(p.Y - bounds_.MinY) * columns_ + Cell(p.X - bounds_.MinX));
  }

  const std::vector<TCutPoint>& starts_;
  std::vector<size_t> slot_;  // each filed contour's place in its cell
  TBounds bounds_;
  double cell_ = 1;
  int64_t columns_ = 0, rows_ = 0;
  std::vector<std::vector<size_t>> cells_;
  size_t count_ = 0;
};

std::vector<size_t> InsideFirst(const std::vector<TContour>& contours) {
  std::vector<size_t> order;
  order.reserve(contours.size());
  std::vector<size_t> closed;
  std::vector<TCutPoint> starts(contours.size());
  TCutPoint tool{0, 0};
  for (size_t i = 0; i < contours.size(); ++i) {
    if (contours[i].Segments.empty()) {
      order.push_back(i);  // nothing to cut, nowhere to go
    } else if (contours[i].Closed) {
      starts[i] = contours[i].Segments.front().Start;
      closed.push_back(i);
    } else {
      order.push_back(i);
      tool = contours[i].Segments.back().End;
    }
  }

  const TNesting nesting = NestContours(contours);
  // How many contours inside each one are still to be cut.
  std::vector<size_t> waiting(contours.size(), 0);
  for (size_t i : closed)
    for (size_t outer : nesting.ContainersOf(i)) ++waiting[outer];
  TStartGrid free(starts, closed);
  for (size_t i : closed)
    if (waiting[i] == 0) free.Insert(i);
  while (!free.Empty()) {
    const size_t next = free.Nearest(tool);
    free.Remove(next);
    order.push_back(next);
    tool = contours[next].Segments.back().End;
    for (size_t outer : nesting.ContainersOf(next))
      if (--waiting[outer] == 0) free.Insert(outer);
  }

#ifndef NDEBUG
  std::vector<size_t> position(contours.size(), SIZE_MAX);
  for (size_t k = 0; k < order.size(); ++k) position[order[k]] = k;
  for (size_t i : closed) {
    assert(position[i] != SIZE_MAX);
    for (size_t outer : nesting.ContainersOf(i)) assert(position[i] < position[outer]);
  }
#endif
  return order;
}

}  // namespace

std::vector<size_t> OrderContours(const std::vector<TContour>& contours, TCutOrder order) {
  if (order == TCutOrder::InsideFirst) return InsideFirst(contours);
  std::vector<size_t> file(contours.size());
  std::iota(file.begin(), file.end(), size_t{0});
  return file;
}
