// Arc fitting by greedy three-point arcs. From where the last element ended, the fitting looks
// for the longest stretch of curve that one element follows within the tolerance: the arc
// through the stretch's two ends and its middle point (a line where that arc is flat). An
// element is measured by the curve's distance from it at equal parameter steps, the second
// differences of those distances bounding it between the steps; as curve and element run
// between the same two ends, every point of either then lies within the tolerance of the
// other. Pieces that turn far are first cut into parts of equal turning, so that a circle comes
// out as four quarters and no element nears a half turn.
#include "drawing/ArcFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

using std::numbers::pi;

// Elements are held to a little less than the tolerance, which leaves room for the curve
// between the samples that are measured.
constexpr double kToleranceShare = 0.98;
// The reader cuts a bulge of 0.001 degree or less as a straight line, so a flatter arc is fitted
// as the line it will be cut as.
constexpr double kMinArcAngle = 2e-5;
// An arc whose sag is under this share of the tolerance is taken as a line.
constexpr double kFlatSag = 0.02;
// A candidate is first looked at in this many steps; most of those that fail, fail there.
constexpr int kCoarseSteps = 8;
// At most this many steps per candidate; one that would need more is too long to check.
constexpr double kMaxSteps = 256;
// The steps of a check over knot intervals: at least this many per interval it touches.
constexpr double kStepsPerKnotInterval = 4;
// Pieces turning further than this are cut into parts of equal turning before they are fitted.
constexpr double kMaxPartTurn = 100 * pi / 180;
// Samples per knot interval for that turning, and at least per piece.
constexpr int kTurnSamplesPerInterval = 8;
constexpr int kMinTurnSamples = 16;
// The search for the end of an element stops at an end whose error takes this share of the
// tolerance at least (some 93 % of the longest, as the error grows about as the cube of the
// length), or once it knows that end to this share of its length.
constexpr double kEnoughError = 0.8;
constexpr double kSearchPrecision = 0.08;
// Its guesses aim at this share of the tolerance.
constexpr double kAimedError = 0.9;

TCurvePoint operator-(TCurvePoint a, TCurvePoint b) { return {a.X - b.X, a.Y - b.Y}; }
TCurvePoint operator+(TCurvePoint a, TCurvePoint b) { return {a.X + b.X, a.Y + b.Y}; }
TCurvePoint operator*(TCurvePoint a, double s) { return {a.X * s, a.Y * s}; }
double Dot(TCurvePoint a, TCurvePoint b) { return a.X * b.X + a.Y * b.Y; }
double Cross(TCurvePoint a, TCurvePoint b) { return a.X * b.Y - a.Y * b.X; }
double Norm(TCurvePoint a) { return std::sqrt(a.X * a.X + a.Y * a.Y); }

// One line or arc of the result, with the parameters of the curve it follows.
struct TElement {
  TCurvePoint Start, End;
  double Bulge = 0;
  double T0 = 0, T1 = 0;
};

// How far points lie from one element: the signed distance, positive on the outside of an arc
// (or left of a line), the distance to the nearer end where a point lies beyond the element.
class TElementGauge {
 public:
  explicit TElementGauge(const TElement& e) : start_(e.Start), end_(e.End) {
    const TCurvePoint chord = e.End - e.Start;
    const double chordLength = Norm(chord);
    length_ = chordLength;
    if (e.Bulge == 0) {
      direction_ = chordLength > 0 ? chord * (1 / chordLength) : TCurvePoint{};
      return;
    }
    // The centre lies off the chord's middle along its left normal by half the chord times
    // cot(angle / 2) = (1 - b^2) / (2 b).
    const double b = e.Bulge;
    const TCurvePoint left{-chord.Y, chord.X};
    center_ = (e.Start + e.End) * 0.5 + left * ((1 - b * b) / (4 * b));
    radius_ = chordLength * (1 + b * b) / (4 * std::fabs(b));
    turn_ = b > 0 ? 1 : -1;
  }

  double SignedDistance(TCurvePoint q) const {
    if (turn_ == 0) {
      const TCurvePoint v = q - start_;
      const double along = Dot(v, direction_);
      const double across = Cross(direction_, v);
      if (along >= 0 && along <= length_) return across;
      return std::copysign(along < 0 ? Norm(v) : Norm(q - end_), across);
    }
    // Within the arc's sector (at most half a turn: between the rays to its two ends) the
    // distance is radial.
    const TCurvePoint v = q - center_;
    const double radial = Norm(v) - radius_;
    if (turn_ * Cross(start_ - center_, v) >= 0 && turn_ * Cross(v, end_ - center_) >= 0) return radial;
    return std::copysign(std::min(Norm(q - start_), Norm(q - end_)), radial);
  }

 private:
  TCurvePoint start_, end_;
  TCurvePoint center_, direction_;  // direction: of a line
  double radius_ = 0;
  double length_ = 0;
  int turn_ = 0;  // 1 counter-clockwise arc, -1 clockwise, 0 line
};

// The bulge of the arc from a through m to b; false where that arc turns more than half a turn
// (or m lies on the line beyond an end). A middle point on an end gives a line.
bool ThreePointBulge(TCurvePoint a, TCurvePoint m, TCurvePoint b, double& bulge) {
  const TCurvePoint u = a - m;
  const TCurvePoint v = b - m;
  const double lengths = Norm(u) * Norm(v);
  bulge = 0;
  if (lengths == 0) return true;
  // tan(angle / 4) = cot(angle at m / 2), written without the angle.
  const double denominator = lengths - Dot(u, v);
  if (!(denominator > 1e-12 * lengths)) return false;
  bulge = -Cross(u, v) / denominator;
  if (!(std::fabs(bulge) <= 1)) return false;
  static const double flattest = std::tan(kMinArcAngle / 4);
  if (std::fabs(bulge) < flattest) bulge = 0;
  return true;
}

// What equal parameter steps along the curve say of an element: the largest distance of the
// samples from it, and the largest second difference of those distances, which bounds how far
// the distance can grow between two samples (by an eighth of it). The search goes by that
// estimate; an element is confirmed with twice the room, for safety.
struct TFollowing {
  double Worst = 0, Bend = 0;
  double Estimate() const { return Worst + Bend / 8; }
  double Bound() const { return Worst + Bend / 4; }
};

class TArcFitter {
 public:
  TArcFitter(const TParamCurve& curve, const std::vector<TCurveKnot>& knots, double tolerance,
             size_t maxElements)
      : curve_(curve), knots_(knots), limit_(tolerance * kToleranceShare), maxElements_(maxElements) {}

  // Appends the elements of the curve from a to b; false once there would be too many.
  bool FitPart(double a, double b);
  std::vector<TPolyline> Vertices(TCurvePoint origin, double tolerance) const;

 private:
  bool Propose(double a, double b, TCurvePoint pa, TCurvePoint pb, TElement& element) const;
  TFollowing Follow(const TElement& e, int steps) const;
  bool Confirm(const TElement& e, const TFollowing& coarse) const;
  bool Fits(double a, double b, TCurvePoint pa, TCurvePoint pb, TElement& element) const;
  void Rebalance(size_t first);

  const TParamCurve& curve_;
  const std::vector<TCurveKnot>& knots_;
  const double limit_;
  const size_t maxElements_;
  std::vector<TElement> elements_;
};

// The element from pa to pb through the curve's point halfway between: false where there is
// none of at most half a turn.
bool TArcFitter::Propose(double a, double b, TCurvePoint pa, TCurvePoint pb, TElement& element) const {
  element = {pa, pb, 0, a, b};
  if (!ThreePointBulge(pa, curve_.At((a + b) / 2), pb, element.Bulge)) return false;
  // An arc that sags from its chord by next to nothing is cut as the line it nearly is, rather
  // than as an arc of a huge radius.
  if (std::fabs(element.Bulge) * Norm(pb - pa) / 2 < kFlatSag * limit_) element.Bulge = 0;
  return true;
}

// The curve sampled in `steps` equal parameter steps against the element; stops early once a
// sample lies four tolerances off (the error is then only known to be at least that).
TFollowing TArcFitter::Follow(const TElement& e, int steps) const {
  const TElementGauge gauge(e);
  TFollowing result;
  double before = 0, previous = 0;  // the ends lie on the element
  for (int i = 1; i <= steps; ++i) {
    const double d = i < steps ? gauge.SignedDistance(curve_.At(e.T0 + (e.T1 - e.T0) * i / steps)) : 0;
    if (!std::isfinite(d)) return {std::numeric_limits<double>::infinity(), 0};
    result.Worst = std::max(result.Worst, std::fabs(d));
    if (i >= 2) result.Bend = std::max(result.Bend, std::fabs(d - 2 * previous + before));
    if (result.Worst > 4 * limit_) break;
    before = previous;
    previous = d;
  }
  return result;
}

// A proposal that passed the first look, checked in steps short enough for the curve's knots
// and for the bend its distances showed there.
bool TArcFitter::Confirm(const TElement& e, const TFollowing& coarse) const {
  if (!(coarse.Estimate() <= limit_)) return false;
  // Second differences shrink with the square of the step: steps for which the bound's room
  // takes a tenth of the tolerance, and at least a few per knot interval.
  double steps = kCoarseSteps * std::sqrt(coarse.Bend / (0.4 * limit_));
  const auto first = std::upper_bound(knots_.begin(), knots_.end(), e.T0,
                                      [](double t, const TCurveKnot& k) { return t < k.T; });
  const auto last = std::lower_bound(knots_.begin(), knots_.end(), e.T1,
                                     [](const TCurveKnot& k, double t) { return k.T < t; });
  steps = std::max(steps, std::min(kMaxSteps, kStepsPerKnotInterval * static_cast<double>(last - first + 1)));
  if (steps <= kCoarseSteps && coarse.Bound() <= limit_) return true;
  steps = std::max(steps, 2.0 * kCoarseSteps);
  if (!(steps <= kMaxSteps)) return false;
  return Follow(e, static_cast<int>(std::ceil(steps))).Bound() <= limit_;
}

bool TArcFitter::Fits(double a, double b, TCurvePoint pa, TCurvePoint pb, TElement& element) const {
  return Propose(a, b, pa, pb, element) && Confirm(element, Follow(element, kCoarseSteps));
}

bool TArcFitter::FitPart(double a, double b) {
  const size_t first = elements_.size();
  const double smallest = (b - a) * 1e-12;
  double t0 = a;
  TCurvePoint p0 = curve_.At(a);
  const TCurvePoint pEnd = curve_.At(b);
  double step = b - a;
  auto pointAt = [&](double t) { return t >= b ? pEnd : curve_.At(t); };
  while (t0 < b) {
    if (elements_.size() >= maxElements_) return false;
    // The longest element from t0 on: a first look at each candidate end, the next guess from
    // the error found (which grows about as the cube of the length), until an end passes with
    // an error near the tolerance or the longest end that passes and the shortest that fails
    // are close; then the one found is confirmed.
    TElement best, candidate;
    TFollowing bestLook;
    double good = t0, bad = std::numeric_limits<double>::infinity();
    bool confirmed = false;
    double t1 = std::min(b, t0 + std::max(step, smallest));
    if (t1 <= t0) t1 = b;
    for (int i = 0; i < 60; ++i) {
      double error = std::numeric_limits<double>::infinity();
      TFollowing look;
      if (Propose(t0, t1, p0, pointAt(t1), candidate)) {
        look = Follow(candidate, kCoarseSteps);
        error = look.Estimate();
      }
      const bool passes = error <= limit_;
      if (passes) {
        good = t1;
        best = candidate;
        bestLook = look;
      } else {
        bad = t1;
      }
      if (good > t0 && (good >= b || (passes && error >= kEnoughError * limit_) ||
                        bad - good <= kSearchPrecision * (good - t0))) {
        confirmed = Confirm(best, bestLook);
        if (confirmed) break;
        // The closer check failed it: the search goes on below it.
        bad = good;
        good = t0;
      }
      // A passing end moves on, a failing one back, by a twentieth at least.
      const double grow = error > 0 ? std::cbrt(kAimedError * limit_ / error) : 4.0;
      t1 =
          std::min(b, t0 + (t1 - t0) * (passes ? std::clamp(grow, 1.05, 4.0) : std::clamp(grow, 0.25, 0.95)));
      if (std::isfinite(bad)) {
        // Inside the bracket, and not so near its ends that it hardly narrows.
        const double margin = 0.1 * (bad - good);
        t1 = std::clamp(t1, good + margin, bad - margin);
      }
      if (bad - t0 <= smallest || t1 <= t0) break;
    }
    if (!confirmed && !(good > t0 && Confirm(best, bestLook))) {
      // Where nothing is confirmed, the curve moves too little to measure: a straight step goes on.
      good = good > t0 ? good : std::isfinite(bad) ? bad : b;
      best = {p0, pointAt(good), 0, t0, good};
      bestLook = {};
    }
    elements_.push_back(best);
    // The next element starts from this one's length, grown or shrunk as its error suggests.
    const double error = bestLook.Estimate();
    step = (good - t0) * (error > 0 ? std::clamp(std::cbrt(kAimedError * limit_ / error), 0.8, 1.5) : 1);
    t0 = good;
    p0 = best.End;
  }
  Rebalance(first);
  return true;
}

// A last element much shorter than the one before it is a remainder of the search; the two
// together are tried as two halves.
void TArcFitter::Rebalance(size_t first) {
  if (elements_.size() < first + 2) return;
  TElement& previous = elements_[elements_.size() - 2];
  TElement& last = elements_.back();
  if (last.T1 - last.T0 >= 0.5 * (previous.T1 - previous.T0)) return;
  const double mid = (previous.T0 + last.T1) / 2;
  const TCurvePoint pm = curve_.At(mid);
  TElement one, two;
  if (Fits(previous.T0, mid, previous.Start, pm, one) && Fits(mid, last.T1, pm, last.End, two)) {
    previous = one;
    last = two;
  }
}

std::vector<TPolyline> TArcFitter::Vertices(TCurvePoint origin, double tolerance) const {
  std::vector<TPolyline> vertices;
  if (elements_.empty()) return vertices;
  auto add = [&](TCurvePoint p, double bulge) {
    TPolyline v;
    v.X = origin.X + p.X;
    v.Y = origin.Y + p.Y;
    v.Bulge = bulge;
    vertices.push_back(v);
  };
  // Elements of next to no length (a curve standing still) are left out; the next one starts
  // where they would have ended, give or take far less than the tolerance.
  const double negligible = tolerance * 1e-6;
  for (const TElement& e : elements_) {
    if (Norm(e.End - e.Start) > negligible) add(e.Start, e.Bulge);
  }
  if (vertices.empty()) return vertices;
  // A closed curve ends exactly where it starts, however its evaluation rounds.
  const TCurvePoint end = elements_.back().End;
  add(Norm(end - elements_.front().Start) <= negligible ? elements_.front().Start : end, 0);
  return vertices;
}

// The parameters between `from` and `to` (knot indices) at which a piece is cut into parts of
// equal turning, each under kMaxPartTurn; the turning is that of chords between samples.
std::vector<double> TurnSplits(const TParamCurve& curve, const std::vector<TCurveKnot>& knots, size_t from,
                               size_t to) {
  std::vector<double> ts;
  const int perInterval = std::max(kTurnSamplesPerInterval, kMinTurnSamples / static_cast<int>(to - from));
  for (size_t k = from; k < to; ++k) {
    for (int i = 0; i < perInterval; ++i)
      ts.push_back(knots[k].T + (knots[k + 1].T - knots[k].T) * i / perInterval);
  }
  ts.push_back(knots[to].T);
  // turn[k]: the signed turn at sample k between the chords before and after it.
  std::vector<double> turn(ts.size(), 0);
  TCurvePoint previous = curve.At(ts[0]);
  TCurvePoint direction{};
  size_t corner = 0;
  for (size_t k = 1; k < ts.size(); ++k) {
    const TCurvePoint q = curve.At(ts[k]);
    const TCurvePoint chord = q - previous;
    if (chord.X == 0 && chord.Y == 0) continue;
    if (direction.X != 0 || direction.Y != 0)
      turn[corner] = std::atan2(Cross(direction, chord), Dot(direction, chord));
    direction = chord;
    previous = q;
    corner = k;
  }
  // Cuts where the turning since the last cut spans `limit`.
  auto cuts = [&](double limit) {
    std::vector<double> at;
    double sum = 0, low = 0, high = 0;
    for (size_t k = 1; k + 1 < ts.size(); ++k) {
      sum += turn[k];
      low = std::min(low, sum);
      high = std::max(high, sum);
      if (high - low >= limit) {
        at.push_back(ts[k]);
        sum = low = high = 0;
      }
    }
    return at;
  };
  std::vector<double> at = cuts(kMaxPartTurn);
  if (at.empty()) return at;
  double sum = 0, low = 0, high = 0;
  for (const double t : turn) {
    sum += t;
    low = std::min(low, sum);
    high = std::max(high, sum);
  }
  const size_t parts = at.size() + 1;
  std::vector<double> even = cuts((high - low) / static_cast<double>(parts));
  return even.size() < parts ? even : at;
}

}  // namespace

std::vector<TPolyline> FitArcs(const TParamCurve& curve, const std::vector<TCurveKnot>& knots,
                               TCurvePoint origin, double tolerance, size_t maxElements) {
  TArcFitter fitter(curve, knots, tolerance, maxElements);
  size_t from = 0;
  while (from + 1 < knots.size()) {
    size_t to = from + 1;
    while (to + 1 < knots.size() && !knots[to].Corner) ++to;
    double start = knots[from].T;
    std::vector<double> ends = TurnSplits(curve, knots, from, to);
    ends.push_back(knots[to].T);
    for (const double end : ends) {
      if (!fitter.FitPart(start, end)) return {};
      start = end;
    }
    from = to;
  }
  return fitter.Vertices(origin, tolerance);
}
