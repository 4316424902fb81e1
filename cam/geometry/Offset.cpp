// The offset of one contour: the raw offset trimmed to the true offset, what the tool cannot reach
// noted, and each loop begun as near the contour's start as it comes.
#include "cam/geometry/Offset.h"

#include <algorithm>
#include <cmath>

#include "cam/geometry/OffsetTrim.h"
#include "cam/geometry/RawOffset.h"

using namespace cam;

namespace {

void Note(std::vector<TOffsetNote>& notes, TOffsetNoteKind kind, TCutPoint at, double radius = 0) {
  for (TOffsetNote& note : notes) {
    if (note.Kind != kind) continue;
    ++note.Count;
    if (kind == TOffsetNoteKind::ArcBelowRadius && radius < note.Radius) note.At = at, note.Radius = radius;
    return;
  }
  notes.push_back({kind, at, radius, 1});
}

// Inside arcs below the distance, and the narrow places: a stretch of the raw loop that is left out
// and reaches into the rounding arcs of two corners, or takes one whole, is a slot, notch or neck
// the tool does not enter. (Cutting short a single rounding is what a small step does.)
void NoteUnreached(const TRawOffset& raw, const std::vector<TCurve>& path,
                   const std::vector<TTrimPiece>& pieces, std::vector<TOffsetNote>& notes) {
  for (const TRawPart& part : raw.Parts) {
    if (part.TurnedInside) {
      const TCurve& arc = path[part.Source];
      Note(notes, TOffsetNoteKind::ArcBelowRadius, PointAt(arc, 0.5), arc.Radius);
    }
  }
  std::vector<bool> anyKept(raw.Curves.size(), false);
  for (const TTrimPiece& piece : pieces) anyKept[piece.Raw] = anyKept[piece.Raw] || piece.Kept;
  const auto firstKept =
      std::find_if(pieces.begin(), pieces.end(), [](const TTrimPiece& p) { return p.Kept; });
  if (firstKept == pieces.end()) return;
  const size_t count = pieces.size(), start = static_cast<size_t>(firstKept - pieces.begin());
  std::vector<size_t> rounded;  // rounding arcs the stretch reaches into
  bool turnedInside = false;
  for (size_t k = 1; k <= count; ++k) {
    const TTrimPiece& piece = pieces[(start + k) % count];
    const TRawPart& part = raw.Parts[piece.Raw];
    if (!piece.Kept) {
      if (!piece.OnSide) continue;
      if (part.IsJoin && part.Rounds && (rounded.empty() || rounded.back() != piece.Raw))
        rounded.push_back(piece.Raw);
      turnedInside = turnedInside || part.TurnedInside;
      continue;
    }
    const bool wholeRounding =
        std::any_of(rounded.begin(), rounded.end(), [&](size_t r) { return !anyKept[r]; });
    if ((rounded.size() >= 2 || wholeRounding) && !turnedInside)
      Note(notes, TOffsetNoteKind::Narrow, path[raw.Parts[rounded.front()].Source].B);
    rounded.clear();
    turnedInside = false;
  }
}

struct TNearest {
  size_t Index = 0;
  double T = 0, Distance = INFINITY;
};

TNearest NearestOn(const std::vector<TCurve>& loop, TCutPoint p) {
  TNearest best;
  for (size_t k = 0; k < loop.size(); ++k) {
    const double t = std::clamp(ParameterOf(loop[k], p), 0.0, 1.0);
    const double d = Distance(PointAt(loop[k], t), p);
    if (d < best.Distance) best = {k, t, d};
  }
  return best;
}

// The loop begun at `at`.
std::vector<TCurve> StartingAt(const std::vector<TCurve>& loop, TNearest at) {
  const TCurve& c = loop[at.Index];
  const double length = CurveLength(c);
  if (loop.size() == 1 && IsFullCircle(c))
    return {ArcCurve(c.Center, c.Radius, c.StartAngle + at.T * c.Sweep, c.Sweep)};
  std::vector<TCurve> out;
  out.reserve(loop.size() + 1);
  size_t first = at.Index;
  if (at.T * length <= kSamePoint) {
  } else if ((1 - at.T) * length <= kSamePoint) {
    first = (at.Index + 1) % loop.size();
  } else {
    TCurve head = PartOf(c, 0, at.T), tail = PartOf(c, at.T, 1);
    head.A = c.A;
    tail.B = c.B;
    tail.A = head.B;
    out.push_back(tail);
    for (size_t k = 1; k < loop.size(); ++k) out.push_back(loop[(at.Index + k) % loop.size()]);
    out.push_back(head);
    return out;
  }
  for (size_t k = 0; k < loop.size(); ++k) out.push_back(loop[(first + k) % loop.size()]);
  return out;
}

TContour ContourOf(const std::vector<TCurve>& curves, bool closed, size_t chain) {
  TContour contour;
  contour.Segments.reserve(curves.size());
  for (const TCurve& c : curves) contour.Segments.push_back(SegmentOf(c));
  contour.Closed = closed;
  contour.Chain = chain;
  return contour;
}

}  // namespace

TOffsetResult OffsetContour(const TContour& contour, double distance) {
  TOffsetResult result;
  if (!contour.Closed || std::fabs(distance) <= kSamePoint || contour.Segments.empty()) {
    result.Loops.push_back(contour);
    if (!contour.Closed && distance != 0 && !contour.Segments.empty())
      Note(result.Notes, TOffsetNoteKind::OpenChain, contour.Segments.front().Start);
    return result;
  }
  const TCutPoint first = contour.Segments.front().Start;
  const std::vector<TCurve> path = ClosedPath(contour);
  if (path.empty()) {
    Note(result.Notes, TOffsetNoteKind::Vanished, first);
    return result;
  }
  // Left of a counter-clockwise contour is its inside.
  const double left = EnclosedArea(path) >= 0 ? -distance : distance;
  const TRawOffset raw = RawOffset(path, left);
  const TTrimmed trimmed = TrimRawOffset(raw, path, distance);
  if (trimmed.Loops.empty() && trimmed.Open.empty()) {
    Note(result.Notes, TOffsetNoteKind::Vanished, first);
    return result;
  }
  NoteUnreached(raw, path, trimmed.Pieces, result.Notes);

  // Where the contour's first point moves to.
  const TCutPoint entry = path.front().A + left * LeftOf(TangentAt(path.front(), 0));
  std::vector<std::pair<TNearest, size_t>> order;
  for (size_t i = 0; i < trimmed.Loops.size(); ++i) order.push_back({NearestOn(trimmed.Loops[i], entry), i});
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first.Distance < b.first.Distance; });
  for (const auto& [nearest, i] : order)
    result.Loops.push_back(ContourOf(StartingAt(trimmed.Loops[i], nearest), true, contour.Chain));
  for (const std::vector<TCurve>& piece : trimmed.Open) {
    Note(result.Notes, TOffsetNoteKind::LeftOpen, piece.back().B);
    result.Loops.push_back(ContourOf(piece, false, contour.Chain));
  }
  return result;
}
