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
// Index: the end points (id 2r for the start of record r, 2r + 1 for its end) are sorted by the
// 32-bit tag of their grid cell of 64 tolerances, ids ascending within a tag; a run of equal tags
// is a cell. A point that meets E lies within 1/64 cell of E on each axis, so only when E lies
// within 1/32 cell of a cell border can the neighbour across it hold one: mostly one cell to look
// at, at most 2 x 2; the spare 1/64 absorbs the rounding of x / cell. The chain end is always an
// end point of the record placed last, so its own cell (and whether it lies near a border) is
// stored with it; neighbour cells are found through a directory on the tags' leading bits. Rule 1 is a binary search for 2k in each
// cell followed by a walk over the live ids, each tested exactly with PointsMeet; the lowest id
// found also tells the direction: 2r when the start of r meets E. Cells only filter: equal tags
// of different cells and the clamping of far-out coordinates merge cells, which costs time, never
// a different order.
//
// Memory: the walk touches, per record placed, mostly two cache lines in no particular order: the
// entries of the chain end's cell and the end points of the record found there, which also hold
// the next chain end. An entry knows where the cell of its record's other end begins, so that
// cell is fetched while the end point is checked.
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
#include <memory>
#include <stdexcept>
#include <utility>

#include "drawing/Polyline.h"

namespace {

constexpr double kCell = 64 * kChainTolerance;
// Within this fraction of a cell from its border a point's neighbour cell is looked at too.
constexpr double kBorder = 2 * kChainTolerance / kCell;
constexpr uint32_t kNone = UINT32_MAX;
// Cells of at most this many end points are searched in one plain pass.
constexpr uint32_t kSmallCell = 8;
// Marks a record of the chained order that is placed turned round.
constexpr uint32_t kReversed = 0x80000000u;

// The cells on one axis that can hold points meeting coordinate v: its own first, and the
// neighbour across a border within kBorder. Returns their number. Far-out, infinite and NaN
// coordinates share one edge cell (NaN meets nothing anyway).
int CellsOf(double v, int64_t cells[2]) {
  constexpr double kLimit = 4.0e18;
  const double scaled = v / kCell;
  if (!(scaled > -kLimit && scaled < kLimit)) {
    cells[0] = static_cast<int64_t>(scaled > 0 ? kLimit : -kLimit);
    return 1;
  }
  // floor(scaled), by truncation: exact within the limit, and cheaper than the library's.
  int64_t below = static_cast<int64_t>(scaled);
  if (static_cast<double>(below) > scaled) --below;
  cells[0] = below;
  const double fraction = scaled - static_cast<double>(below);
  if (fraction >= kBorder && fraction <= 1 - kBorder) return 1;
  cells[1] = fraction < kBorder ? below - 1 : below + 1;
  return 2;
}

// 32-bit tag of a cell, well mixed: its leading bits pick the directory slot.
uint32_t CellTag(int64_t x, int64_t y) {
  uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(y);
  h ^= h >> 30;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 27;
  h *= 0x94D049BB133111EBull;
  h ^= h >> 31;
  return static_cast<uint32_t>(h >> 32);
}

// The tag of the cell of point (x, y); `nearBorder` tells whether neighbour cells can hold
// points that meet it.
uint32_t OwnCellTag(double x, double y, bool& nearBorder) {
  int64_t cx[2], cy[2];
  nearBorder = CellsOf(x, cx) + CellsOf(y, cy) > 2;
  return CellTag(cx[0], cy[0]);
}

// Sorts keys (tag << 32 | id) on their tags, stably: three passes of 11 bits, each a sequential
// read and a write into 2048 runs, which the caches follow far better than one scatter into a
// table of the size of the input. `spare` has the size of `keys` and is overwritten.
void SortByTag(std::vector<uint64_t>& keys, std::vector<uint64_t>& spare) {
  constexpr int kDigitBits = 11;
  constexpr size_t kDigits = size_t{1} << kDigitBits;
  for (int shift = 32; shift < 64; shift += kDigitBits) {
    std::vector<size_t> next(kDigits + 1, 0);
    for (const uint64_t key : keys) ++next[((key >> shift) & (kDigits - 1)) + 1];
    for (size_t d = 0; d < kDigits; ++d) next[d + 1] += next[d];
    for (const uint64_t key : keys) spare[next[(key >> shift) & (kDigits - 1)]++] = key;
    keys.swap(spare);
  }
}

class TEndPointIndex {
 public:
  explicit TEndPointIndex(const std::vector<TCadData>& records);

  bool IsPlaced(uint32_t record) const { return (placed_[record >> 6] >> (record & 63) & 1) != 0; }
  void Place(uint32_t record) {
    assert(!IsPlaced(record));
    placed_[record >> 6] |= uint64_t{1} << (record & 63);
  }
  // The end point through which the next record continues the chain that ends at end point
  // `chainEnd` (an id) at pass position k, or kNone: 2r to place r as it is, 2r + 1 turned round.
  uint32_t NextEndPoint(uint32_t chainEnd, uint32_t k);

 private:
  struct TEndPoint {
    double x, y;
    uint32_t begin, end;  // its cell: positions in entries_
    bool nearBorder;      // whether points in neighbour cells can meet it
  };
  // Both end points of a record in one cache line.
  struct alignas(64) TRecordEnds {
    TEndPoint point[2];
  };
  struct TEntry {
    uint32_t id;
    uint32_t skip;         // where the search for a live id goes on; the entry itself while it is live
    uint32_t partnerCell;  // where the cell of the record's other end point begins
  };
  struct TCellRange {
    uint32_t begin, from, end;  // `from`: first id of a record at or after k
  };

  const TEndPoint& Point(uint32_t id) const { return ends_[id >> 1].point[id & 1]; }
  // The cell of `tag` as positions [begin, end) of entries_; begin == end when it holds none.
  std::pair<uint32_t, uint32_t> FindCell(uint32_t tag) const;
  uint32_t FirstLive(uint32_t at, uint32_t end);
  // Position of the first live id in [at, stop) whose point meets (x, y), or stop.
  uint32_t FirstMeeting(uint32_t at, uint32_t stop, uint32_t end, double x, double y);

  std::vector<uint64_t> placed_;  // one bit per record: small enough to stay in the cache
  // The records' end points, on cache-line boundaries. Taken from plain storage: memory of an
  // over-aligned allocation does not merge back into the heap when freed, and the chained list
  // that follows the index is meant to reuse it.
  std::unique_ptr<unsigned char[]> endsStorage_;
  TRecordEnds* ends_ = nullptr;
  std::vector<TEntry> entries_;  // ids by cell tag, ascending within a cell
  std::vector<uint32_t> tags_;   // the tag of each entry
  // directory_[p]: the first entry whose tag begins with the bits p (tag >> shift_).
  std::vector<uint32_t> directory_;
  int shift_ = 32;
};

TEndPointIndex::TEndPointIndex(const std::vector<TCadData>& records)
    : placed_((records.size() + 63) / 64, 0) {
  size_t space = records.size() * sizeof(TRecordEnds) + alignof(TRecordEnds);
  endsStorage_ = std::make_unique_for_overwrite<unsigned char[]>(space);
  void* aligned = endsStorage_.get();
  ends_ = static_cast<TRecordEnds*>(std::align(alignof(TRecordEnds), space - alignof(TRecordEnds), aligned, space));
  std::uninitialized_default_construct_n(ends_, records.size());
  const uint32_t idCount = static_cast<uint32_t>(2 * records.size());
  // About four end points per directory slot.
  int bits = 1;
  while (bits < 30 && (uint32_t{4} << bits) < idCount) ++bits;
  shift_ = 32 - bits;
  const uint32_t buckets = uint32_t{1} << bits;

  std::vector<uint64_t> keys(idCount);
  for (uint32_t r = 0; r < records.size(); ++r) {
    const TCadData& e = records[r];
    TEndPoint* point = ends_[r].point;
    point[0] = {e.X1, e.Y1, 0, 0, false};
    point[1] = {e.X2, e.Y2, 0, 0, false};
    keys[2 * r] = static_cast<uint64_t>(OwnCellTag(e.X1, e.Y1, point[0].nearBorder)) << 32 | (2 * r);
    keys[2 * r + 1] = static_cast<uint64_t>(OwnCellTag(e.X2, e.Y2, point[1].nearBorder)) << 32 | (2 * r + 1);
  }
  {
    std::vector<uint64_t> spare(idCount);
    SortByTag(keys, spare);
  }
  entries_.resize(idCount);
  tags_.resize(idCount);
  directory_.resize(buckets + 1);
  uint32_t bucket = 0;
  for (uint32_t begin = 0, end; begin < idCount; begin = end) {
    const uint32_t tag = static_cast<uint32_t>(keys[begin] >> 32);
    while (bucket <= tag >> shift_) directory_[bucket++] = begin;
    for (end = begin; end < idCount && static_cast<uint32_t>(keys[end] >> 32) == tag; ++end) {
      entries_[end] = {static_cast<uint32_t>(keys[end]), end, 0};
      tags_[end] = tag;
    }
    for (uint32_t at = begin; at < end; ++at) {
      TEndPoint& point = ends_[entries_[at].id >> 1].point[entries_[at].id & 1];
      point.begin = begin;
      point.end = end;
    }
  }
  while (bucket <= buckets) directory_[bucket++] = idCount;
  for (TEntry& entry : entries_) entry.partnerCell = Point(entry.id ^ 1).begin;
}

std::pair<uint32_t, uint32_t> TEndPointIndex::FindCell(uint32_t tag) const {
  const auto first = tags_.begin() + directory_[tag >> shift_];
  const auto last = tags_.begin() + directory_[(tag >> shift_) + 1];
  const auto [begin, end] = std::equal_range(first, last, tag);
  return {static_cast<uint32_t>(begin - tags_.begin()), static_cast<uint32_t>(end - tags_.begin())};
}

uint32_t TEndPointIndex::FirstLive(uint32_t at, uint32_t end) {
  uint32_t live = at;
  while (live < end && IsPlaced(entries_[live].id >> 1)) live = std::max(entries_[live].skip, live + 1);
  // Every position walked over is dead up to `live`: let them all point there.
  while (at < live) at = std::max(std::exchange(entries_[at].skip, live), at + 1);
  return live;
}

uint32_t TEndPointIndex::FirstMeeting(uint32_t at, uint32_t stop, uint32_t end, double x, double y) {
  for (uint32_t i = FirstLive(at, end); i < stop; i = FirstLive(i + 1, end)) {
    // Should this one meet, its other end point is the next chain end: fetch that cell now,
    // while the point itself is being fetched.
    __builtin_prefetch(&entries_[entries_[i].partnerCell]);
    const TEndPoint& p = Point(entries_[i].id);
    if (PointsMeet(p.x, p.y, x, y)) return i;
  }
  return stop;
}

uint32_t TEndPointIndex::NextEndPoint(uint32_t chainEnd, uint32_t k) {
  const TEndPoint& e = Point(chainEnd);
  // Mostly the chain end lies inside a cell of a few points: one pass in id order finds both the
  // first live meeting id at or after 2k (rule 1) and the first before it (rule 2).
  if (!e.nearBorder && e.end - e.begin <= kSmallCell) {
    uint32_t before = kNone;
    for (uint32_t i = e.begin; i < e.end; ++i) {
      const uint32_t id = entries_[i].id;
      if (IsPlaced(id >> 1)) continue;
      __builtin_prefetch(&entries_[entries_[i].partnerCell]);
      if (!PointsMeet(Point(id).x, Point(id).y, e.x, e.y)) continue;
      if (id >= 2 * k) return id;
      if (before == kNone) before = id;
    }
    return before;
  }
  std::pair<uint32_t, uint32_t> found[4] = {{e.begin, e.end}};
  int count = 1;
  if (e.nearBorder) {
    int64_t cx[2], cy[2];
    const int xCount = CellsOf(e.x, cx);
    const int yCount = CellsOf(e.y, cy);
    for (int i = 0; i < xCount; ++i) {
      for (int j = i == 0 ? 1 : 0; j < yCount; ++j) {
        const auto cell = FindCell(CellTag(cx[i], cy[j]));
        if (cell.first == cell.second || std::find(found, found + count, cell) != found + count) continue;
        found[count++] = cell;
      }
    }
  }
  TCellRange cells[4];
  for (int c = 0; c < count; ++c) {
    const auto [begin, end] = found[c];
    const auto from = std::lower_bound(entries_.begin() + begin, entries_.begin() + end, 2 * k,
                                       [](const TEntry& entry, uint32_t id) { return entry.id < id; });
    cells[c] = {begin, static_cast<uint32_t>(from - entries_.begin()), end};
  }
  uint32_t best = kNone;
  for (int c = 0; c < count; ++c) {
    const uint32_t i = FirstMeeting(cells[c].from, cells[c].end, cells[c].end, e.x, e.y);
    if (i < cells[c].end) best = std::min(best, entries_[i].id);
  }
  if (best == kNone) {
    for (int c = 0; c < count; ++c) {
      const uint32_t i = FirstMeeting(cells[c].begin, cells[c].from, cells[c].end, e.x, e.y);
      if (i < cells[c].from) best = std::min(best, entries_[i].id);
    }
  }
  assert(best == kNone || (!IsPlaced(best >> 1) && PointsMeet(Point(best).x, Point(best).y, e.x, e.y) &&
                           ((best & 1) == 0 || !PointsMeet(Point(best ^ 1).x, Point(best ^ 1).y, e.x, e.y))));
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
    uint32_t chainEnd = 2 * lowestUnplaced + 1;
    for (uint32_t k = 0, id; (id = index.NextEndPoint(chainEnd, k)) != kNone;) {
      const uint32_t r = id >> 1;
      index.Place(r);
      order.push_back((id & 1) ? r | kReversed : r);
      chainEnd = id ^ 1;
      k = r + 1;
    }
  }
  return order;
}

// Gathers the records into a new list in chained order. The reads follow `order`, which is known
// in full, so each record is fetched well before it moves and many fetches run at once; the list
// takes the memory that the index has just freed.
void ApplyOrder(std::vector<TCadData>& entities, const std::vector<uint32_t>& order) {
  constexpr size_t kAhead = 16;
  std::vector<TCadData> chained;
  chained.reserve(entities.size());
  for (size_t p = 0; p < order.size(); ++p) {
    if (p + kAhead < order.size()) {
      const char* ahead = reinterpret_cast<const char*>(&entities[order[p + kAhead] & ~kReversed]);
      for (size_t line = 0; line < sizeof(TCadData); line += 64) __builtin_prefetch(ahead + line);
    }
    TCadData& e = chained.emplace_back(std::move(entities[order[p] & ~kReversed]));
    if (order[p] & kReversed) ReverseEntity(e);
    e.Used = true;
  }
  entities.swap(chained);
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
