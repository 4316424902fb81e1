// Pocket clearing. Per pocket: the levels of OffsetArea from the walls in (the tool's radius plus the
// finish allowance, then a stepover further each) until nothing is left; where a region vanishes
// before the next level while it still holds points farther than the tool reaches, one more level at
// 0.95 of the radius further clears it; at a sharp corner of a level whose next level lies farther
// than the radius, a short excursion into the corner's bisector clears what the two loops leave.
// Each depth pass cuts every region whole before the next, from its middle out. A round pocket without
// islands is cleared by a spiral instead.
#include "cam/ops/Pocket.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "cam/geometry/AreaOffset.h"
#include "cam/geometry/Containment.h"
#include "cam/geometry/Meetings.h"
#include "cam/ops/WarningText.h"
#include "platform/vcl/NumberText.h"

using namespace cam;

namespace {

// Whether `contour` is one whole circle.
bool IsBoredCircle(const TContour& contour) {
  return contour.Closed && contour.Segments.size() == 1 && contour.Segments.front().IsArc &&
         std::fabs(contour.Segments.front().Sweep) >= 360;
}

// More levels than this make no sensible pocket (a stepover of a thousandth of a huge area).
constexpr size_t kMostLevels = 100000;
// A corner where the loop turns by more than this gets an excursion when its next level is far.
constexpr double kCornerRadians = 10 * kPi / 180;

// A loop of a level, or an open stretch of a clean-up.
struct TCut {
  TLoop Curves;
  bool Closed = true;
};

struct TPocket {
  const TContour* Boundary = nullptr;
  std::vector<const TContour*> Islands;
  std::vector<TCurve> Walls;              // the boundary's and the islands' curves
  std::vector<std::vector<TCut>> Levels;  // from the walls in; clean-ups after the level they follow
  std::vector<bool> CleanUp;              // per level: whether it is a clean-up
  std::vector<TCut> Finish;
  bool Round = false;  // cleared by a spiral from a circle at its centre, which the ramp angle descends
};

// How near two curves come, and where on one of them.
struct TGap {
  double Width = INFINITY;
  TCutPoint At;
};

// The least distance between the curves a and b: 0 where they meet; else between an end of one and
// the other, or where a line through an arc's centre meets both at right angles.
TGap GapBetween(const TCurve& a, const TCurve& b) {
  std::vector<TMeeting> meetings;
  AddMeetings(a, b, meetings);
  if (!meetings.empty()) return {0, meetings.front().At};
  TGap gap;
  const auto consider = [&gap](const TCurve& c, TCutPoint p) {
    const double d = DistanceTo(c, p);
    if (d < gap.Width) gap = {d, p};
  };
  for (const auto& [x, y] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
    consider(*x, y->A);
    consider(*x, y->B);
    if (!y->IsArc) continue;
    consider(*y, PointAt(*x, std::clamp(ParameterOf(*x, y->Center), 0.0, 1.0)));
    if (x->IsArc) consider(*y, PointAt(*x, std::clamp(ParameterOf(*x, 2 * x->Center - y->Center), 0.0, 1.0)));
  }
  return gap;
}

// The least distance from the straight piece a-b to the curve w.
double SegmentDistance(TCutPoint a, TCutPoint b, const TCurve& w) {
  if (Distance(a, b) < kSamePoint) return DistanceTo(w, a);
  return GapBetween(LineCurve(a, b), w).Width;
}

// The narrowest gap between the curves of two contours.
TGap GapBetween(const TContour& a, const TContour& b) {
  TGap gap;
  for (const TCutSegment& sa : a.Segments) {
    const TCurve ca = CurveOf(sa);
    for (const TCutSegment& sb : b.Segments) {
      const TGap g = GapBetween(ca, CurveOf(sb));
      if (g.Width < gap.Width) gap = g;
    }
  }
  return gap;
}

// Whether the tool's centre along a-b keeps `clearance` from every wall.
bool KeepsClear(TCutPoint a, TCutPoint b, const std::vector<TCurve>& walls, double clearance) {
  const TBox box{std::min(a.X, b.X) - clearance, std::min(a.Y, b.Y) - clearance,
                 std::max(a.X, b.X) + clearance, std::max(a.Y, b.Y) + clearance};
  for (const TCurve& w : walls) {
    const TBox wb = BoundsOf(w);
    if (wb.MaxX < box.MinX || wb.MinX > box.MaxX || wb.MaxY < box.MinY || wb.MinY > box.MaxY) continue;
    if (SegmentDistance(a, b, w) < clearance - 1e-7) return false;
  }
  return true;
}

// The point of `loops` nearest p (p itself when there are none).
TCutPoint NearestOn(const std::vector<const TLoop*>& loops, TCutPoint p) {
  TCutPoint best = p;
  double bestDistance = INFINITY;
  for (const TLoop* loop : loops)
    for (const TCurve& c : *loop) {
      const TCutPoint q = PointAt(c, std::clamp(ParameterOf(c, p), 0.0, 1.0));
      const double d = Distance(p, q);
      if (d < bestDistance) bestDistance = d, best = q;
    }
  return best;
}

// The stretches of `loop` that lie farther than `far` from every loop of `next`: what the next level
// leaves uncut where its region vanished, found in parts of at most `part` along each curve. The whole
// loop, closed, where all of it lies so far.
std::vector<TCut> FarStretches(const TLoop& loop, const std::vector<const TLoop*>& next, double far,
                               double part) {
  if (next.empty()) return {{loop, true}};
  std::vector<TCut> stretches;
  TLoop current;
  bool allFar = true;
  for (const TCurve& c : loop) {
    const int parts = std::max(1, static_cast<int>(std::ceil(CurveLength(c) / part)));
    for (int k = 0; k < parts; ++k) {
      const double t0 = static_cast<double>(k) / parts, t1 = static_cast<double>(k + 1) / parts;
      const TCutPoint middle = PointAt(c, (t0 + t1) / 2);
      if (Distance(middle, NearestOn(next, middle)) > far) {
        current.push_back(parts == 1 ? c : PartOf(c, t0, t1));
        continue;
      }
      allFar = false;
      if (!current.empty()) stretches.push_back({std::move(current), false});
      current.clear();
    }
  }
  if (allFar) return {{loop, true}};
  if (!current.empty()) {
    // Across the loop's start: one stretch with the first.
    if (!stretches.empty() && Distance(stretches.front().Curves.front().A, current.back().B) < kSamePoint) {
      current.insert(current.end(), stretches.front().Curves.begin(), stretches.front().Curves.end());
      stretches.front().Curves = std::move(current);
    } else {
      stretches.push_back({std::move(current), false});
    }
  }
  return stretches;
}

// Excursions into the sharp left-hand corners of `loop` toward the `next` level where it lies
// farther than the radius: out to 0.9 of the radius short of it, and back.
void AddCornerExcursions(TLoop& loop, const std::vector<const TLoop*>& next, const std::vector<TCurve>& walls,
                         double radius, double clearance) {
  if (next.empty()) return;
  TLoop dressed;
  for (size_t i = 0; i < loop.size(); ++i) {
    dressed.push_back(loop[i]);
    const TCurve& after = loop[(i + 1) % loop.size()];
    const TCutPoint in = TangentAt(loop[i], 1), out = TangentAt(after, 0);
    if (std::atan2(Cross(in, out), Dot(in, out)) < kCornerRadians) continue;
    const TCutPoint v = loop[i].B, q = NearestOn(next, v);
    const double gap = Distance(v, q);
    if (gap <= radius) continue;
    const TCutPoint e = q + (0.9 * radius / gap) * (v - q);
    if (!KeepsClear(v, e, walls, clearance)) continue;
    dressed.push_back(LineCurve(v, e));
    dressed.push_back(LineCurve(e, v));
  }
  loop = std::move(dressed);
}

// A region of a level: the indices of its outer loop and of the loops around islands directly inside
// it, and those loops.
struct TRegion {
  std::vector<size_t> Cuts;
  std::vector<TLoop> Area;
};

// The regions of a level of closed loops: a loop inside an even number of the others bounds one, a
// loop inside an odd number is a hole in the region of the loop just around it.
std::vector<TRegion> RegionsOf(const std::vector<TCut>& level) {
  const size_t n = level.size();
  std::vector<size_t> depth(n, 0);
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < n; ++j)
      if (j != i && level[i].Closed && level[j].Closed &&
          InsideLoop(level[j].Curves, level[i].Curves.front().A))
        ++depth[i];
  std::vector<TRegion> regions;
  std::vector<size_t> regionOf(n, n);
  for (size_t i = 0; i < n; ++i)
    if (level[i].Closed && depth[i] % 2 == 0) {
      regionOf[i] = regions.size();
      regions.push_back({{i}, {level[i].Curves}});
    }
  for (size_t i = 0; i < n; ++i)
    if (level[i].Closed && depth[i] % 2 == 1)
      for (size_t j = 0; j < n; ++j)
        if (regionOf[j] < n && depth[j] + 1 == depth[i] &&
            InsideLoop(level[j].Curves, level[i].Curves.front().A)) {
          regions[regionOf[j]].Cuts.push_back(i);
          regions[regionOf[j]].Area.push_back(level[i].Curves);
          break;
        }
  return regions;
}

// The levels of a pocket, for a tool of `radius`, stepover `step` and `allowance` left on the walls;
// what the first level's boundary offset could not reach in `notes`.
void PlanLevels(TPocket& pocket, double radius, double step, double allowance,
                std::vector<TOffsetNote>& notes) {
  const double first = radius + allowance;
  std::vector<TLoop> level = OffsetArea(*pocket.Boundary, pocket.Islands, first, &notes);
  std::vector<std::vector<TCut>> levels;
  std::vector<bool> cleanUps;
  for (double d = first; !level.empty() && levels.size() < kMostLevels; d += step) {
    std::vector<TLoop> next = OffsetArea(*pocket.Boundary, pocket.Islands, d + step);
    levels.emplace_back();
    cleanUps.push_back(false);
    for (TLoop& loop : level) levels.back().push_back({std::move(loop), true});
    // Where the next level does not reach (its region vanished, or it is none), this level's
    // loops would leave what lies farther than the radius from them: the stretches of a level 0.95
    // of the radius further in that lie far from the next level clear it.
    if (step > 0.95 * radius) {
      std::vector<const TLoop*> nextLoops;
      for (const TLoop& loop : next) nextLoops.push_back(&loop);
      std::vector<TCut> cleanUp;
      for (const TLoop& loop : OffsetArea(*pocket.Boundary, pocket.Islands, d + 0.95 * radius))
        for (TCut& stretch : FarStretches(loop, nextLoops, step - 0.85 * radius, 0.25 * radius))
          cleanUp.push_back(std::move(stretch));
      if (!cleanUp.empty()) levels.push_back(std::move(cleanUp)), cleanUps.push_back(true);
    }
    level = std::move(next);
  }
  // A corner's excursion heads for the next levels of its own region only.
  for (size_t k = 0; k < levels.size(); ++k)
    for (const TRegion& region : RegionsOf(levels[k])) {
      std::vector<const TLoop*> inner;
      for (size_t n = k + 1; n < levels.size() && n <= k + 2; ++n)
        for (const TCut& cut : levels[n])
          if (InsideLoops(region.Area, cut.Curves.front().A)) inner.push_back(&cut.Curves);
      for (size_t i : region.Cuts)
        AddCornerExcursions(levels[k][i].Curves, inner, pocket.Walls, radius, first);
    }
  pocket.Levels = std::move(levels);
  pocket.CleanUp = std::move(cleanUps);
  if (allowance > 0)
    for (TLoop& loop : OffsetArea(*pocket.Boundary, pocket.Islands, radius))
      pocket.Finish.push_back({std::move(loop), true});
}

// A pocket whose boundary is one circle, without islands: a circle of half a stepover at the centre
// (which a ramp angle turns into a helix), a spiral outward from it by half-turns, each an arc about a
// point of the centre line that grows the radius by half a stepover, out to the tool's radius (and the
// allowance) from the wall, and that circle whole; counter-clockwise for climb, else clockwise.
void PlanSpiral(TPocket& pocket, double radius, double step, double allowance, bool climb) {
  const TCutSegment& wall = pocket.Boundary->Segments.front();
  const TCutPoint c = wall.Center;
  const double outer = Distance(wall.Start, c) - radius - allowance, turn = climb ? kPi : -kPi;
  if (outer <= 0) return;
  double rho = std::min(step / 2, outer), angle = 0;
  pocket.Levels.push_back({{{ArcCurve(c, rho, 0, 2 * turn)}, true}});
  TLoop spiral;
  while (rho < outer) {
    const double next = std::min(rho + step / 2, outer);
    const TCutPoint toward = Heading(angle);
    spiral.push_back(ArcCurve(c + ((rho - next) / 2) * toward, (rho + next) / 2, angle, turn));
    rho = next;
    angle = angle == 0 ? kPi : 0;
  }
  spiral.push_back(ArcCurve(c, outer, angle, 2 * turn));
  pocket.Levels.insert(pocket.Levels.begin(), {{spiral, false}});
  pocket.CleanUp.assign(pocket.Levels.size(), false);
  if (allowance > 0) pocket.Finish.push_back({{ArcCurve(c, outer + allowance, angle, 2 * turn)}, true});
}

// The cutting order of a pocket's levels: each region whole before the next, from its middle out (the
// regions inside it at the next level, each whole, then the clean-ups inside it, then its own loops).
class TRegionOrder {
 public:
  explicit TRegionOrder(const TPocket& pocket) : pocket_(pocket), placed_(pocket.Levels.size()) {
    for (size_t k = 0; k < pocket.Levels.size(); ++k) {
      placed_[k].assign(pocket.Levels[k].size(), false);
      regions_.push_back(pocket.CleanUp[k] ? std::vector<TRegion>{} : RegionsOf(pocket.Levels[k]));
    }
  }

  // Groups of cuts, each cut nearest first, in order; what no region holds (an open level) last, from
  // the innermost level out.
  std::vector<std::vector<TCut>> Groups() {
    if (!pocket_.Levels.empty())
      for (const TRegion& region : regions_[0]) Add(0, region);
    for (size_t k = pocket_.Levels.size(); k-- > 0;) {
      std::vector<TCut> rest;
      for (size_t i = 0; i < pocket_.Levels[k].size(); ++i)
        if (!placed_[k][i]) rest.push_back(pocket_.Levels[k][i]);
      if (!rest.empty()) groups_.push_back(std::move(rest));
    }
    return std::move(groups_);
  }

 private:
  void Add(size_t k, const TRegion& region) {
    const std::vector<std::vector<TCut>>& levels = pocket_.Levels;
    std::vector<TCut> cleanUps;
    size_t next = k + 1;
    for (; next < levels.size() && pocket_.CleanUp[next]; ++next)
      for (size_t i = 0; i < levels[next].size(); ++i)
        if (!placed_[next][i] && InsideLoops(region.Area, levels[next][i].Curves.front().A)) {
          placed_[next][i] = true;
          cleanUps.push_back(levels[next][i]);
        }
    if (next < levels.size())
      for (const TRegion& inner : regions_[next])
        if (!placed_[next][inner.Cuts.front()] && InsideLoops(region.Area, inner.Area.front().front().A))
          Add(next, inner);
    if (!cleanUps.empty()) groups_.push_back(std::move(cleanUps));
    std::vector<TCut> own;
    for (size_t i : region.Cuts) {
      placed_[k][i] = true;
      own.push_back(levels[k][i]);
    }
    groups_.push_back(std::move(own));
  }

  const TPocket& pocket_;
  std::vector<std::vector<bool>> placed_;
  std::vector<std::vector<TRegion>> regions_;
  std::vector<std::vector<TCut>> groups_;
};

void Reverse(TLoop& loop) {
  TLoop reversed;
  for (auto c = loop.rbegin(); c != loop.rend(); ++c) reversed.push_back(Reversed(*c));
  loop = std::move(reversed);
}

class TPocketWriter {
 public:
  TPocketWriter(const TOperationPlan& operation, size_t index, double safeZ, double longestLink,
                TToolPath& path, TCutPoint& tool, bool& raised, const std::function<void(size_t)>& begin)
      : operation_(operation),
        index_(index),
        safeZ_(safeZ),
        longestLink_(longestLink),
        path_(path),
        tool_(tool),
        raised_(raised),
        begin_(begin) {}

  // Cuts `cuts` at depth z (passes above it at `top`), nearest first, keeping `clearance` on links: a
  // loop from its curve start nearest the tool, an open stretch from its nearer end.
  void CutLoops(std::vector<TCut> cuts, const TPocket& pocket, double z, double top, double clearance) {
    while (!cuts.empty()) {
      size_t best = 0, start = 0;
      bool backwards = false;
      double nearest = INFINITY;
      for (size_t l = 0; l < cuts.size(); ++l) {
        const TLoop& curves = cuts[l].Curves;
        for (size_t c = 0; c < (cuts[l].Closed ? curves.size() : 1); ++c) {
          const double d = Distance(tool_, curves[c].A);
          if (d < nearest) nearest = d, best = l, start = c, backwards = false;
        }
        if (!cuts[l].Closed && Distance(tool_, curves.back().B) < nearest)
          nearest = Distance(tool_, curves.back().B), best = l, start = 0, backwards = true;
      }
      TLoop loop = std::move(cuts[best].Curves);
      const bool closed = cuts[best].Closed;
      cuts.erase(cuts.begin() + static_cast<long>(best));
      if (backwards) Reverse(loop);
      std::rotate(loop.begin(), loop.begin() + static_cast<long>(start), loop.end());
      CutLoop(std::move(loop), closed, pocket, z, top, clearance);
    }
  }

  size_t Plunges() const { return plunges_; }
  // The next loop is another pocket's: the tool goes up before it, whatever lies between.
  void NewPocket() { currentZ_ = INFINITY; }

 private:
  void CutLoop(TLoop loop, bool closed, const TPocket& pocket, double z, double top, double clearance) {
    // On the floor only to the next offset out (or a clean-up beside it), through no more material than
    // a loop's own cut takes: farther links would slot through what is still uncut.
    const bool linked = !raised_ && currentZ_ == z && Distance(tool_, loop.front().A) <= longestLink_ &&
                        KeepsClear(tool_, loop.front().A, pocket.Walls, clearance);
    const std::optional<TCutPoint> helix =
        linked || !closed || top <= z || pocket.Round || !operation_.Settings.RampAngle
            ? std::nullopt
            : HelixCentre(loop, pocket, clearance);
    const size_t contour = path_.Contours.size();
    TContour cut{{}, closed, pocket.Boundary->Chain};
    for (const TCurve& c : loop) cut.Segments.push_back(SegmentOf(c));
    path_.Contours.push_back(std::move(cut));
    begin_(contour);
    const TCutPoint start = loop.front().A;
    if (linked) {
      if (Distance(tool_, start) > kSamePoint) Add(TMoveKind::Line, start, z, {}, 0, contour);
    } else {
      if (!raised_) Add(TMoveKind::Retract, tool_, safeZ_, {}, 0, contour);
      Add(TMoveKind::Travel, start, safeZ_, {}, 0, contour);
      if (helix)
        Helix(start, *helix, z, top, contour);
      else
        Enter(loop, closed, z, top, contour);
    }
    for (const TCurve& c : loop) Curve(c, z, contour);
  }

  // The centre of a helix of the tool's radius through a curve start of `loop` (the loop is turned to
  // start there) along which the tool keeps `clearance` from every wall and island: the first curve
  // start that has one, and of its centres around it the one farthest from the walls. None when no
  // curve start has room.
  std::optional<TCutPoint> HelixCentre(TLoop& loop, const TPocket& pocket, double clearance) const {
    constexpr int kDirections = 24;
    const double rho = operation_.Settings.ToolDiameter / 2, needed = rho + clearance - 1e-7;
    for (size_t i = 0; i < loop.size(); ++i) {
      std::optional<TCutPoint> best;
      double bestRoom = needed;
      for (int k = 0; k < kDirections; ++k) {
        const TCutPoint c = loop[i].A + rho * Heading(2 * kPi * k / kDirections);
        double room = INFINITY;
        for (const TCurve& w : pocket.Walls) {
          room = std::min(room, DistanceTo(w, c));
          if (room < bestRoom) break;
        }
        if (room >= bestRoom) bestRoom = room, best = c;
      }
      if (best) {
        std::rotate(loop.begin(), loop.begin() + static_cast<long>(i), loop.end());
        return best;
      }
    }
    return std::nullopt;
  }

  // Down from `top` to z at `start` by whole turns about `centre` no steeper than the ramp angle, then
  // round once at z to clear the helix's floor; counter-clockwise for climb, else clockwise.
  void Helix(TCutPoint start, TCutPoint centre, double z, double top, size_t contour) {
    const double sweep = operation_.Settings.Direction == TCutDirection::Conventional ? -360 : 360;
    const double turn =
        2 * kPi * Distance(start, centre) * std::tan(*operation_.Settings.RampAngle * kPi / 180);
    const int turns = std::max(1, static_cast<int>(std::ceil((top - z) / turn - 1e-9)));
    Add(TMoveKind::Plunge, start, top, {}, 0, contour);
    for (int k = 1; k <= turns; ++k)
      Add(TMoveKind::Arc, start, top - (top - z) * k / turns, centre, sweep, contour);
    Add(TMoveKind::Arc, start, z, centre, sweep, contour);
  }

  // Down to z at the start of `loop`: along it (a closed one) at the ramp angle from the top of the
  // material, or straight down.
  void Enter(const TLoop& loop, bool closed, double z, double top, size_t contour) {
    const std::optional<double> angle = operation_.Settings.RampAngle;
    double length = 0;
    for (const TCurve& c : loop) length += CurveLength(c);
    if (!angle || !closed || top <= z || length < kSamePoint) {
      Add(TMoveKind::Plunge, loop.front().A, z, {}, 0, contour);
      if (top > z) ++plunges_;  // into the material, not onto a floor cut before
      return;
    }
    Add(TMoveKind::Plunge, loop.front().A, top, {}, 0, contour);
    const double slope = std::tan(*angle * kPi / 180);
    double height = top;
    while (height > z) {
      for (const TCurve& c : loop) {
        const double drop = CurveLength(c) * slope;
        if (height - drop > z) {
          height -= drop;
          Curve(c, height, contour);
          continue;
        }
        // The ramp ends on this curve; the loop is then cut whole at z from its start.
        const double t = (height - z) / drop;
        Curve(t >= 1 ? c : PartOf(c, 0, t), z, contour);
        if (t < 1) Curve(PartOf(c, t, 1), z, contour);
        height = z;
        const auto at = std::find_if(loop.begin(), loop.end(), [&](const TCurve& k) { return &k == &c; });
        for (auto k = at + 1; k != loop.end(); ++k) Curve(*k, z, contour);
        break;
      }
    }
  }

  void Curve(const TCurve& c, double z, size_t contour) {
    const TCutSegment s = SegmentOf(c);
    Add(s.IsArc ? TMoveKind::Arc : TMoveKind::Line, s.End, z, s.Center, s.Sweep, contour);
  }

  void Add(TMoveKind kind, TCutPoint to, double z, TCutPoint center, double sweep, size_t contour) {
    path_.Moves.push_back({kind, to, z, center, sweep, contour, index_});
    tool_ = to;
    currentZ_ = z;
    raised_ = kind == TMoveKind::Retract || kind == TMoveKind::Travel;
  }

  const TOperationPlan& operation_;
  size_t index_;
  double safeZ_;
  double longestLink_;
  TToolPath& path_;
  TCutPoint& tool_;
  bool& raised_;
  const std::function<void(size_t)>& begin_;
  double currentZ_ = INFINITY;
  size_t plunges_ = 0;
};

}  // namespace

void AddPocketMoves(const std::vector<TContour>& contours, const TOperationPlan& operation,
                    size_t operationIndex, double safeZ, double scale, TToolPath& path, TCutPoint& tool,
                    bool& raised, const std::function<void(size_t)>& begin) {
  const TMachineSettings& settings = operation.Settings;
  const double radius = settings.ToolDiameter / 2, step = settings.Stepover * settings.ToolDiameter,
               allowance = settings.FinishAllowance;
  const auto point = [scale](TCutPoint p) {
    return Text("X", FloatToStr(RoundTo(p.X / scale, -3)).c_str(), " Y",
                FloatToStr(RoundTo(p.Y / scale, -3)).c_str());
  };
  const auto warn = [&](const TContour& c, const std::string& what) {
    std::string line = operation.Name.empty() ? "" : Text("operation \"", operation.Name, "\": ");
    path.Warnings.push_back(line.append(Text("pocket of chain ", std::to_string(c.Chain + 1), " from ",
                                             point(c.Segments.front().Start), ": ", what)));
  };

  const TNesting nesting = NestContours(contours);
  TPocketWriter writer(operation, operationIndex, safeZ, step + radius, path, tool, raised, begin);
  for (size_t b = 0; b < contours.size(); ++b) {
    const TContour& boundary = contours[b];
    if (!boundary.Closed || boundary.Segments.empty() || nesting.Depth[b] % 2 != 0) continue;
    TPocket pocket;
    pocket.Boundary = &boundary;
    for (size_t i = 0; i < contours.size(); ++i)
      if (contours[i].Closed && nesting.Parent[i] == b) pocket.Islands.push_back(&contours[i]);
    for (const TCutSegment& s : boundary.Segments) pocket.Walls.push_back(CurveOf(s));
    for (const TContour* island : pocket.Islands)
      for (const TCutSegment& s : island->Segments) pocket.Walls.push_back(CurveOf(s));
    const bool climb = settings.Direction != TCutDirection::Conventional;
    const bool round = pocket.Islands.empty() && IsBoredCircle(boundary);
    pocket.Round = round;
    if (round) PlanSpiral(pocket, radius, step, allowance, climb);
    std::vector<TOffsetNote> notes;
    if (!round) PlanLevels(pocket, radius, step, allowance, notes);
    if (pocket.Levels.empty()) {
      warn(boundary, "narrower than the tool, not cut");
      continue;
    }
    for (const TOffsetNote& note : notes)
      if (note.Kind == TOffsetNoteKind::Narrow)
        warn(boundary, Text("narrower than the tool at ", point(note.At), ", not cut there"));
    // Between an island and the wall, or two islands, a gap narrower than the tool is not cut.
    for (size_t i = 0; i < pocket.Islands.size(); ++i)
      for (size_t j = 0; j <= i; ++j) {
        const TContour& other = j == i ? boundary : *pocket.Islands[j];
        const TGap gap = GapBetween(*pocket.Islands[i], other);
        if (gap.Width < settings.ToolDiameter - 1e-7)
          warn(boundary,
               Text("the gap between ",
                    j == i ? "the wall" : Text("the island of chain ", std::to_string(other.Chain + 1)),
                    " and the island of chain ", std::to_string(pocket.Islands[i]->Chain + 1),
                    " is narrower than the tool at ", point(gap.At), ", not cut there"));
      }
    if (!climb && !round) {
      for (std::vector<TCut>& level : pocket.Levels)
        for (TCut& cut : level) Reverse(cut.Curves);
      for (TCut& cut : pocket.Finish) Reverse(cut.Curves);
    }
    writer.NewPocket();
    const std::vector<std::vector<TCut>> groups = TRegionOrder(pocket).Groups();
    for (size_t pass = 0; pass < operation.Depths.size(); ++pass) {
      const double z = -operation.Depths[pass], top = pass == 0 ? 0 : -operation.Depths[pass - 1];
      for (const std::vector<TCut>& group : groups)
        writer.CutLoops(group, pocket, z, top, radius + allowance);
    }
    if (!pocket.Finish.empty())
      writer.CutLoops(pocket.Finish, pocket, -operation.Depths.back(), -operation.Depths.back(), radius);
  }
  if (writer.Plunges() > 0)
    path.Warnings.push_back(Text(operation.Name.empty() ? "" : Text("operation \"", operation.Name, "\": "),
                                 "pockets entered by ", std::to_string(writer.Plunges()),
                                 " straight plunges (the tool must cut at its centre",
                                 settings.RampAngle ? "; the clean-ups of open stretches are not ramped)"
                                                    : "; --ramp-angle ramps in)"));
}
