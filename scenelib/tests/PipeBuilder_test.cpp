// MakePipe3D driven with small bend programs: the split between its two lists, the tube the two
// lists draw together, the highlighted row, the bend primitives of a square tube, the rewritten
// column 7 and what a bad cell leaves behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <vector>

#include "scenelib/Lumora.h"
#include "scenelib/tests/PartFeedback.h"
#include "scenelib/tests/TubeTables.h"
#include "scenelib/tests/TubeWalk.h"

namespace {

constexpr double kPi = std::numbers::pi;
// GL keeps its matrices in single precision.
constexpr double kMatrixTolerance = 1e-5;

// Parameterised cases print as their names.
template <class Case>
requires requires(Case c) { c.name; }
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

struct Step {
  double length, rotation = 0, angle = 0;
  int radiusRow = 1;
};

TubeTables Program(const std::vector<Step>& steps, double totalLength, std::vector<double> radii = {1}) {
  TubeTables t(static_cast<int>(std::max(steps.size(), radii.size())));
  t.Tube(totalLength, 1);
  for (size_t r = 0; r < radii.size(); ++r) t.Radius(static_cast<int>(r) + 1, radii[r]);
  for (size_t k = 0; k < steps.size(); ++k) {
    const Step& s = steps[k];
    t.Row(static_cast<int>(k) + 1, s.length, s.rotation, s.angle, s.radiusRow);
  }
  return t;
}

class PipeTest : public PartTest {
 protected:
  GLuint base_ = glGenLists(2) - 1;
  float half_ = -1;

  void TearDown() override {
    glDeleteLists(base_ + 1, 2);
    PartTest::TearDown();
  }
  void Build(TubeTables& t, int count, int currentRow = 0, int mode = 0, int mirror = 0) {
    MakePipe3D(false, count, t.tube, t.radiusA.get(), t.radiusB.get(), t.bends.get(), t.details.get(), base_,
               nullptr, &half_, currentRow, mode, mirror);
  }
  Frame FrameOf(int list) {
    return FrameAfter([&] { glCallList(base_ + list); });
  }
  bool Shows(int list, Point3 colour) {
    for (const FedPrimitive& p : Capture([&] { glCallList(base_ + list); }))
      for (const FedVertex& v : p.vertices)
        if (Distance(v.value, colour) < 1e-3) return true;
    return false;
  }
  // The first row of the forward list, found by highlighting one row after the other.
  int SplitRow(TubeTables& t, int count) {
    const Point3 highlight = ByteColour(120, 60, 60);
    for (int row = 1; row <= count; ++row) {
      Build(t, count, row);
      if (Shows(1, highlight)) return row;
    }
    return 0;
  }
};

// ---- The split row ----

struct SplitCase {
  const char* name;
  std::vector<Step> steps;
  double totalLength;
  int split;
  std::function<void(TubeTables&)> adjust = [](TubeTables&) {};
};

class PipeSplitTest : public PipeTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(PipeSplitTest, ForwardListStartsAtTheRowThatPassesHalfTheLength) {
  const SplitCase& c = GetParam();
  TubeTables t = Program(c.steps, c.totalLength, {1, 3});
  c.adjust(t);
  const int count = static_cast<int>(c.steps.size());
  EXPECT_EQ(SplitRow(t, count), c.split);
  EXPECT_FLOAT_EQ(half_, c.totalLength / 2);
}

const std::vector<Step> kStraights{{1}, {2}, {4}, {8}};  // running lengths 1, 3, 7, 15
// A bend of pi/2 after the first straight, whose radius row 1 no other row uses.
const std::vector<Step> kQuarterFirst{{1, 0, 90}, {1, 0, 0, 2}, {1, 0, 0, 2}};

INSTANTIATE_TEST_SUITE_P(
    Cases, PipeSplitTest,
    ::testing::Values(
        SplitCase{"passed_at_row_3", kStraights, 10, 3},
        SplitCase{"passed_at_the_last_row", kStraights, 28, 4},
        SplitCase{"row_1_alone_passes_so_2", kStraights, 1, 2},
        SplitCase{"reaching_half_exactly_is_not_passing", kStraights, 30, 2},
        SplitCase{"never_passed_with_3_rows_so_1", {{1}, {2}, {4}}, 100, 1},
        SplitCase{"bend_length_counts", kQuarterFirst, 8, 3},
        SplitCase{"override_arc_replaces_the_bend_length", kQuarterFirst, 8, 2,
                  [](TubeTables& t) { t.Override(t.radiusA.get(), 1, 1, 5); }},
        SplitCase{"override_off_by_detail_8_3", kQuarterFirst, 8, 3,
                  [](TubeTables& t) {
                    t.Override(t.radiusA.get(), 1, 1, 5);
                    t.Detail(1, detail_cell::OverrideOff) = "1";
                  }},
        SplitCase{"override_on_when_detail_8_3_is_no_number", kQuarterFirst, 8, 2,
                  [](TubeTables& t) {
                    t.Override(t.radiusA.get(), 1, 1, 5);
                    t.Detail(1, detail_cell::OverrideOff) = "none";
                  }},
        // Row 1 bends by table B, radius 3 or an arc of 5, but the split reads table A's radius 1.
        SplitCase{"split_takes_table_A_whatever_column_8", kQuarterFirst, 8, 3,
                  [](TubeTables& t) {
                    for (int k = 1; k <= 3; ++k) t.bends[k][bend_col::RadiusTable] = "1";
                    t.radiusB[1][radius_col::Radius] = "3";
                    t.Override(t.radiusB.get(), 1, 1, 5);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The tube both lists draw ----

struct TubeCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<double> radii;
  std::function<void(TubeTables&)> adjust = [](TubeTables&) {};
  // The bend that the detail table gives a row instead: {radius, degrees}, degrees -1 for none.
  std::function<std::pair<double, double>(int)> overrideBend = [](int) { return std::pair{0.0, -1.0}; };
};

class PipeTubeTest : public PipeTest, public ::testing::WithParamInterface<TubeCase> {};

// Whatever the split, the forward list ends at the tube's end and the backward list at its start,
// facing out along the tube.
TEST_P(PipeTubeTest, BothListsTogetherDrawTheTubeOfTheProgram) {
  const TubeCase& c = GetParam();
  // Total lengths that put the split row at every row in turn: at once, never, and past each row.
  std::vector<double> totals{0.001, 1e9};
  std::vector<TubeStep> steps;
  double running = 0;
  for (size_t k = 0; k < c.steps.size(); ++k) {
    const Step& s = c.steps[k];
    auto [radius, degrees] = c.overrideBend(static_cast<int>(k) + 1);
    if (degrees < 0) radius = c.radii[s.radiusRow - 1], degrees = s.angle;
    steps.push_back({s.length, s.rotation, radius, degrees});
    running += s.length + radius * degrees * kPi / 180;
    totals.push_back(2 * running - 0.001);
  }
  const TubeShape expected = WalkTube(steps);
  const int count = static_cast<int>(c.steps.size());
  for (double total : totals) {
    SCOPED_TRACE(::testing::Message() << "total length " << total);
    TubeTables t = Program(c.steps, total, c.radii);
    c.adjust(t);
    // Rotation mode 1 with mirror 1: column 3 turns the plane by +column 3.
    Build(t, count, 0, 1, 1);
    const Frame forward = FrameOf(1), backward = FrameOf(2);
    const Point3 end = Origin(forward), start = Origin(backward);
    const Point3 endOut{forward[8], forward[9], forward[10]},
        startOut{backward[8], backward[9], backward[10]};
    EXPECT_NEAR(Distance(end, start), expected.chord, expected.chord * kMatrixTolerance);
    EXPECT_NEAR(-Dot(endOut, startOut), expected.endsTurnCos, kMatrixTolerance);
  }
}

std::vector<Step> Straights(int count) { return std::vector<Step>(count, Step{1}); }

INSTANTIATE_TEST_SUITE_P(Programs, PipeTubeTest,
                         ::testing::Values(
                             // A bend angle of 0 still moves to the bend centre and back.
                             TubeCase{"straights", {{3}, {4}, {5}}, {2}},
                             TubeCase{"more_than_fifty_rows", Straights(60), {2}},
                             TubeCase{"one_bend", {{10, 0, 90}, {10}}, {5}},
                             TubeCase{"u_turn", {{10, 0, 90}, {20, 0, 90}, {10}}, {5}},
                             TubeCase{"s_turn", {{10, 0, 90}, {20, 180, 90}, {10}}, {5}},
                             TubeCase{"space_bends_of_two_radii",
                                      {{10, 0, 90}, {15, 90, 60, 2}, {10, 45, 120}, {10, 30, 0}},
                                      {5, 4}},
                             TubeCase{"override_from_the_details",
                                      {{10, 0, 90}, {15, 90, 60, 2}, {10}},
                                      {5, 5},
                                      [](TubeTables& t) { t.Override(t.radiusA.get(), 2, 8, 8 * kPi / 3); },
                                      [](int k) {
                                        return std::pair{8.0, k == 2 ? 60.0 : -1.0};
                                      }},
                             TubeCase{"override_without_radius_draws_no_bend",
                                      {{10, 0, 90}, {15, 90, 60, 2}, {10}},
                                      {5, 5},
                                      [](TubeTables& t) { t.Override(t.radiusA.get(), 2, 0, 10); },
                                      [](int k) {
                                        return std::pair{0.0, k == 2 ? 0.0 : -1.0};
                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The bending plane ----

struct PlaneCase {
  const char* name;
  int mode, mirror;
  const char* table;  // column 8 of both rows
  double degrees;     // the turn of the plane before the first bend
};

class PipePlaneTest : public PipeTest, public ::testing::WithParamInterface<PlaneCase> {};

// A plane turned by theta sends the tube after a 90 degree bend along (cos theta, sin theta, 0),
// the tube having started along -z.
TEST_P(PipePlaneTest, PlaneRotationTurnsTheFirstBend) {
  const PlaneCase& c = GetParam();
  TubeTables t = Program({{2, 30, 90}, {2}}, 1e9);
  t.bends[1][bend_col::RadiusTable] = t.bends[2][bend_col::RadiusTable] = c.table;
  Build(t, 2, 0, c.mode, c.mirror);
  const Frame forward = FrameOf(1);
  const double theta = c.degrees * kPi / 180;
  EXPECT_NEAR(forward[8], std::cos(theta), kMatrixTolerance);
  EXPECT_NEAR(forward[9], std::sin(theta), kMatrixTolerance);
  EXPECT_NEAR(forward[10], 0, kMatrixTolerance);
}

INSTANTIATE_TEST_SUITE_P(Cases, PipePlaneTest,
                         ::testing::Values(PlaneCase{"mode_1_mirror_0", 1, 0, "0", 150},
                                           PlaneCase{"mode_1_mirror_1", 1, 1, "0", 210},
                                           PlaneCase{"mode_0_mirror_0", 0, 0, "0", 210},
                                           PlaneCase{"mode_0_mirror_2", 0, 2, "0", 150},
                                           PlaneCase{"row_1_column_8_turns_over", 1, 0, "1", 330},
                                           PlaneCase{"row_1_other_table_no_turn_over", 1, 0, "2", 150}),
                         [](const auto& info) { return std::string(info.param.name); });

// A change of column 8 turns the plane over, except at the last two rows.
TEST_F(PipeTest, ChangeOfTableTurnsThePlaneOverExceptAtTheLastTwoRows) {
  struct Case {
    const char* tables;
    bool turnsOver;
  };
  auto endFrame = [&](const char* tables) {
    TubeTables t = Program({{2, 0, 90}, {2, 0, 90}, {2, 0, 90}, {2, 0, 90}, {2}}, 1e9);
    for (int k = 1; k <= 5; ++k) t.bends[k][bend_col::RadiusTable] = std::string(1, tables[k - 1]);
    Build(t, 5);
    return FrameOf(1);
  };
  const Frame plain = endFrame("00000");
  for (const Case c :
       {Case{"00222", true}, Case{"00022", false}, Case{"00002", false}, Case{"02222", true}}) {
    const Frame f = endFrame(c.tables);
    EXPECT_EQ(Distance(Origin(f), Origin(plain)) > 1e-3, c.turnsOver) << "column 8 of the rows: " << c.tables;
  }
}

// ---- Highlight and primitives ----

TEST_F(PipeTest, CurrentRowIsHighlightedInTheListThatDrawsIt) {
  const Point3 straight = ByteColour(120, 60, 60), bend = ByteColour(120, 80, 80);
  for (bool square : {false, true}) {
    TubeTables t = Program({{4, 0, 90}, {4, 0, 90}, {4, 0, 90}, {4}}, 1e9, {3});
    t.Tube(1e9, 1, square);
    for (int row : {1, 3}) {  // the split row is 2
      SCOPED_TRACE(::testing::Message() << (square ? "square" : "round") << " tube, current row " << row);
      Build(t, 4, row);
      const int drawing = row < 2 ? 2 : 1, other = 3 - drawing;
      EXPECT_TRUE(Shows(drawing, straight));
      EXPECT_TRUE(Shows(drawing, bend));
      EXPECT_FALSE(Shows(other, straight));
      EXPECT_FALSE(Shows(other, bend));
    }
  }
}

// Of a square tube's bends, the current row in table B and overridden bends of table B are round.
TEST_F(PipeTest, SquareTubeBendsAreSquareRingsOrRoundByRowTableAndOverride) {
  struct Case {
    bool current;
    const char* table;
    bool overridden;
    bool round;
  };
  for (const Case c :
       {Case{true, "0", false, false}, Case{true, "0", true, false}, Case{true, "1", false, true},
        Case{false, "0", false, false}, Case{false, "0", true, false}, Case{false, "1", true, true},
        Case{false, "1", false, false}}) {
    SCOPED_TRACE(::testing::Message()
                 << "current " << c.current << ", column 8 " << c.table << ", override " << c.overridden);
    TubeTables t = Program({{2, 0, 90}, {2}}, 1e9, {3});
    t.Tube(1e9, 1, true);
    t.bends[1][bend_col::RadiusTable] = t.bends[2][bend_col::RadiusTable] = c.table;
    if (c.overridden)
      t.Override(c.table == std::string("0") ? t.radiusA.get() : t.radiusB.get(), 1, 3, 3 * kPi / 2);
    Build(t, 2, c.current ? 1 : 0);
    // Boxes and a 32-step square ring make a few hundred triangles, a round torus thousands.
    const size_t triangles = Capture([&] { glCallList(base_ + 1); }).size();
    EXPECT_EQ(triangles > 1000, c.round) << triangles << " triangles";
  }
}

// A square tube without bends is all boxes: the forward list has the split marker and plate, two
// straights, the end plate and end block; the backward list, with no rows, only its end block.
TEST_F(PipeTest, SquareTubeForwardEndHasAPlateLikeItsStart) {
  TubeTables t = Program({{4}, {4}}, 1e9);
  t.Tube(1e9, 2, true);
  Build(t, 2);
  const FedPrimitives forward = Capture([&] { glCallList(base_ + 1); });
  const FedPrimitives backward = Capture([&] { glCallList(base_ + 2); });
  const size_t perBox = backward.size();  // six faces, however GL splits them
  ASSERT_GT(perBox, 0u);
  EXPECT_EQ(forward.size(), 6 * perBox);
  // The end plate, the fifth box, lies 0.05 either side of the tube's end at z = -8, 2 wide.
  std::vector<FedVertex> plate;
  for (size_t i = 4 * perBox; i < 5 * perBox; ++i)
    plate.insert(plate.end(), forward[i].vertices.begin(), forward[i].vertices.end());
  const Bounds b = BoundsOf(plate);
  EXPECT_NEAR(b.low.z, -8.05, 1e-3);
  EXPECT_NEAR(b.high.z, -7.95, 1e-3);
  EXPECT_NEAR(b.high.x - b.low.x, 2, 1e-3);
  EXPECT_NEAR(b.high.y - b.low.y, 2, 1e-3);
}

// ---- Tables in and out ----

TEST_F(PipeTest, ColumnSevenBelowOneIsRewrittenAndEveryUnreadableRowSelectsRowOne) {
  struct Case {
    const char* cell;
    const char* after;
    bool likeRowOne;
  };
  auto build = [&](const char* cell) {
    TubeTables t = Program({{4, 0, 90}, {4, 0, 90}, {4}}, 1e9, {3, 5});
    t.bends[1][bend_col::RadiusRow] = cell;
    Build(t, 3);
    return std::pair{t.bends[1][bend_col::RadiusRow], FrameOf(1)};
  };
  const Frame rowOne = build("1").second;
  for (const Case c :
       {Case{"0", "1", true}, Case{"-3", "1", true}, Case{"abc", "abc", true}, Case{"2", "2", false}}) {
    const auto [after, frame] = build(c.cell);
    EXPECT_EQ(after, c.after) << "column 7 was " << c.cell;
    EXPECT_EQ(Distance(Origin(frame), Origin(rowOne)) < 1e-3, c.likeRowOne) << "column 7 was " << c.cell;
  }
}

// Lists the caller compiled before: a translation along x each, to see whether they were replaced.
class PipeKeepsListsTest : public PipeTest {
 protected:
  void SetUp() override {
    PipeTest::SetUp();
    for (int list : {1, 2}) {
      glNewList(base_ + list, GL_COMPILE);
      glTranslated(list * 7, 0, 0);
      glEndList();
    }
  }
  void ExpectListsKept() {
    for (int list : {1, 2}) EXPECT_NEAR(Origin(FrameOf(list)).x, list * 7, 1e-12) << "list " << list;
  }
};

TEST_F(PipeKeepsListsTest, FewerThanTwoRowsCompileNothing) {
  TubeTables t = Program({{4}, {4}}, 10);
  Build(t, 1);
  ExpectListsKept();
  EXPECT_EQ(half_, -1);
}

TEST_F(PipeKeepsListsTest, BadCellRaisesNamingItsTextAndLeavesNoListOpenAndTheListsKept) {
  struct Case {
    const char* where;
    std::function<AnsiString&(TubeTables&)> cell;
    const char* text;
    bool halfWritten;
  };
  for (const Case& c :
       {Case{"diameter", [](TubeTables& t) -> AnsiString& { return t.tube[tube_cell::Diameter]; }, "2,5mm",
             false},
        Case{"section", [](TubeTables& t) -> AnsiString& { return t.tube[tube_cell::Section]; }, "round",
             true},
        Case{"length of the last row",
             [](TubeTables& t) -> AnsiString& { return t.bends[3][bend_col::Length]; }, "1O", true},
        Case{"rotation", [](TubeTables& t) -> AnsiString& { return t.bends[2][bend_col::Rotation]; }, "",
             true},
        Case{"radius", [](TubeTables& t) -> AnsiString& { return t.radiusA[1][radius_col::Radius]; }, "r5",
             true},
        Case{"override arc",
             [](TubeTables& t) -> AnsiString& {
               t.Override(t.radiusA.get(), 2, 3, 4);
               return t.Detail(2, detail_cell::OverrideArc);
             },
             "4..", true}}) {
    SCOPED_TRACE(c.where);
    TubeTables t = Program({{4, 0, 90}, {4, 0, 90}, {4}}, 10, {3});
    c.cell(t) = c.text;
    half_ = -1;
    try {
      Build(t, 3);
      ADD_FAILURE() << "no conversion error";
    } catch (const EConvertError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr("'" + std::string(c.text) + "'"));
    }
    GLint open = -1;
    glGetIntegerv(GL_LIST_INDEX, &open);
    EXPECT_EQ(open, 0);
    EXPECT_EQ(half_ == 5, c.halfWritten);
    ExpectListsKept();
  }
}

}  // namespace
