// Drilling programs through LinuxCNC's standalone interpreter (rs274), for LinuxCNC's canned cycles
// and for GRBL's plain moves: every hole at its point, to its depth, in its pecks and with its dwell;
// nothing else drilled; the moves of GRBL's program the very moves that LinuxCNC makes of its cycles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "cam/job/JobFile.h"
#include "cam/program/ProgramText.h"
#include "drawing/Dxf_class.h"
#include "drawing/tests/DxfText.h"
#include "drawing/tests/Rs274.h"

namespace {

using namespace rs274test;
using dxftext::Group;

// A POINT as CAD programs write it: handle, subclass markers, layer, a z of 0.
std::string Point(double x, double y, const char* layer) {
  return Group(0, "POINT") + Group(5, "2F") + Group(100, "AcDbEntity") + Group(8, layer) +
         Group(100, "AcDbPoint") + Group(10, x) + Group(20, y) + Group(30, 0.0);
}

// Points on two layers (one in paper space, which is not drilled), a small circle (drilled with
// --drill-circles 6) and a large one (cut along), on a plate.
std::string PlateWithHoles() {
  std::string paperPoint = Point(99, 99, "HOLES");
  paperPoint.insert(paperPoint.find("100\nAcDbPoint"), Group(67, "1"));
  return dxftext::Drawing(Point(10, 10, "HOLES") + Point(70, 10, "HOLES") + Point(40, 35, "MARKS") +
                          paperPoint + dxftext::Circle(70, 45, 2.5) + dxftext::Circle(20, 45, 12) +
                          dxftext::Polyline({{0, 0}, {90, 0}, {90, 60}, {0, 60}}, 1));
}

struct THole {
  double x, y;
};
const THole kHoles[] = {{10, 10}, {70, 10}, {40, 35}, {70, 45}};

struct TVariant {
  const char* name;
  std::vector<std::pair<const char*, const char*>> options;
};

const TVariant kVariants[] = {
    {"plain", {{"depth", "5"}}},
    {"peck", {{"depth", "6"}, {"peck", "1.5"}, {"retract-z", "3"}, {"plunge-feed", "150"}}},
    {"dwell", {{"depth", "4"}, {"dwell", "0.5"}, {"plunge-feed", "200"}}},
    {"inch_peck",
     {{"units", "inch"}, {"depth", "0.2"}, {"peck", "0.05"}, {"retract-z", "0.1"}, {"safe-z", "1"}}},
};

std::string Program(const TDxf_Class& dxf, const TMachineSettings& settings) {
  std::string program;
  WriteProgramText(
      dxf.Entities, PlanProgram(dxf.Units, settings), [&program](std::string_view text) { program += text; },
      nullptr, dxf.Points);
  return program;
}

// The moves that go somewhere: a traverse to where the tool stands says nothing of the path.
std::vector<Move> Motions(const std::vector<Move>& moves) {
  std::vector<Move> motions;
  for (const Move& m : moves)
    if (m.path.arc || m.path.x0 != m.path.x1 || m.path.y0 != m.path.y1 || m.z0 != m.z1) motions.push_back(m);
  return motions;
}

size_t Count(const std::string& text, const std::string& word) {
  size_t count = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++count;
  return count;
}

class DrillPrograms : public testing::TestWithParam<const TVariant*> {};

TEST_P(DrillPrograms, EachHoleAtItsPointDepthAndPecksAlikeForBothPosts) {
  RS274_OR_SKIP(rs274);
  dxftext::TempFolder folder;
  TDxf_Class dxf;
  dxf.ImportEntities(folder.Write("plate.dxf", PlateWithHoles()));
  ASSERT_EQ(dxf.Points.size(), 3u) << "the point in paper space is no point of the drawing";

  TMachineSettings settings;
  settings.Drill = true;
  for (const auto& [name, value] : GetParam()->options)
    ASSERT_EQ(SetMachineOption(settings, name, value), "");
  const bool inch = settings.Units == TUnitsChoice::Inch;
  const double scale = inch ? 1 / 25.4 : 1, depth = settings.Depth, r = settings.RetractZ;
  settings.DrillCircles = 6 * scale;  // in the program's units: the small circle, not the large

  std::vector<std::vector<Move>> byPost;
  for (const TPost post : {TPost::LinuxCNC, TPost::Grbl}) {
    settings.Post = post;
    const std::string program = Program(dxf, settings);
    const bool cycles = post == TPost::LinuxCNC;
    EXPECT_EQ(Count(program, "G98 G8"), cycles ? 1u : 0u) << program;
    EXPECT_EQ(Count(program, "G80"), cycles ? 1u : 0u) << program;
    const Interpretation run = Interpret(rs274, program);
    ASSERT_TRUE(Accepted(run)) << program;
    EXPECT_EQ(Count(run.canon, "DWELL("), settings.Dwell ? std::size(kHoles) : 0u) << program;
    const std::vector<Move> moves = Motions(CanonicalMoves(run.canon));

    // Every feed move straight down or up is at a hole, at the plunge feed; the deepest at each hole
    // is the depth; the pecks go down by Q from the retract plane, out to it after each.
    std::vector<int> reached(std::size(kHoles), 0);
    for (size_t m = 0; m < moves.size(); ++m) {
      const Move& move = moves[m];
      const bool across = move.path.arc || move.path.x0 != move.path.x1 || move.path.y0 != move.path.y1;
      if (move.rapid || across) continue;
      const auto hole = std::find_if(std::begin(kHoles), std::end(kHoles), [&](const THole& h) {
        return std::hypot(h.x * scale - move.path.x0, h.y * scale - move.path.y0) < 1e-4;
      });
      if (hole == std::end(kHoles)) continue;  // the plunge of a contour
      EXPECT_NEAR(move.feed, settings.PlungeFeedOrFeed(), 1e-6);
      EXPECT_LT(move.z1, move.z0);
      EXPECT_GE(move.z1, -depth - 1e-4) << "hole at " << hole->x << " " << hole->y;
      const size_t h = static_cast<size_t>(hole - std::begin(kHoles));
      const double expected =
          settings.Peck ? std::max(r - (reached[h] + 1) * *settings.Peck, -depth) : -depth;
      EXPECT_NEAR(move.z1, expected, 1e-4) << "feed " << reached[h] << " of hole " << h << "\n" << program;
      ++reached[h];
      ASSERT_LT(m + 1, moves.size());
      EXPECT_TRUE(moves[m + 1].rapid) << "out of the hole at once";
      if (move.z1 > -depth + 1e-4) {
        EXPECT_NEAR(moves[m + 1].z1, r, 1e-4) << "out to the retract plane";
      }
    }
    for (size_t h = 0; h < std::size(kHoles); ++h) {
      const int feeds = settings.Peck ? static_cast<int>(std::ceil((r + depth) / *settings.Peck - 1e-9)) : 1;
      EXPECT_EQ(reached[h], feeds) << "hole " << h;
    }
    // Across only at the safe height; the small circle drilled, not cut; the large one and the plate cut.
    for (const Move& move : moves) {
      if (move.rapid && (move.path.x0 != move.path.x1 || move.path.y0 != move.path.y1)) {
        EXPECT_NEAR(move.z0, settings.SafeZ, 1e-4);
      }
    }
    const std::vector<CutRun> runs = CuttingRuns(moves);
    ASSERT_EQ(runs.size(), 2u);
    for (const CutRun& run : runs)
      for (const Piece& piece : run.pieces) EXPECT_FALSE(piece.arc && piece.r < 3 * scale);
    byPost.push_back(moves);
  }

  // GRBL's moves are those of LinuxCNC's cycles.
  ASSERT_EQ(byPost[0].size(), byPost[1].size());
  for (size_t m = 0; m < byPost[0].size(); ++m) {
    const Move &a = byPost[0][m], &b = byPost[1][m];
    EXPECT_EQ(a.rapid, b.rapid) << "move " << m;
    EXPECT_NEAR(a.path.x1, b.path.x1, 1e-4) << "move " << m;
    EXPECT_NEAR(a.path.y1, b.path.y1, 1e-4) << "move " << m;
    EXPECT_NEAR(a.z1, b.z1, 1e-4) << "move " << m;
  }
}

INSTANTIATE_TEST_SUITE_P(Variants, DrillPrograms, testing::ValuesIn([] {
                           std::vector<const TVariant*> variants;
                           for (const TVariant& v : kVariants) variants.push_back(&v);
                           return variants;
                         }()),
                         [](const testing::TestParamInfo<const TVariant*>& info) {
                           return info.param->name;
                         });

// Without --drill the points are not drilled and the circles are cut: the program is the one before.
TEST(DrillPrograms, PointsLeftAloneWithoutDrill) {
  dxftext::TempFolder folder;
  TDxf_Class dxf;
  dxf.ImportEntities(folder.Write("plate.dxf", PlateWithHoles()));
  TMachineSettings settings;
  settings.Post = TPost::LinuxCNC;
  settings.DrillCircles = 6;
  TDxf_Class withoutPoints = dxf;
  withoutPoints.Points.clear();
  EXPECT_EQ(Program(dxf, settings), Program(withoutPoints, settings));
  EXPECT_EQ(Count(Program(dxf, settings), "G8"), 0u);
}

// A job that drills one layer's points with one tool and clears the pockets of another with a
// second: the drill first, each hole at its point to the drill's depth, then the pocket's tool, whose
// centre keeps its radius from the plate's walls and the round islands.
TEST(DrillPrograms, AJobDrillsAndClearsPocketsWithTheirTools) {
  RS274_OR_SKIP(rs274);
  dxftext::TempFolder folder;
  TDxf_Class dxf;
  dxf.ImportEntities(folder.Write("plate.dxf", PlateWithHoles()));
  const TJob job = ParseJob(R"([machine]
post = "linuxcnc"
[[tool]]
number = 1
diameter = 3
[[tool]]
number = 2
diameter = 6
[[operation]]
name = "holes"
layers = ["HOLES", "MARKS"]
kind = "drill"
tool = 1
depth = 8
peck = 2
[[operation]]
name = "recess"
layers = ["0"]
kind = "pocket"
tool = 2
depth = 3
stepover = 0.5
)",
                            "job.toml");
  std::vector<std::string> warnings;
  const TProgramPlan plan = PlanJobProgram(dxf.Units, dxf.Layers, {}, {}, job, warnings);
  std::string program;
  WriteProgramText(
      dxf.Entities, plan, [&program](std::string_view text) { program += text; }, nullptr, dxf.Points);
  EXPECT_LT(program.find("T1 M6"), program.find("G98 G83 X10 Y10 Z-8 R2 Q2"));
  EXPECT_LT(program.find("G80"), program.find("T2 M6"));
  const Interpretation run = Interpret(rs274, program);
  ASSERT_TRUE(Accepted(run)) << program;
  const std::string afterChange = run.canon.substr(run.canon.find("CHANGE_TOOL(2)"));
  const std::vector<Piece> walls = {Straight(0, 0, 90, 0), Straight(90, 0, 90, 60), Straight(90, 60, 0, 60),
                                    Straight(0, 60, 0, 0), Circle(70, 45, 2.5),     Circle(20, 45, 12)};
  size_t cuts = 0;
  for (const Move& m : CanonicalMoves(afterChange)) {
    if (m.rapid || std::max(m.z0, m.z1) > 0) continue;
    ++cuts;
    for (int i = 0; i <= 16; ++i)
      EXPECT_GE(DistanceToPieces(walls, m.path.X(i / 16.0), m.path.Y(i / 16.0)), 3 - 0.002);
  }
  EXPECT_GT(cuts, 20u);
}

}  // namespace
