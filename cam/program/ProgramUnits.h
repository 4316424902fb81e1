// The units of a machine program: the drawing's units as its header names them ($INSUNITS), and the
// scale from them to the millimetres or inches of the program.
#pragma once

#include <string>

#include "cam/program/MachineSettings.h"

struct TProgramUnits {
  double Scale = 1;   // program units per drawing unit
  bool Inch = false;  // the program is in inches, else in millimetres
  std::string Note;   // for the user when the drawing's units had to be assumed; empty otherwise

  bool operator==(const TProgramUnits&) const = default;
};

// The length of the $INSUNITS unit `code` in millimetres; 0 for 0 (unitless) and for codes that name
// no length unit.
double UnitLengthMm(int code);

// The program's units for a drawing of units `drawingUnits` ($INSUNITS code) and these settings. No
// conversion is asked (the drawing's units, no post): the coordinates stay as they are. With a post and
// the drawing's units: inches for a drawing in inches, feet, yards, miles or their parts, millimetres
// for the others. A drawing without units (or with a code that names none) is taken as millimetres,
// and the Note says so whenever the units matter. A program's plan (PlanProgram) works them out, once.
TProgramUnits ResolveProgramUnits(int drawingUnits, const TMachineSettings& settings);
