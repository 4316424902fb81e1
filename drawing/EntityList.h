// The entity list line: one text line per entity, as the window's list and the command line
// show it.
#pragma once

#include "drawing/Dxf_class.h"

// "Kind,X1,Y1,X2,Y2" without blanks, numbers in the general float format with the user's
// decimal separator: a line from (0, 0) to (10.5, 20) is "1,0,0,10.5,20".
AnsiString EntityListLine(const TCadData& entity);
