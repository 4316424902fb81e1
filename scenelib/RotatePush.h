// MakeRotatePush: the two display lists of the tube pieces of a rotate-and-push head, solids of
// revolution about the z axis built from one-degree strips, with marker cones.
#pragma once

#include "scenelib/LumoraExport.h"

// ListBase + 1: a tube of radius FirstRadius and length FirstLength with two cones on its near
// end; ListBase + 2: a taper from FirstRadius to SecondRadius over SecondLength, a tube of
// SecondRadius as long again, and two cones on its far end. Each list leaves the matrix moved.
LUMORA_API void MakeRotatePush(unsigned ListBase, double FirstRadius, double SecondRadius, double FirstLength,
                               double SecondLength);
