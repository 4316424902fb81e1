// Where two curves meet: the crossings and touches at which a tool path is split into pieces.
#pragma once

#include <vector>

#include "cam/geometry/Curve.h"

namespace cam {

struct TMeeting {
  double T1, T2;  // where on the first and on the second curve
  TCutPoint At;
};

// Appends the points where a and b meet within both: crossings, touches (curves within kSamePoint
// of each other count as touching), and the ends of a stretch they share.
void AddMeetings(const TCurve& a, const TCurve& b, std::vector<TMeeting>& out);

// The same for curves that follow each other (a ends where b starts), without that shared end:
// the other point where the line or circle of one meets that of the other, found from the shared
// one, so that a curve that leaves its neighbour at a tangent does not seem to cross it again.
void AddMeetingsAfterJoint(const TCurve& a, const TCurve& b, std::vector<TMeeting>& out);

}  // namespace cam
