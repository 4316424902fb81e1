// TStringGrid: a table of text cells under a row of column titles, scrolled when it holds more than it
// shows; a click on a row chooses it. A cell may show a swatch of colour before its text.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/vcl/AnsiString.h"

class TStringGrid : public TControl {
 public:
  // A column: its title and its width in pixels.
  struct TColumn {
    AnsiString Title;
    int Width;
  };

  TStringGrid(TForm* owner, int left, int top, int width, int height);
  ~TStringGrid() override;

  // The grid's columns; the rows keep their cells, in the new columns' count.
  void SetColumns(const std::vector<TColumn>& columns);
  int ColCount() const;
  int RowCount() const;
  // Rows added are empty, rows taken away go with their cells; a chosen row that goes leaves none chosen.
  void SetRowCount(int rows);
  // Cells outside the grid: the empty text, and setting them changes nothing.
  AnsiString Cell(int column, int row) const;
  void SetCell(int column, int row, const AnsiString& text);
  // The cell shows a square of colour 0xRRGGBB before its text; nullopt: none.
  void SetSwatch(int column, int row, std::optional<unsigned> rgb);
  std::optional<unsigned> Swatch(int column, int row) const;

  // The chosen row, -1 while none is.
  int Row() const;
  // Chooses row `row` (-1: none) as a click does, scrolled into view; OnSelect runs, guarded. A row
  // outside the grid changes nothing.
  void SetRow(int row);
  std::function<void()> OnSelect;

 private:
  class Table;
  Table* table_;
};
