// The offset of an area with islands: each contour's true offset, cut where they meet, the pieces that
// bound the area kept and joined into loops.
#include "cam/geometry/AreaOffset.h"

#include <algorithm>
#include <cmath>

#include "cam/geometry/Meetings.h"

namespace cam {

namespace {

// Ends closer than this join two pieces into one loop.
constexpr double kJoin = 1e-6;

TLoop LoopOf(const TContour& contour) {
  TLoop loop;
  for (const TCutSegment& s : contour.Segments) loop.push_back(CurveOf(s));
  return loop;
}

// `loop` turned round to run counter-clockwise (ccw) or clockwise.
void Orient(TLoop& loop, bool ccw) {
  if ((EnclosedArea(loop) > 0) == ccw) return;
  std::reverse(loop.begin(), loop.end());
  for (TCurve& c : loop) c = Reversed(c);
}

struct TOwnedLoop {
  TLoop Curves;
  size_t Owner;  // 0: the boundary; j + 1: island j
};

bool Overlap(const TBox& a, const TBox& b) {
  return a.MinX <= b.MaxX && b.MinX <= a.MaxX && a.MinY <= b.MaxY && b.MinY <= a.MaxY;
}

int Crossings(const TLoop& loop, TCutPoint p) {
  int crossings = 0;
  for (const TCurve& c : loop) crossings += RayCrossings(c, p);
  return crossings;
}

// Whether p lies inside the loops of `owner` (the boundary's or an island's offset).
bool InsideOwner(const std::vector<TOwnedLoop>& loops, size_t owner, TCutPoint p) {
  int crossings = 0;
  for (const TOwnedLoop& loop : loops)
    if (loop.Owner == owner) crossings += Crossings(loop.Curves, p);
  return crossings % 2 != 0;
}

// The kept pieces joined end to start into closed loops; pieces that close no loop are dropped.
std::vector<TLoop> JoinPieces(std::vector<TCurve> pieces) {
  std::vector<TLoop> loops;
  std::vector<bool> used(pieces.size(), false);
  for (size_t first = 0; first < pieces.size(); ++first) {
    if (used[first]) continue;
    used[first] = true;
    TLoop loop{pieces[first]};
    while (Distance(loop.back().B, loop.front().A) > kJoin) {
      size_t next = pieces.size();
      double nearest = kJoin;
      for (size_t k = 0; k < pieces.size(); ++k) {
        if (used[k]) continue;
        const double gap = Distance(pieces[k].A, loop.back().B);
        if (gap <= nearest) nearest = gap, next = k;
      }
      if (next == pieces.size()) break;
      used[next] = true;
      loop.push_back(pieces[next]);
    }
    if (Distance(loop.back().B, loop.front().A) > kJoin) continue;
    ConnectLoop(loop);
    loops.push_back(std::move(loop));
  }
  return loops;
}

}  // namespace

bool InsideLoop(const TLoop& loop, TCutPoint p) { return Crossings(loop, p) % 2 != 0; }

bool InsideLoops(const std::vector<TLoop>& loops, TCutPoint p) {
  int crossings = 0;
  for (const TLoop& loop : loops) crossings += Crossings(loop, p);
  return crossings % 2 != 0;
}

std::vector<TLoop> OffsetArea(const TContour& boundary, const std::vector<const TContour*>& islands,
                              double distance, std::vector<TOffsetNote>* notes) {
  std::vector<TOwnedLoop> loops;
  TOffsetResult outer = OffsetContour(boundary, -distance);
  if (notes) *notes = outer.Notes;
  for (const TContour& loop : outer.Loops)
    if (loop.Closed) loops.push_back({LoopOf(loop), 0});
  if (loops.empty()) return {};
  for (size_t j = 0; j < islands.size(); ++j)
    for (const TContour& loop : OffsetContour(*islands[j], distance).Loops)
      if (loop.Closed) loops.push_back({LoopOf(loop), j + 1});
  for (TOwnedLoop& loop : loops) Orient(loop.Curves, loop.Owner == 0);
  if (islands.empty()) {
    std::vector<TLoop> plain;
    for (TOwnedLoop& loop : loops) plain.push_back(std::move(loop.Curves));
    return plain;
  }

  // Where the loops of different contours meet, by curve: the parameters to cut it at.
  struct TPlaced {
    size_t Loop, Curve;
    TBox Box;
  };
  std::vector<TPlaced> curves;
  for (size_t l = 0; l < loops.size(); ++l)
    for (size_t c = 0; c < loops[l].Curves.size(); ++c)
      curves.push_back({l, c, BoundsOf(loops[l].Curves[c])});
  std::vector<std::vector<double>> cuts(curves.size());
  std::vector<TMeeting> meetings;
  for (size_t a = 0; a < curves.size(); ++a) {
    for (size_t b = a + 1; b < curves.size(); ++b) {
      if (loops[curves[a].Loop].Owner == loops[curves[b].Loop].Owner) continue;
      if (!Overlap(Widened(curves[a].Box, kJoin), curves[b].Box)) continue;
      meetings.clear();
      AddMeetings(loops[curves[a].Loop].Curves[curves[a].Curve],
                  loops[curves[b].Loop].Curves[curves[b].Curve], meetings);
      for (const TMeeting& m : meetings) {
        cuts[a].push_back(m.T1);
        cuts[b].push_back(m.T2);
      }
    }
  }

  // The pieces that bound the area: the boundary's outside every island's offset, an island's inside
  // the boundary's and outside the other islands'.
  std::vector<TCurve> kept;
  for (size_t k = 0; k < curves.size(); ++k) {
    const TCurve& curve = loops[curves[k].Loop].Curves[curves[k].Curve];
    const size_t owner = loops[curves[k].Loop].Owner;
    std::vector<double>& at = cuts[k];
    at.push_back(0);
    at.push_back(1);
    std::sort(at.begin(), at.end());
    for (size_t i = 0; i + 1 < at.size(); ++i) {
      const double t0 = std::clamp(at[i], 0.0, 1.0), t1 = std::clamp(at[i + 1], 0.0, 1.0);
      if (t1 - t0 < 1e-12) continue;
      const TCurve piece = t0 == 0 && t1 == 1 ? curve : PartOf(curve, t0, t1);
      if (CurveLength(piece) < kSamePoint) continue;
      const TCutPoint middle = PointAt(piece, 0.5);
      bool keep = owner == 0 || InsideOwner(loops, 0, middle);
      for (size_t j = 1; keep && j <= islands.size(); ++j)
        if (j != owner && InsideOwner(loops, j, middle)) keep = false;
      if (keep) kept.push_back(piece);
    }
  }
  return JoinPieces(std::move(kept));
}

}  // namespace cam
