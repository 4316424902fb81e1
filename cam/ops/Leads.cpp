// Lead curves and their clearance from the drawing.
#include "cam/ops/Leads.h"

#include <cmath>

#include "cam/geometry/Containment.h"

using namespace cam;

namespace {

// Points tried along a lead.
constexpr int kLeadSamples = 64;

std::vector<TCurve> CurvesOf(const std::vector<TContour>& contours) {
  std::vector<TCurve> curves;
  for (const TContour& c : contours)
    for (const TCutSegment& s : c.Segments) curves.push_back(CurveOf(s));
  return curves;
}

std::vector<TBox> BoxesOf(const std::vector<TCurve>& curves) {
  std::vector<TBox> boxes;
  boxes.reserve(curves.size());
  for (const TCurve& c : curves) boxes.push_back(BoundsOf(c));
  return boxes;
}

}  // namespace

TLeadClearance::TLeadClearance(const std::vector<TContour>& drawn)
    : curves_(CurvesOf(drawn)), grid_(BoxesOf(curves_)) {}

bool TLeadClearance::Clear(const TCurve& lead, double radius, const TContour& own, bool wasteOutside) const {
  // A hair inside the radius: the lead's end on the path lies at the radius itself.
  const double needed = radius * (1 - 1e-6) - 1e-9;
  const TPlace waste = wasteOutside ? TPlace::Outside : TPlace::Inside;
  for (int i = 0; i <= kLeadSamples; ++i) {
    const TCutPoint p = PointAt(lead, static_cast<double>(i) / kLeadSamples);
    bool blocked = false;
    grid_.ForEachOverlapping(Widened(TBox{p.X, p.Y, p.X, p.Y}, radius), [&](size_t k) {
      blocked = blocked || DistanceTo(curves_[k], p) < needed;
    });
    if (blocked) return false;
    if (own.Closed) {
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
