// Pocket programs through LinuxCNC's standalone interpreter (rs274), checked by an area count of their
// own: the floor is a grid of cells; the cells the tool can reach (within its radius of a place where
// its centre keeps the radius from every wall and island) must lie within the radius (and 0.05) of the
// path its centre took at the full depth, and no cutting move brings its centre nearer a wall or island
// than the radius (less 0.002). The walls are the shapes as drawn (rs274test's pieces), the reach a
// distance transform of the grid: nothing of the offset code that made the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cam/program/ProgramText.h"
#include "drawing/Dxf_class.h"
#include "drawing/tests/DxfText.h"
#include "drawing/tests/Rs274.h"

namespace {

using namespace rs274test;

constexpr double kCell = 0.05;      // the grid's spacing
constexpr double kLeftOver = 0.05;  // material narrower than this may stay
constexpr double kGouge = 0.002;
constexpr double kPi = 3.141592653589793;

// A closed shape as drawn: its pieces, and the DXF entity that draws it.
struct Shape {
  std::vector<Piece> pieces;
  std::string dxf;
};

Shape Outline(std::initializer_list<dxftext::Vertex> vertices) {
  Shape shape{{}, dxftext::Polyline(vertices, 1)};
  const std::vector<dxftext::Vertex> v(vertices);
  for (size_t i = 0; i < v.size(); ++i) {
    const dxftext::Vertex &a = v[i], &b = v[(i + 1) % v.size()];
    shape.pieces.push_back(Segment(a.x, a.y, b.x, b.y, a.bulge));
  }
  return shape;
}

Shape Round(double cx, double cy, double r) { return {{Circle(cx, cy, r)}, dxftext::Circle(cx, cy, r)}; }

struct Fixture {
  const char* name;
  std::vector<Shape> shapes;
};

// A plate-sized pocket with a bulged side, a round island and a square island with a rounded corner
// that holds a round pocket of its own.
Fixture TwoIslands() {
  return {"two_islands",
          {Outline({{0, 0}, {70, 0}, {70, 40, 0.3}, {0, 40}}), Round(18, 20, 6),
           Outline({{38, 8}, {58, 8, 0.414214}, {62, 12}, {62, 32}, {38, 32}}), Round(50, 20, 5)}};
}

// Two rooms joined by a neck 8 wide, with an arc for a floor in one of them.
Fixture Neck() {
  return {"neck",
          {Outline({{0, 0},
                    {24, 0},
                    {24, 12},
                    {36, 12},
                    {36, 0},
                    {60, 0, -0.5},
                    {60, 28},
                    {36, 28},
                    {36, 20},
                    {24, 20},
                    {24, 28},
                    {0, 28}})}};
}

Fixture RoundPocket() { return {"round", {Round(20, 20, 17)}}; }

// An example drawing: its pieces as the file states them, joined end to end into closed shapes here
// (within 0.01, either way round), apart from the program's chaining.
Fixture Example(const char* name) {
  TDxf_Class dxf;
  dxf.ImportEntities((dxftext::SourceDir() / "examples" / name).string());
  std::vector<Piece> pieces = DrawingPieces(dxf.Entities);
  Fixture fixture{name, {}};
  std::vector<bool> used(pieces.size(), false);
  const auto at = [](const Piece& p, double t) { return std::make_pair(p.X(t), p.Y(t)); };
  const auto near = [](std::pair<double, double> a, std::pair<double, double> b) {
    return std::hypot(a.first - b.first, a.second - b.second) < 0.01;
  };
  for (size_t first = 0; first < pieces.size(); ++first) {
    if (used[first]) continue;
    used[first] = true;
    Shape shape{{pieces[first]}, ""};
    std::pair<double, double> end = at(pieces[first], 1);
    while (!near(end, at(shape.pieces.front(), 0))) {
      size_t next = pieces.size();
      for (size_t k = 0; k < pieces.size() && next == pieces.size(); ++k)
        if (!used[k] && (near(at(pieces[k], 0), end) || near(at(pieces[k], 1), end))) next = k;
      if (next == pieces.size()) break;
      used[next] = true;
      shape.pieces.push_back(pieces[next]);
      end = near(at(pieces[next], 0), end) ? at(pieces[next], 1) : at(pieces[next], 0);
    }
    fixture.shapes.push_back(std::move(shape));
  }
  return fixture;
}

Fixture Faceplate() { return Example("faceplate.dxf"); }

// A closed run of pieces as a polygon, each piece followed from whichever end meets the one before.
Polygon OutlineOf(const std::vector<Piece>& pieces) {
  Polygon polygon;
  for (const Piece& p : pieces) {
    Polygon own = PolygonOf({p}, 256);
    own.emplace_back(p.X(1), p.Y(1));
    if (!polygon.empty() && std::hypot(own.front().first - polygon.back().first,
                                       own.front().second - polygon.back().second) > 0.01)
      std::reverse(own.begin(), own.end());
    polygon.insert(polygon.end(), own.begin(), own.end());
  }
  return polygon;
}

struct Grid {
  double x0, y0;
  size_t nx, ny;
  std::vector<double> cells;
  double& At(size_t i, size_t j) { return cells[j * nx + i]; }
  TCutPoint Centre(size_t i, size_t j) const { return {x0 + (i + 0.5) * kCell, y0 + (j + 0.5) * kCell}; }
};

// Squared distances, in cells, to the nearest marked cell (0 marked, infinity not): Felzenszwalb and
// Huttenlocher's transform, rows then columns.
void DistanceTransform(Grid& g) {
  const double far = std::numeric_limits<double>::infinity();
  const auto line = [far](std::vector<double>& f) {
    const size_t n = f.size();
    std::vector<double> d(n), z(n + 1);
    std::vector<size_t> v(n);
    size_t k = 0;
    size_t first = n;
    for (size_t q = 0; q < n; ++q)
      if (f[q] < far) {
        first = q;
        break;
      }
    if (first == n) return;
    v[0] = first;
    z[0] = -far;
    z[1] = far;
    for (size_t q = first + 1; q < n; ++q) {
      if (f[q] == far) continue;
      double s;
      while (true) {
        const double p = static_cast<double>(v[k]), qq = static_cast<double>(q);
        s = ((f[q] + qq * qq) - (f[v[k]] + p * p)) / (2 * qq - 2 * p);
        if (s <= z[k] && k > 0) {
          --k;
          continue;
        }
        break;
      }
      ++k;
      v[k] = q;
      z[k] = s;
      z[k + 1] = far;
    }
    k = 0;
    for (size_t q = 0; q < n; ++q) {
      while (z[k + 1] < static_cast<double>(q)) ++k;
      const double diff = static_cast<double>(q) - static_cast<double>(v[k]);
      d[q] = diff * diff + f[v[k]];
    }
    f = d;
  };
  std::vector<double> f;
  for (size_t j = 0; j < g.ny; ++j) {
    f.assign(g.cells.begin() + static_cast<long>(j * g.nx),
             g.cells.begin() + static_cast<long>((j + 1) * g.nx));
    line(f);
    std::copy(f.begin(), f.end(), g.cells.begin() + static_cast<long>(j * g.nx));
  }
  for (size_t i = 0; i < g.nx; ++i) {
    f.resize(g.ny);
    for (size_t j = 0; j < g.ny; ++j) f[j] = g.At(i, j);
    line(f);
    for (size_t j = 0; j < g.ny; ++j) g.At(i, j) = f[j];
  }
}

struct Case {
  double diameter, stepover;
  double rampAngle = 0, allowance = 0, stepDown = 0;  // 0: none
  TCutDirection direction = TCutDirection::Drawn;
};

class Pockets : public testing::TestWithParam<std::tuple<Fixture (*)(), Case>> {};

TEST_P(Pockets, FloorClearedWhereverTheToolReachesAndNoWallCrossed) {
  RS274_OR_SKIP(rs274);
  const auto [make, c] = GetParam();
  const Fixture fixture = make();
  std::string entities;
  std::vector<Piece> walls;
  std::vector<Polygon> polygons;
  for (const Shape& shape : fixture.shapes) {
    entities += shape.dxf;
    walls.insert(walls.end(), shape.pieces.begin(), shape.pieces.end());
    polygons.push_back(OutlineOf(shape.pieces));
  }
  dxftext::TempFolder folder;
  TDxf_Class dxf;
  const bool example = entities.empty();
  dxf.ImportEntities(example ? (dxftext::SourceDir() / "examples" / fixture.name).string()
                             : folder.Write("pocket.dxf", dxftext::Drawing(entities)));
  TMachineSettings settings;
  settings.Post = TPost::LinuxCNC;
  settings.Side = TToolSide::Pocket;
  settings.ToolDiameter = c.diameter;
  settings.Stepover = c.stepover;
  settings.Depth = 2;
  if (c.rampAngle > 0) settings.RampAngle = c.rampAngle;
  if (c.stepDown > 0) settings.StepDown = c.stepDown;
  settings.FinishAllowance = c.allowance;
  settings.Direction = c.direction;
  std::string program;
  WriteProgramText(dxf.Entities, PlanProgram(dxf.Units, settings), [&](std::string_view t) { program += t; });
  const Interpretation run = Interpret(rs274, program);
  ASSERT_TRUE(Accepted(run)) << program;
  const std::vector<Move> moves = CanonicalMoves(run.canon);
  const double r = c.diameter / 2;

  // With a ramp angle, no move goes down into the material steeper than the angle (straight down only
  // onto a depth cut before), and the pockets other than the round one are entered by a helix of the
  // tool's radius.
  if (c.rampAngle > 0) {
    double floor = 0;  // the deepest the tool has been
    bool helix = false;
    for (const Move& m : moves) {
      if (m.rapid) continue;
      const double length = m.path.arc ? std::fabs(m.path.sweep) * m.path.r
                                       : std::hypot(m.path.x1 - m.path.x0, m.path.y1 - m.path.y0);
      if (m.z1 < floor - 1e-9) {
        EXPECT_LE(m.z0 - m.z1, length * std::tan(c.rampAngle * kPi / 180) + 1e-4)
            << "into the material at X" << m.path.x1 << " Y" << m.path.y1;
      }
      helix |= m.path.arc && m.z1 < m.z0 && std::fabs(std::fabs(m.path.sweep) - 2 * kPi) < 1e-6 &&
               std::fabs(m.path.r - c.diameter / 2) < 1e-4;
      floor = std::min(floor, m.z1);
    }
    EXPECT_EQ(helix, std::string(fixture.name) != "round");
  }

  // Each region is cut whole before the next: in every pass, the rooms either side of the neck are
  // cleared one and then the other (no going back and forth) before the loops through the neck. (At a
  // stepover above 0.475 the clean-ups of the loops through the neck come between, in either room.)
  if (std::string(fixture.name) == "neck" && c.stepover < 0.475) {
    // Per depth: the rooms cut in turn, until the first move through the neck.
    std::map<double, std::string> rooms;
    std::set<double> throughNeck;
    for (const Move& m : moves) {
      if (m.rapid || m.z0 != m.z1 || m.z1 >= 0 || throughNeck.count(m.z1)) continue;
      const double xs[] = {m.path.X(0), m.path.X(0.5), m.path.X(1)};
      const char room = std::all_of(std::begin(xs), std::end(xs), [](double x) { return x < 24; })   ? 'L'
                        : std::all_of(std::begin(xs), std::end(xs), [](double x) { return x > 36; }) ? 'R'
                                                                                                     : 'N';
      if (room == 'N') {
        throughNeck.insert(m.z1);
      } else if (rooms[m.z1].empty() || rooms[m.z1].back() != room) {
        rooms[m.z1] += room;
      }
    }
    for (const auto& [z, order] : rooms)
      EXPECT_LE(order.size(), 2u) << "rooms in turn at Z" << z << ": " << order;
  }

  // No gouge: every cutting move's centre keeps the radius from every wall and island.
  std::vector<TCutPoint> centres;  // along the cuts at the full depth
  for (const Move& m : moves) {
    if (m.rapid || std::max(m.z0, m.z1) > 0) continue;
    const double length = m.path.arc ? std::fabs(m.path.sweep) * m.path.r
                                     : std::hypot(m.path.x1 - m.path.x0, m.path.y1 - m.path.y0);
    const int samples = std::max(2, static_cast<int>(std::ceil(length / (kCell / 2))));
    for (int i = 0; i <= samples; ++i) {
      const double x = m.path.X(static_cast<double>(i) / samples),
                   y = m.path.Y(static_cast<double>(i) / samples);
      ASSERT_GE(DistanceToPieces(walls, x, y), r - kGouge) << "at X" << x << " Y" << y;
      if (m.z0 == -settings.Depth && m.z1 == -settings.Depth) centres.push_back({x, y});
    }
  }
  ASSERT_FALSE(centres.empty());

  // The grid over the drawing, a radius beyond it.
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (const Polygon& p : polygons)
    for (const auto& [x, y] : p)
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  Grid reach{minX - 1,
             minY - 1,
             static_cast<size_t>((maxX - minX + 2) / kCell) + 1,
             static_cast<size_t>((maxY - minY + 2) / kCell) + 1,
             {}};
  reach.cells.assign(reach.nx * reach.ny, INFINITY);
  Grid path = reach, walled = reach;
  // How many shapes hold each cell's centre, row by row from where the outlines cross it.
  std::vector<int> holders(reach.nx * reach.ny, 0);
  for (const Polygon& polygon : polygons)
    for (size_t j = 0; j < reach.ny; ++j) {
      const double y = reach.Centre(0, j).Y;
      std::vector<double> xs;
      for (size_t a = 0, b = polygon.size() - 1; a < polygon.size(); b = a++)
        if ((polygon[a].second > y) != (polygon[b].second > y))
          xs.push_back(polygon[a].first + (y - polygon[a].second) * (polygon[b].first - polygon[a].first) /
                                              (polygon[b].second - polygon[a].second));
      std::sort(xs.begin(), xs.end());
      for (size_t k = 0; k + 1 < xs.size(); k += 2)
        for (size_t i = 0; i < reach.nx; ++i) {
          const double x = reach.Centre(i, j).X;
          if (x > xs[k] && x < xs[k + 1]) ++holders[j * reach.nx + i];
        }
    }
  // The walls' distance, from cells on them.
  for (const Piece& wall : walls) {
    const double length =
        wall.arc ? std::fabs(wall.sweep) * wall.r : std::hypot(wall.x1 - wall.x0, wall.y1 - wall.y0);
    const int samples = std::max(2, static_cast<int>(std::ceil(length / (kCell / 4))));
    for (int k = 0; k <= samples; ++k) {
      const double t = static_cast<double>(k) / samples;
      walled.At(static_cast<size_t>((wall.X(t) - walled.x0) / kCell),
                static_cast<size_t>((wall.Y(t) - walled.y0) / kCell)) = 0;
    }
  }
  DistanceTransform(walled);
  // Where the centre may stand: inside an odd number of shapes (the pocket, not an island), the radius
  // from every wall (and the grid's half diagonal more, for the cells' size).
  const double away = (r + kCell) / kCell;
  for (size_t j = 0; j < reach.ny; ++j)
    for (size_t i = 0; i < reach.nx; ++i)
      if (holders[j * reach.nx + i] % 2 == 1 && walled.At(i, j) >= away * away) reach.At(i, j) = 0;
  for (const TCutPoint& p : centres) {
    const size_t i = static_cast<size_t>((p.X - path.x0) / kCell),
                 j = static_cast<size_t>((p.Y - path.y0) / kCell);
    if (i < path.nx && j < path.ny) path.At(i, j) = 0;
  }
  DistanceTransform(reach);
  DistanceTransform(path);
  size_t left = 0;
  TCutPoint first{};
  const double reachable = (r - kCell) / kCell, cleared = (r + kLeftOver) / kCell;
  for (size_t j = 0; j < reach.ny; ++j)
    for (size_t i = 0; i < reach.nx; ++i)
      if (reach.At(i, j) <= reachable * reachable && path.At(i, j) > cleared * cleared) {
        if (left++ == 0) first = reach.Centre(i, j);
      }
  EXPECT_EQ(left, 0u) << "material left on the floor, first at X" << first.X << " Y" << first.Y;

  // Climb (with M3) by default: the walls counter-clockwise, the islands clockwise; conventional the
  // reverse. Along the round pocket's wall, every arc turns the one way.
  if (std::string(fixture.name) == "round") {
    for (const Move& m : moves)
      if (m.path.arc && std::fabs(m.path.r - (17 - r - c.allowance)) < 1e-3) {
        EXPECT_EQ(m.path.sweep > 0, c.direction != TCutDirection::Conventional);
      }
  }
}

const Case kCases[] = {{3, 0.4},
                       {3, 0.9},
                       {6, 0.4},
                       {6, 0.9},
                       // ramped in, in passes, a finishing pass, conventional
                       {6, 0.6, 5, 0.5, 0.8, TCutDirection::Conventional}};

// A case's name: its fixture, tool diameter and stepover (and the ramped case's extras).
std::string CaseName(const testing::TestParamInfo<std::tuple<Fixture (*)(), Case>>& info) {
  const Case c = std::get<1>(info.param);
  std::string name = std::get<0>(info.param)().name;
  std::replace(name.begin(), name.end(), '.', '_');
  return name + "_d" + std::to_string(static_cast<int>(c.diameter)) + "_s" +
         std::to_string(static_cast<int>(c.stepover * 10)) +
         (c.rampAngle > 0 ? "_ramped_finished_conventional" : "");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Pockets,
                         testing::Combine(testing::Values(&TwoIslands, &Neck, &RoundPocket),
                                          testing::ValuesIn(kCases)),
                         CaseName);
// The example face plate (its outline a pocket, its holes and window islands, the window's island a
// pocket again) is large: the largest tool and stepover, and the ramped case, alone.
const Case kExampleCases[] = {{6, 0.9}, kCases[4]};
INSTANTIATE_TEST_SUITE_P(Example, Pockets,
                         testing::Combine(testing::Values(&Faceplate), testing::ValuesIn(kExampleCases)),
                         CaseName);

// A circle cut inside with a ramp angle is bored: down from the top, and from each pass's floor to the
// next, by a helix no steeper than the angle, never straight down into the material; then round once at
// each depth.
TEST(Bore, ACircleCutInsideIsEnteredByAHelix) {
  RS274_OR_SKIP(rs274);
  dxftext::TempFolder folder;
  TDxf_Class dxf;
  dxf.ImportEntities(folder.Write("bore.dxf", dxftext::Drawing(dxftext::Circle(20, 20, 10))));
  TMachineSettings settings;
  settings.Post = TPost::Grbl;
  settings.Side = TToolSide::Inside;
  settings.ToolDiameter = 6;
  settings.RampAngle = 3;
  settings.Depth = 4;
  settings.StepDown = 2;
  std::string program;
  WriteProgramText(dxf.Entities, PlanProgram(dxf.Units, settings), [&](std::string_view t) { program += t; });
  const Interpretation run = Interpret(rs274, program);
  ASSERT_TRUE(Accepted(run)) << program;
  double floor = 0;                       // the deepest the tool has been
  std::map<double, double> sweepAtDepth;  // radians cut level at each height
  for (const Move& m : CanonicalMoves(run.canon)) {
    if (m.rapid) continue;
    if (!m.path.arc) {
      EXPECT_GE(m.z1, floor - 1e-9) << "straight down into the material\n" << program;
      continue;
    }
    EXPECT_NEAR(m.path.r, 7, 1e-4);
    const double length = std::fabs(m.path.sweep) * m.path.r;
    EXPECT_LE(m.z0 - m.z1, length * std::tan(3 * kPi / 180) + 1e-4) << program;
    if (m.z0 == m.z1) sweepAtDepth[m.z1] += std::fabs(m.path.sweep);
    floor = std::min(floor, m.z1);
  }
  EXPECT_EQ(floor, -4);
  ASSERT_EQ(sweepAtDepth.size(), 2u) << program;
  for (const auto& [z, sweep] : sweepAtDepth) EXPECT_NEAR(sweep, 2 * kPi, 1e-6) << "round once at Z" << z;
}

}  // namespace
