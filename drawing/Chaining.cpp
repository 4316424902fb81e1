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
// grid cells of 16 tolerances. A point that meets E lies within 1/16 cell of E on each axis, so
// only when E lies within 1/8 cell of a cell border can the neighbour across it hold one: mostly
// one cell to look at, at most 2 x 2; the spare 1/16 absorbs the rounding of x / cell. Cells are
// found through a hash table; within a cell the ids ascend, so rule 1 is a binary search for 2k
// followed by a walk over the live ids, each tested exactly with PointsMeet. Cells only filter:
// a hash collision or the clamping of far-out coordinates merges cells, which costs time, never
// a different order.
//
// Invariants: an id is dead exactly when its record has been placed; a skip pointer never steps
// over a live id nor past the end of its cell, so each dead id is stepped over only a few times
// (path compression); every record placed was unplaced and has an end point meeting the chain
// end (the last two checked with assert in debug builds).
#include "drawing/Chaining.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "drawing/Polyline.h"

namespace {

constexpr double kCell = 16 * kChainTolerance;
// Within this fraction of a cell from its border a point's neighbour cell is looked at too.
constexpr double kBorder = 2 * kChainTolerance / kCell;
constexpr uint32_t kNone = UINT32_MAX;
// Marks a record of the chained order that is placed turned round.
constexpr uint32_t kReversed = 0x80000000u;

// The cells on one axis that can hold points meeting coordinate v: its own, and the neighbour
// across a border within kBorder. Returns their number. Far-out, infinite and NaN coordinates
// share one edge cell (NaN meets nothing anyway).
int CellsOf(double v, int64_t cells[2]) {
  constexpr double kLimit = 4.0e18;
  const double scaled = v / kCell;
  if (!(scaled > -kLimit && scaled < kLimit)) {
    cells[0] = static_cast<int64_t>(scaled > 0 ? kLimit : -kLimit);
    return 1;
  }
  const double below = std::floor(scaled);
  cells[0] = static_cast<int64_t>(below);
  const double fraction = scaled - below;
  if (fraction >= kBorder && fraction <= 1 - kBorder) return 1;
  cells[1] = fraction < kBorder ? cells[0] - 1 : cells[0] + 1;
  return 2;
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
  // A cell is a block of entries: a header whose `id` holds the number of end points in the
  // cell, then their ids in ascending order. One cache line mostly holds a whole block.
  struct TEntry {
    uint32_t id;
    uint32_t skip;  // where the search for a live id goes on; the entry itself while it is live
  };
  struct TCellRange {
    uint32_t begin, from, end;  // positions in entries_; `from`: first id of a record at or after k
  };

  void EndPoint(uint32_t id, double& x, double& y) const {
    const TCadData& r = records_[id >> 1];
    x = (id & 1) ? r.X2 : r.X1;
    y = (id & 1) ? r.Y2 : r.Y1;
  }
  uint32_t Find(uint32_t tag) const;
  void Insert(uint32_t tag, uint32_t payload);
  void Put(uint64_t slot);
  uint32_t FirstLive(uint32_t at, uint32_t end);
  // Position of the first live id in [at, stop) whose point meets (x, y), or stop.
  uint32_t FirstMeeting(uint32_t at, uint32_t stop, uint32_t end, double x, double y);

  const std::vector<TCadData>& records_;
  std::vector<uint8_t> placed_;
  // Hash slots: tag << 32 | payload, 0 = empty. The payload is the cell's number + 1 while the
  // index is built, then the position of its block + 1.
  std::vector<uint64_t> slots_;
  size_t slotsUsed_ = 0;
  std::vector<TEntry> entries_;
};

TEndPointIndex::TEndPointIndex(const std::vector<TCadData>& records)
    : records_(records), placed_(records.size(), 0) {
  const uint32_t idCount = static_cast<uint32_t>(2 * records.size());
  size_t capacity = 16;
  while (capacity < idCount) capacity *= 2;
  slots_.assign(capacity, 0);

  // Counting sort of the ids by cell.
  std::vector<uint32_t> cellOfId(idCount);
  std::vector<uint32_t> counts;
  for (uint32_t id = 0; id < idCount; ++id) {
    double x, y;
    EndPoint(id, x, y);
    int64_t cx[2], cy[2];
    CellsOf(x, cx);
    CellsOf(y, cy);
    const uint32_t tag = CellTag(cx[0], cy[0]);
    uint32_t cell = Find(tag);
    if (cell == kNone) {
      cell = static_cast<uint32_t>(counts.size());
      counts.push_back(0);
      Insert(tag, cell + 1);
    } else {
      --cell;
    }
    cellOfId[id] = cell;
    ++counts[cell];
  }
  // Blocks in cell order; counts[c] becomes the position where the next id of cell c goes.
  entries_.resize(idCount + counts.size());
  uint32_t position = 0;
  for (uint32_t& count : counts) {
    entries_[position] = {count, 0};
    position += 1 + std::exchange(count, position + 1);
  }
  for (uint64_t& slot : slots_) {
    if (slot != 0) slot = (slot >> 32) << 32 | counts[static_cast<uint32_t>(slot) - 1];
  }
  for (uint32_t id = 0; id < idCount; ++id) {
    const uint32_t at = counts[cellOfId[id]]++;
    entries_[at] = {id, at};
  }
}

// The payload stored for `tag`, or kNone.
uint32_t TEndPointIndex::Find(uint32_t tag) const {
  const size_t mask = slots_.size() - 1;
  for (size_t i = tag & mask;; i = (i + 1) & mask) {
    const uint64_t slot = slots_[i];
    if (slot == 0) return kNone;
    if (static_cast<uint32_t>(slot >> 32) == tag) return static_cast<uint32_t>(slot);
  }
}

void TEndPointIndex::Insert(uint32_t tag, uint32_t payload) {
  if (2 * ++slotsUsed_ > slots_.size()) {
    std::vector<uint64_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    for (const uint64_t slot : old) {
      if (slot != 0) Put(slot);
    }
  }
  Put(static_cast<uint64_t>(tag) << 32 | payload);
}

void TEndPointIndex::Put(uint64_t slot) {
  const size_t mask = slots_.size() - 1;
  size_t i = (slot >> 32) & mask;
  while (slots_[i] != 0) i = (i + 1) & mask;
  slots_[i] = slot;
}

uint32_t TEndPointIndex::FirstLive(uint32_t at, uint32_t end) {
  uint32_t live = at;
  while (live < end && placed_[entries_[live].id >> 1]) live = std::max(entries_[live].skip, live + 1);
  // Every position walked over is dead up to `live`: let them all point there.
  while (at < live) at = std::max(std::exchange(entries_[at].skip, live), at + 1);
  return live;
}

uint32_t TEndPointIndex::FirstMeeting(uint32_t at, uint32_t stop, uint32_t end, double x, double y) {
  for (uint32_t i = FirstLive(at, end); i < stop; i = FirstLive(i + 1, end)) {
    double px, py;
    EndPoint(entries_[i].id, px, py);
    if (PointsMeet(px, py, x, y)) return i;
  }
  return stop;
}

uint32_t TEndPointIndex::NextRecord(double x, double y, uint32_t k) {
  int64_t cx[2], cy[2];
  const int xCount = CellsOf(x, cx);
  const int yCount = CellsOf(y, cy);
  TCellRange cells[4];
  uint32_t found[4];
  int count = 0;
  for (int i = 0; i < xCount; ++i) {
    for (int j = 0; j < yCount; ++j) {
      const uint32_t block = Find(CellTag(cx[i], cy[j]));
      if (block == kNone || std::find(found, found + count, block) != found + count) continue;
      found[count] = block;
      const uint32_t begin = block, end = block + entries_[block - 1].id;
      const auto from = std::lower_bound(entries_.begin() + begin, entries_.begin() + end, 2 * k,
                                         [](const TEntry& e, uint32_t id) { return e.id < id; });
      cells[count++] = {begin, static_cast<uint32_t>(from - entries_.begin()), end};
    }
  }
  uint32_t best = kNone;
  for (int c = 0; c < count; ++c) {
    const uint32_t i = FirstMeeting(cells[c].from, cells[c].end, cells[c].end, x, y);
    if (i < cells[c].end) best = std::min(best, entries_[i].id >> 1);
  }
  if (best != kNone) return best;
  for (int c = 0; c < count; ++c) {
    const uint32_t i = FirstMeeting(cells[c].begin, cells[c].from, cells[c].end, x, y);
    if (i < cells[c].from) best = std::min(best, entries_[i].id >> 1);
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
  // Positions in the index count up to four per record.
  if (entities.size() >= (size_t{1} << 30)) throw std::length_error("too many entities to chain");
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
