// Tracemill: the drawing read with the program's scanner under the library's reader profile,
// chained by the program's pass, and listed as one move per entity end.
#include "gcodelib/Tracemill.h"

#include <iterator>
#include <string>

#include "drawing/Chaining.h"
#include "drawing/DxfReader.h"
#include "drawing/DxfScanner.h"
#include "platform/vcl/NumberText.h"

namespace {

// The entities of the last call, emptied by each call; no lock, so calls must not overlap.
std::vector<TCadData> Entities;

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
      // Chaining exchanges the angles of an arc it turns round, which then runs clockwise.
      lines.emplace_back(ArcMove(e.StartAngle <= e.EndAngle ? "G03 " : "G02 ", e.X2, e.Y2, e.CenterX - e.X1,
                                 e.CenterY - e.Y1));
      break;
    case ekCircle:
      // A circle has no end point of its own: it is cut whole from its rightmost point.
      lines.emplace_back(Move("G01 ", e.CenterX + e.Radius, e.CenterY));
      lines.emplace_back(ArcMove("G03 ", e.CenterX + e.Radius, e.CenterY, -e.Radius, 0));
      break;
    default:  // lines, and polylines by their last vertex
      lines.emplace_back(Move("G01 ", e.X2, e.Y2));
      break;
  }
}

}  // namespace

void Tracemill(AnsiString FileName, std::vector<AnsiString>& Lines) {
  std::vector<TCadData>().swap(Entities);
  {
    TDxfScanner scanner(FileName);  // raises the program's error when the file cannot be opened
    ReadDxfEntities(scanner, Entities, LibraryReaderProfile, nullptr);
  }
  ChainEntities(Entities);
  if (Entities.empty()) return;

  // Written aside first, so that a failure half-way leaves the caller's list as it was.
  std::vector<AnsiString> listing;
  listing.reserve(Entities.size() + 1);
  listing.emplace_back(Move("G01 ", Entities.front().X1, Entities.front().Y1));
  for (const TCadData& e : Entities) AppendEnd(e, listing);
  Lines.insert(Lines.end(), std::make_move_iterator(listing.begin()), std::make_move_iterator(listing.end()));
}
