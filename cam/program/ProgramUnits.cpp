// The $INSUNITS table and the choice of the program's units.
#include "cam/program/ProgramUnits.h"

#include <cstddef>
#include <iterator>

namespace {

struct TUnit {
  double Mm;      // its length in millimetres
  bool Imperial;  // of the inch family
};

// Indexed by the $INSUNITS code; 0 is unitless.
constexpr TUnit kUnits[] = {
    {0, false},
    {25.4, true},                     // inches
    {304.8, true},                    // feet
    {1609344, true},                  // miles
    {1, false},                       // millimetres
    {10, false},                      // centimetres
    {1000, false},                    // metres
    {1e6, false},                     // kilometres
    {25.4e-6, true},                  // microinches
    {0.0254, true},                   // mils
    {914.4, true},                    // yards
    {1e-7, false},                    // angstroms
    {1e-6, false},                    // nanometres
    {1e-3, false},                    // microns
    {100, false},                     // decimetres
    {1e4, false},                     // decametres
    {1e5, false},                     // hectometres
    {1e12, false},                    // gigametres
    {1.495978707e14, false},          // astronomical units
    {9.4607304725808e18, false},      // light years
    {3.0856775814913673e19, false},   // parsecs
    {1200.0 / 3937 * 1000, true},     // US survey feet
    {1000 / 39.37, true},             // US survey inches
    {3600.0 / 3937 * 1000, true},     // US survey yards
    {6336000.0 / 3937 * 1000, true},  // US survey miles
};

const TUnit* UnitOf(int code) {
  if (code <= 0 || static_cast<size_t>(code) >= std::size(kUnits)) return nullptr;
  return &kUnits[code];
}

}  // namespace

double UnitLengthMm(int code) {
  const TUnit* unit = UnitOf(code);
  return unit ? unit->Mm : 0;
}

TProgramUnits ResolveProgramUnits(int drawingUnits, const TMachineSettings& settings) {
  const TUnit* unit = UnitOf(drawingUnits);
  TProgramUnits units;
  if (settings.Units == TUnitsChoice::Drawing && settings.Post == TPost::None) {
    units.Inch = drawingUnits == 1;
    return units;
  }
  if (!unit) {
    units.Note = drawingUnits == 0 ? "the drawing names no units; taken as mm"
                                   : "the drawing's units (code " + std::to_string(drawingUnits) +
                                         ") are no length unit; taken as mm";
  }
  const double drawingMm = unit ? unit->Mm : 1;
  units.Inch = settings.Units == TUnitsChoice::Inch ||
               (settings.Units == TUnitsChoice::Drawing && unit && unit->Imperial);
  units.Scale = drawingMm / (units.Inch ? 25.4 : 1);
  return units;
}
