// Lead curves and their clearance from the drawing.
#include "cam/ops/Leads.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "cam/geometry/Containment.h"

using namespace cam;

namespace {

// Points tried along a lead: a quarter of the tool's radius apart, so that nothing passes between them
// nearer than the radius by more than a 1/128 of it; within these counts.
constexpr int kLeastLeadSamples = 4, kMostLeadSamples = 256;

std::vector<TCurve> CurvesOf(const std::vector<TContour>& contours, std::vector<size_t>& chains) {
  std::vector<TCurve> curves;
  for (const TContour& c : contours) {
    for (const TCutSegment& s : c.Segments) {
      curves.push_back(CurveOf(s));
      chains.push_back(c.Chain);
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

}  // namespace

TChainCurves::TChainCurves(const std::vector<TContour>& contours)
    : curves_(CurvesOf(contours, chains_)), grid_(BoxesOf(curves_)) {}

bool TChainCurves::Near(TCutPoint p, double distance, size_t own) const {
  bool near = false;
  grid_.ForEachOverlapping(Widened(TBox{p.X, p.Y, p.X, p.Y}, distance), [&](size_t k) {
    near = near || (chains_[k] != own && DistanceTo(curves_[k], p) < distance);
  });
  return near;
}

bool TLeadClearance::Clear(const TCurve& lead, double radius, const TContour& own, bool wasteOutside) const {
  // A hair inside the radius: the lead's end on the path lies at the radius itself.
  const double needed = radius * (1 - 1e-6) - 1e-9;
  const TPlace waste = wasteOutside ? TPlace::Outside : TPlace::Inside;
  const double spacing = radius > 0 ? radius / 4 : CurveLength(lead) / kMostLeadSamples;
  const int samples = static_cast<int>(std::clamp(std::ceil(CurveLength(lead) / spacing),
                                                  double{kLeastLeadSamples}, double{kMostLeadSamples}));
  // A path that crosses the lead passes within half a step of one of its points.
  const double step = CurveLength(lead) / samples;
  for (int i = 0; i <= samples; ++i) {
    const TCutPoint p = PointAt(lead, static_cast<double>(i) / samples);
    // The own contour too: no chain is numbered past the count.
    if (drawn_.Near(p, needed, SIZE_MAX) || paths_.Near(p, step / 2 + 1e-9, own.Chain)) return false;
    // Beside the lines the lead cannot pass to the part's side without coming nearer than the radius;
    // on them, it must not cross the contour.
    if (radius <= 0 && own.Closed) {
      const TPlace place = PlaceOfPoint(p, own);
      if (place != waste && place != TPlace::OnOutline) return false;
    }
  }
  return true;
}

TCurve LeadCurve(TCutPoint at, TCutPoint tangent, bool wasteLeft, const TLeadShape& shape, bool in,
                 double fraction) {
  const TCutPoint towardWaste = wasteLeft ? LeftOf(tangent) : -1.0 * LeftOf(tangent);
  if (shape.Kind == TLeadKind::Line) {
    const double length = shape.Length * fraction;
    return in ? LineCurve(at - length * tangent, at) : LineCurve(at, at + length * tangent);
  }
  // A quarter turn about a centre on the waste side, tangent to the path at `at`.
  const TCutPoint centre = at + shape.Radius * towardWaste;
  const double turn = (wasteLeft ? 1 : -1) * kPi / 2 * fraction;
  const double atAngle = AngleOf(at - centre);
  if (!in) return ArcCurve(centre, shape.Radius, atAngle, turn);
  TCurve lead = ArcCurve(centre, shape.Radius, atAngle - turn, turn);
  lead.B = at;
  return lead;
}
