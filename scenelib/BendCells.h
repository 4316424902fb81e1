// Where a bend program's numbers stand in the text grids that clients pass to the tube builders
// (TubeData, the bend table, the two radius tables and the per-row detail tables).
#pragma once

#include "platform/vcl/AnsiString.h"

namespace tube_cell {
constexpr int TotalLength = 20;
constexpr int Diameter = 21;
constexpr int Section = 50;  // 0 round tube, anything else square
constexpr int Cells = 51;    // cells a TubeData array must hold
}  // namespace tube_cell

// Columns of a bend table row (rows 1..Count; row 0 is never read).
namespace bend_col {
constexpr int Length = 1;
constexpr int Rotation = 3;
constexpr int Angle = 5;
constexpr int RadiusRow = 7;    // a text that is no whole number, or one below 1, takes row 1
constexpr int RadiusTable = 8;  // "0" selects radius table A, any other text table B
}  // namespace bend_col

// Columns of a radius table row.
namespace radius_col {
constexpr int Radius = 1;
constexpr int Override = 5;  // "1" lets BendDetails give the bend's radius and arc length
}  // namespace radius_col

// Cells [row][column] of a bend row's 11 x 11 detail table.
namespace detail_cell {
constexpr int LengthCorrection[2] = {1, 1};
constexpr int RotationCorrection[2] = {3, 1};
constexpr int TurnCorrection[2] = {5, 1};
constexpr int OverrideRadius[2] = {7, 1};
constexpr int OverrideArc[2] = {7, 2};
constexpr int OverrideOff[2] = {8, 3};  // anything but 0 switches the override off
}  // namespace detail_cell

// A cell of a detail table, addressed by one of the detail_cell pairs.
inline const AnsiString& DetailCell(const AnsiString (&details)[11][11], const int (&cell)[2]) {
  return details[cell[0]][cell[1]];
}
