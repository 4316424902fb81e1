// A contour measured along its length: the point and direction at a distance from its start, and
// the pieces of its curves between two distances, forward or back, round and round a closed one.
// The dressings of a profile cut (ramps, tabs, leads, start points) place what they add by length.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "cam/geometry/Contour.h"
#include "cam/geometry/Curve.h"

namespace cam {

class TMeasuredPath {
 public:
  explicit TMeasuredPath(const TContour& contour);

  double Length() const { return length_; }
  bool Closed() const { return closed_; }
  const std::vector<TCurve>& Curves() const { return curves_; }
  // Where curve i begins, as a length from the path's start.
  double StartOf(size_t i) const { return starts_[i]; }

  // The curve at length s (wrapped round a closed path, clamped to an open one) and the curve's t there.
  size_t CurveAt(double s, double& t) const;
  TCutPoint PointAt(double s) const;
  TCutPoint TangentAt(double s) const;

  // Hands visit(piece, from, to) the pieces of the path from length s0 to s1, in order: forward when
  // s1 > s0, each piece reversed when s1 < s0. On a closed path the lengths may run past its end (round
  // again) or below 0; on an open one they are clamped to it. `from` and `to` are the lengths where
  // the piece begins and ends, as s0 and s1 count them.
  template <class TVisit>
  void ForEachPiece(double s0, double s1, TVisit&& visit) const;

 private:
  TCurve Piece(size_t i, double t0, double t1) const;
  double Wrap(double s) const;

  std::vector<TCurve> curves_;
  std::vector<double> starts_;  // one per curve, and the length at the end
  double length_ = 0;
  bool closed_ = false;
};

template <class TVisit>
void TMeasuredPath::ForEachPiece(double s0, double s1, TVisit&& visit) const {
  if (curves_.empty() || length_ <= 0) return;
  const bool forward = s1 >= s0;
  double lo = forward ? s0 : s1, hi = forward ? s1 : s0;
  if (!closed_) {
    lo = std::max(0.0, std::min(lo, length_));
    hi = std::max(0.0, std::min(hi, length_));
  }
  // The pieces from lo to hi, forward; handed out in the asked order.
  struct TPieceAt {
    TCurve Curve;
    double From, To;
  };
  std::vector<TPieceAt> pieces;
  const double lap0 = std::floor(lo / length_);
  for (double lap = lap0; lap * length_ < hi; ++lap) {
    const double base = lap * length_;
    for (size_t i = 0; i < curves_.size(); ++i) {
      const double a = base + starts_[i], b = base + starts_[i + 1];
      const double from = std::max(a, lo), to = std::min(b, hi);
      if (to - from <= kSamePoint) continue;
      const double span = b - a;
      pieces.push_back({Piece(i, (from - a) / span, (to - a) / span), from, to});
    }
    if (!closed_) break;
  }
  if (forward) {
    for (const TPieceAt& p : pieces) visit(p.Curve, p.From, p.To);
  } else {
    for (auto p = pieces.rbegin(); p != pieces.rend(); ++p) visit(Reversed(p->Curve), p->To, p->From);
  }
}

}  // namespace cam
