// The text form of a bend program that the tube-table fuzzer reads: one cell per line, so that
// mutations reach every cell the builders convert. Lines:
//   t CELL TEXT            TubeData cell
//   a ROW COL TEXT         radius table A;  b ROW COL TEXT  radius table B
//   k ROW COL TEXT         bend table
//   d ROW R C TEXT         cell [R][C] of the detail table of bend row ROW
//   n COUNT                the count passed to the builders (else the last bend row given)
//   c ROW                  current row;     m MODE MIRROR   rotation mode and mirror
// TEXT is the rest of the line, blanks included; other lines are passed over. Every cell not
// given holds "0".
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/vcl/AnsiString.h"
#include "scenelib/RadiusRow.h"

struct TubeTableProgram {
  int count = 0;
  int currentRow = 1, rotationMode = 1, rotationMirror = 1;
  int bendRows = 0, radiusRows = 0;  // rows 0..n-1 of the grids below
  AnsiString tubeData[tube_cell::Cells];
  std::unique_ptr<AnsiString[][11]> radiusA, radiusB, bends;
  std::unique_ptr<AnsiString[][11][11]> details;
};

// The program of `text`, with grids that hold every row the builders read (bend rows up to the
// count, radius rows up to the highest that column 7 selects); nothing when the text asks for
// more than kMaxRows of either, which a client's tables would not hold.
inline constexpr int kMaxRows = 64;
std::optional<TubeTableProgram> ReadTubeTableText(std::string_view text);
