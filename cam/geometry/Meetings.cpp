// Where lines and arcs meet, with the tolerances of the tool-path geometry: curves that pass
// within kSamePoint of each other touch at one point; a shared stretch meets at its ends.
#include "cam/geometry/Meetings.h"

#include <algorithm>

namespace cam {

namespace {

// The t of p on c, when p lies on c or within kSamePoint beyond its ends.
bool OnCurve(const TCurve& c, TCutPoint p, double& t) {
  const double length = CurveLength(c);
  const double s = ParameterOf(c, p);
  const double slack = length > 0 ? kSamePoint / length : 0;
  if (s < -slack || s > 1 + slack) return false;
  t = std::clamp(s, 0.0, 1.0);
  return true;
}

// Collects the meetings of one pair of curves, each point once.
class TMeetingList {
 public:
  TMeetingList(const TCurve& a, const TCurve& b, std::vector<TMeeting>& out)
      : a_(a), b_(b), out_(out), first_(out.size()) {}

  void Add(TCutPoint p) {
    double t1, t2;
    if (!OnCurve(a_, p, t1) || !OnCurve(b_, p, t2)) return;
    for (size_t i = first_; i < out_.size(); ++i) {
      if (Distance(out_[i].At, p) <= kSamePoint) return;
    }
    out_.push_back({t1, t2, p});
  }

  // Curves on one line or circle meet where one's end lies on the other.
  void AddSharedStretch() {
    for (TCutPoint p : {a_.A, a_.B, b_.A, b_.B}) Add(p);
  }

 private:
  const TCurve& a_;
  const TCurve& b_;
  std::vector<TMeeting>& out_;
  size_t first_;
};

void MeetLines(const TCurve& a, const TCurve& b, TMeetingList& list) {
  const TCutPoint d1 = a.B - a.A, d2 = b.B - b.A, w = b.A - a.A;
  const double l1 = Norm(d1), l2 = Norm(d2);
  if (l1 == 0 || l2 == 0) return;
  const double den = Cross(d1, d2);
  if (std::fabs(den) <= 1e-12 * l1 * l2) {
    if (std::fabs(Cross(w, d1)) / l1 <= kSamePoint) list.AddSharedStretch();
    return;
  }
  list.Add(a.A + (Cross(w, d2) / den) * d1);
}

void MeetLineAndCircle(const TCurve& line, const TCurve& arc, TMeetingList& list) {
  const TCutPoint d = line.B - line.A;
  const double length2 = Dot(d, d);
  if (length2 == 0) return;
  const TCutPoint foot = line.A + (Dot(arc.Center - line.A, d) / length2) * d;
  const double q = Distance(foot, arc.Center), r = arc.Radius;
  if (q > r + kSamePoint) return;
  if (q >= r - kSamePoint) return list.Add(foot);
  const TCutPoint along = (std::sqrt((r - q) * (r + q) / length2)) * d;
  list.Add(foot + along);
  list.Add(foot - along);
}

void MeetCircles(const TCurve& a, const TCurve& b, TMeetingList& list) {
  const TCutPoint d = b.Center - a.Center;
  const double apart = Norm(d), ra = a.Radius, rb = b.Radius;
  if (apart <= kSamePoint) {
    if (std::fabs(ra - rb) <= kSamePoint) list.AddSharedStretch();
    return;
  }
  if (apart > ra + rb + kSamePoint || apart < std::fabs(ra - rb) - kSamePoint) return;
  const TCutPoint u = (1 / apart) * d;
  const double x = (ra * ra - rb * rb + apart * apart) / (2 * apart);
  const TCutPoint base = a.Center + x * u;
  if (apart >= ra + rb - kSamePoint || apart <= std::fabs(ra - rb) + kSamePoint) return list.Add(base);
  const TCutPoint across = std::sqrt(std::max(0.0, (ra - x) * (ra + x))) * LeftOf(u);
  list.Add(base + across);
  list.Add(base - across);
}

}  // namespace

void AddMeetings(const TCurve& a, const TCurve& b, std::vector<TMeeting>& out) {
  TMeetingList list(a, b, out);
  if (!a.IsArc && !b.IsArc) return MeetLines(a, b, list);
  if (a.IsArc && b.IsArc) return MeetCircles(a, b, list);
  MeetLineAndCircle(a.IsArc ? b : a, a.IsArc ? a : b, list);
}

void AddMeetingsAfterJoint(const TCurve& a, const TCurve& b, std::vector<TMeeting>& out) {
  TMeetingList list(a, b, out);
  const TCutPoint shared = a.B;
  const auto addOther = [&](TCutPoint p) {
    if (Distance(p, shared) > kSamePoint) list.Add(p);
  };
  if (!a.IsArc && !b.IsArc) {
    // Straight pieces meet again only when the second runs back along the first.
    const TCutPoint da = a.B - a.A, db = b.B - b.A;
    const double la = Norm(da), lb = Norm(db);
    if (std::fabs(Cross(da, db)) <= 1e-12 * la * lb && Dot(da, db) < 0) addOther(lb < la ? b.B : a.A);
    return;
  }
  if (a.IsArc && b.IsArc) {
    // Two circles meet at points mirrored in the line through their centres.
    const TCutPoint d = b.Center - a.Center;
    const double apart = Norm(d);
    if (apart <= kSamePoint) return;
    const TCutPoint u = (1 / apart) * d, v = shared - a.Center;
    return addOther(a.Center + (2 * Dot(v, u)) * u - v);
  }
  // A line meets a circle where its parameter solves a quadratic: the other root is the sum of
  // the roots less the shared one.
  const TCurve& line = a.IsArc ? b : a;
  const TCurve& arc = a.IsArc ? a : b;
  const TCutPoint d = line.B - line.A;
  const double length2 = Dot(d, d);
  if (length2 == 0) return;
  const double sum = 2 * Dot(arc.Center - line.A, d) / length2;
  addOther(line.A + (sum - (a.IsArc ? 0.0 : 1.0)) * d);
}

}  // namespace cam
