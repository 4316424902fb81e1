// MakePipe3D: the two display lists of a bent tube, compiled from a bend program that a client
// holds as grids of texts (tube data, bend table, two radius tables, per-row detail tables).
#pragma once

#include <GL/glu.h>

#include "platform/vcl/AnsiString.h"
#include "scenelib/LumoraExport.h"

// Compiles list ListBase + 1, which walks from the split row near the middle of the tube to its
// end, and list ListBase + 2, which walks from there back to its start; called from the same
// matrix, the two draw the whole tube. CurrentRow is drawn in highlight colours. Column 7 cells
// of BendTable below 1 are rewritten "1"; HalfLength receives half of TubeData cell 20. Nothing
// is done when Count is below 2. A cell that must hold a number and does not raises EConvertError
// before either list is touched. Reserved and Quadric are not used.
LUMORA_API void MakePipe3D(bool Reserved, int Count, AnsiString* TubeData, AnsiString (*RadiusTableA)[11],
                           AnsiString (*RadiusTableB)[11], AnsiString (*BendTable)[11],
                           AnsiString (*BendDetails)[11][11], unsigned ListBase, GLUquadric* Quadric,
                           float* HalfLength, int CurrentRow, int RotationMode, int RotationMirror);
