// The lowest layer of the machine-part catalogue: torus and square-section ring bends and boxes.
// They emit immediate-mode geometry at the current model-view frame, usually into a display list.
#pragma once

#include "scenelib/LumoraExport.h"

// Part of a torus of tube radius r about a centre line of radius R in the XY plane, swept from +X
// toward -Y by max(|angle|, 3) degrees; rings is not used. Leaves its colour and last normal current.
LUMORA_API void fdoughnut(float r, float R, int nsides, int rings, float angle, unsigned char red,
                          unsigned char green, unsigned char blue);
// fdoughnut with the colour as three bytes red, green, blue.
LUMORA_API void fdoughnutbv(float r, float R, int nsides, int rings, float angle, unsigned char* colour);
// A ring of square section (radii R - r to R + r, heights -r to r) swept by angle degrees in 32 steps.
LUMORA_API void square_fdoughnut(float r, float R, int nsides, int rings, float angle, unsigned char red,
                                 unsigned char green, unsigned char blue);
// The box [-sizeX/2, sizeX/2] x [-sizeY/2, sizeY/2] x [-sizeZ/2, sizeZ/2], each face one glBegin(mode).
LUMORA_API void drawLongBox(float sizeX, float sizeY, float sizeZ, unsigned mode);
// A box whose XY section is a trapezoid: x runs from -leftBottom to rightBottom at y = -sizeY/2 and
// from -leftTop to rightTop at y = sizeY/2.
LUMORA_API void drawTBox(float leftBottom, float leftTop, float rightBottom, float rightTop, float sizeY,
                         float sizeZ, unsigned mode);
