// The tool path's passes and moves: closed contours cut whole at each depth and plunged deeper where
// they end, open ones approached anew for every pass.
#include "cam/program/ToolPath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/tests/Records.h"

namespace {

using namespace records;

// One letter a move: R retract, T travel, P plunge, L line, A arc; with the height where it changes.
std::string Moves(const TToolPath& path) {
  std::string text;
  for (const TMove& m : path.Moves) {
    const char* letters = "RTPLA";
    text += letters[static_cast<int>(m.Kind)];
    if (m.Kind == TMoveKind::Retract || m.Kind == TMoveKind::Plunge)
      text += std::to_string(static_cast<int>(m.Z));
    text += ' ';
  }
  return text;
}

TEST(ToolPath, ClosedContoursAreCutWholeAtEachDepthOpenOnesApproachedForEachPass) {
  TCadData circle;
  circle.Kind = ekCircle;
  circle.CenterX = 50, circle.CenterY = 0, circle.Radius = 5;
  const std::vector<TCadData> entities = {LineRecord(0, 0, 10, 0), LineRecord(10, 0, 10, 10),
                                          LineRecord(10, 10, 0, 0), LineRecord(20, 0, 30, 0), circle};
  TMachineSettings settings;
  settings.Post = TPost::LinuxCNC;
  settings.Depth = 2;
  settings.StepDown = 1;
  settings.SafeZ = 5;
  const TToolPath path = PlanToolPath(entities, PlanProgram(4, settings));
  ASSERT_EQ(path.Contours.size(), 3u);
  EXPECT_EQ(Moves(path),
            "R5 T P-1 L L L P-2 L L L "  // the triangle: down again where it ends
            "R5 T P-1 L R5 T P-2 L "     // the open line: back to its start for the second pass
            "R5 T P-1 A P-2 A R5 ");     // the circle
  // Where each move leaves the tool, and to which contour it belongs.
  EXPECT_EQ(path.Moves[1].To.X, 0);
  EXPECT_EQ(path.Moves[11].To.X, 20);
  EXPECT_EQ(path.Moves[14].To.X, 30);  // the retract after the line's first pass
  EXPECT_EQ(path.Moves[14].Contour, 1u);
  EXPECT_EQ(path.Moves.back().To.X, 55);
  EXPECT_EQ(path.Moves.back().Contour, 2u);
}

// A closed contour started at the middle of its longest line, or of its longest arc without a line;
// turned round for climb cutting (an outline clockwise), its arcs about the same centres.
TEST(ToolPath, StartAtTheLongestEdgeAndTurnForTheDirection) {
  const std::vector<TCadData> entities = {LineRecord(0, 0, 30, 0), LineRecord(30, 0, 30, 100),
                                          LineRecord(30, 100, 0, 100), LineRecord(0, 100, 0, 0),
                                          CircleRecord(50, 50, 5)};
  TMachineSettings settings;
  settings.Profile.Start = TStartPoint::LongestEdge;
  const TToolPath drawn = PlanToolPath(entities, PlanProgram(4, settings));
  ASSERT_EQ(drawn.Contours.size(), 2u);
  EXPECT_EQ(drawn.Contours[0].Segments.front().Start.X, 30);
  EXPECT_EQ(drawn.Contours[0].Segments.front().Start.Y, 50);
  EXPECT_EQ(drawn.Contours[0].Segments.size(), 5u) << "the longest line in two";
  EXPECT_NEAR(drawn.Contours[1].Segments.front().Start.X, 45, 1e-12) << "the circle from its far side";
  settings.Direction = TCutDirection::Climb;
  const TToolPath climb = PlanToolPath(entities, PlanProgram(4, settings));
  const std::vector<TCutSegment>& outline = climb.Contours[0].Segments;
  // Turned round, then started at its first longest line: up the left side, clockwise.
  EXPECT_EQ(outline.front().Start.X, 0);
  EXPECT_EQ(outline.front().Start.Y, 50);
  EXPECT_EQ(outline.front().End.Y, 100);
  EXPECT_EQ(climb.Contours[1].Segments.front().Sweep, -180) << "the circle clockwise";
  EXPECT_EQ(climb.Contours[1].Segments.front().Center.X, 50);
}

// A lead that would cross the cut of a neighbour 10 away is made shorter: an arc lead of radius 4 below
// a part's bottom edge would reach down to the neighbour's path, 3 above its top.
TEST(ToolPath, ALeadInTheWayOfAnotherCutIsShortened) {
  const auto square = [](double x0, double y0, double x1, double y1) {
    return std::vector<TCadData>{LineRecord(x0, y0, x1, y0), LineRecord(x1, y0, x1, y1), LineRecord(x1, y1, x0, y1),
                                 LineRecord(x0, y1, x0, y0)};
  };
  TMachineSettings settings;
  for (const auto& [name, value] : {std::pair{"tool-diameter", "6"}, {"side", "outside"}, {"lead-in", "arc"},
                                    {"lead-radius", "4"}, {"start", "longest-edge"}})
    EXPECT_EQ(SetMachineOption(settings, name, value), "") << name;
  std::vector<TCadData> alone = square(0, 0, 20, 20), pair = alone;
  for (const TCadData& e : square(0, -30, 20, -10)) pair.push_back(e);
  const TToolPath free = PlanToolPath(alone, PlanProgram(4, settings));
  EXPECT_NEAR(free.Moves[1].To.X, 6, 1e-9) << "the whole quarter turn";
  EXPECT_NEAR(free.Moves[1].To.Y, -7, 1e-9);
  const TToolPath near = PlanToolPath(pair, PlanProgram(4, settings));
  EXPECT_TRUE(near.Warnings.empty());
  EXPECT_GT(near.Moves[1].To.Y, -7 + 0.1) << "short of the neighbour's path";
  EXPECT_LT(near.Moves[1].To.Y, -3 - 0.1) << "a lead all the same";
}

TEST(ToolPath, AnEmptyDrawingOnlyRetracts) {
  const TToolPath path = PlanToolPath({}, PlanProgram(0, {}));
  EXPECT_TRUE(path.Contours.empty());
  EXPECT_EQ(Moves(path), "R30 ");
}

}  // namespace
