// Where each part of the catalogue sits in the gallery's window: a grid of equal cells filled row
// by row from the top left, each with a strip for its name along its bottom.
#pragma once

#include <cmath>

struct CellBox {
  int x, y, width, height;  // window pixels, y counted up from the bottom as in GL
};

// The height of the name strip at the bottom of every cell.
constexpr int kLabelStrip = 18;

// Columns that make the cells about as wide as they are high.
inline int CatalogueColumns(int count, int width, int height) {
  if (count <= 0 || width <= 0 || height <= 0) return 1;
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count) * width / height)));
  return columns < 1 ? 1 : columns;
}

inline CellBox CatalogueCell(int index, int count, int width, int height) {
  const int columns = CatalogueColumns(count, width, height);
  const int rows = (count + columns - 1) / columns;
  const int cellWidth = width / columns, cellHeight = height / (rows < 1 ? 1 : rows);
  const int column = index % columns, row = index / columns;
  return {column * cellWidth, height - (row + 1) * cellHeight, cellWidth, cellHeight};
}
