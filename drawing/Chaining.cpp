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
// end point of the record placed last, whose position in the index is known, so its own cell is
// found by looking at the entries beside it; neighbour cells, and cells too large for that, are
// found through a directory on the tags' leading bits. Rule 1 is a binary search for 2k in each
// cell followed by a walk over the live ids, each tested exactly with PointsMeet; the lowest id
// found also tells the direction: 2r when the start of r meets E. Cells only filter: equal tags
// of different cells and the clamping of far-out coordinates merge cells, which costs time, never
// a different order.
//
// Memory: the index holds no coordinates, only 16 bytes per end point (the sorted key, where the
// record's other end point sits, the skip pointer), so the chaining adds about a third of the
// records' own size. The walk touches, per record placed, mostly the entries of the chain end's
// cell and the record found there; an entry knows where its record's other end point sits, so
// that cell, which holds the next chain end, is fetched while the record is checked. The records
// are then permuted in place.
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

// The tag of the cell of point (x, y).
uint32_t OwnCellTag(double x, double y) {
  int64_t cx[2], cy[2];
  CellsOf(x, cx);
  CellsOf(y, cy);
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

struct TXY {
  double x, y;
};

class TEndPointIndex {
 public:
  explicit TEndPointIndex(const std::vector<TCadData>& records);

  bool IsPlaced(uint32_t record) const { return (placed_[record >> 6] >> (record & 63) & 1) != 0; }
  void Place(uint32_t record) {
    assert(!IsPlaced(record));
    placed_[record >> 6] |= uint64_t{1} << (record & 63);
  }
  // The end point at position `at` of the index, and the position of its record's other one.
  uint32_t Id(uint32_t at) const { return static_cast<uint32_t>(keys_[at]); }
  uint32_t PartnerOf(uint32_t at) const { return links_[at].partner; }
  uint32_t PositionOf(uint32_t id) const;
  // The position of the end point through which the next record continues the chain that ends
  // at the end point at position `chainEnd`, at pass position k, or kNone: id 2r places r as it
  // is, 2r + 1 turned round.
  uint32_t NextEndPoint(uint32_t chainEnd, uint32_t k);

 private:
  struct TLink {
    uint32_t partner;  // position of the record's other end point
    uint32_t skip;     // where the search for a live id goes on; the entry itself while it is live
  };
  struct TCell {
    uint32_t begin, end;  // positions [begin, end) in keys_; begin == end when it holds none
    bool operator==(const TCell&) const = default;
  };
  struct TCellRange {
    uint32_t begin, from, end;  // `from`: the first position whose id is of a record at or after k
  };

  TXY Point(uint32_t id) const {
    const TCadData& e = records_[id >> 1];
    return (id & 1) ? TXY{e.X2, e.Y2} : TXY{e.X1, e.Y1};
  }
  static uint32_t TagOf(uint64_t key) { return static_cast<uint32_t>(key >> 32); }
  TCell FindCell(uint32_t tag) const;
  // The cell of the entry at `at`: mostly found by looking at its neighbours in keys_.
  TCell CellAround(uint32_t at) const;
  // Starts fetching what the step after the entry at `at` needs, should its point meet.
  void FetchPartner(uint32_t at) const {
    const uint32_t partner = links_[at].partner;
    __builtin_prefetch(&keys_[partner]);
    __builtin_prefetch(&links_[partner]);
  }
  uint32_t FirstLive(uint32_t at, uint32_t end);
  // Position of the first live id in [at, stop) whose point meets `e`, or stop.
  uint32_t FirstMeeting(uint32_t at, uint32_t stop, uint32_t end, TXY e);

  const std::vector<TCadData>& records_;
  std::vector<uint64_t> placed_;  // one bit per record: small enough to stay in the cache
  std::vector<uint64_t> keys_;    // tag << 32 | id, ascending: cells, ids ascending within each
  std::vector<TLink> links_;      // beside keys_, position for position
  // directory_[p]: the first entry whose tag begins with the bits p (tag >> shift_).
  std::vector<uint32_t> directory_;
  int shift_ = 32;
};

TEndPointIndex::TEndPointIndex(const std::vector<TCadData>& records)
    : records_(records), placed_((records.size() + 63) / 64, 0) {
  const uint32_t idCount = static_cast<uint32_t>(2 * records.size());
  // About four end points per directory slot.
  int bits = 1;
  while (bits < 30 && (uint32_t{4} << bits) < idCount) ++bits;
  shift_ = 32 - bits;
  const uint32_t buckets = uint32_t{1} << bits;

  keys_.resize(idCount);
  for (uint32_t id = 0; id < idCount; ++id) {
    const TXY p = Point(id);
    keys_[id] = static_cast<uint64_t>(OwnCellTag(p.x, p.y)) << 32 | id;
  }
  {
    std::vector<uint64_t> spare(idCount);
    SortByTag(keys_, spare);
  }
  // Each id's own position goes first into the skip of the entry at that id, which the second
  // loop reads before the third sets the skips.
  links_.resize(idCount);
  for (uint32_t at = 0; at < idCount; ++at) links_[Id(at)].skip = at;
  for (uint32_t at = 0; at < idCount; ++at) links_[at].partner = links_[Id(at) ^ 1].skip;
  for (uint32_t at = 0; at < idCount; ++at) links_[at].skip = at;

  directory_.resize(buckets + 1);
  uint32_t bucket = 0;
  for (uint32_t at = 0; at < idCount; ++at) {
    while (bucket <= TagOf(keys_[at]) >> shift_) directory_[bucket++] = at;
  }
  while (bucket <= buckets) directory_[bucket++] = idCount;
}

TEndPointIndex::TCell TEndPointIndex::FindCell(uint32_t tag) const {
  const auto first = keys_.begin() + directory_[tag >> shift_];
  const auto last = keys_.begin() + directory_[(tag >> shift_) + 1];
  const auto begin = std::lower_bound(first, last, uint64_t{tag} << 32);
  const auto end = std::upper_bound(begin, last, uint64_t{tag} << 32 | UINT32_MAX);
  return {static_cast<uint32_t>(begin - keys_.begin()), static_cast<uint32_t>(end - keys_.begin())};
}

TEndPointIndex::TCell TEndPointIndex::CellAround(uint32_t at) const {
  const uint32_t tag = TagOf(keys_[at]);
  TCell cell{at, at + 1};
  while (cell.begin > 0 && TagOf(keys_[cell.begin - 1]) == tag) {
    if (--cell.begin + kSmallCell < at) return FindCell(tag);
  }
  while (cell.end < keys_.size() && TagOf(keys_[cell.end]) == tag) {
    if (++cell.end > cell.begin + kSmallCell) return FindCell(tag);
  }
  return cell;
}

uint32_t TEndPointIndex::PositionOf(uint32_t id) const {
  const TXY p = Point(id);
  const uint32_t tag = OwnCellTag(p.x, p.y);
  const TCell cell = FindCell(tag);
  const auto at = std::lower_bound(keys_.begin() + cell.begin, keys_.begin() + cell.end, uint64_t{tag} << 32 | id);
  assert(at != keys_.begin() + cell.end && Id(static_cast<uint32_t>(at - keys_.begin())) == id);
  return static_cast<uint32_t>(at - keys_.begin());
}

uint32_t TEndPointIndex::FirstLive(uint32_t at, uint32_t end) {
  uint32_t live = at;
  while (live < end && IsPlaced(Id(live) >> 1)) live = std::max(links_[live].skip, live + 1);
  // Every position walked over is dead up to `live`: let them all point there.
  while (at < live) at = std::max(std::exchange(links_[at].skip, live), at + 1);
  return live;
}

uint32_t TEndPointIndex::FirstMeeting(uint32_t at, uint32_t stop, uint32_t end, TXY e) {
  for (uint32_t i = FirstLive(at, end); i < stop; i = FirstLive(i + 1, end)) {
    FetchPartner(i);
    const TXY p = Point(Id(i));
    if (PointsMeet(p.x, p.y, e.x, e.y)) return i;
  }
  return stop;
}

uint32_t TEndPointIndex::NextEndPoint(uint32_t chainEnd, uint32_t k) {
  const TXY e = Point(Id(chainEnd));
  int64_t cx[2], cy[2];
  const int xCount = CellsOf(e.x, cx);
  const int yCount = CellsOf(e.y, cy);
  const TCell own = CellAround(chainEnd);
  // Mostly the chain end lies inside a cell of a few points: one pass in id order finds both the
  // first live meeting id at or after 2k (rule 1) and the first before it (rule 2).
  if (xCount + yCount == 2 && own.end - own.begin <= kSmallCell) {
    uint32_t before = kNone;
    for (uint32_t i = own.begin; i < own.end; ++i) {
      const uint32_t id = Id(i);
      if (IsPlaced(id >> 1)) continue;
      FetchPartner(i);
      const TXY p = Point(id);
      if (!PointsMeet(p.x, p.y, e.x, e.y)) continue;
      if (id >= 2 * k) return i;
      if (before == kNone) before = i;
    }
    return before;
  }
  TCell found[4] = {own};
  int count = 1;
  for (int i = 0; i < xCount; ++i) {
    for (int j = i == 0 ? 1 : 0; j < yCount; ++j) {
      const TCell cell = FindCell(CellTag(cx[i], cy[j]));
      if (cell.begin == cell.end || std::find(found, found + count, cell) != found + count) continue;
      found[count++] = cell;
    }
  }
  TCellRange cells[4];
  for (int c = 0; c < count; ++c) {
    const auto [begin, end] = found[c];
    const uint64_t first = (keys_[begin] & ~uint64_t{UINT32_MAX}) | (2 * k);
    const auto from = std::lower_bound(keys_.begin() + begin, keys_.begin() + end, first);
    cells[c] = {begin, static_cast<uint32_t>(from - keys_.begin()), end};
  }
  uint32_t best = kNone;
  for (int c = 0; c < count; ++c) {
    const uint32_t i = FirstMeeting(cells[c].from, cells[c].end, cells[c].end, e);
    if (i < cells[c].end && (best == kNone || Id(i) < Id(best))) best = i;
  }
  if (best == kNone) {
    for (int c = 0; c < count; ++c) {
      const uint32_t i = FirstMeeting(cells[c].begin, cells[c].from, cells[c].end, e);
      if (i < cells[c].from && (best == kNone || Id(i) < Id(best))) best = i;
    }
  }
  assert(best == kNone || (!IsPlaced(Id(best) >> 1) && PointsMeet(Point(Id(best)).x, Point(Id(best)).y, e.x, e.y) &&
                           ((Id(best) & 1) == 0 ||
                            !PointsMeet(Point(Id(best) ^ 1).x, Point(Id(best) ^ 1).y, e.x, e.y))));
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
    uint32_t chainEnd = index.PositionOf(2 * lowestUnplaced + 1);
    for (uint32_t k = 0, at; (at = index.NextEndPoint(chainEnd, k)) != kNone;) {
      const uint32_t id = index.Id(at);
      const uint32_t r = id >> 1;
      index.Place(r);
      order.push_back((id & 1) ? r | kReversed : r);
      chainEnd = index.PartnerOf(at);
      k = r + 1;
    }
  }
  return order;
}

// Moves every record to its position along the cycles of the permutation, so no second list is
// needed; Used marks the positions already filled. A second position runs kAhead records ahead
// along each cycle and starts fetching them.
void ApplyOrder(std::vector<TCadData>& entities, const std::vector<uint32_t>& order) {
  constexpr int kAhead = 8;
  const auto fetch = [&entities](size_t at) {
    const char* record = reinterpret_cast<const char*>(&entities[at]);
    for (size_t line = 0; line < sizeof(TCadData); line += 64) __builtin_prefetch(record + line, 1);
  };
  for (TCadData& e : entities) e.Used = false;
  for (size_t start = 0; start < entities.size(); ++start) {
    if (entities[start].Used) continue;
    size_t ahead = start;
    for (int i = 0; i < kAhead; ++i) fetch(ahead = order[ahead] & ~kReversed);
    TCadData held = std::move(entities[start]);
    for (size_t pos = start;;) {
      fetch(ahead = order[ahead] & ~kReversed);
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
  // Ids count two per record, and the order keeps its top bit for records turned round.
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
