// rs274 runs and the reading of their canonical commands.
#include "drawing/tests/Rs274.h"

#include <unistd.h>

#include <algorithm>
#include <sstream>

#include "drawing/Polyline.h"
#include "drawing/tests/DxfText.h"

namespace rs274test {

namespace {

constexpr double kPi = 3.141592653589793;

// Takes what follows the first parenthesis and splits it at commas. strtod stops at the first
// character that is no part of a number, so the last value may still carry its closing
// parenthesis, and a word reads as 0 but keeps its place in the list.
std::vector<double> Arguments(const std::string& line) {
  std::vector<double> values;
  std::stringstream list(line.substr(line.find('(') + 1));
  for (std::string value; std::getline(list, value, ',');)
    values.push_back(std::strtod(value.c_str(), nullptr));
  return values;
}

}  // namespace

// A straight piece projects the point onto itself and clamps to its ends. An arc measures radially
// where the point's angle lies within the sweep, and otherwise to the nearer end.
double Piece::Distance(double x, double y) const {
  if (!arc) {
    const double dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
    // A piece of no length would divide by zero; t = 0 measures to its start.
    const double t = length2 == 0 ? 0 : std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0, 1.0);
    return std::hypot(x - X(t), y - Y(t));
  }
  double along = std::atan2(y - cy, x - cx) - a0;
  if (sweep < 0) along = -along;
  // Brings the angle into one turn, counted in the direction of travel. With a0 = 0 and a sweep of
  // -90 degrees, a point at -45 degrees gives 45, within 90; one at +45 gives 315, outside.
  along = std::fmod(std::fmod(along, 2 * kPi) + 2 * kPi, 2 * kPi);
  if (along <= std::fabs(sweep)) return std::fabs(std::hypot(x - cx, y - cy) - r);
  return std::min(std::hypot(x - X(0), y - Y(0)), std::hypot(x - X(1), y - Y(1)));
}

Piece Straight(double x0, double y0, double x1, double y1) { return {false, x0, y0, x1, y1}; }

// Filled by position: the four zeros are the straight ends, so the order of Piece's fields matters
// here.
Piece Arc(double cx, double cy, double r, double a0, double sweep) {
  return {true, 0, 0, 0, 0, cx, cy, r, a0, sweep};
}

Piece Circle(double cx, double cy, double r) { return Arc(cx, cy, r, 0, 2 * kPi); }

// The sweep is the plain difference, so an arc across 0 degrees is given as 350 to 370, not 350 to
// 10.
Piece ArcDegrees(double cx, double cy, double r, double from, double to) {
  return Arc(cx, cy, r, from * kPi / 180, (to - from) * kPi / 180);
}

Piece Segment(double x0, double y0, double x1, double y1, double bulge) {
  if (bulge == 0) return Straight(x0, y0, x1, y1);
  // The centre lies on the chord's normal at (chord / 2) * cot(angle / 2) from its midpoint.
  const double chord = std::hypot(x1 - x0, y1 - y0);
  // The bulge is the tangent of a quarter of the angle, which makes cot(angle / 2) equal (1 - b *
  // b) / (2 * b). From (0, 0) to (2, 0) with bulge 1 the offset is 0, the centre (1, 0) and the
  // sweep +180 degrees, passing through (1, -1). A negative bulge puts the centre on the other
  // side and sweeps clockwise.
  const double offset = chord / 2 * (1 - bulge * bulge) / (2 * bulge);
  const double cx = (x0 + x1) / 2 - (y1 - y0) / chord * offset;
  const double cy = (y0 + y1) / 2 + (x1 - x0) / chord * offset;
  return Arc(cx, cy, std::hypot(x0 - cx, y0 - cy), std::atan2(y0 - cy, x0 - cx), 4 * std::atan(bulge));
}

std::vector<Piece> Rectangle(double x0, double y0, double x1, double y1) {
  return {Straight(x0, y0, x1, y0), Straight(x1, y0, x1, y1), Straight(x1, y1, x0, y1),
          Straight(x0, y1, x0, y0)};
}

std::vector<Piece> DrawingPieces(const std::vector<TCadData>& entities, double scale) {
  std::vector<Piece> pieces;
  const double s = scale;
  for (const TCadData& e : entities) {
    switch (e.Kind) {
      case ekLine:
        pieces.push_back(Straight(s * e.X1, s * e.Y1, s * e.X2, s * e.Y2));
        break;
      case ekCircle:
        pieces.push_back(Circle(s * e.CenterX, s * e.CenterY, s * e.Radius));
        break;
      case ekArc:
        pieces.push_back(Arc(s * e.CenterX, s * e.CenterY, s * e.Radius, e.StartAngle * kPi / 180,
                             (e.EndAngle - e.StartAngle) * kPi / 180));
        break;
      case ekPolyline:
        for (size_t j = 0; j < e.Vertices.size(); ++j) {
          if (!HasSegmentAfter(e, j)) continue;
          const TPolyline &v = e.Vertices[j], &w = SegmentEnd(e, j);
          // Only coordinates are scaled; a bulge is a ratio and holds at any scale.
          pieces.push_back(Segment(s * v.X, s * v.Y, s * w.X, s * w.Y, v.Bulge));
        }
        break;
    }
  }
  return pieces;
}

double DistanceToPieces(const std::vector<Piece>& pieces, double x, double y) {
  double best = INFINITY;
  for (const Piece& p : pieces) best = std::min(best, p.Distance(x, y));
  return best;
}

// ARC_FEED(end x, end y, centre x, centre y, rotation, end z, ...).
std::vector<Move> CanonicalMoves(const std::string& canon) {
  std::vector<Move> moves;
  double x = 0, y = 0, z = 0, feed = 0;
  std::istringstream lines(canon);
  for (std::string line; std::getline(lines, line);) {
    // The rate stays in force for later moves until the next such line. A line with too few
    // arguments makes at() throw.
    if (line.find("SET_FEED_RATE(") != std::string::npos) feed = Arguments(line).at(0);
    const bool traverse = line.find("STRAIGHT_TRAVERSE(") != std::string::npos;
    const bool straight = traverse || line.find("STRAIGHT_FEED(") != std::string::npos;
    const bool arc = line.find("ARC_FEED(") != std::string::npos;
    if (!straight && !arc) continue;
    const std::vector<double> a = Arguments(line);
    Move move;
    if (straight) {
      move = {Straight(x, y, a.at(0), a.at(1)), z, a.at(2)};
    } else {
      const double cx = a.at(2), cy = a.at(3), rotation = a.at(4);
      const double r0 = std::hypot(x - cx, y - cy), r1 = std::hypot(a.at(0) - cx, a.at(1) - cy);
      // Strict: the written numbers' rounding leaves about 0.0001; a centre worked out from another
      // start than the tool's leaves what that start was off by.
      EXPECT_NEAR(r0, r1, 0.0005) << "arc radius at start and end: " << line;
      const double start = std::atan2(y - cy, x - cx);
      double sweep = std::atan2(a.at(1) - cy, a.at(0) - cx) - start;
      // The difference of two atan2 results lies within one turn either way, so adding two turns
      // makes it positive before fmod. Counter-clockwise from 170 to -170 degrees: -340 + 720 =
      // 380, which leaves 20.
      if (rotation > 0) sweep = std::fmod(sweep + 4 * kPi, 2 * kPi);
      if (rotation < 0) sweep = -std::fmod(-sweep + 4 * kPi, 2 * kPi);
      if (std::fabs(sweep) < 1e-9) sweep = rotation > 0 ? 2 * kPi : -2 * kPi;  // a full turn
      move = {Arc(cx, cy, r0, start, sweep), z, a.at(5)};
    }
    move.rapid = traverse;
    move.feed = feed;
    moves.push_back(move);
    // Traverses update the position too, since the next move starts where they ended.
    x = a.at(0), y = a.at(1), z = move.z1;
  }
  return moves;
}

std::vector<CutRun> CuttingRuns(const std::vector<Move>& moves) {
  std::vector<CutRun> runs;
  bool open = false;
  for (const Move& m : moves) {
    const bool inPlane = m.z0 == m.z1;
    const double length =
        m.path.arc ? std::fabs(m.path.sweep) : std::hypot(m.path.x1 - m.path.x0, m.path.y1 - m.path.y0);
    // Tested before the length, so even a plunge or traverse of no length in the plane ends the
    // run. A move at height 0 still counts as cutting.
    if (m.rapid || !inPlane || m.z1 > 0) {
      open = false;
      continue;
    }
    // A move that goes nowhere adds no piece and leaves an open run open.
    if (length == 0) continue;
    if (!open) runs.push_back({{}, m.z1, 0});
    open = true;
    runs.back().pieces.push_back(m.path);
  }
  return runs;
}

// The end of each piece is left out, because the next piece starts there.
Polygon PolygonOf(const std::vector<Piece>& pieces, int perPiece) {
  Polygon points;
  for (const Piece& p : pieces)
    for (int i = 0; i < perPiece; ++i)
      points.emplace_back(p.X(static_cast<double>(i) / perPiece), p.Y(static_cast<double>(i) / perPiece));
  return points;
}

// Shoelace sum; j starts at the last point, which closes the outline. An empty polygon gives 0.
double Area(const Polygon& polygon) {
  double twice = 0;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
    twice += polygon[j].first * polygon[i].second - polygon[i].first * polygon[j].second;
  return std::fabs(twice / 2);
}

bool Inside(const Polygon& polygon, double x, double y) {
  bool inside = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const auto [xi, yi] = polygon[i];
    const auto [xj, yj] = polygon[j];
    // Counts the edges crossed to the right of the point; an odd count means inside. Comparing
    // with > on both ends counts a shared vertex consistently and skips horizontal edges, which
    // would divide by zero.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

std::filesystem::path FindRs274() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(dir) / "rs274";
    if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

Interpretation Interpret(const std::filesystem::path& rs274, const std::string& program) {
  dxftext::TempFolder folder;
  folder.Write("program.ngc", program);
  std::filesystem::create_directory(folder.Path() / "home");
  const std::string command = "cd '" + folder.Path().string() + "' && HOME='" +
                              (folder.Path() / "home").string() + "' '" + rs274.string() +
                              "' -g -n 0 program.ngc canon.txt < /dev/null > stdout.txt 2> stderr.txt";
  // A failed run is recorded without stopping, so the output is still read for the caller.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return {dxftext::FileText(folder.Path() / "canon.txt"), dxftext::FileText(folder.Path() / "stderr.txt")};
}

testing::AssertionResult Accepted(const Interpretation& interpretation) {
  std::istringstream messages(interpretation.messages);
  for (std::string line; std::getline(messages, line);)
    if (line != "executing")
      return testing::AssertionFailure() << "rs274 complains:\n" << interpretation.messages;
  return testing::AssertionSuccess();
}

}  // namespace rs274test
