// The G-code of every example drawing run through LinuxCNC's standalone interpreter (rs274):
// accepted without a message, every arc with equal start and end radius, every cutting move on
// the drawing and every part of the drawing cut.
#include "DxfText.h"
#include "drawing/Dxf_class.h"
#include "drawing/DxfReader.h"
#include "drawing/Polyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace dxftext;

constexpr double kPi = 3.141592653589793;
constexpr double kOnPath = 0.002;  // canonical coordinates have four decimals

// A straight piece or a circular arc (sweep in radians, negative clockwise).
struct Piece {
  bool arc = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;          // straight: the ends
  double cx = 0, cy = 0, r = 0, a0 = 0, sweep = 0;  // arc

  double X(double t) const { return arc ? cx + r * std::cos(a0 + t * sweep) : x0 + t * (x1 - x0); }
  double Y(double t) const { return arc ? cy + r * std::sin(a0 + t * sweep) : y0 + t * (y1 - y0); }
  double Distance(double x, double y) const {
    if (!arc) {
      const double dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
      const double t = length2 == 0 ? 0 : std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0, 1.0);
      return std::hypot(x - X(t), y - Y(t));
    }
    double along = std::atan2(y - cy, x - cx) - a0;
    if (sweep < 0) along = -along;
    along = std::fmod(std::fmod(along, 2 * kPi) + 2 * kPi, 2 * kPi);
    if (along <= std::fabs(sweep)) return std::fabs(std::hypot(x - cx, y - cy) - r);
    return std::min(std::hypot(x - X(0), y - Y(0)), std::hypot(x - X(1), y - Y(1)));
  }
};

Piece Straight(double x0, double y0, double x1, double y1) { return {false, x0, y0, x1, y1}; }
Piece Arc(double cx, double cy, double r, double a0, double sweep) {
  return {true, 0, 0, 0, 0, cx, cy, r, a0, sweep};
}

// The drawing as the file states it, from the records in file order; bulge arcs from the
// vertices and the bulge alone, independent of the centres the reader computed.
std::vector<Piece> DrawingPieces(const std::vector<TCadData>& entities) {
  std::vector<Piece> pieces;
  for (const TCadData& e : entities) {
    switch (e.Kind) {
      case ekLine: pieces.push_back(Straight(e.X1, e.Y1, e.X2, e.Y2)); break;
      case ekCircle: pieces.push_back(Arc(e.CenterX, e.CenterY, e.Radius, 0, 2 * kPi)); break;
      case ekArc:
        pieces.push_back(Arc(e.CenterX, e.CenterY, e.Radius, e.StartAngle * kPi / 180,
                             (e.EndAngle - e.StartAngle) * kPi / 180));
        break;
      case ekPolyline:
        for (size_t j = 0; j < e.Vertices.size(); ++j) {
          if (!HasSegmentAfter(e, j)) continue;
          const TPolyline &v = e.Vertices[j], &w = SegmentEnd(e, j);
          if (v.Bulge == 0) {
            pieces.push_back(Straight(v.X, v.Y, w.X, w.Y));
            continue;
          }
          // The centre lies on the chord's normal at (chord / 2) * cot(angle / 2) from its midpoint.
          const double chord = std::hypot(w.X - v.X, w.Y - v.Y);
          const double offset = chord / 2 * (1 - v.Bulge * v.Bulge) / (2 * v.Bulge);
          const double cx = (v.X + w.X) / 2 - (w.Y - v.Y) / chord * offset;
          const double cy = (v.Y + w.Y) / 2 + (w.X - v.X) / chord * offset;
          pieces.push_back(Arc(cx, cy, std::hypot(v.X - cx, v.Y - cy), std::atan2(v.Y - cy, v.X - cx),
                               4 * std::atan(v.Bulge)));
        }
        break;
    }
  }
  return pieces;
}

struct Move {
  Piece path;
  double z0, z1;
};

std::vector<double> Arguments(const std::string& line) {
  std::vector<double> values;
  std::stringstream list(line.substr(line.find('(') + 1));
  for (std::string value; std::getline(list, value, ',');) values.push_back(std::strtod(value.c_str(), nullptr));
  return values;
}

// The moves of the canonical commands, each from where the previous one ended (rs274 starts at
// the origin). ARC_FEED(end x, end y, centre x, centre y, rotation, end z, ...).
std::vector<Move> CanonicalMoves(const std::string& canon) {
  std::vector<Move> moves;
  double x = 0, y = 0, z = 0;
  std::istringstream lines(canon);
  for (std::string line; std::getline(lines, line);) {
    const bool straight = line.find("STRAIGHT_FEED(") != std::string::npos ||
                          line.find("STRAIGHT_TRAVERSE(") != std::string::npos;
    const bool arc = line.find("ARC_FEED(") != std::string::npos;
    if (!straight && !arc) continue;
    const std::vector<double> a = Arguments(line);
    Move move;
    if (straight) {
      move = {Straight(x, y, a.at(0), a.at(1)), z, a.at(2)};
    } else {
      const double cx = a.at(2), cy = a.at(3), rotation = a.at(4);
      const double r0 = std::hypot(x - cx, y - cy), r1 = std::hypot(a.at(0) - cx, a.at(1) - cy);
      EXPECT_NEAR(r0, r1, 0.002) << "arc radius at start and end: " << line;
      const double start = std::atan2(y - cy, x - cx);
      double sweep = std::atan2(a.at(1) - cy, a.at(0) - cx) - start;
      if (rotation > 0) sweep = std::fmod(sweep + 4 * kPi, 2 * kPi);
      if (rotation < 0) sweep = -std::fmod(-sweep + 4 * kPi, 2 * kPi);
      if (std::fabs(sweep) < 1e-9) sweep = rotation > 0 ? 2 * kPi : -2 * kPi;  // a full turn
      move = {Arc(cx, cy, r0, start, sweep), z, a.at(5)};
    }
    moves.push_back(move);
    x = a.at(0), y = a.at(1), z = move.z1;
  }
  return moves;
}

double DistanceToPieces(const std::vector<Piece>& pieces, double x, double y) {
  double best = INFINITY;
  for (const Piece& p : pieces) best = std::min(best, p.Distance(x, y));
  return best;
}

std::filesystem::path FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(dir) / name;
    if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class Interpreter : public testing::TestWithParam<const char*> {};

TEST_P(Interpreter, AcceptsTheProgramAndCutsExactlyTheDrawing) {
  const std::filesystem::path rs274 = FindOnPath("rs274");
  if (rs274.empty()) {
    const char* ci = std::getenv("CI");
    if (ci && std::string(ci) == "true") FAIL() << "rs274 (linuxcnc-uspace) is not on PATH";
    GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not on PATH";
  }
  const std::filesystem::path drawing = SourceDir() / "examples" / GetParam();
  TDxf_Class dxf;
  dxf.ReadDxf(drawing.string());
  std::vector<TCadData> fileOrder;
  {
    TDxfScanner scanner(drawing.string());
    ReadDxfEntities(scanner, fileOrder, {}, nullptr);
  }
  const std::vector<Piece> pieces = DrawingPieces(fileOrder);
  ASSERT_FALSE(pieces.empty());

  TempFolder folder;
  std::string program;
  for (const AnsiString& line : dxf.GCode) program += line + "\n";
  folder.Write("program.ngc", program + "M2\n");
  std::filesystem::create_directory(folder.Path() / "home");
  const std::string command = "cd '" + folder.Path().string() + "' && HOME='" + (folder.Path() / "home").string() +
                              "' '" + rs274.string() +
                              "' -g -n 0 program.ngc canon.txt < /dev/null > stdout.txt 2> stderr.txt";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::istringstream messages(FileText(folder.Path() / "stderr.txt"));
  for (std::string line; std::getline(messages, line);)
    EXPECT_EQ(line, "executing") << "rs274 complains:\n" << FileText(folder.Path() / "stderr.txt");

  const std::vector<Move> moves = CanonicalMoves(FileText(folder.Path() / "canon.txt"));
  ASSERT_FALSE(moves.empty());
  std::vector<Piece> cuts;
  // The first move starts where the interpreter starts, not at a point of the program.
  for (size_t m = 1; m < moves.size(); ++m) {
    if (moves[m].z0 > 0 && moves[m].z1 > 0) continue;
    cuts.push_back(moves[m].path);
    for (int i = 0; i <= 32; ++i) {
      const double t = i / 32.0, x = moves[m].path.X(t), y = moves[m].path.Y(t);
      ASSERT_LT(DistanceToPieces(pieces, x, y), kOnPath) << "cutting move " << m << " leaves the drawing at (" << x
                                                         << ", " << y << ")";
    }
  }
  for (size_t p = 0; p < pieces.size(); ++p) {
    for (int i = 0; i <= 64; ++i) {
      const double t = i / 64.0, x = pieces[p].X(t), y = pieces[p].Y(t);
      ASSERT_LT(DistanceToPieces(cuts, x, y), kOnPath) << "part " << p << " of the drawing is not cut at (" << x
                                                       << ", " << y << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, Interpreter, testing::Values("plate.dxf", "bracket.dxf", "mixed.dxf"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).substr(0, std::string(info.param).find('.'));
                         });

}  // namespace
