// One rule for how far an arc record turns, held by everything that cuts or draws it: the original
// program and the machine programs as LinuxCNC's interpreter runs them, the cut path, the contours
// of the machine programs, and the view's strips. Arcs whose angles are equal or whole turns apart
// are where they used to part.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/ViewStrips.h"
#include "cam/geometry/Contours.h"
#include "cam/program/ProgramText.h"
#include "drawing/Chaining.h"
#include "drawing/CutPath.h"
#include "drawing/DxfRecords.h"
#include "drawing/GCodeWriter.h"
#include "drawing/Polyline.h"
#include "drawing/tests/Rs274.h"

namespace {

using namespace rs274test;

struct TArcCase {
  const char* what;
  double start, end;  // as the file holds them
  bool reversed;      // turned round by the chaining
  double sweep;       // degrees, as LinuxCNC cuts the original program
};

const TArcCase kArcs[] = {
    {"a quarter", 30, 120, false, 90},
    {"a quarter turned round", 30, 120, true, -90},
    {"equal angles", 45, 45, false, 360},
    // The angles exchanged are still equal: the writer keeps G03.
    {"equal angles turned round", 45, 45, true, 360},
    {"0 to 360", 0, 360, false, 360},
    {"0 to 360 turned round", 0, 360, true, -360},
    {"a turn apart", 90, 450, false, 360},
    {"two turns apart", 10, 730, false, 360},
    {"a turn and a quarter", 30, 480, false, 90},
    {"across 0", -90, 90, false, 180},
    {"ending below its start", 300, 60, false, 120},
};

constexpr double kCenterX = 50, kCenterY = 40, kRadius = 10;

TCadData ArcRecord(const TArcCase& c) {
  TCadData e;
  e.Kind = ekArc;
  e.CenterX = kCenterX, e.CenterY = kCenterY, e.Radius = kRadius;
  e.StartAngle = c.start, e.EndAngle = c.end;
  CompleteArc(e);
  if (c.reversed) ReverseEntity(e);
  return e;
}

// The pieces that rs274 cuts for `program`, and their turn in degrees (arcs only; straight pieces turn
// by nothing).
std::vector<Piece> CutPieces(const std::filesystem::path& rs274, const std::string& program) {
  const Interpretation run = Interpret(rs274, program);
  EXPECT_TRUE(Accepted(run)) << program;
  std::vector<Piece> pieces;
  for (const CutRun& r : CuttingRuns(CanonicalMoves(run.canon)))
    pieces.insert(pieces.end(), r.pieces.begin(), r.pieces.end());
  return pieces;
}

double Turn(const std::vector<Piece>& pieces) {
  double turn = 0;
  for (const Piece& p : pieces) turn += p.arc ? p.sweep * 180 / M_PI : 0;
  return turn;
}

// How far the view's strip of the arc turns about its centre, vertex by vertex.
double DrawnTurn(const TCadData& e) {
  TStripBuilder strips(0.01);
  strips.AddEntity(e, false);
  strips.EndStrip();
  double turn = 0;
  for (size_t i = 1; i < strips.Vertices.size() / 2; ++i) {
    const double ax = strips.Vertices[2 * i - 2] - kCenterX, ay = strips.Vertices[2 * i - 1] - kCenterY;
    const double bx = strips.Vertices[2 * i] - kCenterX, by = strips.Vertices[2 * i + 1] - kCenterY;
    turn += std::atan2(ax * by - ay * bx, ax * bx + ay * by) * 180 / M_PI;
  }
  return turn;
}

class CutRule : public testing::TestWithParam<TArcCase> {};

TEST_P(CutRule, TheWriterTheCutPathTheMachineProgramsAndTheViewTurnAlike) {
  RS274_OR_SKIP(rs274);
  const TArcCase& c = GetParam();
  const std::vector<TCadData> entities = {ArcRecord(c)};

  // The original program, as the machine runs it, is the reference.
  std::vector<AnsiString> lines;
  WriteGCode(entities, lines);
  std::string original;
  for (const AnsiString& line : lines) original += line + "\n";
  const std::vector<Piece> cut = CutPieces(rs274, original + "M2\n");
  ASSERT_EQ(cut.size(), 1u) << original;
  EXPECT_NEAR(Turn(cut), c.sweep, 1e-3) << original;

  EXPECT_NEAR(ArcSweep(entities[0]), c.sweep, 1e-9);
  size_t segments = 0;
  ForEachCutSegment(entities[0], [&](const TCutSegment& s) {
    ++segments;
    EXPECT_NEAR(s.Sweep, c.sweep, 1e-9);
  });
  EXPECT_EQ(segments, 1u);

  const std::vector<TContour> contours = ContoursOfDrawing(entities);
  ASSERT_EQ(contours.size(), 1u);
  ASSERT_EQ(contours[0].Segments.size(), 1u);
  EXPECT_NEAR(contours[0].Segments[0].Sweep, c.sweep, 1e-9);
  EXPECT_EQ(contours[0].Closed, std::fabs(c.sweep) == 360);

  TMachineSettings settings;
  settings.Post = TPost::LinuxCNC;
  std::string program;
  WriteProgramText(entities, PlanProgram(4, settings),
                   [&program](std::string_view text) { program += text; });
  EXPECT_NEAR(Turn(CutPieces(rs274, program)), c.sweep, 1e-3) << program;

  // With the tool beside the line, a full turn is a closed outline cut a tool radius outside.
  if (contours[0].Closed) {
    settings.ToolDiameter = 2, settings.Side = TToolSide::Outside;
    program.clear();
    WriteProgramText(entities, PlanProgram(4, settings),
                     [&program](std::string_view text) { program += text; });
    const std::vector<Piece> outside = CutPieces(rs274, program);
    EXPECT_NEAR(std::fabs(Turn(outside)), 360, 1e-3) << program;
    for (const Piece& p : outside) EXPECT_NEAR(p.r, kRadius + 1, 1e-3) << program;
  }

  EXPECT_NEAR(DrawnTurn(entities[0]), c.sweep, 1e-2);
}

// An arc of a hair's turn, and the arc of a bulge between vertices a speck apart (a radius of 0.1),
// end where they start in the program's numbers: written as arc moves, the machine would cut full
// circles of their radii. A circle of radius 0, and a full-turn arc of a radius written as 0, would
// be arc moves that the machine refuses, and with them the whole program.
TEST(CutRuleSpeck, ArcsWhoseEndsOrRadiusAreWrittenAsNothingAreCutAsTheSpecksTheyAre) {
  RS274_OR_SKIP(rs274);
  TCadData speck;
  speck.Kind = ekPolyline;
  speck.Vertices = {TPolyline{0, 0}, TPolyline{0.00004, 0}};
  SetBulge(speck.Vertices[0], 0.0001);
  CompletePolyline(speck, {});
  ASSERT_TRUE(HasBulgeArc(speck, 0));
  TCadData point;
  point.Kind = ekCircle;
  point.CenterX = 20, point.CenterY = 20;
  TCadData tiny = ArcRecord({"a full turn", 45, 45, false, 360});
  tiny.Radius = 0.00002;
  CompleteArc(tiny);
  const std::vector<TCadData> entities = {ArcRecord({"a hair", 10, 10.0000001, false, 0}), speck, point,
                                          tiny};

  std::vector<AnsiString> lines;
  WriteGCode(entities, lines);
  std::string original;
  for (const AnsiString& line : lines) original += line + "\n";
  EXPECT_TRUE(CutPieces(rs274, original + "M2\n").empty()) << original;
  TMachineSettings settings;
  settings.Post = TPost::LinuxCNC;
  std::string program;
  WriteProgramText(entities, PlanProgram(4, settings),
                   [&program](std::string_view text) { program += text; });
  EXPECT_TRUE(CutPieces(rs274, program).empty()) << program;
  EXPECT_NEAR(ArcSweep(entities[0]), 1e-7, 1e-12);
  EXPECT_NEAR(DrawnTurn(entities[0]), 0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Arcs, CutRule, testing::ValuesIn(kArcs),
                         [](const testing::TestParamInfo<TArcCase>& info) {
                           return std::to_string(info.index);
                         });

}  // namespace
