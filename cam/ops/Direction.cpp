// Turning a contour round and moving its start.
#include "cam/ops/Direction.h"

#include <algorithm>

#include "cam/geometry/Curve.h"

using namespace cam;

void ReverseContour(TContour& contour) {
  std::reverse(contour.Segments.begin(), contour.Segments.end());
  // Reversing the order alone would break the chain; swapping the ends too makes each End meet the
  // next Start again.
  for (TCutSegment& s : contour.Segments) {
    std::swap(s.Start, s.End);
    s.Sweep = -s.Sweep;
  }
}

bool TurnsRound(TCutDirection direction, bool wasteLeft) {
  switch (direction) {
    case TCutDirection::Climb:
      return !wasteLeft;
    case TCutDirection::Conventional:
      return wasteLeft;
    case TCutDirection::Drawn:
      break;
  }
  return false;
}

void StartAtLongestEdge(TContour& contour) {
  std::vector<TCutSegment>& segments = contour.Segments;
  if (!contour.Closed || segments.empty()) return;
  size_t best = segments.size();
  // Below any length, so even a zero-length segment is picked and best becomes a valid index.
  double bestLength = -1;
  // Lines go first, and arcs are tried only when no line was found: a line of 1 wins over an arc
  // of 100. Among equals the first stays.
  for (const bool arcs : {false, true}) {
    for (size_t i = 0; i < segments.size(); ++i) {
      if (segments[i].IsArc != arcs) continue;
      const double length = CurveLength(CurveOf(segments[i]));
      if (length > bestLength) best = i, bestLength = length;
    }
    if (best < segments.size()) break;
  }
  const TCurve c = CurveOf(segments[best]);
  TCutSegment first = SegmentOf(PartOf(c, 0, 0.5)), second = SegmentOf(PartOf(c, 0.5, 1));
  // The original end points are put back and the middle is shared, so computing the halves opens
  // no gap at the joins.
  first.Start = segments[best].Start;
  second.End = segments[best].End;
  second.Start = first.End;
  // With segments 0 to 3 and best 1, the order becomes second half of 1, 2, 3, 0, first half of 1.
  // A lone circle becomes two segments, so IsBoredCircle no longer accepts it.
  std::vector<TCutSegment> started;
  started.reserve(segments.size() + 1);
  started.push_back(second);
  started.insert(started.end(), segments.begin() + static_cast<long>(best) + 1, segments.end());
  started.insert(started.end(), segments.begin(), segments.begin() + static_cast<long>(best));
  started.push_back(first);
  segments = std::move(started);
}
