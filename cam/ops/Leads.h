// Leads: the tool enters and leaves a closed contour's cut off the part, on the waste side, tangent to
// the path where it joins it: a quarter turn of an arc, or a straight piece along the path's tangent.
// A lead that would cut into a part is made shorter, and left out when even a short one would.
#pragma once

#include <optional>
#include <vector>

#include "cam/geometry/BoxGrid.h"
#include "cam/geometry/Contour.h"
#include "cam/geometry/Curve.h"
#include "cam/program/ProfileSettings.h"

// The drawn contours that leads keep clear of.
class TLeadClearance {
 public:
  explicit TLeadClearance(const std::vector<TContour>& drawn);
  // Whether the tool's centre may pass along `lead` at `radius` from every drawn contour, staying on
  // the waste side of `own` (the contour it cuts, with the waste outside it when `wasteOutside`).
  bool Clear(const cam::TCurve& lead, double radius, const TContour& own, bool wasteOutside) const;

 private:
  std::vector<cam::TCurve> curves_;
  cam::TBoxGrid grid_;
};

struct TLeadShape {
  TLeadKind Kind = TLeadKind::None;
  double Radius = 0;  // of an arc lead
  double Length = 0;  // of a line lead
};

// The full-length lead, `fraction` of it kept next to the path: into the path at `at` (ending there,
// `in`) or out of it (beginning there), where the path runs along `tangent` with the waste on its left
// when `wasteLeft`.
cam::TCurve LeadCurve(TCutPoint at, TCutPoint tangent, bool wasteLeft, const TLeadShape& shape, bool in,
                      double fraction);

// Fractions of a lead's length tried, longest first.
inline constexpr double kLeadFractions[] = {1, 0.75, 0.5, 0.25};

// Whether the shape makes a lead: one is asked, of a size (none by default on the lines, without a
// tool's radius).
inline bool MakesLead(const TLeadShape& shape) {
  return shape.Kind == TLeadKind::Arc ? shape.Radius > 0 : shape.Kind == TLeadKind::Line && shape.Length > 0;
}

// The longest of the lead's fractions that `clear` takes; none where it takes none of them or no lead
// is asked.
template <class TClear>
std::optional<cam::TCurve> FittedLead(TCutPoint at, TCutPoint tangent, bool wasteLeft, const TLeadShape& shape,
                                      bool in, TClear&& clear) {
  if (!MakesLead(shape)) return std::nullopt;
  for (const double fraction : kLeadFractions) {
    const cam::TCurve lead = LeadCurve(at, tangent, wasteLeft, shape, in, fraction);
    if (clear(lead)) return lead;
  }
  return std::nullopt;
}
