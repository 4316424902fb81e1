// The drilling route: nearest neighbour through a grid of the holes, then 2-opt on neighbour lists.
//
// The route is kept as an array of holes with the tool's start fixed at its head. A 2-opt move
// between positions i < j reverses positions i + 1 .. j: the edges (i, i + 1) and (j, j + 1) become
// (i, j) and (i + 1, j + 1); at the route's end (j last) only the first edge changes. Each hole's
// nearest neighbours propose the new edges, and a hole is looked at again only when one of its edges
// changed.
#include "cam/ops/DrillRoute.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <utility>

namespace {

double Squared(TCutPoint a, TCutPoint b) { return (a.X - b.X) * (a.X - b.X) + (a.Y - b.Y) * (a.Y - b.Y); }
double Distance(TCutPoint a, TCutPoint b) { return std::sqrt(Squared(a, b)); }

// The holes of `filed` (indices into `holes`) filed by the cells of a uniform grid of about two holes
// each, with their places beside them for a search that reads memory in order; holes can be taken out.
class THoleGrid {
 public:
  THoleGrid(const std::vector<TCutPoint>& holes, const std::vector<uint32_t>& filed) {
    double minX = holes[filed[0]].X, maxX = minX, minY = holes[filed[0]].Y, maxY = minY;
    for (const uint32_t i : filed) {
      const TCutPoint& p = holes[i];
      minX = std::min(minX, p.X), maxX = std::max(maxX, p.X);
      minY = std::min(minY, p.Y), maxY = std::max(maxY, p.Y);
    }
    minX_ = minX, minY_ = minY;
    const double width = maxX - minX, height = maxY - minY;
    const double cells = std::max(1.0, filed.size() / 2.0);
    side_ = std::sqrt(std::max(width * height, 1e-12) / cells);
    side_ = std::max({side_, width / 4096, height / 4096, 1e-9});
    columns_ = static_cast<size_t>(width / side_) + 1;
    rows_ = static_cast<size_t>(height / side_) + 1;
    starts_.assign(columns_ * rows_ + 1, 0);
    for (const uint32_t i : filed) ++starts_[CellOf(holes[i]) + 1];
    for (size_t c = 1; c < starts_.size(); ++c) starts_[c] += starts_[c - 1];
    counts_.assign(columns_ * rows_, 0);
    entries_.resize(filed.size());
    for (const uint32_t i : filed) {
      const size_t cell = CellOf(holes[i]);
      entries_[starts_[cell] + counts_[cell]++] = {holes[i], i};
    }
    left_ = filed.size();
  }

  // The nearest hole left to `at`, taken out.
  size_t TakeNearest(TCutPoint at) {
    size_t best = 0;
    double bestSquared = std::numeric_limits<double>::infinity();
    for (size_t ring = 0;; ++ring) {
      // Every hole of a farther ring is at least `ring` cells away.
      const double reach = static_cast<double>(ring) * side_;
      if (bestSquared <= reach * reach) break;
      if (!VisitRing(at, ring, [&](size_t k) {
            const double d = Squared(at, entries_[k].At);
            if (d < bestSquared) bestSquared = d, best = k;
          }))
        break;
    }
    const size_t hole = entries_[best].Hole;
    const size_t cell = CellOf(entries_[best].At);
    std::swap(entries_[best], entries_[starts_[cell] + --counts_[cell]]);
    --left_;
    return hole;
  }

  size_t Left() const { return left_; }
  size_t Filed() const { return entries_.size(); }
  // The holes not taken out.
  std::vector<uint32_t> LeftHoles() const {
    std::vector<uint32_t> left;
    left.reserve(left_);
    for (size_t cell = 0; cell < counts_.size(); ++cell)
      for (size_t k = starts_[cell]; k < starts_[cell] + counts_[cell]; ++k) left.push_back(entries_[k].Hole);
    return left;
  }

  // The `count` nearest holes to hole `i` at `at` (itself left out), nearest first, onto `nearest`.
  void Nearest(size_t i, TCutPoint at, size_t count, std::vector<uint32_t>& nearest) const {
    std::vector<std::pair<double, uint32_t>>& found = found_;
    found.clear();
    count = std::min(count, entries_.size() - 1);
    if (count == 0) return;
    for (size_t ring = 0;; ++ring) {
      const double reach = static_cast<double>(ring) * side_;
      if (found.size() >= count && found[count - 1].first <= reach * reach) break;
      if (!VisitRing(at, ring, [&](size_t k) {
            if (entries_[k].Hole != i) found.emplace_back(Squared(at, entries_[k].At), entries_[k].Hole);
          }))
        break;
      std::sort(found.begin(), found.end());
      if (found.size() > count) found.resize(count);
    }
    for (const auto& f : found) nearest.push_back(f.second);
  }

 private:
  struct TEntry {
    TCutPoint At;
    uint32_t Hole = 0;
  };

  // Calls visit(k) for the entries in the cells of ring `ring` (Chebyshev distance) about `at`'s cell;
  // false when the ring lies wholly outside the grid.
  template <class TVisit>
  bool VisitRing(TCutPoint at, size_t ring, TVisit&& visit) const {
    const long cx = Clamp((at.X - minX_) / side_, columns_), cy = Clamp((at.Y - minY_) / side_, rows_);
    const long r = static_cast<long>(ring);
    bool any = false;
    const auto cell = [&](long x, long y) {
      if (x < 0 || x >= static_cast<long>(columns_)) return;
      any = true;
      const size_t c = static_cast<size_t>(y) * columns_ + static_cast<size_t>(x);
      for (size_t k = starts_[c]; k < starts_[c] + counts_[c]; ++k) visit(k);
    };
    for (long y = std::max(cy - r, 0L); y <= std::min(cy + r, static_cast<long>(rows_) - 1); ++y) {
      if (y == cy - r || y == cy + r) {
        for (long x = std::max(cx - r, 0L); x <= std::min(cx + r, static_cast<long>(columns_) - 1); ++x)
          cell(x, y);
      } else {
        cell(cx - r, y);
        cell(cx + r, y);
      }
    }
    return any;
  }
  static long Clamp(double cell, size_t count) {
    if (!(cell > 0)) return 0;
    return cell < static_cast<double>(count - 1) ? static_cast<long>(cell) : static_cast<long>(count - 1);
  }
  size_t CellOf(TCutPoint p) const {
    return static_cast<size_t>(Clamp((p.Y - minY_) / side_, rows_)) * columns_ +
           static_cast<size_t>(Clamp((p.X - minX_) / side_, columns_));
  }

  double minX_ = 0, minY_ = 0, side_ = 1;
  size_t columns_ = 1, rows_ = 1, left_ = 0;
  std::vector<uint32_t> starts_, counts_;
  std::vector<TEntry> entries_;
  mutable std::vector<std::pair<double, uint32_t>> found_;  // Nearest's candidates
};

constexpr size_t kNeighbours = 8;

// 2-opt over `route` (hole indices after the fixed start).
class TTwoOpt {
 public:
  TTwoOpt(const std::vector<TCutPoint>& holes, TCutPoint from, std::vector<size_t>& route)
      : holes_(holes), from_(from), route_(route), position_(holes.size()) {
    for (size_t p = 0; p < route.size(); ++p) position_[route[p]] = p + 1;
  }

  void Run(const THoleGrid& grid) {
    // Each hole's neighbours: near[starts[i]] .. near[starts[i + 1]].
    std::vector<uint32_t> near;
    std::vector<size_t> starts(holes_.size() + 1, 0);
    near.reserve(holes_.size() * kNeighbours);
    for (size_t i = 0; i < holes_.size(); ++i) {
      grid.Nearest(i, holes_[i], kNeighbours, near);
      starts[i + 1] = near.size();
    }
    std::vector<size_t> work(route_.rbegin(), route_.rend());
    std::vector<bool> queued(holes_.size(), true);
    while (!work.empty()) {
      const size_t a = work.back();
      work.pop_back();
      queued[a] = false;
      for (size_t k = starts[a]; k < starts[a + 1]; ++k) {
        const size_t c = near[k];
        const size_t i = std::min(position_[a], position_[c]), j = std::max(position_[a], position_[c]);
        if (!TryMove(i, j, work, queued) && i > 0) TryMove(i - 1, j - 1, work, queued);
      }
    }
  }

 private:
  // The point at route position p (0 the start); p past the end: none.
  TCutPoint At(size_t p) const { return p == 0 ? from_ : holes_[route_[p - 1]]; }
  double Edge(size_t p) const { return p >= route_.size() ? 0 : Distance(At(p), At(p + 1)); }

  // Reverses positions i + 1 .. j where that shortens the route.
  bool TryMove(size_t i, size_t j, std::vector<size_t>& work, std::vector<bool>& queued) {
    if (j <= i + 1 || j - i > kLongestReversal) return false;
    const bool last = j == route_.size();
    const double before = Edge(i) + Edge(j);
    const double after = Distance(At(i), At(j)) + (last ? 0 : Distance(At(i + 1), At(j + 1)));
    if (after >= before - 1e-9 * (before + 1)) return false;
    std::reverse(route_.begin() + static_cast<long>(i), route_.begin() + static_cast<long>(j));
    for (size_t p = i + 1; p <= j; ++p) position_[route_[p - 1]] = p;
    for (size_t p : {i, i + 1, j, j + 1}) {
      if (p == 0 || p > route_.size()) continue;
      const size_t hole = route_[p - 1];
      if (!queued[hole]) work.push_back(hole), queued[hole] = true;
    }
    return true;
  }

  const std::vector<TCutPoint>& holes_;
  TCutPoint from_;
  std::vector<size_t>& route_;
  std::vector<size_t> position_;  // per hole, its route position (from 1)
};

}  // namespace

std::vector<size_t> DrillRoute(const std::vector<TCutPoint>& holes, TCutPoint from) {
  std::vector<size_t> route;
  if (holes.empty()) return route;
  route.reserve(holes.size());
  std::vector<uint32_t> all(holes.size());
  std::iota(all.begin(), all.end(), uint32_t{0});
  THoleGrid grid(holes, all);
  TCutPoint at = from;
  for (size_t k = 0; k < holes.size(); ++k) {
    // Filed anew as the holes left thin out, so that the search does not cross ever more empty cells.
    if (grid.Left() < grid.Filed() / 4 && grid.Left() > 64) grid = THoleGrid(holes, grid.LeftHoles());
    route.push_back(grid.TakeNearest(at));
    at = holes[route.back()];
  }
  TTwoOpt(holes, from, route).Run(THoleGrid(holes, all));
  return route;
}

double RouteLength(const std::vector<TCutPoint>& holes, const std::vector<size_t>& order, TCutPoint from) {
  double length = 0;
  for (size_t i : order) {
    length += Distance(from, holes[i]);
    from = holes[i];
  }
  return length;
}
