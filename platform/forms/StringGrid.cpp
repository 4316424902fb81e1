// The string grid on FLTK's row table: cells drawn from the grid's own texts, one row chosen at a time.
#include "platform/forms/StringGrid.h"

#include <FL/Fl_Table_Row.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "platform/forms/Application.h"

namespace {

// Keeps the grid's texts and swatches in the nested Table and paints them when FLTK asks for a
// cell. Cells and Columns must agree with FLTK's own row and column counts, because drawing
// indexes them unchecked; SetColumns and SetRowCount therefore change both sides together. A click
// and a call from code both reach SetRow, which marks the row through Choose and then runs
// OnSelect.
constexpr int kTextSize = 11, kRowHeight = 20, kSwatchSize = 10;

struct TCell {
  AnsiString Text;
  std::optional<unsigned> Swatch;
};

}  // namespace

class TStringGrid::Table : public Fl_Table_Row {
 public:
  explicit Table(TStringGrid& grid) : Fl_Table_Row(0, 0, 1, 1), grid_(grid) {
    type(SELECT_SINGLE);
    col_header(1);
    col_header_height(kRowHeight);
    row_height_all(kRowHeight);
    col_resize(1);
    end();
    callback([](Fl_Widget*, void* data) { static_cast<Table*>(data)->Clicked(); }, this);
    when(FL_WHEN_RELEASE);
  }

  std::vector<TStringGrid::TColumn> Columns;
  std::vector<std::vector<TCell>> Cells;  // by row, then column
  int Chosen = -1;

  // Null for a place outside the grid, which lets the public getters and setters take any index.
  TCell* At(int column, int row) {
    if (row < 0 || row >= static_cast<int>(Cells.size()) || column < 0 ||
        column >= static_cast<int>(Columns.size()))
      return nullptr;
    return &Cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
  }
  // Marks the row without running OnSelect; -1 only clears the selection.
  void Choose(int row) {
    Chosen = row;
    select_all_rows(0);
    if (row >= 0) {
      select_row(row, 1);
      // Scrolled only as far as it takes: the rows in view stay where they are when it is one of them.
      int top = 0, bottom = 0, left = 0, right = 0;
      visible_cells(top, left, bottom, right);
      if (row < top || row > bottom) row_position(row);
    }
    redraw();
  }

 protected:
  void draw_cell(TableContext context, int row, int column, int x, int y, int w, int h) override {
    switch (context) {
      case CONTEXT_STARTPAGE:
        // FLTK sends this context before it draws the cells, so one font setting serves them all.
        fl_font(FL_HELVETICA, kTextSize);
        return;
      case CONTEXT_COL_HEADER:
        fl_push_clip(x, y, w, h);
        fl_draw_box(FL_THIN_UP_BOX, x, y, w, h, FL_BACKGROUND_COLOR);
        fl_color(FL_FOREGROUND_COLOR);
        fl_draw(Columns[static_cast<size_t>(column)].Title.c_str(), x + 4, y, w - 8, h, FL_ALIGN_LEFT);
        fl_pop_clip();
        return;
      case CONTEXT_CELL: {
        // Unchecked: FLTK asks only for cells within the counts given to rows() and cols().
        const TCell& cell = Cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
        const bool chosen = row_selected(row);
        fl_push_clip(x, y, w, h);
        fl_color(chosen ? FL_SELECTION_COLOR : FL_BACKGROUND2_COLOR);
        fl_rectf(x, y, w, h);
        int textLeft = x + 4;
        if (cell.Swatch) {
          const unsigned rgb = *cell.Swatch;
          // 0xff8000 splits into red 255, green 128 and blue 0.
          fl_color(fl_rgb_color(rgb >> 16 & 0xff, rgb >> 8 & 0xff, rgb & 0xff));
          // Centred in the row: with a height of 20 the square starts (20 - 10) / 2 = 5 pixels
          // down.
          fl_rectf(textLeft, y + (h - kSwatchSize) / 2, kSwatchSize, kSwatchSize);
          fl_color(FL_FOREGROUND_COLOR);
          fl_rect(textLeft, y + (h - kSwatchSize) / 2, kSwatchSize, kSwatchSize);
          // The text moves right by the swatch and a gap, from x + 4 to x + 18.
          textLeft += kSwatchSize + 4;
        }
        fl_color(chosen ? fl_contrast(FL_FOREGROUND_COLOR, FL_SELECTION_COLOR) : FL_FOREGROUND_COLOR);
        // Leaves 4 pixels free at the right: a column 60 wide gives the text 52 pixels, or 38
        // after a swatch.
        fl_draw(cell.Text.c_str(), textLeft, y, x + w - 4 - textLeft, h, FL_ALIGN_LEFT | FL_ALIGN_CLIP);
        fl_color(FL_LIGHT2);
        fl_line(x, y + h - 1, x + w - 1, y + h - 1);
        fl_pop_clip();
        return;
      }
      default:
        return;
    }
  }

 private:
  // FLTK calls back on the press and again on the release of one click: the row is chosen once.
  void Clicked() {
    // Clicks on titles are ignored, and so is a click on the row already chosen, which therefore
    // does not run OnSelect again.
    if (callback_context() != CONTEXT_CELL || callback_row() == Chosen) return;
    grid_.SetRow(callback_row());
  }

  TStringGrid& grid_;
};

TStringGrid::TStringGrid(TForm* owner, int left, int top, int width, int height)
    : TControl(owner, new Table(*this), left, top, width, height) {
  table_ = static_cast<Table*>(widget_);
}

TStringGrid::~TStringGrid() = default;  // the control deletes the widget

void TStringGrid::SetColumns(const std::vector<TColumn>& columns) {
  table_->Columns = columns;
  // Each row must be as wide as Columns, since At checks a column against Columns alone. Narrowing
  // drops the cells at the right, widening adds empty ones.
  for (std::vector<TCell>& row : table_->Cells) row.resize(columns.size());
  table_->cols(static_cast<int>(columns.size()));
  for (size_t c = 0; c < columns.size(); ++c) table_->col_width(static_cast<int>(c), columns[c].Width);
  table_->redraw();
}

int TStringGrid::ColCount() const { return static_cast<int>(table_->Columns.size()); }

int TStringGrid::RowCount() const { return static_cast<int>(table_->Cells.size()); }

void TStringGrid::SetRowCount(int rows) {
  rows = std::max(rows, 0);
  // Only added rows take the blank row given here, already as wide as the columns; the others keep
  // their cells.
  table_->Cells.resize(static_cast<size_t>(rows), std::vector<TCell>(table_->Columns.size()));
  table_->rows(rows);
  // Goes to Choose and not SetRow, so losing the chosen row does not run OnSelect.
  if (table_->Chosen >= rows) table_->Choose(-1);
  table_->redraw();
}

AnsiString TStringGrid::Cell(int column, int row) const {
  const TCell* cell = table_->At(column, row);
  return cell ? cell->Text : AnsiString();
}

void TStringGrid::SetCell(int column, int row, const AnsiString& text) {
  if (TCell* cell = table_->At(column, row)) cell->Text = text;
  table_->redraw();
}

void TStringGrid::SetSwatch(int column, int row, std::optional<unsigned> rgb) {
  if (TCell* cell = table_->At(column, row)) cell->Swatch = rgb;
  table_->redraw();
}

std::optional<unsigned> TStringGrid::Swatch(int column, int row) const {
  const TCell* cell = table_->At(column, row);
  return cell ? cell->Swatch : std::nullopt;
}

int TStringGrid::Row() const { return table_->Chosen; }

void TStringGrid::SetRow(int row) {
  // -1 passes as "none"; in a grid without rows it is the only value that does.
  if (row < -1 || row >= RowCount()) return;
  table_->Choose(row);
  // Runs even when the row was chosen before, unlike a repeated click.
  if (OnSelect) Guarded(OnSelect);
}
