// Tool-radius compensated programs through LinuxCNC's standalone interpreter (rs274). On the face
// plate (round holes, a window with rounded corners, an island in it), for both sides: every cutting
// point lies at the tool's radius from its contour, on the side asked for, and no nearer any other;
// each contour's path is one closed loop, cut whole; lines stay lines and arcs stay arcs, the arcs
// that round the corners too. Between two parts closer than the tool, nothing comes nearer either.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cam/program/ProgramText.h"
#include "drawing/Dxf_class.h"
#include "drawing/tests/DxfText.h"
#include "drawing/tests/Rs274.h"

namespace {

using namespace rs274test;

constexpr double kRadius = 3;  // of a 6 mm tool
constexpr double kTolerance = 0.002;
constexpr int kSamples = 32;  // points along each piece

// A contour of the drawing: its pieces as the original program cuts them, a dense polygon of them,
// and how many other contours enclose it.
struct Chain {
  std::vector<Piece> pieces;
  Polygon polygon;
  size_t depth = 0;
  bool closed = false;
};

std::vector<CutRun> RunsOf(const std::filesystem::path& rs274, const std::string& program) {
  const Interpretation interpretation = Interpret(rs274, program);
  EXPECT_TRUE(Accepted(interpretation)) << program;
  return CuttingRuns(CanonicalMoves(interpretation.canon));
}

std::vector<Chain> ChainsOf(const std::filesystem::path& rs274, const TDxf_Class& dxf) {
  std::string original;
  for (const AnsiString& line : dxf.GCode) original += line + "\n";
  std::vector<Chain> chains;
  for (const CutRun& run : RunsOf(rs274, original + "M2\n")) {
    Chain chain{run.pieces, PolygonOf(run.pieces, 256), 0, false};
    const Piece &first = run.pieces.front(), &last = run.pieces.back();
    chain.closed = std::hypot(first.X(0) - last.X(1), first.Y(0) - last.Y(1)) < 0.01;
    chains.push_back(chain);
  }
  for (Chain& a : chains) {
    for (const Chain& b : chains) {
      if (&a != &b && a.closed && b.closed && Area(a.polygon) < Area(b.polygon) &&
          Inside(b.polygon, a.pieces[0].X(0.5), a.pieces[0].Y(0.5)))
        ++a.depth;
    }
  }
  return chains;
}

std::string Program(const TDxf_Class& dxf, const char* side, std::vector<std::string>& warnings) {
  TMachineSettings settings;
  for (const auto& [name, value] : {std::pair{"post", "linuxcnc"}, {"tool-diameter", "6"}, {"side", side}})
    EXPECT_EQ(SetMachineOption(settings, name, value), "");
  std::string program;
  WriteProgramText(
      dxf.Entities, PlanProgram(dxf.Units, settings), [&program](std::string_view text) { program += text; },
      &warnings);
  return program;
}

// The unit normal of p at t, to the left of its direction.
std::pair<double, double> LeftNormal(const Piece& p, double t) {
  const double h = 1e-6, dx = p.X(t + h) - p.X(t - h), dy = p.Y(t + h) - p.Y(t - h), n = std::hypot(dx, dy);
  return {-dy / n, dx / n};
}

class FacePlate : public testing::TestWithParam<const char*> {};

TEST_P(FacePlate, EveryContourIsCutWholeAtTheToolsRadiusOnItsSide) {
  RS274_OR_SKIP(rs274);
  const std::string side = GetParam();
  TDxf_Class dxf;
  dxf.ReadDxf((dxftext::SourceDir() / "examples" / "faceplate.dxf").string());
  const std::vector<Chain> chains = ChainsOf(rs274, dxf);
  ASSERT_EQ(chains.size(), 8u) << "outline, five holes, the window, the island";
  std::vector<std::string> warnings;
  const std::vector<CutRun> runs = RunsOf(rs274, Program(dxf, side.c_str(), warnings));
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  ASSERT_EQ(runs.size(), chains.size()) << "one loop a contour";

  std::vector<size_t> cuts(chains.size(), 0);
  for (size_t r = 0; r < runs.size(); ++r) {
    const std::vector<Piece>& path = runs[r].pieces;
    SCOPED_TRACE("run " + std::to_string(r));
    // Its contour: the one it starts the radius away from.
    size_t c = 0;
    while (c < chains.size() &&
           std::fabs(DistanceToPieces(chains[c].pieces, path[0].X(0), path[0].Y(0)) - kRadius) > kTolerance)
      ++c;
    ASSERT_LT(c, chains.size()) << "starts at the radius from no contour";
    ++cuts[c];
    const Chain& chain = chains[c];
    // Holes (odd depth) inward for outside, outlines and islands outward; inside the reverse.
    const bool inward = (chain.depth % 2 == 1) == (side == "outside");
    EXPECT_LT(std::hypot(path.front().X(0) - path.back().X(1), path.front().Y(0) - path.back().Y(1)),
              kTolerance)
        << "closed";

    size_t off = 0, wrongSide = 0, tooNear = 0;
    for (const Piece& p : path) {
      for (int i = 0; i <= kSamples; ++i) {
        const double x = p.X(static_cast<double>(i) / kSamples), y = p.Y(static_cast<double>(i) / kSamples);
        off += std::fabs(DistanceToPieces(chain.pieces, x, y) - kRadius) > kTolerance;
        wrongSide += Inside(chain.polygon, x, y) != inward;
        for (size_t o = 0; o < chains.size(); ++o)
          tooNear += o != c && DistanceToPieces(chains[o].pieces, x, y) < kRadius - kTolerance;
      }
    }
    EXPECT_EQ(off, 0u) << "points not at the radius from chain " << c;
    EXPECT_EQ(wrongSide, 0u) << "points on the wrong side of chain " << c;
    EXPECT_EQ(tooNear, 0u) << "points nearer another contour than the radius";

    // Lines stay lines and arcs arcs: each arc is one of the contour's, moved, or a corner's rounding
    // about a vertex; the path has at most a moved piece and a corner arc for each piece.
    for (const Piece& p : path) {
      if (!p.arc) continue;
      const bool moved = std::any_of(chain.pieces.begin(), chain.pieces.end(), [&](const Piece& q) {
        return q.arc && std::hypot(p.cx - q.cx, p.cy - q.cy) < kTolerance &&
               std::fabs(std::fabs(p.r - q.r) - kRadius) < kTolerance;
      });
      const bool rounding = std::fabs(p.r - kRadius) < kTolerance &&
                            std::any_of(chain.pieces.begin(), chain.pieces.end(), [&](const Piece& q) {
                              return std::hypot(p.cx - q.X(1), p.cy - q.Y(1)) < kTolerance;
                            });
      EXPECT_TRUE(moved || rounding) << "arc about (" << p.cx << ", " << p.cy << ") of radius " << p.r;
    }
    EXPECT_LE(path.size(), 2 * chain.pieces.size());

    // The whole offset: each contour point moved by the radius to the side asked for, where nothing
    // of the contour is nearer, is cut.
    size_t missed = 0;
    for (const Piece& q : chain.pieces) {
      for (int i = 0; i <= kSamples; ++i) {
        const double t = static_cast<double>(i) / kSamples;
        const auto [nx, ny] = LeftNormal(q, std::clamp(t, 1e-5, 1 - 1e-5));
        for (const double along : {kRadius, -kRadius}) {
          const double x = q.X(t) + along * nx, y = q.Y(t) + along * ny;
          if (Inside(chain.polygon, x, y) != inward || DistanceToPieces(chain.pieces, x, y) < kRadius - 1e-6)
            continue;
          missed += DistanceToPieces(path, x, y) > kTolerance;
        }
      }
    }
    EXPECT_EQ(missed, 0u) << "offset points of chain " << c << " not cut";
  }
  EXPECT_EQ(cuts, std::vector<size_t>(chains.size(), 1)) << "each contour's loop once";
}

INSTANTIATE_TEST_SUITE_P(Sides, FacePlate, testing::Values("outside", "inside"));

// Two parts 4 apart, cut outside with a 6 mm tool: the gap is not cut, and nothing comes nearer
// either part than the radius; the program says so.
TEST(Compensation, AGapNarrowerThanTheToolIsLeftAndTold) {
  RS274_OR_SKIP(rs274);
  using namespace dxftext;
  const TempFolder folder;
  TDxf_Class dxf;
  dxf.ReadDxf(folder.Write("parts.dxf", Drawing(Polyline({{0, 0}, {40, 0}, {40, 30}, {0, 30}}, 1) +
                                                Polyline({{44, 0}, {80, 0}, {80, 30}, {44, 30}}, 1))));
  const std::vector<Chain> chains = ChainsOf(rs274, dxf);
  ASSERT_EQ(chains.size(), 2u);
  std::vector<std::string> warnings;
  const std::vector<CutRun> runs = RunsOf(rs274, Program(dxf, "outside", warnings));
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0],
            "chain 1 from X0 Y0: closer than the tool radius to chain 2 at X42 Y-2.236, not cut there");
  EXPECT_NE(warnings[1].find("chain 2 from X44 Y0: closer than the tool radius to chain 1"),
            std::string::npos)
      << warnings[1];
  ASSERT_FALSE(runs.empty());
  size_t tooNear = 0, points = 0;
  for (const CutRun& run : runs) {
    for (const Piece& p : run.pieces) {
      for (int i = 0; i <= kSamples; ++i, ++points) {
        const double x = p.X(static_cast<double>(i) / kSamples), y = p.Y(static_cast<double>(i) / kSamples);
        tooNear += DistanceToPieces(chains[0].pieces, x, y) < kRadius - kTolerance ||
                   DistanceToPieces(chains[1].pieces, x, y) < kRadius - kTolerance;
        EXPECT_GT(
            std::min(DistanceToPieces(chains[0].pieces, x, y), DistanceToPieces(chains[1].pieces, x, y)),
            kRadius - kTolerance);
      }
    }
  }
  EXPECT_EQ(tooNear, 0u) << "of " << points;
}

// An arc on the tool's side tighter than its radius (2 against 3): told, and passed by, never gouged,
// whether it rounds a hole's corner cut from inside, a plate's corner cut inside, or a part's inner
// corner cut outside.
TEST(Compensation, InsideArcsTighterThanTheToolAreToldNotGouged) {
  RS274_OR_SKIP(rs274);
  using namespace dxftext;
  const double b = std::tan(3.141592653589793 / 8);  // a quarter circle's bulge
  const std::string roundedHole = Polyline(
      {{42, 20}, {58, 20, b}, {60, 22}, {60, 38, b}, {58, 40}, {42, 40, b}, {40, 38}, {40, 22, b}}, 1);
  const struct {
    const char* name;
    std::string entities;
    const char* side;
  } cases[] = {
      {"a hole's corners, outside", Polyline({{0, 0}, {100, 0}, {100, 60}, {0, 60}}, 1) + roundedHole,
       "outside"},
      {"a plate's corners, inside", roundedHole, "inside"},
      {"a part's inner corner, outside",
       Polyline({{0, 0}, {60, 0}, {60, 20}, {22, 20, -b}, {20, 22}, {20, 60}, {0, 60}}, 1), "outside"},
  };
  const TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TDxf_Class dxf;
    dxf.ReadDxf(folder.Write("part.dxf", Drawing(c.entities)));
    const std::vector<Chain> chains = ChainsOf(rs274, dxf);
    std::vector<std::string> warnings;
    const std::vector<CutRun> runs = RunsOf(rs274, Program(dxf, c.side, warnings));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("inside arc of radius 2 at "), std::string::npos) << warnings[0];
    ASSERT_EQ(runs.size(), chains.size()) << "every contour cut all the same";
    size_t tooNear = 0, points = 0;
    double nearest = INFINITY;
    for (const CutRun& run : runs) {
      for (const Piece& p : run.pieces) {
        for (int i = 0; i <= kSamples; ++i, ++points) {
          const double x = p.X(static_cast<double>(i) / kSamples), y = p.Y(static_cast<double>(i) / kSamples);
          for (const Chain& chain : chains) {
            const double d = DistanceToPieces(chain.pieces, x, y);
            nearest = std::min(nearest, d);
            tooNear += d < kRadius - kTolerance;
          }
        }
      }
    }
    EXPECT_EQ(tooNear, 0u) << "of " << points << "; the nearest " << nearest;
  }
}

}  // namespace
