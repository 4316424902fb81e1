// Reading a bend program file: one table row or cell per line, collected into growable tables,
// checked for the rows the tube builders will read, then laid out as the builders' text grids.
#include "gallery/BendProgram.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/vcl/NumberText.h"

namespace {

// Far more rows than any bend program has; keeps a mistyped row number from asking for gigabytes.
constexpr int kMaxRow = 10000;

using TableRow = std::array<AnsiString, 11>;
using DetailTable = std::array<TableRow, 11>;

// Cells are filled with the text "0" because the tables hold text, and a cell the file leaves out
// must still read as a number.
TableRow ZeroRow() {
  TableRow row;
  row.fill("0");
  return row;
}

// A table that grows to the rows the file names, remembering which rows it gave.
struct GrowingTable {
  std::vector<TableRow> rows;
  std::vector<bool> given;

  bool Has(int row) const { return row < static_cast<int>(given.size()) && given[row]; }
  // Rows may come in any order, so a high one first creates those below it as zero rows that are
  // not marked as given: Give(3) on an empty table makes rows 0 to 3, and Has is true for 3 alone.
  // The reference holds only until the next Give, which may move the rows.
  TableRow& Give(int row) {
    if (row >= static_cast<int>(rows.size())) {
      rows.resize(row + 1, ZeroRow());
      given.resize(row + 1, false);
    }
    given[row] = true;
    return rows[row];
  }
  // The highest row named so far, or -1 for an empty table; it says nothing of gaps below that
  // row.
  int Last() const { return static_cast<int>(rows.size()) - 1; }
};

// Reads one file, once: Read splits it into words, ReadLine stores them in the growing tables, and
// Finish lays those out at their final sizes. Whatever depends on several lines, such as a bend
// naming a radius row, waits for Finish, so the lines may stand in any order. Every refusal goes
// through Fail.
class ProgramReader {
 public:
  explicit ProgramReader(std::string path) : path_(std::move(path)) {
    for (AnsiString& cell : tube_) cell = "0";
  }

  BendProgram Read() {
    std::ifstream in(path_);
    if (!in) throw std::runtime_error(path_ + ": cannot open the bend program");
    for (std::string text; std::getline(in, text);) {
      ++line_;
      // A comment may follow the data on a line; a line left without words is skipped but still
      // counted.
      if (const size_t hash = text.find('#'); hash != std::string::npos) text.erase(hash);
      std::istringstream words(text);
      std::vector<std::string> w;
      for (std::string word; words >> word;) w.push_back(word);
      if (!w.empty()) ReadLine(w);
    }
    // What Finish refuses belongs to the file as a whole, so zero makes Fail leave the line number
    // out of the message.
    line_ = 0;
    return Finish();
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error(path_ + (line_ ? ":" + std::to_string(line_) : "") + ": " + what);
  }

  // The counts include the keyword itself: "radius A 1 50" is four words, and a fifth is the
  // override.
  void Expect(const std::vector<std::string>& w, size_t fewest, size_t most, const char* form) const {
    if (w.size() < fewest || w.size() > most) Fail("expected \"" + std::string(form) + "\"");
  }

  int Integer(const std::string& word, const char* what) const {
    try {
      return StrToInt(word);
    } catch (const EConvertError&) {
      // Fail does not return, so this path needs no value.
      Fail(std::string(what) + " '" + word + "' is not a whole number");
    }
  }

  int Row(const std::string& word, int lowest, const char* what) const {
    const int row = Integer(word, what);
    // The bound is tested before a table sees the row, because Give and the detail table resize to
    // whatever number they get. The lowest row passed in is 1, which leaves row 0 of each table as
    // zeros.
    if (row < lowest || row > kMaxRow)
      Fail(std::string(what) + " " + word + " is outside " + std::to_string(lowest) + " to " +
           std::to_string(kMaxRow));
    return row;
  }

  // Only words that steer the reading are checked here: the section, table letters, row numbers
  // and modes. Lengths, angles and radii are stored as the text given, so a cell that is no number
  // passes this reader and meets its conversion later.
  void ReadLine(const std::vector<std::string>& w) {
    const std::string& key = w[0];
    if (key == "tube") {
      Expect(w, 4, 4, "tube LENGTH DIAMETER round|square");
      if (tubeGiven_) Fail("a second tube line");
      if (w[3] != "round" && w[3] != "square") Fail("the section '" + w[3] + "' is neither round nor square");
      tubeGiven_ = true;
      tube_[tube_cell::TotalLength] = w[1];
      tube_[tube_cell::Diameter] = w[2];
      tube_[tube_cell::Section] = w[3] == "round" ? "0" : "1";
    } else if (key == "radius") {
      Expect(w, 4, 5, "radius A|B ROW RADIUS [OVERRIDE]");
      if (w[1] != "A" && w[1] != "B") Fail("the radius table '" + w[1] + "' is neither A nor B");
      GrowingTable& table = w[1] == "A" ? radiusA_ : radiusB_;
      const int row = Row(w[2], 1, "the radius row");
      if (table.Has(row)) Fail("radius row " + w[2] + " of table " + w[1] + " given twice");
      TableRow& cells = table.Give(row);
      cells[radius_col::Radius] = w[3];
      if (w.size() == 5) cells[radius_col::Override] = w[4];
    } else if (key == "bend") {
      Expect(w, 7, 7, "bend ROW LENGTH ROTATION ANGLE RADIUS-ROW TABLE");
      const int row = Row(w[1], 1, "the bend row");
      if (bends_.Has(row)) Fail("bend row " + w[1] + " given twice");
      TableRow& cells = bends_.Give(row);
      cells[bend_col::Length] = w[2];
      cells[bend_col::Rotation] = w[3];
      cells[bend_col::Angle] = w[4];
      cells[bend_col::RadiusRow] = w[5];
      cells[bend_col::RadiusTable] = w[6];
    } else if (key == "detail") {
      Expect(w, 5, 5, "detail ROW CELL-ROW CELL-COLUMN TEXT");
      const int row = Row(w[1], 1, "the bend row");
      const int r = Integer(w[2], "the cell row"), c = Integer(w[3], "the cell column");
      if (r < 0 || r > 10 || c < 0 || c > 10)
        Fail("the detail cell [" + w[2] + "][" + w[3] + "] is outside 0 to 10");
      // Details may come before their bend row, so the table grows by itself and Check later
      // compares its size with the bend count. Unlike radius and bend rows, a cell given twice
      // keeps the last text.
      if (row >= static_cast<int>(details_.size())) details_.resize(row + 1, ZeroDetails());
      details_[row][r][c] = w[4];
    } else if (key == "current") {
      Expect(w, 2, 2, "current ROW");
      currentRow_ = Integer(w[1], "the current row");
    } else if (key == "rotation") {
      Expect(w, 3, 3, "rotation MODE MIRROR");
      rotationMode_ = Integer(w[1], "the rotation mode");
      rotationMirror_ = Integer(w[2], "the rotation mirror");
    } else {
      Fail("unknown line '" + key + "'");
    }
  }

  static DetailTable ZeroDetails() {
    DetailTable table;
    table.fill(ZeroRow());
    return table;
  }

  // Every bend row from 1 on, and every radius row a bend takes in table A (which the split of
  // the tube always reads) and, where column 8 picks it, in table B.
  void Check(const BendProgram& p) const {
    // The size is the highest detail row plus one, or 0 without details. With three bends a size
    // of 4 passes, while 5 fails and names row 4.
    if (static_cast<int>(details_.size()) > p.count + 1)
      Fail("details for bend row " + std::to_string(details_.size() - 1) + ", after the last bend row");
    for (int k = 1; k <= p.count; ++k) {
      if (!bends_.Has(k)) Fail("bend row " + std::to_string(k) + " is missing");
      // As the builders read column 7 (see bend_col::RadiusRow).
      const int radiusRow = std::max(1, StrToIntDef(p.bends[k][bend_col::RadiusRow], 1));
      // This compares text, not a number: "1" and also "00" count as table B here.
      const bool tableB = p.bends[k][bend_col::RadiusTable] != "0";
      for (const auto& [table, name] : {std::pair{&radiusA_, "A"}, std::pair{&radiusB_, "B"}}) {
        if (table == &radiusB_ && !tableB) continue;
        if (!table->Has(radiusRow))
          Fail("bend row " + std::to_string(k) + " takes radius row " + std::to_string(radiusRow) +
               " of table " + name + ", which is not given");
      }
    }
  }

  // Copies the first `size` rows, filling up with zero rows where the table is shorter. `size`
  // must be at least the highest row that will be read plus one, as the plain array carries no
  // length.
  static std::unique_ptr<AnsiString[][11]> Grid(const std::vector<TableRow>& rows, size_t size) {
    std::unique_ptr<AnsiString[][11]> grid(new AnsiString[size][11]);
    for (size_t k = 0; k < size; ++k) {
      const TableRow row = k < rows.size() ? rows[k] : ZeroRow();
      std::copy(row.begin(), row.end(), grid[k]);
    }
    return grid;
  }

  BendProgram Finish() {
    if (!tubeGiven_) Fail("no tube line");
    // Rows start at 1, so the last row is also the count if there are no gaps; Check finds those.
    // An empty table gives -1 and is refused here too.
    if (bends_.Last() < 2) Fail("a tube needs at least two bend rows");
    BendProgram p;
    p.count = bends_.Last();
    p.currentRow = currentRow_;
    p.rotationMode = rotationMode_;
    p.rotationMirror = rotationMirror_;
    std::copy(std::begin(tube_), std::end(tube_), p.tubeData);
    // One more than the count, since the bends are numbered from 1 and row 0 stays in the grid as
    // zeros: three bends need four rows.
    const size_t rows = static_cast<size_t>(p.count) + 1;
    p.bends = Grid(bends_.rows, rows);
    // Radius tables keep their own length, as a bend may name a radius row above the bend count. A
    // table the file never mentions still gets one zero row, so its pointer has a row behind it.
    p.radiusA = Grid(radiusA_.rows, std::max<size_t>(radiusA_.rows.size(), 1));
    p.radiusB = Grid(radiusB_.rows, std::max<size_t>(radiusB_.rows.size(), 1));
    p.details.reset(new AnsiString[rows][11][11]);
    for (size_t k = 0; k < rows; ++k) {
      const DetailTable table = k < details_.size() ? details_[k] : ZeroDetails();
      for (int r = 0; r < 11; ++r) std::copy(table[r].begin(), table[r].end(), p.details[k][r]);
    }
    // Comes after the layout because it reads the count and the bend cells from `p`, and before
    // the return so that no caller receives a program with a missing row.
    Check(p);
    return p;
  }

  std::string path_;
  int line_ = 0;
  bool tubeGiven_ = false;
  AnsiString tube_[tube_cell::Cells];
  GrowingTable radiusA_, radiusB_, bends_;
  std::vector<DetailTable> details_;
  int currentRow_ = 1, rotationMode_ = 1, rotationMirror_ = 1;
};

}  // namespace

BendProgram ReadBendProgram(const std::string& path) { return ProgramReader(path).Read(); }
