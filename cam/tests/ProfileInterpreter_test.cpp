// A profile's dressings through LinuxCNC's standalone interpreter (rs274), on every example drawing and
// on a plate of our own (an outline of lines and an arc, a rectangular hole, a round hole, a slot, a window
// with an island whose slot has inside corners, an open chain), for both posts. From the canonical
// moves alone, with geometry of the test's own: the tool's edge never crosses a drawn contour into the
// part (the relief of a corner reaches the drawn corner and no further), the waste side, the cutting
// direction, no move down into the stock or up over a tab steeper than the ramp, and the tabs' count,
// width on the part's edge and height.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "cam/program/ProgramText.h"
#include "drawing/Dxf_class.h"
#include "drawing/tests/DxfText.h"
#include "drawing/tests/Rs274.h"

namespace {

using namespace rs274test;

constexpr double kPi = 3.141592653589793;
constexpr double kRadius = 3;  // of a 6 mm tool
constexpr double kTolerance = 0.002;
constexpr double kDepth = 6, kStep = 1.5;
constexpr int kSamples = 16;

// A contour of the drawing as the original program cuts it, with whether the waste lies inside it.
struct Chain {
  std::vector<Piece> pieces;
  Polygon polygon;
  bool closed = false;
  size_t depth = 0;  // closed contours around it
};

std::vector<Chain> ChainsOf(const std::filesystem::path& rs274, const TDxf_Class& dxf) {
  std::string original;
  for (const AnsiString& line : dxf.GCode) original += line + "\n";
  const Interpretation interpretation = Interpret(rs274, original + "M2\n");
  std::vector<Chain> chains;
  for (const CutRun& run : CuttingRuns(CanonicalMoves(interpretation.canon))) {
    Chain chain{run.pieces, PolygonOf(run.pieces, 256), false, 0};
    const Piece &first = run.pieces.front(), &last = run.pieces.back();
    chain.closed = std::hypot(first.X(0) - last.X(1), first.Y(0) - last.Y(1)) < 0.01;
    chains.push_back(chain);
  }
  for (Chain& a : chains)
    for (const Chain& b : chains)
      if (&a != &b && a.closed && b.closed && Area(a.polygon) < Area(b.polygon) &&
          Inside(b.polygon, a.pieces[0].X(0.5), a.pieces[0].Y(0.5)))
        ++a.depth;
  return chains;
}

// The point of `p` nearest (x, y).
std::pair<double, double> NearestOn(const Piece& p, double x, double y) {
  if (!p.arc) {
    const double dx = p.x1 - p.x0, dy = p.y1 - p.y0, length2 = dx * dx + dy * dy;
    const double t = length2 == 0 ? 0 : std::clamp(((x - p.x0) * dx + (y - p.y0) * dy) / length2, 0.0, 1.0);
    return {p.X(t), p.Y(t)};
  }
  double along = std::atan2(y - p.cy, x - p.cx) - p.a0;
  if (p.sweep < 0) along = -along;
  along = std::fmod(std::fmod(along, 2 * kPi) + 2 * kPi, 2 * kPi);
  if (along <= std::fabs(p.sweep)) {
    const double t = along / std::fabs(p.sweep);
    return {p.X(t), p.Y(t)};
  }
  const bool start = std::hypot(x - p.X(0), y - p.Y(0)) < std::hypot(x - p.X(1), y - p.Y(1));
  return {p.X(start ? 0 : 1), p.Y(start ? 0 : 1)};
}

std::pair<double, double> NearestOn(const Chain& chain, double x, double y) {
  std::pair<double, double> best{0, 0};
  double nearest = INFINITY;
  for (const Piece& p : chain.pieces) {
    const auto q = NearestOn(p, x, y);
    const double d = std::hypot(q.first - x, q.second - y);
    if (d < nearest) nearest = d, best = q;
  }
  return best;
}

double Length(const Piece& p) {
  return p.arc ? p.r * std::fabs(p.sweep) : std::hypot(p.x1 - p.x0, p.y1 - p.y0);
}

struct Options {
  const char* name;
  std::vector<std::pair<const char*, const char*>> values;
};

// What a program's moves must show for its options.
struct Expected {
  std::string direction;  // "climb", "conventional" or empty
  double rampAngle = 90;  // degrees; 90: no ramp
  size_t tabs = 0;        // per outline and pass below the tabs' top
  double tabWidth = 0, tabHeight = 0;
  bool corners = false;
};

Expected ExpectedOf(const Options& options) {
  Expected e;
  e.tabHeight = kDepth / 3;
  for (const auto& [name, value] : options.values) {
    const std::string option = name;
    if (option == "direction") e.direction = value;
    if (option == "ramp-angle") e.rampAngle = std::stod(value);
    if (option == "tabs") e.tabs = std::stoul(value), e.tabWidth = e.tabWidth == 0 ? 8 : e.tabWidth;
    if (option == "tab-width") e.tabWidth = std::stod(value);
    if (option == "tab-height") e.tabHeight = std::stod(value);
    if (option == "corners") e.corners = std::string(value) != "none";
  }
  return e;
}

std::string Program(const TDxf_Class& dxf, const char* post, const Options& options,
                    std::vector<std::string>& warnings) {
  TMachineSettings settings;
  for (const auto& [name, value] : {std::pair{"post", post},
                                    {"tool-diameter", "6"},
                                    {"depth", "6"},
                                    {"step-down", "1.5"},
                                    {"plunge-feed", "300"}})
    EXPECT_EQ(SetMachineOption(settings, name, value), "");
  for (const auto& [name, value] : options.values)
    EXPECT_EQ(SetMachineOption(settings, name, value), "") << name;
  std::string program;
  WriteProgramText(
      dxf.Entities, PlanProgram(dxf.Units, settings), [&program](std::string_view text) { program += text; },
      &warnings);
  return program;
}

// The nearest chain to (x, y) and its distance.
std::pair<size_t, double> NearestChain(const std::vector<Chain>& chains, double x, double y) {
  size_t best = 0;
  double nearest = INFINITY;
  for (size_t c = 0; c < chains.size(); ++c) {
    const double d = DistanceToPieces(chains[c].pieces, x, y);
    if (d < nearest) nearest = d, best = c;
  }
  return {best, nearest};
}

// Checks the moves of `program` against the drawing's chains. `corners`: the drawn corners that a
// corner relief reaches.
void CheckProgram(const std::filesystem::path& rs274, const std::vector<Chain>& chains,
                  const std::string& side, const std::string& program, const Expected& expected,
                  const std::vector<std::pair<double, double>>& corners) {
  const Interpretation interpretation = Interpret(rs274, program);
  ASSERT_TRUE(Accepted(interpretation)) << program;
  const std::vector<Move> moves = CanonicalMoves(interpretation.canon);
  const auto wasteInside = [&](const Chain& c) { return (c.depth % 2 == 1) == (side == "outside"); };
  const double slope = std::tan(expected.rampAngle * kPi / 180);

  size_t tooNear = 0, wrongSide = 0, wrongWay = 0, steep = 0, rightWay = 0;
  std::vector<double> cornerReach(corners.size(), INFINITY);
  for (size_t m = 0; m < moves.size(); ++m) {
    const Move& move = moves[m];
    if (move.rapid) continue;
    const double run = Length(move.path);
    // Down into the stock, or up over a tab below Z0.
    const double down = std::min(move.z0, 0.0) - move.z1, up = std::min(move.z1, 0.0) - move.z0;
    if (down > 1e-9 && run < 1e-9) {
      // Straight down only where an earlier cut has been this deep.
      const bool cleared =
          std::any_of(moves.begin(), moves.begin() + static_cast<long>(m), [&](const Move& o) {
            return !o.rapid && o.z1 <= move.z1 + 1e-6 &&
                   std::hypot(o.path.X(1) - move.path.X(1), o.path.Y(1) - move.path.Y(1)) < 1e-3;
          });
      steep += expected.rampAngle < 90 && !cleared;
    } else if (expected.rampAngle < 90 && (down > 1e-9 || up > 1e-9)) {
      steep += std::max(down, up) > run * slope + 1e-4;
    }
    if (std::max(move.z0, move.z1) >= 0 || run < 1e-9) continue;
    for (int i = 0; i <= kSamples; ++i) {
      const double t = static_cast<double>(i) / kSamples, x = move.path.X(t), y = move.path.Y(t);
      const auto [c, d] = NearestChain(chains, x, y);
      for (size_t k = 0; k < corners.size(); ++k)
        cornerReach[k] = std::min(cornerReach[k], std::hypot(x - corners[k].first, y - corners[k].second));
      if (!chains[c].closed) continue;  // cut on the line
      if (d < kRadius - kTolerance) {
        // Only a corner's relief comes nearer, and then no nearer the drawn corner than the radius.
        const bool relief =
            expected.corners && std::any_of(corners.begin(), corners.end(), [&](const auto& v) {
              const double to = std::hypot(x - v.first, y - v.second);
              return to >= kRadius - 0.01 && to < 2 * kRadius;
            });
        tooNear += !relief;
        continue;
      }
      wrongSide += Inside(chains[c].polygon, x, y) != wasteInside(chains[c]);
      // Along the contour at the radius: the drawn contour on the tool's right for climb. Ramps back and
      // forth go both ways.
      if (expected.direction.empty() || move.z0 != move.z1 || std::fabs(d - kRadius) > kTolerance || i == 0 ||
          i == kSamples)
        continue;
      const double h = 1e-4, tx = move.path.X(t + h) - move.path.X(t - h),
                   ty = move.path.Y(t + h) - move.path.Y(t - h);
      const auto [qx, qy] = NearestOn(chains[c], x, y);
      const bool onRight = tx * (qy - y) - ty * (qx - x) < 0;
      (onRight == (expected.direction == "climb") ? rightWay : wrongWay) += 1;
    }
  }
  EXPECT_EQ(tooNear, 0u) << "points nearer a contour than the tool's radius";
  EXPECT_EQ(wrongSide, 0u) << "points on the part's side";
  EXPECT_EQ(steep, 0u) << "moves into the stock steeper than the ramp";
  EXPECT_EQ(wrongWay, 0u) << "points cut against the direction (" << rightWay << " with it)";
  if (!expected.direction.empty()) {
    EXPECT_GT(rightWay, 0u);
  }
  for (size_t k = 0; k < corners.size(); ++k)
    EXPECT_NEAR(cornerReach[k], kRadius, 0.01)
        << "corner at " << corners[k].first << ", " << corners[k].second;

  // Tabs: runs of cutting moves at the tabs' top, between moves below it, on the outlines.
  const double top = -kDepth + expected.tabHeight;
  std::vector<size_t> tabs(chains.size(), 0);
  size_t wrongWidth = 0;
  for (size_t m = 1; m < moves.size(); ++m) {
    const Move& move = moves[m];
    if (move.rapid || std::fabs(move.z0 - top) > 1e-6 || std::fabs(move.z1 - top) > 1e-6 ||
        moves[m - 1].z0 >= top - 1e-6)
      continue;
    // The plateau from here to the next move that goes down again.
    std::vector<Piece> plateau;
    size_t n = m;
    for (; n < moves.size() && !moves[n].rapid && std::fabs(moves[n].z1 - top) < 1e-6 &&
           std::fabs(moves[n].z0 - top) < 1e-6;
         ++n)
      plateau.push_back(moves[n].path);
    if (n == moves.size() || moves[n].z1 >= top - 1e-6) continue;  // a pass at the top itself
    const auto [c, d] = NearestChain(chains, plateau[0].X(0.5), plateau[0].Y(0.5));
    ++tabs[c];
    // Its width on the part's edge: the plateau's points carried onto the contour.
    double width = 0;
    std::pair<double, double> last = NearestOn(chains[c], plateau[0].X(0), plateau[0].Y(0));
    for (const Piece& p : plateau)
      for (int i = 1; i <= 64; ++i) {
        const auto q = NearestOn(chains[c], p.X(i / 64.0), p.Y(i / 64.0));
        width += std::hypot(q.first - last.first, q.second - last.second);
        last = q;
      }
    if (std::fabs(width - expected.tabWidth) > 0.01) {
      ++wrongWidth;
      ADD_FAILURE() << "tab " << width << " wide on chain " << c;
    }
    m = n;
  }
  // Passes below the tabs' top: at -4.5 and -6 for a top at -4.
  size_t passesBelow = 0;
  for (double depth = kStep; depth < kDepth + 1e-9; depth += kStep)
    passesBelow += depth > kDepth - expected.tabHeight + 1e-9;
  for (size_t c = 0; c < chains.size(); ++c) {
    const bool outline = chains[c].closed && !wasteInside(chains[c]);
    EXPECT_EQ(tabs[c], outline ? expected.tabs * passesBelow : 0) << "tabs on chain " << c;
  }
}

const Options kCases[] = {
    {"tabs", {{"side", "outside"}, {"tabs", "3"}, {"tab-width", "10"}}},
    {"tabs ramped", {{"side", "outside"}, {"tabs", "4"}, {"ramp-angle", "10"}, {"start", "longest-edge"}}},
    {"ramp climb", {{"side", "outside"}, {"ramp-angle", "5"}, {"direction", "climb"}}},
    {"ramp conventional inside", {{"side", "inside"}, {"ramp-angle", "20"}, {"direction", "conventional"}}},
    {"arc leads",
     {{"side", "outside"},
      {"lead-in", "arc"},
      {"lead-out", "arc"},
      {"overcut", "2"},
      {"direction", "climb"}}},
    {"line leads ramped",
     {{"side", "inside"},
      {"lead-in", "line"},
      {"lead-out", "line"},
      {"ramp-angle", "15"},
      {"start", "longest-edge"}}},
    {"dogbone", {{"side", "outside"}, {"corners", "dogbone"}, {"direction", "conventional"}}},
    {"tbone", {{"side", "outside"}, {"corners", "tbone"}}},
    {"everything",
     {{"side", "outside"},
      {"tabs", "2"},
      {"tab-height", "2.5"},
      {"ramp-angle", "8"},
      {"lead-in", "arc"},
      {"lead-out", "arc"},
      {"overcut", "1"},
      {"direction", "climb"},
      {"start", "longest-edge"},
      {"corners", "dogbone"}}},
};

// Our plate: the outline of lines and a rounding arc, holes, a slot, a window with an island whose
// slot has two inside corners, and an open chain beside it all.
std::string OwnPlate() {
  using namespace dxftext;
  return Drawing(
      Line(0, 0, 120, 0) + Line(120, 0, 120, 70) + dxftext::Arc(110, 70, 10, 0, 90) + Line(110, 80, 0, 80) +
      Line(0, 80, 0, 0) + Polyline({{20, 20}, {50, 20}, {50, 40}, {20, 40}}, 1) + dxftext::Circle(90, 30, 8) +
      Polyline({{70, 52}, {100, 52, 1}, {100, 64}, {70, 64, 1}}, 1) +
      Polyline({{15, 48}, {55, 48}, {55, 76}, {15, 76}}, 1) +
      Polyline({{25, 56}, {48, 56}, {48, 68}, {41, 68}, {41, 64}, {33, 64}, {33, 68}, {25, 68}}, 1) +
      Line(130, 0, 160, 10) + dxftext::Arc(160, 20, 10, 270, 360));
}

class Profiles : public testing::TestWithParam<const char*> {};

TEST_P(Profiles, OwnPlateIsCutAsAsked) {
  RS274_OR_SKIP(rs274);
  const dxftext::TempFolder folder;
  TDxf_Class dxf;
  dxf.ReadDxf(folder.Write("plate.dxf", OwnPlate()));
  const std::vector<Chain> chains = ChainsOf(rs274, dxf);
  ASSERT_EQ(chains.size(), 7u);
  for (const Options& options : kCases) {
    const std::string side = options.values[0].second;
    SCOPED_TRACE(options.name);
    std::vector<std::string> warnings;
    const std::string program = Program(dxf, GetParam(), options, warnings);
    // Sharp inside corners: the hole's and the window's with the tool inside them, the island's slot's.
    std::vector<std::pair<double, double>> corners;
    if (ExpectedOf(options).corners)
      corners = {{20, 20}, {50, 20}, {50, 40}, {20, 40}, {15, 48},
                 {55, 48}, {55, 76}, {15, 76}, {41, 64}, {33, 64}};
    CheckProgram(rs274, chains, side, program, ExpectedOf(options), corners);
    for (const std::string& warning : warnings) EXPECT_EQ(warning.find("tabs"), std::string::npos) << warning;
  }
}

TEST_P(Profiles, FacePlateIsCutAsAsked) {
  RS274_OR_SKIP(rs274);
  TDxf_Class dxf;
  dxf.ReadDxf((dxftext::SourceDir() / "examples" / "faceplate.dxf").string());
  const std::vector<Chain> chains = ChainsOf(rs274, dxf);
  for (const Options& options : kCases) {
    if (ExpectedOf(options).corners) continue;  // its window's corners are round
    SCOPED_TRACE(options.name);
    std::vector<std::string> warnings;
    const std::string program = Program(dxf, GetParam(), options, warnings);
    CheckProgram(rs274, chains, options.values[0].second, program, ExpectedOf(options), {});
  }
}

// Every example drawing with every dressing at once, on either side: the interpreter takes the program,
// and the tool keeps within a few tool diameters of the drawing.
TEST_P(Profiles, EveryExampleTakesEveryDressing) {
  RS274_OR_SKIP(rs274);
  for (const auto& file : std::filesystem::directory_iterator(dxftext::SourceDir() / "examples")) {
    if (file.path().extension() != ".dxf") continue;
    TDxf_Class dxf;
    dxf.ReadDxf(file.path().string());
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const Chain& chain : ChainsOf(rs274, dxf))
      for (const auto& [x, y] : chain.polygon)
        minX = std::min(minX, x), minY = std::min(minY, y), maxX = std::max(maxX, x), maxY = std::max(maxY, y);
    for (const char* side : {"outside", "inside"}) {
      SCOPED_TRACE(file.path().filename().string() + " " + side);
      const Options everything{"everything",
                               {{"side", side}, {"tabs", "3"}, {"ramp-angle", "7"}, {"lead-in", "arc"},
                                {"lead-out", "line"}, {"overcut", "1"}, {"direction", "conventional"},
                                {"start", "longest-edge"}, {"corners", "tbone"}, {"tabs-on", "all"}}};
      std::vector<std::string> warnings;
      const Interpretation interpretation = Interpret(rs274, Program(dxf, GetParam(), everything, warnings));
      ASSERT_TRUE(Accepted(interpretation));
      const double margin = 4 * 2 * kRadius;
      for (const Move& move : CanonicalMoves(interpretation.canon)) {
        if (move.rapid && move.z1 > 0) continue;  // travel, from the machine's origin too
        const double x = move.path.X(1), y = move.path.Y(1);
        EXPECT_TRUE(x > minX - margin && x < maxX + margin && y > minY - margin && y < maxY + margin)
            << x << ", " << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Posts, Profiles, testing::Values("linuxcnc", "grbl"));

}  // namespace
