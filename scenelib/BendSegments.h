// The bend segment builders: the bent part of a tube drawn at the current matrix, walking from a
// given row of its bend program back to the first, at a thousandth of the program's units.
#pragma once

#include "platform/vcl/AnsiString.h"
#include "scenelib/LumoraExport.h"

// From the bend of row Count back to row 1 (nothing when Count is below 1). The radius comes from
// RadiusTableA; RadiusTableB is not used. A cell that must hold a number and does not raises
// EConvertError before anything is drawn.
LUMORA_API void MakeBendAfterPipe(int Count, AnsiString* TubeData, AnsiString (*RadiusTableA)[11],
                                  AnsiString (*RadiusTableB)[11], AnsiString (*BendTable)[11],
                                  AnsiString (*BendDetails)[11][11], int RotationSign);
// From the straight part of row Count (without its bend) back to row 1; nothing when Count is
// negative.
LUMORA_API void MakeBendBeforPipe(int Count, AnsiString* TubeData, AnsiString (*RadiusTableA)[11],
                                  AnsiString (*RadiusTableB)[11], AnsiString (*BendTable)[11],
                                  AnsiString (*BendDetails)[11][11], int RotationSign);

// The same walks over rows of five numbers: straight length, rotation about the tube axis
// (times StepSign), bend angle, bend radius, bend side (0 normal, anything else mirrored).
// Rows Last down to 0; nothing when Last is negative.
LUMORA_API void vMakeBendAfterPipe(int Last, double Diameter, double (*Steps)[5], float StepSign);
LUMORA_API void vMakeBendBeforPipe(int Last, double Diameter, double (*Steps)[5], float StepSign);
