// LinuxCNC's standalone interpreter (rs274) for the tests of generated programs: running it on a
// program, the moves of its canonical commands, and the drawing's own pieces to hold them against.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "drawing/Dxf_class.h"

namespace rs274test {

// A straight piece or a circular arc (sweep in radians, negative clockwise).
struct Piece {
  bool arc = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;            // straight: the ends
  double cx = 0, cy = 0, r = 0, a0 = 0, sweep = 0;  // arc

  double X(double t) const { return arc ? cx + r * std::cos(a0 + t * sweep) : x0 + t * (x1 - x0); }
  double Y(double t) const { return arc ? cy + r * std::sin(a0 + t * sweep) : y0 + t * (y1 - y0); }
  double Distance(double x, double y) const;
};

Piece Straight(double x0, double y0, double x1, double y1);
Piece Arc(double cx, double cy, double r, double a0, double sweep);
Piece Circle(double cx, double cy, double r);
// An arc from degrees to degrees, counter-clockwise.
Piece ArcDegrees(double cx, double cy, double r, double from, double to);
// The segment from (x0, y0) to (x1, y1) with a polyline bulge.
Piece Segment(double x0, double y0, double x1, double y1, double bulge);
// The four sides of a rectangle.
std::vector<Piece> Rectangle(double x0, double y0, double x1, double y1);

// The drawing as the file states it, from the records in file order, every coordinate times `scale`;
// bulge arcs from the vertices and the bulge alone, independent of the centres the reader computed.
std::vector<Piece> DrawingPieces(const std::vector<TCadData>& entities, double scale = 1);

double DistanceToPieces(const std::vector<Piece>& pieces, double x, double y);

// One motion of the canonical commands: its path in the plane, its heights, whether it was a traverse,
// and the feed rate in force.
struct Move {
  Piece path;
  double z0 = 0, z1 = 0;
  bool rapid = false;
  double feed = 0;
};

// The moves of canonical commands, each from where the previous one ended (rs274 starts at the
// origin). Checks that every arc has the same radius at its start and end, within 0.0005.
std::vector<Move> CanonicalMoves(const std::string& canon);

// A run of cutting moves at one height.
struct CutRun {
  std::vector<Piece> pieces;
  double z = 0;
  size_t chain = 0;  // for the caller: the chain of the drawing it cuts
};

// The cutting runs of the moves: moves in the plane below the work's top, split wherever the height
// changes or the tool traverses.
std::vector<CutRun> CuttingRuns(const std::vector<Move>& moves);

// The outline of a closed run of pieces as a polygon, `perPiece` points along each piece; its area
// (whichever way it runs), and whether a point lies inside it.
using Polygon = std::vector<std::pair<double, double>>;
Polygon PolygonOf(const std::vector<Piece>& pieces, int perPiece = 64);
double Area(const Polygon& polygon);
bool Inside(const Polygon& polygon, double x, double y);

// What rs274 made of a program: its canonical commands and what it wrote to standard error.
struct Interpretation {
  std::string canon;
  std::string messages;  // "executing" lines only when it accepted the program
};

// rs274 on PATH; empty when it is not installed.
std::filesystem::path FindRs274();
// Runs rs274 on `program` in a fresh folder.
Interpretation Interpret(const std::filesystem::path& rs274, const std::string& program);
// Whether rs274 accepted the program: nothing on standard error but its "executing" lines.
testing::AssertionResult Accepted(const Interpretation& interpretation);

}  // namespace rs274test

// Declares `name` as the path of rs274, or skips the test without it (fails it on CI).
#define RS274_OR_SKIP(name)                                                                  \
  const std::filesystem::path name = rs274test::FindRs274();                                 \
  if (name.empty()) {                                                                        \
    const char* ci = std::getenv("CI");                                                      \
    if (ci && std::string(ci) == "true") FAIL() << "rs274 (linuxcnc-uspace) is not on PATH"; \
    GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not on PATH";                                \
  }
