// Entity chaining in near-linear time, in exactly the order of the plain pass algorithm.
//
// The pass algorithm: a chain starts with the lowest-index record not yet placed. Passes then
// visit the records in index order; an unplaced record whose start meets the chain end is placed
// as it is, else one whose end meets it is placed turned round; the chain end moves to the new
// end of the record placed and the pass goes on with the next index. A pass that places nothing
// ends the chain (the chain end no longer moves, so later passes would place nothing either).
//
// The same order without the passes: with chain end E and pass position k (the index after the
// record placed last, 0 right after a chain start), the next record is
//   1. the lowest-index unplaced record at or after k with an end point meeting E; else
//   2. the lowest-index unplaced record with an end point meeting E: the records at or after k
//      were visited in this pass with the same E and did not meet it, so the next pass, which
//      starts at 0, places this one first; else
//   3. none, and the chain ends.
// A record found through either end point goes forward when its start meets E and turned round
// otherwise: forward is preferred to reversed only within the same record.
//
// Index: the end points (id 2r for the start of record r, 2r + 1 for its end) are sorted into
// grid cells three tolerances wide. A point that meets E lies within a third of a cell of E on
// each axis, so besides E's own cell only the neighbour on E's nearer side can hold one (2 x 2
// cells to look at), and the spare sixth of a cell absorbs the rounding of x / cell. Cells are
// found through a hash table; within a cell the ids ascend, so rule 1 is a binary search for 2k
// followed by a walk over the live ids, each tested exactly with PointsMeet. Cells only filter:
// a hash collision or the clamping of far-out coordinates merges cells, which costs time, never
// a different order.
//
// Invariants (checked with assert in debug builds): an id is dead exactly when its record has
// been placed; a skip pointer never steps over a live id nor past the end of its cell, so each
// dead id is stepped over only a few times (path compression); every record placed was unplaced
// and has an end point meeting the chain end.
#include "drawing/Chaining.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <stdexcept>
#include <utility>

#include "drawing/Polyline.h"

namespace {

constexpr double kCell = 3 * kChainTolerance;
constexpr uint32_t kNone = UINT32_MAX;
// Marks a record of the chained order that is placed turned round.
constexpr uint32_t kReversed = 0x80000000u;

// The cell of coordinate v on one axis and the neighbour on v's nearer side. Far-out, infinite
// and NaN coordinates share one edge cell (NaN meets nothing anyway).
void CellOf(double v, int64_t& cell, int64_t& neighbour) {
  constexpr double kLimit = 4.0e18;
  const double scaled = v / kCell;
  if (!(scaled > -kLimit && scaled < kLimit)) {
    cell = neighbour = static_cast<int64_t>(scaled > 0 ? kLimit : -kLimit);
    return;
  }
  const double below = std::floor(scaled);
  cell = static_cast<int64_t>(below);
  neighbour = scaled - below < 0.5 ? cell - 1 : cell + 1;
}

// 32-bit tag of a cell: it picks the hash slot and identifies the cell in it.
uint32_t CellTag(int64_t x, int64_t y) {
  uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(y);
  h ^= h >> 30;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 27;
  h *= 0x94D049BB133111EBull;
  h ^= h >> 31;
  return static_cast<uint32_t>(h >> 32);
}

class TEndPointIndex {
 public:
  explicit TEndPointIndex(const std::vector<TCadData>& records);

  bool IsPlaced(uint32_t record) const { return placed_[record] != 0; }
  void Place(uint32_t record) {
    assert(!placed_[record]);
    placed_[record] = 1;
  }
  // The record to place after chain end (x, y) at pass position k, or kNone.
  uint32_t NextRecord(double x, double y, uint32_t k);

 private:
  struct TCellRange {
    uint32_t begin, from, end;  // ids of the cell; `from` = first id of a record at or after k
  };

  void EndPoint(uint32_t id, double& x, double& y) const {
    const TCadData& r = records_[id >> 1];
    x = (id & 1) ? r.X2 : r.X1;
    y = (id & 1) ? r.Y2 : r.Y1;
  }
  uint32_t FindCell(uint32_t tag) const;
  uint32_t AddCell(uint32_t tag);
  void GrowTable();
  uint32_t FirstLive(uint32_t at, uint32_t cellEnd);
  // Position of the first live id in [at, stop) whose point meets (x, y), or stop.
  uint32_t FirstMeeting(uint32_t at, uint32_t stop, uint32_t cellEnd, double x, double y);

  const std::vector<TCadData>& records_;
  std::vector<uint8_t> placed_;
  std::vector<uint64_t> slots_;      // tag << 32 | (cell + 1); 0 = empty
  std::vector<uint32_t> cellBegin_;  // ids_ of cell c: [cellBegin_[c], cellBegin_[c + 1])
  std::vector<uint32_t> ids_;        // end point ids grouped by cell, ascending within a cell
  std::vector<uint32_t> skip_;       // per position of ids_: where the search for a live id goes on
};

TEndPointIndex::TEndPointIndex(const std::vector<TCadData>& records)
    : records_(records), placed_(records.size(), 0) {
  const uint32_t idCount = static_cast<uint32_t>(2 * records.size());
  size_t capacity = 16;
  while (capacity < idCount) capacity *= 2;
  slots_.assign(capacity, 0);
  cellBegin_.push_back(0);

  // Counting sort of the ids by cell: the count of cell c goes to cellBegin_[c + 1] ...
  std::vector<uint32_t> cellOfId(idCount);
  for (uint32_t id = 0; id < idCount; ++id) {
    double x, y;
    EndPoint(id, x, y);
    int64_t cx, cy, unused;
    CellOf(x, cx, unused);
    CellOf(y, cy, unused);
    const uint32_t tag = CellTag(cx, cy);
    uint32_t cell = FindCell(tag);
    if (cell == kNone) cell = AddCell(tag);
    cellOfId[id] = cell;
    ++cellBegin_[cell + 1];
  }
  // ... which then becomes the cell's start, and after the fill its end = the next cell's start.
  uint32_t start = 0;
  for (size_t c = 1; c < cellBegin_.size(); ++c) start += std::exchange(cellBegin_[c], start);
  ids_.resize(idCount);
  for (uint32_t id = 0; id < idCount; ++id) ids_[cellBegin_[cellOfId[id] + 1]++] = id;

  skip_ = std::move(cellOfId);
  std::iota(skip_.begin(), skip_.end(), 0u);
}

uint32_t TEndPointIndex::FindCell(uint32_t tag) const {
  const size_t mask = slots_.size() - 1;
  for (size_t i = tag & mask;; i = (i + 1) & mask) {
    const uint64_t slot = slots_[i];
    if (slot == 0) return kNone;
    if (static_cast<uint32_t>(slot >> 32) == tag) return static_cast<uint32_t>(slot) - 1;
  }
}

uint32_t TEndPointIndex::AddCell(uint32_t tag) {
  const uint32_t cell = static_cast<uint32_t>(cellBegin_.size() - 1);
  cellBegin_.push_back(0);
  if (2 * cellBegin_.size() > slots_.size()) GrowTable();
  const size_t mask = slots_.size() - 1;
  size_t i = tag & mask;
  while (slots_[i] != 0) i = (i + 1) & mask;
  slots_[i] = static_cast<uint64_t>(tag) << 32 | (cell + 1);
  return cell;
}

void TEndPointIndex::GrowTable() {
  std::vector<uint64_t> old(slots_.size() * 2, 0);
  old.swap(slots_);
  const size_t mask = slots_.size() - 1;
  for (const uint64_t slot : old) {
    if (slot == 0) continue;
    size_t i = static_cast<uint32_t>(slot >> 32) & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

uint32_t TEndPointIndex::FirstLive(uint32_t at, uint32_t cellEnd) {
  uint32_t live = at;
  while (live < cellEnd && placed_[ids_[live] >> 1]) live = std::max(skip_[live], live + 1);
  // Every position walked over is dead up to `live`: let them all point there.
  while (at < live) at = std::max(std::exchange(skip_[at], live), at + 1);
  return live;
}

uint32_t TEndPointIndex::FirstMeeting(uint32_t at, uint32_t stop, uint32_t cellEnd, double x, double y) {
  for (uint32_t i = FirstLive(at, cellEnd); i < stop; i = FirstLive(i + 1, cellEnd)) {
    double px, py;
    EndPoint(ids_[i], px, py);
    if (PointsMeet(px, py, x, y)) return i;
  }
  return stop;
}

uint32_t TEndPointIndex::NextRecord(double x, double y, uint32_t k) {
  int64_t cx[2], cy[2];
  CellOf(x, cx[0], cx[1]);
  CellOf(y, cy[0], cy[1]);
  TCellRange cells[4];
  uint32_t found[4];
  int count = 0;
  for (const int64_t gx : cx) {
    for (const int64_t gy : cy) {
      const uint32_t cell = FindCell(CellTag(gx, gy));
      if (cell == kNone || std::find(found, found + count, cell) != found + count) continue;
      found[count] = cell;
      const uint32_t begin = cellBegin_[cell], end = cellBegin_[cell + 1];
      const uint32_t from = static_cast<uint32_t>(
          std::lower_bound(ids_.begin() + begin, ids_.begin() + end, 2 * k) - ids_.begin());
      cells[count++] = {begin, from, end};
    }
  }
  uint32_t best = kNone;
  for (int c = 0; c < count; ++c) {
    const uint32_t i = FirstMeeting(cells[c].from, cells[c].end, cells[c].end, x, y);
    if (i < cells[c].end) best = std::min(best, ids_[i] >> 1);
  }
  if (best != kNone) return best;
  for (int c = 0; c < count; ++c) {
    const uint32_t i = FirstMeeting(cells[c].begin, cells[c].from, cells[c].end, x, y);
    if (i < cells[c].from) best = std::min(best, ids_[i] >> 1);
  }
  return best;
}

// Chained order: order[p] is the record for position p, with kReversed when turned round.
std::vector<uint32_t> ChainOrder(const std::vector<TCadData>& records) {
  const uint32_t n = static_cast<uint32_t>(records.size());
  std::vector<uint32_t> order;
  order.reserve(n);
  TEndPointIndex index(records);
  uint32_t lowestUnplaced = 0;
  while (order.size() < n) {
    while (index.IsPlaced(lowestUnplaced)) ++lowestUnplaced;
    index.Place(lowestUnplaced);
    order.push_back(lowestUnplaced);
    double endX = records[lowestUnplaced].X2;
    double endY = records[lowestUnplaced].Y2;
    for (uint32_t k = 0, r; (r = index.NextRecord(endX, endY, k)) != kNone; k = r + 1) {
      const TCadData& e = records[r];
      const bool forward = PointsMeet(e.X1, e.Y1, endX, endY);
      assert(forward || PointsMeet(e.X2, e.Y2, endX, endY));
      index.Place(r);
      order.push_back(forward ? r : r | kReversed);
      endX = forward ? e.X2 : e.X1;
      endY = forward ? e.Y2 : e.Y1;
    }
  }
  return order;
}

// Moves every record to its position along the cycles of the permutation, so no second copy of
// the list is needed; Used marks the positions already filled.
void ApplyOrder(std::vector<TCadData>& entities, const std::vector<uint32_t>& order) {
  for (TCadData& e : entities) e.Used = false;
  for (size_t start = 0; start < entities.size(); ++start) {
    if (entities[start].Used) continue;
    TCadData held = std::move(entities[start]);
    for (size_t pos = start;;) {
      const size_t from = order[pos] & ~kReversed;
      entities[pos] = from == start ? std::move(held) : std::move(entities[from]);
      if (order[pos] & kReversed) ReverseEntity(entities[pos]);
      entities[pos].Used = true;
      if (from == start) break;
      pos = from;
    }
  }
}

// Bulge data of a vertex negated for the segment run the other way; 0 - v keeps zeros positive.
void TakeReversedArc(TPolyline& to, const TPolyline& from) {
  to.Bulge = 0.0 - from.Bulge;
  to.Angle = 0.0 - from.Angle;
  to.Radius = 0.0 - from.Radius;
  to.CenterX = from.CenterX;
  to.CenterY = from.CenterY;
}

}  // namespace

void ChainEntities(std::vector<TCadData>& entities) {
  if (entities.size() >= kReversed) throw std::length_error("too many entities to chain");
  ApplyOrder(entities, ChainOrder(entities));
}

void ReverseEntity(TCadData& entity) {
  std::swap(entity.X1, entity.X2);
  std::swap(entity.Y1, entity.Y2);
  std::swap(entity.StartAngle, entity.EndAngle);
  if (entity.Kind != ekPolyline) return;
  const size_t n = OutlineVertexCount(entity);
  if (n == 0) return;
  std::vector<TPolyline>& v = entity.Vertices;
  std::reverse(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n));
  // Each vertex now carries the data of the segment that ends at it. The segment that starts at
  // vertex j is the one that ended at vertex j + 1 (cyclically: the last vertex of an open
  // outline keeps a bulge that describes no segment, as before), run the other way.
  const TPolyline first = v[0];
  for (size_t j = 0; j + 1 < n; ++j) TakeReversedArc(v[j], v[j + 1]);
  TakeReversedArc(v[n - 1], first);
}
