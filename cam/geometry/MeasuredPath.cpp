// Lengths along a contour and the pieces between them.
#include "cam/geometry/MeasuredPath.h"

#include <algorithm>
#include <cmath>

namespace cam {

TMeasuredPath::TMeasuredPath(const TContour& contour) : closed_(contour.Closed) {
  curves_.reserve(contour.Segments.size());
  starts_.reserve(contour.Segments.size() + 1);
  for (const TCutSegment& s : contour.Segments) {
    curves_.push_back(CurveOf(s));
    starts_.push_back(length_);
    length_ += CurveLength(curves_.back());
  }
  // The extra entry lets CurveAt and ForEachPiece read starts_[i + 1] for the last curve too.
  starts_.push_back(length_);
}

double TMeasuredPath::Wrap(double s) const {
  if (!closed_) return std::max(0.0, std::min(s, length_));
  // fmod keeps the sign of s, so a negative length needs one more lap: on a path of length 10, -3
  // becomes 7, while 10 becomes 0.
  const double wrapped = std::fmod(s, length_);
  return wrapped < 0 ? wrapped + length_ : wrapped;
}

size_t TMeasuredPath::CurveAt(double s, double& t) const {
  s = Wrap(s);
  // The last curve that starts at or before s.
  const auto after = std::upper_bound(starts_.begin(), starts_.end() - 1, s);
  // The search leaves out the final total: with starts 0, 4 and total 10, s = 4 gives curve 1 at t
  // = 0, and s = 10 on an open path gives curve 1 at t = 1.
  const size_t i = after == starts_.begin() ? 0 : static_cast<size_t>(after - starts_.begin()) - 1;
  const double span = starts_[i + 1] - starts_[i];
  t = span > 0 ? std::clamp((s - starts_[i]) / span, 0.0, 1.0) : 0;
  return i;
}

TCutPoint TMeasuredPath::PointAt(double s) const {
  double t = 0;
  const size_t i = CurveAt(s, t);
  // Unqualified, the name would find this member instead of the free function.
  return cam::PointAt(curves_[i], t);
}

TCutPoint TMeasuredPath::TangentAt(double s) const {
  double t = 0;
  const size_t i = CurveAt(s, t);
  return cam::TangentAt(curves_[i], t);
}

TCurve TMeasuredPath::Piece(size_t i, double t0, double t1) const {
  const TCurve& c = curves_[i];
  if (t0 <= 1e-12 && t1 >= 1 - 1e-12) return c;
  TCurve part = PartOf(c, t0, t1);
  // Ends shared with the curve keep its points bit for bit.
  if (t0 <= 1e-12) part.A = c.A;
  if (t1 >= 1 - 1e-12) part.B = c.B;
  return part;
}

}  // namespace cam
