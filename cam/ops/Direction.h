// The direction and the start of a closed contour's cut: turned round for climb or conventional
// cutting, and started at the middle of its longest edge, so that tabs, leads and the seam keep off
// its corners.
#pragma once

#include "cam/geometry/Contour.h"
#include "cam/program/MachineSettings.h"

// The contour run the other way: its segments in reverse order, each reversed (an arc about the same
// centre the other way round: G02 becomes G03).
void ReverseContour(TContour& contour);

// Whether a cut with the waste on the tool's left (`wasteLeft`) must turn round for `direction`. With the
// spindle turning clockwise (M3), climb cutting has the material on the tool's right.
bool TurnsRound(TCutDirection direction, bool wasteLeft);

// Starts the closed contour at the middle of its longest line, or of its longest arc when it has no
// line; the segment is split there.
void StartAtLongestEdge(TContour& contour);
