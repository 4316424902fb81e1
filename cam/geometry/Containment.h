// Where closed contours lie in one another: a point against a contour's true outline (arcs as arcs,
// not as chords), a contour's area and bounds, and the nesting of a drawing's closed contours. The
// cutting order takes holes before the outlines around them from the nesting; the tool-radius offset
// tells holes (odd depth) from outlines (even depth) by it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "cam/geometry/Contour.h"

enum class TPlace { Outside, Inside, OnOutline };

struct TBounds {
  double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
  bool Holds(TCutPoint p) const { return p.X >= MinX && p.X <= MaxX && p.Y >= MinY && p.Y <= MaxY; }
};

// Where `p` lies against the outline of the closed contour `closed`, by the non-zero winding rule.
// OnOutline: within a billionth of the coordinates' size of it.
TPlace PlaceOfPoint(TCutPoint p, const TContour& closed);

// The area that the closed contour encloses, positive when it runs counter-clockwise; each arc adds
// (or takes away) the circular segment between it and its chord.
double SignedArea(const TContour& closed);

// The smallest box around the contour, arcs included.
TBounds BoundsOf(const TContour& contour);

// The point halfway along a segment (on the arc for an arc).
TCutPoint Midpoint(const TCutSegment& segment);

// Which closed contours contain which. Closed contour A lies inside closed contour B when B encloses
// more area than A and a point of A that is not on B's outline lies inside B (the midpoints of A's
// segments are tried in turn; A lies inside nothing whose outline holds them all). Open contours
// lie inside nothing and contain nothing.
struct TNesting {
  static constexpr size_t kNone = SIZE_MAX;
  // Per contour: how many closed contours contain it. Outlines of parts lie at even depths, the
  // holes in them at odd depths.
  std::vector<size_t> Depth;
  // Per contour: the innermost closed contour that contains it (the deepest one), or kNone.
  std::vector<size_t> Parent;
  // The closed contours that contain `contour`, outermost or not, in no particular order.
  std::span<const size_t> ContainersOf(size_t contour) const {
    return std::span<const size_t>(Containers).subspan(First[contour], First[contour + 1] - First[contour]);
  }

  // ContainersOf(i) is Containers[First[i] .. First[i + 1]).
  std::vector<size_t> First, Containers;
};

// The nesting of `contours`. Candidates are found through their bounds, so that a drawing of many
// closed contours is not tested pair by pair.
TNesting NestContours(const std::vector<TContour>& contours);
