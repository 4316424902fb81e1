// The rules of a cut, in one place: where the cut of an entity begins and ends, and the straight
// and arc segments it runs through, in cutting order. The G-code writers, the view and the machine
// programs all take an entity's path from here, so that what is drawn is what is cut.
#pragma once

#include <cmath>
#include <cstring>

#include "drawing/Dxf_class.h"
#include "drawing/Polyline.h"
#include "platform/vcl/NumberText.h"

struct TCutPoint {
  double X = 0, Y = 0;
};

// One segment of a cut: a straight line, or a circular arc about Center. Sweep is the arc's
// included angle in degrees, positive counter-clockwise; a full circle starts and ends at the same
// point with a sweep of 360.
struct TCutSegment {
  TCutPoint Start, End;
  bool IsArc = false;
  TCutPoint Center;
  double Sweep = 0;
  bool Clockwise() const { return Sweep < 0; }
};

// A cut that begins within this distance (in x and in y) of where the tool stands follows without a
// retract: ten times the chaining tolerance, so that ends the chaining kept apart but that lie this
// close are cut in one go.
inline constexpr double kApproachDistance = 0.01;

inline bool NeedsApproach(TCutPoint tool, TCutPoint start) {
  return std::fabs(tool.X - start.X) > kApproachDistance || std::fabs(tool.Y - start.Y) > kApproachDistance;
}

// Where the cut of e begins: a circle is cut counter-clockwise from its rightmost point.
inline TCutPoint CutStart(const TCadData& e) {
  if (e.Kind == ekCircle) return {e.CenterX + e.Radius, e.CenterY};
  return {e.X1, e.Y1};
}

// Where the cut of e leaves the tool: a circle ends where it began, a closed polyline at vertex 0.
inline TCutPoint CutEnd(const TCadData& e) {
  if (e.Kind == ekCircle) return CutStart(e);
  if (e.Kind == ekPolyline && IsClosedPolyline(e) && OutlineVertexCount(e) > 0)
    return {e.Vertices[0].X, e.Vertices[0].Y};
  return {e.X2, e.Y2};
}

// Whether a program writes the two points alike (with its numbers' four decimals).
inline bool WrittenAlike(TCutPoint a, TCutPoint b) {
  const auto same = [](double u, double v) {
    // Farther apart than a written step (a ten-thousandth, or the 15th digit of a large number): told
    // without writing them.
    if (std::fabs(u - v) > 1e-3 + 1e-13 * std::fabs(u)) return false;
    char first[kGCodeNumberLength], second[kGCodeNumberLength];
    const char* firstEnd = WriteGCodeNumber(u, first);
    const char* secondEnd = WriteGCodeNumber(v, second);
    return firstEnd - first == secondEnd - second && std::memcmp(first, second, firstEnd - first) == 0;
  };
  return same(a.X, b.X) && same(a.Y, b.Y);
}

// The included angle of an arc record as it is cut. The writer runs an arc from (X1, Y1) to (X2, Y2)
// about its centre: G03 while StartAngle <= EndAngle, G02 once the chaining has turned it round
// (angles exchanged). A G02/G03 move turns less than a full turn to its end, and a full turn when it
// ends where it starts; so the angles' difference counts modulo 360, in (0, 360] counter-clockwise
// and [-360, 0) clockwise: equal angles, or angles whole turns apart, are a full turn. Angles that are
// not finite: 0, nothing is cut. An arc of more than half a turn whose ends are written alike is
// cut as the full turn that its arc move makes.
inline double ArcSweep(const TCadData& e) {
  if (!std::isfinite(e.StartAngle) || !std::isfinite(e.EndAngle)) return 0;
  const bool counterClockwise = e.StartAngle <= e.EndAngle;
  double sweep = e.EndAngle - e.StartAngle;
  if (!(counterClockwise ? sweep > 0 && sweep <= 360 : sweep >= -360)) {
    // Each angle reduced first: the difference of two finite angles may overflow.
    sweep = std::fmod(std::fmod(e.EndAngle, 360.0) - std::fmod(e.StartAngle, 360.0), 360.0);
    if (counterClockwise && sweep <= 0) sweep += 360;
    if (!counterClockwise && sweep >= 0) sweep -= 360;
  }
  if (std::fabs(sweep) > 180 && std::fabs(sweep) < 360 && WrittenAlike({e.X1, e.Y1}, {e.X2, e.Y2}))
    return counterClockwise ? 360 : -360;
  return sweep;
}

// Whether the arc segment `arc`, run from where the tool stands (`from`, as written) with its centre
// written as its offset from arc.Start, is cut as a straight move. A machine reads an arc move that
// ends where it starts as a full turn, and refuses one whose centre offset is written as nothing. So
// an arc whose ends are written alike is a full turn when it sweeps more than half a turn (a nearly
// closed arc, its gap below the written step), and a straight move when it sweeps less (a hair's
// turn, a speck of a chord); an arc or circle whose radius is written as 0 is a straight move.
inline bool CutAsStraight(TCutPoint from, const TCutSegment& arc) {
  const TCutPoint offset{arc.Center.X - arc.Start.X, arc.Center.Y - arc.Start.Y};
  return WrittenAlike(offset, {0, 0}) || (std::fabs(arc.Sweep) <= 180 && WrittenAlike(from, arc.End));
}

// Whether e has no extent as the program writes it: a line, an arc of at most half a turn or a
// polyline whose points are all written alike, an arc or circle whose radius is written as 0. Its
// cut would be a plunge and a move of length 0, a mark where the drawing shows nothing; so it is
// not cut, though it stays in the entity list.
inline bool HasNoExtent(const TCadData& e) {
  const TCutPoint start = CutStart(e);
  switch (e.Kind) {
    case ekLine:
      return WrittenAlike(start, {e.X2, e.Y2});
    case ekArc:
      return WrittenAlike({e.Radius, 0}, {0, 0}) ||
             (std::fabs(ArcSweep(e)) <= 180 && WrittenAlike(start, {e.X2, e.Y2}));
    case ekCircle:
      return WrittenAlike({e.Radius, 0}, {0, 0});
    case ekPolyline:
      for (size_t j = 1, n = OutlineVertexCount(e); j < n; ++j)
        if (!WrittenAlike(start, {e.Vertices[j].X, e.Vertices[j].Y})) return false;
      return true;
    default:
      return false;
  }
}

// The chains of `entities` (chained) as the program cuts them: one more wherever the tool approaches;
// entities without extent are not cut.
inline size_t ChainCount(const std::vector<TCadData>& entities) {
  size_t chains = 0;
  TCutPoint tool{0, 0};
  for (const TCadData& e : entities) {
    if (HasNoExtent(e)) continue;
    if (chains == 0 || NeedsApproach(tool, CutStart(e))) ++chains;
    tool = CutEnd(e);
  }
  return chains;
}

// Hands each segment of e's cut to `segment`, in cutting order: a line's one segment, an arc, a
// circle's full turn, a polyline's outline segments (bulge arcs where the reader computed one, the
// closing segment of a closed outline). Other kinds have none.
template <class TVisit>
void ForEachCutSegment(const TCadData& e, TVisit&& segment) {
  switch (e.Kind) {
    case ekLine:
      segment(TCutSegment{{e.X1, e.Y1}, {e.X2, e.Y2}, false, {}, 0});
      break;
    case ekArc:
      segment(TCutSegment{{e.X1, e.Y1}, {e.X2, e.Y2}, true, {e.CenterX, e.CenterY}, ArcSweep(e)});
      break;
    case ekCircle: {
      const TCutPoint start = CutStart(e);
      segment(TCutSegment{start, start, true, {e.CenterX, e.CenterY}, 360});
      break;
    }
    case ekPolyline:
      for (size_t j = 0, n = OutlineVertexCount(e); j < n; ++j) {
        if (!HasSegmentAfter(e, j)) continue;
        const TPolyline& v = e.Vertices[j];
        const TPolyline& w = SegmentEnd(e, j);
        if (HasBulgeArc(e, j))
          segment(TCutSegment{{v.X, v.Y}, {w.X, w.Y}, true, {v.CenterX, v.CenterY}, v.Angle});
        else
          segment(TCutSegment{{v.X, v.Y}, {w.X, w.Y}, false, {}, 0});
      }
      break;
    default:
      break;
  }
}
