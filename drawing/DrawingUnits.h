// The units a drawing's header names, as the user reads them.
#pragma once

#include "platform/vcl/AnsiString.h"

// The name of a $INSUNITS code: "mm" for 4, "inches" for 1, ...; "units not given" for 0.
AnsiString UnitsName(int code);
