// Pass by pass along a dressed path: heights along the way as profiles (the ramp, the tabs), and the
// path's pieces split wherever the height changes its slope.
#include "cam/ops/ProfilePasses.h"

#include <cmath>

#include "cam/geometry/MeasuredPath.h"
#include "cam/ops/Heights.h"

using namespace cam;

namespace {

void Retract(TMoveTrail& t) {
  if (t.Raised) return;
  t.Moves.push_back({TMoveKind::Retract, t.Tool, t.SafeZ, {}, 0, t.Contour, t.Operation});
  t.Z = t.SafeZ;
  t.Raised = true;
}

void Travel(TMoveTrail& t, TCutPoint to) {
  Retract(t);
  t.Moves.push_back({TMoveKind::Travel, to, t.SafeZ, {}, 0, t.Contour, t.Operation});
  t.Tool = to;
}

// Straight up or down where the tool stands: down at the plunge feed, up at the feed.
void Step(TMoveTrail& t, double z) {
  if (!t.Raised && z == t.Z) return;
  t.Moves.push_back(
      {z < t.Z || t.Raised ? TMoveKind::Plunge : TMoveKind::Line, t.Tool, z, {}, 0, t.Contour, t.Operation});
  t.Z = z;
  t.Raised = false;
}

void Cut(TMoveTrail& t, const TCurve& c, double z) {
  const TCutSegment s = SegmentOf(c);
  t.Moves.push_back(
      {c.IsArc ? TMoveKind::Arc : TMoveKind::Line, c.B, z, s.Center, s.Sweep, t.Contour, t.Operation});
  t.Tool = c.B;
  t.Z = z;
}

// The part of `piece` from t0 to t1, its ends the piece's own where they are.
TCurve PartBetween(const TCurve& piece, double t0, double t1) {
  if (t0 <= 0 && t1 >= 1) return piece;
  TCurve part = PartOf(piece, t0, t1);
  if (t0 <= 0) part.A = piece.A;
  if (t1 >= 1) part.B = piece.B;
  return part;
}

// Along `path` from length s0 to s1 (back when s1 < s0), the tool at the height that `heights` gives
// for the distance travelled from s0.
void Follow(const TMeasuredPath& path, double s0, double s1, const THeights& heights, TMoveTrail& t) {
  path.ForEachPiece(s0, s1, [&](const TCurve& piece, double from, double to) {
    const double u0 = std::fabs(from - s0), u1 = std::fabs(to - s0), span = u1 - u0;
    double u = u0;
    const auto cutTo = [&](double end) {
      Step(t, heights.At(u));
      Cut(t, PartBetween(piece, (u - u0) / span, (end - u0) / span), heights.Before(end));
      u = end;
    };
    for (const THeightPoint& p : heights.Points())
      if (p.S > u + kSamePoint && p.S < u1 - kSamePoint) cutTo(p.S);
    cutTo(u1);
  });
}

// Down from `from` to `z` where the tool stands, at the start of the open `path`: at the ramp's slope
// back and forth along it, or straight down without a slope.
void Descend(const TMeasuredPath& path, double from, double z, double slope, TMoveTrail& t) {
  if (slope <= 0 || from <= z || path.Length() <= 0) {
    Step(t, z);
    return;
  }
  Step(t, from);
  const double ramp = (from - z) / slope;
  const double reach = std::min(path.Length(), ramp / 2);
  const double trips = std::ceil(ramp / (2 * reach) - 1e-9);
  const double drop = (from - z) / trips;
  for (double top = from, trip = 0; trip < trips; ++trip, top -= drop) {
    const double bottom = trip + 1 == trips ? z : top - drop;
    Follow(path, 0, reach, THeights({{0, top}, {reach, (top + bottom) / 2}}), t);
    Follow(path, reach, 0, THeights({{0, (top + bottom) / 2}, {reach, bottom}}), t);
  }
}

// `base` (over lengths from 0, along the loop from s0) with the tool rising to `top` over each tab.
THeights WithTabs(THeights base, const std::vector<TTab>& tabs, double length, double s0, double z,
                  double top, double slope) {
  if (tabs.empty() || z >= top || base.Points().empty()) return base;
  const double span = base.Points().back().S;
  const double side = slope > 0 ? (top - z) / slope : 0;
  for (double lap = std::floor(s0 / length) - 1; lap * length < s0 + span + length; ++lap) {
    for (const TTab& tab : tabs) {
      const double a = tab.From + lap * length - s0, b = tab.To + lap * length - s0;
      if (b + side < 0 || a - side > span) continue;
      base = base.Max(THeights({{a - side, z}, {a, top}, {b, top}, {b + side, z}}));
    }
  }
  return base;
}

}  // namespace

void AppendProfilePasses(const TDressedContour& contour, const TProfilePasses& passes, TMoveTrail& trail) {
  const TMeasuredPath path(contour.Path);
  const double length = path.Length();
  if (length <= 0) return;
  const bool closed = contour.Path.Closed;
  const double slope = passes.RampAngle ? std::tan(*passes.RampAngle * kPi / 180) : 0;
  // Leads and open paths are entered anew for every pass; a closed path without leads goes on down.
  const bool reenter = contour.LeadIn || contour.LeadOut || !closed;
  double phase = 0;
  for (size_t k = 0; k < passes.Depths.size(); ++k) {
    const double z = -passes.Depths[k];
    const double above = k == 0 ? 0 : -passes.Depths[k - 1];
    if (k == 0 || reenter) {
      phase = 0;
      Travel(trail, contour.LeadIn ? contour.LeadIn->A : path.PointAt(0));
    }
    if (!closed) {
      Descend(path, above, z, slope, trail);
      Follow(path, 0, length, THeights(0, length, z), trail);
      continue;
    }
    double ramp = 0;
    if (contour.LeadIn) {
      TContour lead{{SegmentOf(*contour.LeadIn)}, false, contour.Path.Chain};
      Descend(TMeasuredPath(lead), above, z, slope, trail);
      Cut(trail, *contour.LeadIn, z);
    } else if (slope > 0) {
      // From the level of the pass before, or from where the tool was left on it.
      ramp = std::max(0.0, ((trail.Raised ? above : trail.Z) - z) / slope);
    }
    // Round once at the depth after the ramp, then on to the overcut; a lead-out where it was laid.
    double end = phase + ramp + length + passes.Overcut;
    if (contour.LeadOut) end = passes.Overcut + length * std::ceil((ramp + length) / length - 1e-9);
    const double span = end - phase;
    THeights heights = ramp > 0 ? THeights({{0, (trail.Raised ? above : trail.Z)}, {ramp, z}, {span, z}})
                                : THeights(0, span, z);
    heights = WithTabs(std::move(heights), contour.Tabs, length, phase, z, passes.TabTop, slope);
    Step(trail, heights.At(0));
    Follow(path, phase, end, heights, trail);
    if (contour.LeadOut) {
      Cut(trail, *contour.LeadOut, trail.Z);
      Retract(trail);
    }
    phase = std::fmod(end, length);
  }
}
