// The tool-radius offset of a contour: the path of the tool's centre at a given distance from a
// closed contour, on the side away from what it encloses or toward its inside. Lines stay lines and
// arcs stay arcs (about the same centres); corners on the outer side are rounded with arcs about
// them, inner corners are trimmed where the moved curves cross, and whatever comes nearer the
// contour than the distance is left out, so the result is the true offset: every point exactly at
// the distance from the contour. Where it splits, each loop is given; what the tool cannot reach is
// noted.
#pragma once

#include <cstddef>
#include <vector>

#include "cam/geometry/Contour.h"

enum class TOffsetNoteKind {
  ArcBelowRadius,  // an inside arc of smaller radius than the distance: the tool passes it by
  Narrow,          // a slot, notch or neck narrower than twice the distance: the tool does not enter
  Vanished,        // the contour is too small or too narrow for the tool: nothing is cut
  LeftOpen,        // a piece of the offset that could not be joined into a loop: cut as it is
  OpenChain,       // an open chain has no side: cut on the line
};

struct TOffsetNote {
  TOffsetNoteKind Kind;
  TCutPoint At;       // the first place: the arc's middle, the corner, the contour's start
  double Radius = 0;  // ArcBelowRadius: the smallest such radius
  size_t Count = 1;   // places of this kind in the contour
};

struct TOffsetResult {
  // Closed loops running the contour's way round, each with the contour's Chain; the first starts
  // where the contour's first point moves to (or as near it as the offset comes), the others as
  // near it as they come. A LeftOpen piece is not closed.
  std::vector<TContour> Loops;
  std::vector<TOffsetNote> Notes;  // at most one of each kind
};

// distance > 0: outward, away from the area the contour encloses (the tool outside a part);
// distance < 0: inward. A distance of 0, or an open contour, gives the contour back as it is.
TOffsetResult OffsetContour(const TContour& contour, double distance);
