// Leads: the tool enters and leaves a closed contour's cut off the part, on the waste side, tangent to
// the path where it joins it: a quarter turn of an arc, or a straight piece along the path's tangent.
// A lead that would cut into a part or cross another contour's cut is made shorter, and left out when
// even a short one would.
#pragma once

#include <optional>
#include <vector>

#include "cam/geometry/BoxGrid.h"
#include "cam/geometry/Contour.h"
#include "cam/geometry/Curve.h"
#include "cam/program/ProfileSettings.h"

// Curves of contours, found by place, each with its contour's Chain.
class TChainCurves {
 public:
  explicit TChainCurves(const std::vector<TContour>& contours);
  // Whether a curve of another chain than `own` comes nearer `p` than `distance`.
  bool Near(TCutPoint p, double distance, size_t own) const;

 private:
  std::vector<size_t> chains_;  // of each curve; filled while curves_ is made
  std::vector<cam::TCurve> curves_;
  cam::TBoxGrid grid_;
};

// What leads keep clear of: the drawn contours (by the tool's radius) and the tool paths of the others.
class TLeadClearance {
 public:
  TLeadClearance(const std::vector<TContour>& drawn, const std::vector<TContour>& paths)
      : drawn_(drawn), paths_(paths) {}
  // Whether the tool's centre may pass along `lead` at `radius` from every drawn contour without
  // crossing the path of another, staying on the waste side of `own` (the contour it cuts, with the
  // waste outside it when `wasteOutside`).
  bool Clear(const cam::TCurve& lead, double radius, const TContour& own, bool wasteOutside) const;

 private:
  TChainCurves drawn_, paths_;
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
std::optional<cam::TCurve> FittedLead(TCutPoint at, TCutPoint tangent, bool wasteLeft,
                                      const TLeadShape& shape, bool in, TClear&& clear) {
  if (!MakesLead(shape)) return std::nullopt;
  for (const double fraction : kLeadFractions) {
    const cam::TCurve lead = LeadCurve(at, tangent, wasteLeft, shape, in, fraction);
    if (clear(lead)) return lead;
  }
  return std::nullopt;
}
