// The colours of a drawing's colour numbers (the DXF colour index, 1 to 255) as the view and the job
// table show them, on the view's black background.
#pragma once

#include <vector>

#include "drawing/Dxf_class.h"

// 0xRRGGBB of colour number `number`: 1 red, 2 yellow, 3 green, 4 cyan, 5 blue, 6 magenta, 7 white,
// 8 dark grey (128), 9 light grey (192); 10 to 249 24 hues 15 degrees apart, each in five shades from
// bright to dark, full and pale; 250 to 255 greys from dark to white. Any other number: 7's white.
unsigned LayerColour(int number);

// LayerColour of each of the drawing's layers, by layer index.
std::vector<unsigned> LayerColours(const TDxf_Class& drawing);
