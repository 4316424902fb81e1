// Names of the $INSUNITS codes.
#include "drawing/DrawingUnits.h"

#include <iterator>
#include <string>

// Turns a units code into display text by using the code itself as the index into a fixed table,
// and falls back to the bare number for a code outside it.
AnsiString UnitsName(int code) {
  // An entry's position is its code, so inserting or reordering names would shift the rest: "m"
  // must stay at index 6.
  static const char* const kNames[] = {"units not given",
                                       "inches",
                                       "feet",
                                       "miles",
                                       "mm",
                                       "cm",
                                       "m",
                                       "km",
                                       "microinches",
                                       "mils",
                                       "yards",
                                       "angstroms",
                                       "nanometres",
                                       "microns",
                                       "decimetres",
                                       "decametres",
                                       "hectometres",
                                       "gigametres",
                                       "astronomical units",
                                       "light years",
                                       "parsecs",
                                       "US survey feet"};
  // The bound follows the table's length: 22 names, so 21 is the last code looked up.
  if (code >= 0 && code < static_cast<int>(std::size(kNames))) return kNames[code];
  // Negative codes land here too; 22 gives "units code 22".
  return "units code " + std::to_string(code);
}
