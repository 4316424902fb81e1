// A path segment is cut where it meets the edge of the band of the radius about a nearby curve of
// another contour (two moved copies of the curve and a circle about each end); between those
// points the middle says whether the piece is too near.
#include "cam/geometry/Clearance.h"

#include <algorithm>

#include "cam/geometry/Meetings.h"

using namespace cam;

namespace {

std::vector<TCurve> CurvesOf(const std::vector<TContour>& contours, std::vector<size_t>& chains) {
  std::vector<TCurve> curves;
  for (const TContour& contour : contours) {
    for (const TCutSegment& s : contour.Segments) {
      curves.push_back(CurveOf(s));
      FitToEnds(curves.back());
      chains.push_back(contour.Chain);
    }
  }
  return curves;
}

std::vector<TBox> BoxesOf(const std::vector<TCurve>& curves) {
  std::vector<TBox> boxes;
  boxes.reserve(curves.size());
  for (const TCurve& c : curves) boxes.push_back(BoundsOf(c));
  return boxes;
}

// The edge of the band of `radius` about c.
void AddBandEdges(const TCurve& c, double radius, std::vector<TCurve>& edges) {
  edges.push_back(ArcCurve(c.A, radius, 0, 2 * kPi));
  edges.push_back(ArcCurve(c.B, radius, 0, 2 * kPi));
  if (!c.IsArc) {
    const TCutPoint by = radius * LeftOf(TangentAt(c, 0));
    edges.push_back(LineCurve(c.A + by, c.B + by));
    edges.push_back(LineCurve(c.A - by, c.B - by));
    return;
  }
  edges.push_back(ArcCurve(c.Center, c.Radius + radius, c.StartAngle, c.Sweep));
  if (c.Radius - radius > kSamePoint)
    edges.push_back(ArcCurve(c.Center, c.Radius - radius, c.StartAngle, c.Sweep));
}

}  // namespace

TClearance::TClearance(const std::vector<TContour>& contours)
    : chains_(), curves_(CurvesOf(contours, chains_)), grid_(BoxesOf(curves_)) {}

TClearanceCut TClearance::KeepClear(const TContour& path, double radius) const {
  TClearanceCut cut;
  std::vector<size_t> near;
  std::vector<TCurve> edges;
  std::vector<TMeeting> meetings;
  std::vector<double> splits;
  TContour run;
  run.Chain = path.Chain;
  const auto endRun = [&] {
    if (!run.Segments.empty()) cut.Pieces.push_back(run);
    run.Segments.clear();
  };
  for (const TCutSegment& segment : path.Segments) {
    const TCurve s = CurveOf(segment);
    near.clear();
    grid_.ForEachOverlapping(Widened(BoundsOf(s), radius), [&](size_t i) {
      if (chains_[i] != path.Chain) near.push_back(i);
    });
    if (near.empty()) {
      run.Segments.push_back(segment);
      continue;
    }
    edges.clear();
    for (size_t i : near) AddBandEdges(curves_[i], radius, edges);
    meetings.clear();
    for (const TCurve& edge : edges) AddMeetings(s, edge, meetings);
    splits = {0, 1};
    for (const TMeeting& m : meetings) splits.push_back(m.T1);
    std::sort(splits.begin(), splits.end());
    const double length = CurveLength(s);
    double from = 0;
    for (size_t k = 1; k < splits.size(); ++k) {
      const double to = splits[k];
      if ((to - from) * length <= kSamePoint && to < 1) continue;
      TCurve piece = PartOf(s, from, to);
      if (from == 0) piece.A = s.A;
      if (to == 1) piece.B = s.B;
      const TCutPoint middle = PointAt(piece, 0.5);
      const auto tooNear = std::find_if(near.begin(), near.end(), [&](size_t i) {
        return DistanceTo(curves_[i], middle) < radius - kSamePoint;
      });
      if (tooNear == near.end()) {
        if (!run.Segments.empty()) StartAt(piece, run.Segments.back().End);
        run.Segments.push_back(SegmentOf(piece));
      } else {
        if (!cut.Trimmed) cut.At = piece.A, cut.NearChain = chains_[*tooNear];
        cut.Trimmed = true;
        endRun();
      }
      from = to;
    }
  }
  if (!cut.Trimmed) {
    cut.Pieces = {path};
    return cut;
  }
  // A closed path cut short somewhere: the piece that ends where the path began goes on into the
  // piece that began there.
  const bool wraps = path.Closed && !run.Segments.empty() && !cut.Pieces.empty() &&
                     cut.Pieces.front().Segments.front().Start.X == path.Segments.front().Start.X &&
                     cut.Pieces.front().Segments.front().Start.Y == path.Segments.front().Start.Y;
  if (wraps) {
    run.Segments.insert(run.Segments.end(), cut.Pieces.front().Segments.begin(),
                        cut.Pieces.front().Segments.end());
    cut.Pieces.erase(cut.Pieces.begin());
  }
  endRun();
  return cut;
}
