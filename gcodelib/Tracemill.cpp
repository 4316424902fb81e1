// Tracemill: the drawing read with the program's reader under the library's reader profile,
// chained by the program's pass, and listed as one move per entity end, where the program's rules
// of a cut put it.
#include "gcodelib/Tracemill.h"

#include <iterator>
#include <string>
#include <utility>

#include "drawing/Chaining.h"
#include "drawing/CutPath.h"
#include "drawing/DxfReader.h"
#include "drawing/SkippedKinds.h"
#include "platform/vcl/NumberText.h"

namespace {

// The entities of the last call, emptied by each call, and what it left out; no lock, so calls
// must not overlap.
std::vector<TCadData> Entities;
std::vector<TSkippedKind> Skipped;

// "word" "X" x " Y" y, every line built whole from its own parts.
std::string Move(const char* word, double x, double y) {
  std::string line = word;
  line += 'X';
  line += GCodeNumber(x);
  line += " Y";
  line += GCodeNumber(y);
  return line;
}

// An arc to (x, y) about the centre at offset (i, j) from where it starts.
std::string ArcMove(const char* word, double x, double y, double i, double j) {
  std::string line = Move(word, x, y);
  line += " i";
  line += GCodeNumber(i);
  line += " j";
  line += GCodeNumber(j);
  return line;
}

void AppendEnd(const TCadData& e, std::vector<AnsiString>& lines) {
  switch (e.Kind) {
    case ekArc:
      lines.emplace_back(
          ArcMove(ArcSweep(e) < 0 ? "G02 " : "G03 ", e.X2, e.Y2, e.CenterX - e.X1, e.CenterY - e.Y1));
      break;
    case ekCircle: {
      // A circle is cut whole from where its cut starts.
      const TCutPoint start = CutStart(e);
      lines.emplace_back(Move("G01 ", start.X, start.Y));
      lines.emplace_back(ArcMove("G03 ", start.X, start.Y, -e.Radius, 0));
      break;
    }
    default: {  // lines, and polylines by their end alone
      const TCutPoint end = CutEnd(e);
      lines.emplace_back(Move("G01 ", end.X, end.Y));
      break;
    }
  }
}

}  // namespace

void Tracemill(AnsiString FileName, std::vector<AnsiString>& Lines) {
  std::vector<TCadData>().swap(Entities);
  Skipped.clear();
  TDxfDrawing drawing = ReadDxfFile(FileName, LibraryReaderProfile);  // raises the program's errors
  ChainEntities(drawing.Entities);
  Entities.swap(drawing.Entities);
  Skipped = std::move(drawing.Skipped);
  if (Entities.empty()) return;

  // Written aside first, so that a failure half-way leaves the caller's list as it was.
  std::vector<AnsiString> listing;
  listing.reserve(Entities.size() + 1);
  listing.emplace_back(Move("G01 ", Entities.front().X1, Entities.front().Y1));
  for (const TCadData& e : Entities) AppendEnd(e, listing);
  Lines.insert(Lines.end(), std::make_move_iterator(listing.begin()), std::make_move_iterator(listing.end()));
}

AnsiString TracemillSkipped() { return SkippedText(Skipped); }
