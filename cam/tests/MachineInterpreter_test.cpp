// The machine programs of every example drawing, for each post, in millimetres and inches, with and
// without a spindle, in passes and inside-first, run through LinuxCNC's standalone interpreter
// (rs274). From its canonical commands: the units, travel only as traverses at the safe height, the
// plunge and cutting feeds, every chain of the original program cut whole at each pass depth, one
// chain after the other, inside-first where asked, the spindle, and the end of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "cam/program/ProgramText.h"
#include "drawing/Dxf_class.h"
#include "drawing/tests/DxfText.h"
#include "drawing/tests/Rs274.h"

namespace {

using namespace rs274test;

struct Variant {
  const char* name;
  std::vector<std::pair<const char*, const char*>> options;
};

const Variant kVariants[] = {
    {"mm", {{"units", "mm"}}},
    {"inch_spindle", {{"units", "inch"}, {"spindle", "12000"}, {"safe-z", "1.2"}, {"feed", "40"}}},
    {"mm_passes_inside_first_spindle",
     {{"units", "mm"},
      {"depth", "3"},
      {"step-down", "1.2"},
      {"plunge-feed", "300"},
      {"spindle", "18000"},
      {"order", "inside-first"}}},
    {"inch_passes_inside_first",
     {{"units", "inch"},
      {"depth", "0.1"},
      {"step-down", "0.04"},
      {"plunge-feed", "12"},
      {"feed", "40"},
      {"safe-z", "1"},
      {"order", "inside-first"}}},
};

// Whether every point of `a` lies within `tolerance` of `b`.
bool Covers(const std::vector<Piece>& b, const std::vector<Piece>& a, double tolerance) {
  for (const Piece& p : a)
    for (int i = 0; i <= 32; ++i)
      if (DistanceToPieces(b, p.X(i / 32.0), p.Y(i / 32.0)) > tolerance) return false;
  return true;
}

// The canonical command lines that contain `word`, by their position among all lines.
std::vector<size_t> LinesWith(const std::vector<std::string>& lines, const std::string& word) {
  std::vector<size_t> found;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(word) != std::string::npos) found.push_back(i);
  return found;
}

using Param = std::tuple<const char*, TPost, const Variant*>;

class MachinePrograms : public testing::TestWithParam<Param> {};

TEST_P(MachinePrograms, RunAndCutEveryChainWholeAtEachDepth) {
  RS274_OR_SKIP(rs274);
  const auto [example, post, variant] = GetParam();
  TMachineSettings settings;
  settings.Post = post;
  for (const auto& [name, value] : variant->options) ASSERT_EQ(SetMachineOption(settings, name, value), "");
  const bool inch = settings.Units == TUnitsChoice::Inch;

  TDxf_Class dxf;
  dxf.ReadDxf((dxftext::SourceDir() / example).string());
  ASSERT_TRUE(dxf.Units == 0 || dxf.Units == 4) << "the drawings are drawn in millimetres";
  const double scale = inch ? 1 / 25.4 : 1, tolerance = 0.002 * scale + 0.0001;

  // The chains of the original program, in the program's units.
  std::string original;
  for (const AnsiString& line : dxf.GCode) original += line + "\n";
  const Interpretation originalRun = Interpret(rs274, original + "M2\n");
  ASSERT_TRUE(Accepted(originalRun));
  std::vector<CutRun> chains = CuttingRuns(CanonicalMoves(originalRun.canon));
  for (CutRun& chain : chains)
    for (Piece& p : chain.pieces) {
      p.x0 *= scale, p.y0 *= scale, p.x1 *= scale, p.y1 *= scale, p.cx *= scale, p.cy *= scale, p.r *= scale;
    }

  std::string program;
  const TProgramPlan plan = PlanProgram(dxf.Units, settings);
  WriteProgramText(dxf.Entities, plan, [&program](std::string_view text) { program += text; });
  const Interpretation interpretation = Interpret(rs274, program);
  ASSERT_TRUE(Accepted(interpretation)) << program;
  std::vector<std::string> canon;
  std::istringstream canonText(interpretation.canon);
  for (std::string line; std::getline(canonText, line);) canon.push_back(line);
  const std::vector<Move> moves = CanonicalMoves(interpretation.canon);
  ASSERT_FALSE(moves.empty());

  // The units: set by the program before it moves.
  const std::vector<size_t> motions = LinesWith(canon, "STRAIGHT_"),
                            units = LinesWith(canon, "USE_LENGTH_UNITS(");
  ASSERT_GE(units.size(), 2u);
  EXPECT_LT(units[1], motions.front());
  EXPECT_NE(canon[units[1]].find(inch ? "CANON_UNITS_INCHES" : "CANON_UNITS_MM"), std::string::npos)
      << canon[units[1]];

  // Travel: traverses only, each ending at the safe height and crossing the plane only there; plunges
  // at the plunge feed; cuts at the feed, below the work's top.
  for (size_t m = 0; m < moves.size(); ++m) {
    const Move& move = moves[m];
    const bool across = move.path.arc || move.path.x0 != move.path.x1 || move.path.y0 != move.path.y1;
    if (move.rapid) {
      EXPECT_NEAR(move.z1, settings.SafeZ, 1e-4) << "traverse " << m;
      if (across) {
        EXPECT_NEAR(move.z0, settings.SafeZ, 1e-4) << "traverse " << m;
      }
    } else if (!across) {
      EXPECT_LT(move.z1, move.z0) << "feed move " << m << " goes only down";
      EXPECT_NEAR(move.feed, settings.PlungeFeedOrFeed(), 1e-4) << "plunge " << m;
      // Down only to cut there: a plunge followed by a retract marks a spot that the drawing does not hold.
      ASSERT_LT(m + 1, moves.size());
      EXPECT_FALSE(moves[m + 1].rapid) << "plunge " << m << " goes up again without a cut";
    } else {
      EXPECT_EQ(move.z0, move.z1) << "cut " << m;
      EXPECT_LE(move.z1, 0) << "cut " << m;
      EXPECT_NEAR(move.feed, settings.Feed, 1e-4) << "cut " << m;
    }
  }

  // The end: a retract to the safe height, then the program end.
  EXPECT_TRUE(moves.back().rapid);
  EXPECT_NEAR(moves.back().z1, settings.SafeZ, 1e-4);
  const std::vector<size_t> ends = LinesWith(canon, "PROGRAM_END()");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_GT(ends[0], motions.back());
  EXPECT_EQ(program.substr(program.size() - 3), "M2\n");

  // The spindle: on at its speed before the first cut, off after the last one.
  const std::vector<size_t> starts = LinesWith(canon, "START_SPINDLE_CLOCKWISE("),
                            stops = LinesWith(canon, "STOP_SPINDLE_TURNING(");
  const std::vector<size_t> feeds = LinesWith(canon, "_FEED(");
  if (settings.Spindle) {
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_LT(starts[0], feeds.front());
    const std::vector<size_t> speeds = LinesWith(canon, "SET_SPINDLE_SPEED(0, ");
    ASSERT_FALSE(speeds.empty());
    EXPECT_NEAR(std::stod(canon[speeds.back()].substr(canon[speeds.back()].find(", ") + 2)),
                *settings.Spindle, 1e-4);
    ASSERT_FALSE(stops.empty());
    EXPECT_GT(stops.front(), feeds.back());
    EXPECT_LT(stops.front(), ends[0]);
  } else {
    EXPECT_TRUE(starts.empty());
  }

  // Every chain whole at each pass depth, in turn, each chain once.
  std::vector<CutRun> runs = CuttingRuns(moves);
  for (size_t r = 0; r < runs.size(); ++r) {
    size_t c = 0;
    while (c < chains.size() && !(Covers(chains[c].pieces, runs[r].pieces, tolerance) &&
                                  Covers(runs[r].pieces, chains[c].pieces, tolerance)))
      ++c;
    ASSERT_LT(c, chains.size()) << "run " << r << " at Z" << runs[r].z
                                << " cuts no chain of the original program whole";
    runs[r].chain = c;
  }
  const std::vector<double>& depths = plan.Operations.front().Depths;
  std::vector<size_t> chainOrder;
  for (size_t r = 0; r < runs.size(); r += depths.size()) {
    chainOrder.push_back(runs[r].chain);
    for (size_t pass = 0; pass < depths.size(); ++pass) {
      ASSERT_LT(r + pass, runs.size());
      EXPECT_EQ(runs[r + pass].chain, runs[r].chain) << "run " << r + pass;
      EXPECT_NEAR(runs[r + pass].z, -depths[pass], 1e-4) << "run " << r + pass;
    }
  }
  std::vector<size_t> sorted = chainOrder;
  std::sort(sorted.begin(), sorted.end());
  std::vector<size_t> every(chains.size());
  std::iota(every.begin(), every.end(), size_t{0});
  ASSERT_EQ(sorted, every) << "each chain cut once";

  if (settings.Order == TCutOrder::File) {
    EXPECT_EQ(chainOrder, every);
    return;
  }
  // Inside-first: open chains first, as they come; a closed chain after every closed chain inside it.
  const auto closed = [&](size_t c) {
    const Piece &first = chains[c].pieces.front(), &last = chains[c].pieces.back();
    return std::hypot(first.X(0) - last.X(1), first.Y(0) - last.Y(1)) < 0.01 * scale;
  };
  size_t position = 0, nested = 0;
  for (size_t c = 0; c < chains.size(); ++c)
    if (!closed(c)) {
      EXPECT_EQ(chainOrder[position++], c) << "open chains first, in order";
    }
  for (size_t a = 0; a < chains.size(); ++a) {
    for (size_t b = 0; b < chains.size(); ++b) {
      if (a == b || !closed(a) || !closed(b)) continue;
      const Polygon outline = PolygonOf(chains[b].pieces);
      const Piece& sample = chains[a].pieces.front();
      if (Area(PolygonOf(chains[a].pieces)) >= Area(outline) ||
          !Inside(outline, sample.X(0.5), sample.Y(0.5)))
        continue;
      ++nested;
      EXPECT_LT(std::find(chainOrder.begin(), chainOrder.end(), a) - chainOrder.begin(),
                std::find(chainOrder.begin(), chainOrder.end(), b) - chainOrder.begin())
          << "chain " << a << " lies inside chain " << b;
    }
  }
  if (std::string(example) != "examples/mixed.dxf") {
    EXPECT_GT(nested, 0u) << "the drawing has holes";
  }
}

std::string ParamName(const testing::TestParamInfo<Param>& info) {
  return std::filesystem::path(std::get<0>(info.param)).stem().string() +
         (std::get<1>(info.param) == TPost::Grbl ? "_grbl_" : "_linuxcnc_") + std::get<2>(info.param)->name;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, MachinePrograms,
    testing::Combine(testing::Values("examples/plate.dxf", "examples/bracket.dxf", "examples/mixed.dxf",
                                     "examples/nested.dxf", "examples/faceplate.dxf"),
                     testing::Values(TPost::LinuxCNC, TPost::Grbl),
                     testing::Values(&kVariants[0], &kVariants[1], &kVariants[2], &kVariants[3])),
    ParamName);

// Drawings as CAD programs save them that the original program once cut wrong: entities of no
// extent, arcs whose ends lie a hair apart, arcs that follow across a gap.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, MachinePrograms,
    testing::Combine(testing::Values("drawing/tests/fixtures/faulty/no_extent.dxf",
                                     "drawing/tests/fixtures/faulty/nearly_full_arcs.dxf",
                                     "drawing/tests/fixtures/faulty/joined_gap.dxf"),
                     testing::Values(TPost::LinuxCNC, TPost::Grbl),
                     testing::Values(&kVariants[0], &kVariants[2])),
    ParamName);

}  // namespace
