// Trimming the raw offset. Every raw point lies at the distance from the path point it was moved
// from, so it is nearer than that to the path exactly where another part of the raw loop passes
// between: along a piece from one meeting to the next the answer does not change, and the middle
// of the piece decides. The kept pieces meet at nodes (the raw joints and the meetings, merged
// where they lie within kSamePoint) and are followed from node to node into loops, going on along
// the raw loop where it can.
#include "cam/geometry/OffsetTrim.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cam/geometry/BoxGrid.h"
#include "cam/geometry/Meetings.h"

namespace cam {

namespace {

constexpr size_t kNone = std::numeric_limits<size_t>::max();

// A kept piece whose end is this near the start of another, unused, is followed by it even when no
// node joins them: a safety net for meetings lost to rounding.
constexpr double kMendGap = 1e-5;

// Loops shorter than this are rounding, not cuts: a machine program could not tell their ends
// apart.
constexpr double kShortest = 1e-4;

// A piece whose middle is this much nearer the path than the distance still counts as at the
// distance: the rounding of the curves' centres and radii.
constexpr double kNearEnough = 1e-8;

// Pieces that fail to join into a loop and are shorter than this are dust of rounding: where the
// path turns a little at an inner corner, the moved curves cross near the corner and the pieces
// beyond, of length L, come nearer by about L^2 / (2 |distance|); those within kNearEnough are kept
// and find no way on.
double DustLength(double distance) {
  return std::max(1e-3, 2 * std::sqrt(2 * std::fabs(distance) * kNearEnough));
}

// The nodes of the cut raw loop; nodes found to be one point are merged.
class TNodes {
 public:
  size_t Add(TCutPoint p) {
    at_.push_back(p);
    parent_.push_back(parent_.size());
    return at_.size() - 1;
  }
  size_t Find(size_t i) {
    while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
    return i;
  }
  void Merge(size_t a, size_t b) {
    a = Find(a), b = Find(b);
    if (a != b) parent_[b] = a;
  }
  TCutPoint At(size_t i) const { return at_[i]; }
  size_t Count() const { return at_.size(); }

 private:
  std::vector<TCutPoint> at_;
  std::vector<size_t> parent_;
};

// The meetings of raw curves i < j. Neighbours on the loop share a joint, which is no meeting.
void MeetingsOfPair(const std::vector<TCurve>& raw, size_t i, size_t j, std::vector<TMeeting>& out) {
  const TCurve &a = raw[i], &b = raw[j];
  const bool follows = j == i + 1, closes = i == 0 && j == raw.size() - 1;
  const size_t first = out.size();
  if (follows && closes) {
    // A loop of two curves: they share both joints.
    AddMeetings(a, b, out);
    out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                             [&](const TMeeting& m) {
                               return Distance(m.At, a.A) <= kSamePoint || Distance(m.At, a.B) <= kSamePoint;
                             }),
              out.end());
  } else if (follows) {
    AddMeetingsAfterJoint(a, b, out);
  } else if (closes) {
    AddMeetingsAfterJoint(b, a, out);
    for (size_t k = first; k < out.size(); ++k) std::swap(out[k].T1, out[k].T2);
  } else {
    AddMeetings(a, b, out);
  }
}

TTrimPiece PieceOf(const TCurve& c, size_t raw, double t0, double t1, size_t from, size_t to,
                   const TNodes& nodes) {
  TTrimPiece piece{t0 == 0 && t1 == 1 ? c : PartOf(c, t0, t1), raw, from, to};
  piece.Curve.A = t0 == 0 ? c.A : nodes.At(from);
  piece.Curve.B = t1 == 1 ? c.B : nodes.At(to);
  return piece;
}

// Node k is the joint after raw curve k; meetings add nodes of their own.
std::vector<TTrimPiece> CutAtMeetings(const std::vector<TCurve>& raw, TNodes& nodes) {
  const size_t m = raw.size();
  for (const TCurve& c : raw) nodes.Add(c.B);
  struct TSplit {
    double T;
    size_t Node;
  };
  std::vector<std::vector<TSplit>> splits(m);
  std::vector<TBox> boxes;
  boxes.reserve(m);
  for (const TCurve& c : raw) boxes.push_back(Widened(BoundsOf(c), kSamePoint));
  const TBoxGrid grid(std::move(boxes));
  std::vector<TMeeting> found;
  for (size_t i = 0; i < m; ++i) {
    grid.ForEachOverlapping(grid.BoxAt(i), [&](size_t j) {
      if (j <= i) return;
      found.clear();
      MeetingsOfPair(raw, i, j, found);
      for (const TMeeting& meeting : found) {
        const size_t node = nodes.Add(meeting.At);
        splits[i].push_back({meeting.T1, node});
        splits[j].push_back({meeting.T2, node});
      }
    });
  }

  std::vector<TTrimPiece> pieces;
  pieces.reserve(m + 2 * nodes.Count());
  for (size_t k = 0; k < m; ++k) {
    std::sort(splits[k].begin(), splits[k].end(), [](const TSplit& a, const TSplit& b) { return a.T < b.T; });
    const double length = CurveLength(raw[k]);
    size_t from = (k + m - 1) % m;
    double t = 0;
    for (const TSplit& split : splits[k]) {
      if ((split.T - t) * length <= kSamePoint) {
        nodes.Merge(from, split.Node);
      } else if ((1 - split.T) * length <= kSamePoint) {
        nodes.Merge(k, split.Node);
      } else {
        pieces.push_back(PieceOf(raw[k], k, t, split.T, from, split.Node, nodes));
        t = split.T;
        from = split.Node;
      }
    }
    pieces.push_back(PieceOf(raw[k], k, t, 1, from, k, nodes));
  }
  return pieces;
}

// Keeps the pieces whose middle is not nearer the path than the distance and lies on the side
// asked for (a corner arc round a point where the path turns back may lie off it). The arc of an
// inner corner comes nearer the two curves at every point but its ends, by less than kNearEnough
// only where the path hardly turns: it goes then, and so do the pieces of the moved curves beyond
// their crossing, which come nearer still, or all stay and make a loop of their own, a sliver.
void KeepClearOfPath(std::vector<TTrimPiece>& pieces, const std::vector<TCurve>& path, double distance) {
  std::vector<TBox> boxes;
  boxes.reserve(path.size());
  for (const TCurve& c : path) boxes.push_back(BoundsOf(c));
  const TBoxGrid grid(std::move(boxes));
  // The piece's own path curve is at the distance, give or take rounding (kNearEnough).
  const double clear = std::fabs(distance) - kNearEnough;
  for (TTrimPiece& piece : pieces) {
    const TCutPoint middle = PointAt(piece.Curve, 0.5);
    bool near = false;
    grid.ForEachOverlapping({middle.X - clear, middle.Y - clear, middle.X + clear, middle.Y + clear},
                            [&](size_t i) { near = near || DistanceTo(path[i], middle) < clear; });
    if (near) continue;
    int crossings = 0;
    grid.ForEachOverlapping({middle.X, middle.Y, INFINITY, middle.Y},
                            [&](size_t i) { crossings += RayCrossings(path[i], middle); });
    piece.OnSide = (crossings % 2 == 1) == (distance < 0);
    piece.Kept = piece.OnSide;
  }
}

// Whether q goes on along p's line or circle, the same way.
bool GoesOn(const TCurve& p, const TCurve& q) {
  if (p.IsArc != q.IsArc) return false;
  if (!p.IsArc) {
    const TCutPoint dp = p.B - p.A, dq = q.B - q.A;
    return Dot(dp, dq) > 0 && std::fabs(Cross(dp, dq)) <= 1e-9 * Norm(dp) * Norm(dq);
  }
  const double tolerance = 1e-9 * (1 + p.Radius);
  return Distance(p.Center, q.Center) <= tolerance && std::fabs(p.Radius - q.Radius) <= tolerance &&
         (p.Sweep > 0) == (q.Sweep > 0) && std::fabs(p.Sweep + q.Sweep) <= 2 * kPi + 1e-9;
}

TCurve Joined(const TCurve& p, const TCurve& q) {
  if (!p.IsArc) return LineCurve(p.A, q.B);
  TCurve arc = p;
  arc.Sweep = p.Sweep + q.Sweep;
  arc.B = q.B;
  return arc;
}

// The loop with pieces that go on along one line or circle made one curve.
std::vector<TCurve> Tidied(const std::vector<TCurve>& loop, bool closed) {
  std::vector<TCurve> out;
  out.reserve(loop.size());
  for (const TCurve& c : loop) {
    if (!out.empty() && GoesOn(out.back(), c)) {
      out.back() = Joined(out.back(), c);
    } else {
      out.push_back(c);
    }
  }
  if (closed && out.size() > 1 && GoesOn(out.back(), out.front())) {
    out.front() = Joined(out.back(), out.front());
    out.pop_back();
  }
  return out;
}

double LoopLength(const std::vector<TCurve>& loop) {
  double length = 0;
  for (const TCurve& c : loop) length += CurveLength(c);
  return length;
}

}  // namespace

TTrimmed TrimRawOffset(const TRawOffset& raw, const std::vector<TCurve>& path, double distance) {
  TTrimmed trimmed;
  TNodes nodes;
  trimmed.Pieces = CutAtMeetings(raw.Curves, nodes);
  std::vector<TTrimPiece>& pieces = trimmed.Pieces;
  KeepClearOfPath(pieces, path, distance);
  const size_t joints = raw.Curves.size();

  const size_t count = pieces.size();
  std::vector<std::vector<size_t>> leaving(nodes.Count());
  for (size_t p = 0; p < count; ++p) {
    if (pieces[p].Kept) leaving[nodes.Find(pieces[p].From)].push_back(p);
  }
  std::vector<bool> used(count, false);
  const auto unused = [&](size_t p) { return pieces[p].Kept && !used[p]; };
  // An unused kept piece that starts near where the loop stands.
  const auto mend = [&](TCutPoint at) {
    for (size_t p = 0; p < count; ++p) {
      if (unused(p) && Distance(pieces[p].Curve.A, at) <= kMendGap) return p;
    }
    return kNone;
  };

  for (size_t s = 0; s < count; ++s) {
    if (!unused(s)) continue;
    std::vector<TCurve> loop;
    const size_t start = nodes.Find(pieces[s].From);
    bool closed = false;
    for (size_t p = s; p != kNone;) {
      used[p] = true;
      loop.push_back(pieces[p].Curve);
      const size_t end = nodes.Find(pieces[p].To);
      if (end == start) {
        closed = true;
        break;
      }
      // At a raw joint, along the raw loop; where the raw loop crosses itself, onto the other
      // curve (where rounding leaves both ways open, the other way closes a sliver, dropped below);
      // else any piece that leaves this node.
      size_t next = kNone;
      const size_t along = (p + 1) % count;
      if (pieces[p].To < joints) {
        if (unused(along) && nodes.Find(pieces[along].From) == end) next = along;
      } else {
        for (size_t q : leaving[end]) {
          if (unused(q) && pieces[q].Raw != pieces[p].Raw) next = q;
        }
      }
      for (size_t i = 0; next == kNone && i < leaving[end].size(); ++i) {
        if (unused(leaving[end][i])) next = leaving[end][i];
      }
      if (next == kNone) next = mend(loop.back().B);
      if (next == kNone && Distance(loop.back().B, loop.front().A) <= kMendGap) closed = true;
      p = next;
    }
    if (closed) {
      loop = Tidied(loop, true);
      ConnectLoop(loop);
      // A loop that encloses (almost) nothing is a sliver left by rounding where the offset
      // only touches itself.
      const double length = LoopLength(loop);
      if (length > kShortest && std::fabs(EnclosedArea(loop)) > 1e-6 * length)
        trimmed.Loops.push_back(std::move(loop));
    } else {
      loop = Tidied(loop, false);
      for (size_t i = 1; i < loop.size(); ++i) StartAt(loop[i], loop[i - 1].B);
      if (LoopLength(loop) > DustLength(distance)) trimmed.Open.push_back(std::move(loop));
    }
  }
  return trimmed;
}

}  // namespace cam
