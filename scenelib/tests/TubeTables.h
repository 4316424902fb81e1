// A bend program held the way a client holds it, as grids of texts, for the tube builder tests;
// every cell starts as "0" so that only the cells a test sets matter.
#pragma once

#include <memory>
#include <string>

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/NumberText.h"
#include "scenelib/RadiusRow.h"

class TubeTables {
 public:
  // Room for bend rows and radius rows 0..rows.
  explicit TubeTables(int rows)
      : radiusA(new AnsiString[rows + 1][11]),
        radiusB(new AnsiString[rows + 1][11]),
        bends(new AnsiString[rows + 1][11]),
        details(new AnsiString[rows + 1][11][11]) {
    for (AnsiString& cell : tube) cell = "0";
    for (int k = 0; k <= rows; ++k)
      for (int c = 0; c < 11; ++c) {
        radiusA[k][c] = radiusB[k][c] = bends[k][c] = "0";
        for (AnsiString& cell : details[k][c]) cell = "0";
      }
  }

  static AnsiString Text(double value) { return FloatToStr(value); }

  void Tube(double totalLength, double diameter, bool square = false) {
    tube[tube_cell::TotalLength] = Text(totalLength);
    tube[tube_cell::Diameter] = Text(diameter);
    tube[tube_cell::Section] = square ? "1" : "0";
  }
  // A radius row in table A and the same in table B, so that column 8 changes only what a test wants.
  void Radius(int row, double radius) {
    radiusA[row][radius_col::Radius] = radiusB[row][radius_col::Radius] = Text(radius);
  }
  void Row(int k, double length, double rotation, double angle, int radiusRow = 1) {
    bends[k][bend_col::Length] = Text(length);
    bends[k][bend_col::Rotation] = Text(rotation);
    bends[k][bend_col::Angle] = Text(angle);
    bends[k][bend_col::RadiusRow] = Text(radiusRow);
  }
  AnsiString& Detail(int k, const int (&cell)[2]) { return details[k][cell[0]][cell[1]]; }
  // Lets the detail table of row k give its bend radius and arc length through the radius row
  // of the given table.
  void Override(AnsiString (*table)[11], int k, double radius, double arc) {
    table[RadiusRowOf(bends[k])][radius_col::Override] = "1";
    Detail(k, detail_cell::OverrideRadius) = Text(radius);
    Detail(k, detail_cell::OverrideArc) = Text(arc);
  }

  AnsiString tube[tube_cell::Cells];
  std::unique_ptr<AnsiString[][11]> radiusA, radiusB, bends;
  std::unique_ptr<AnsiString[][11][11]> details;
};
