// The one reading of a bend row's radius-table row that every tube builder shares.
#pragma once

#include "platform/vcl/NumberText.h"
#include "scenelib/BendCells.h"

// The radius-table row that a bend row selects: column 7, taken as 1 when it is not a whole
// number or lies below 1, so that no walk indexes before a radius table's first row.
inline int RadiusRowOf(const AnsiString (&bendRow)[11]) {
  const int row = StrToIntDef(bendRow[bend_col::RadiusRow], 1);
  return row < 1 ? 1 : row;
}
