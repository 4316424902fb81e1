// Reading the fuzzer's bend program text: the cells given, collected by address, then laid out
// as the grids the builders take, sized to the rows they will read.
#include "fuzz/TubeTableText.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Splits off the next blank-separated word of `line` as an integer; false when there is none.
bool NextInteger(std::string_view& line, int& value) {
  const size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return false;
  line.remove_prefix(start);
  // Reads a leading minus but no plus, and stops at the first character that is no digit: "3x"
  // gives 3 and leaves "x". A number too large for int counts as none, and value then keeps what
  // it held.
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
  if (error != std::errc()) return false;
  line.remove_prefix(static_cast<size_t>(end - line.data()));
  // Drops one blank only, since any further ones belong to TEXT: after "t 3  x" the cell holds "
  // x".
  if (!line.empty() && line[0] == ' ') line.remove_prefix(1);
  return true;
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// What the lines gave, kept until all are read, because the grid sizes depend on the highest rows.
// A cell given twice keeps its last text.
struct Cells {
  // (table, row, column, sub-column) -> text; the sub-column only for detail tables.
  std::map<std::tuple<char, int, int, int>, std::string> text;
  int lastBendRow = 0, lastRadiusRow = 0;
  // Empty without an "n" line, which keeps "n 0" apart from no count at all.
  std::optional<int> count;
};

// Takes one line without its line end. Addresses are checked here, so that the later copying can
// index the grids unchecked; a line with a bad address changes nothing.
void ReadLine(std::string_view line, Cells& cells, TubeTableProgram& program) {
  if (line.empty()) return;
  const char key = line[0];
  line.remove_prefix(1);
  int a = 0, b = 0, c = 0;
  switch (key) {
    case 't':
      if (NextInteger(line, a) && InRange(a, 0, tube_cell::Cells - 1)) cells.text[{key, a, 0, 0}] = line;
      break;
    case 'a':
    case 'b':
      if (NextInteger(line, a) && NextInteger(line, b) && InRange(a, 0, kMaxRows - 1) && InRange(b, 0, 10)) {
        cells.text[{key, a, b, 0}] = line;
        cells.lastRadiusRow = std::max(cells.lastRadiusRow, a);
      }
      break;
    case 'k':
      if (NextInteger(line, a) && NextInteger(line, b) && InRange(a, 0, kMaxRows - 1) && InRange(b, 0, 10)) {
        cells.text[{key, a, b, 0}] = line;
        cells.lastBendRow = std::max(cells.lastBendRow, a);
      }
      break;
    case 'd':
      if (NextInteger(line, a) && NextInteger(line, b) && NextInteger(line, c) &&
          InRange(a, 0, kMaxRows - 1) && InRange(b, 0, 10) && InRange(c, 0, 10)) {
        cells.text[{key, a, b, c}] = line;
        cells.lastBendRow = std::max(cells.lastBendRow, a);
      }
      break;
    case 'n':
      if (NextInteger(line, a)) cells.count = a;
      break;
    case 'c':
      // The result can be ignored: without a number the row keeps its earlier value, 1 at first.
      NextInteger(line, program.currentRow);
      break;
    case 'm':
      if (NextInteger(line, a) && NextInteger(line, b)) program.rotationMode = a, program.rotationMirror = b;
      break;
    default:
      break;
  }
}

std::unique_ptr<AnsiString[][11]> ZeroGrid(int rows) {
  std::unique_ptr<AnsiString[][11]> grid(new AnsiString[rows][11]);
  for (int r = 0; r < rows; ++r) std::fill(grid[r], grid[r] + 11, AnsiString("0"));
  return grid;
}

}  // namespace

std::optional<TubeTableProgram> ReadTubeTableText(std::string_view text) {
  TubeTableProgram program;
  Cells cells;
  while (!text.empty()) {
    // A last line without a line end runs to the end of the text; the second min below then keeps
    // the removal within it.
    const size_t end = std::min(text.find('\n'), text.size());
    ReadLine(text.substr(0, end), cells, program);
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  program.count = cells.count.value_or(cells.lastBendRow);
  if (program.count >= kMaxRows) return std::nullopt;
  // Covers both the count and the cells given: "n 2" with a cell in bend row 5 makes 6 rows. A
  // negative count still leaves one row, as lastBendRow is at least 0.
  program.bendRows = std::max(program.count, cells.lastBendRow) + 1;

  program.bends = ZeroGrid(program.bendRows);
  program.details.reset(new AnsiString[program.bendRows][11][11]);
  for (int k = 0; k < program.bendRows; ++k)
    for (auto& row : program.details[k]) std::fill(row, row + 11, AnsiString("0"));
  std::fill(std::begin(program.tubeData), std::end(program.tubeData), AnsiString("0"));
  for (const auto& [address, value] : cells.text) {
    const auto [table, row, column, sub] = address;
    if (table == 't') program.tubeData[row] = value;
    if (table == 'k') program.bends[row][column] = value;
    if (table == 'd') program.details[row][column][sub] = value;
  }

  // Every builder reads the radius row that column 7 selects, for the bend rows it walks.
  int radiusRows = cells.lastRadiusRow + 1;
  // Needs the bend cells in place, since the radius row comes from them. A selected row 9 asks for
  // 10 radius rows even if no "a" or "b" line reaches it.
  for (int k = 0; k < program.bendRows; ++k)
    radiusRows = std::max(radiusRows, RadiusRowOf(program.bends[k]) + 1);
  if (radiusRows > kMaxRows) return std::nullopt;
  program.radiusRows = radiusRows;
  program.radiusA = ZeroGrid(radiusRows);
  program.radiusB = ZeroGrid(radiusRows);
  // A second pass, as the radius grids could be sized only after the first had filled the bends.
  for (const auto& [address, value] : cells.text) {
    const auto [table, row, column, sub] = address;
    if (table == 'a') program.radiusA[row][column] = value;
    if (table == 'b') program.radiusB[row][column] = value;
  }
  return program;
}
