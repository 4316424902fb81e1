// The bend segment builders: where their walks end compared with the tube computed from the
// program, the text and number variants against each other, the turn correction, the mirrored
// bends, the rotation sign, the colours, and bad cells.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "scenelib/Lumora.h"
#include "scenelib/tests/PartFeedback.h"
#include "scenelib/tests/TubeTables.h"
#include "scenelib/tests/TubeWalk.h"

namespace {

constexpr double kScale = 0.001;
constexpr double kDiameter = 20;
constexpr double kMatrixTolerance = 1e-5;  // GL keeps its matrices in single precision

using NumberRow = std::array<double, 5>;  // length, rotation, angle, radius, side

// A number program as the builders take it: rows of five doubles.
class NumberSteps {
 public:
  NumberSteps(std::vector<NumberRow> rows) : rows_(new double[rows.size()][5]) {
    for (size_t k = 0; k < rows.size(); ++k)
      for (int f = 0; f < 5; ++f) rows_[k][f] = rows[k][f];
  }
  double (*get())[5] { return rows_.get(); }

 private:
  std::unique_ptr<double[][5]> rows_;
};

// The same program as text tables, rows 1..n for number rows 0..n-1, with zero corrections.
TubeTables TablesOf(const std::vector<NumberRow>& rows) {
  TubeTables t(static_cast<int>(rows.size()));
  t.Tube(1000, kDiameter);
  for (size_t k = 0; k < rows.size(); ++k) {
    const int row = static_cast<int>(k) + 1;
    t.Radius(row, rows[k][3]);
    t.Row(row, rows[k][0], rows[k][1], rows[k][2], row);
  }
  return t;
}

enum class Walk { After, Before };

void DrawNumbers(Walk walk, int last, std::vector<NumberRow> rows, float sign = 1) {
  NumberSteps steps(std::move(rows));
  (walk == Walk::After ? vMakeBendAfterPipe : vMakeBendBeforPipe)(last, kDiameter, steps.get(), sign);
}

void DrawText(Walk walk, int count, TubeTables& t, int sign = 1) {
  (walk == Walk::After ? MakeBendAfterPipe : MakeBendBeforPipe)(
      count, t.tube, t.radiusA.get(), t.radiusB.get(), t.bends.get(), t.details.get(), sign);
}

Point3 AxisY(const Frame& m) { return {m[4], m[5], m[6]}; }
bool SameFrame(const Frame& a, const Frame& b) {
  for (int i = 0; i < 16; ++i)
    if (std::fabs(a[i] - b[i]) > kMatrixTolerance) return false;
  return true;
}

class SegmentTest : public PartTest {
 protected:
  const Point3 bendGrey_ = ByteColour(80, 80, 80);

  bool IsBend(const FedPrimitive& p) const { return Distance(p.vertices[0].value, bendGrey_) < 1e-3; }
};

// ---- Where the walks end ----

struct WalkCase {
  const char* name;
  std::vector<NumberRow> rows;
};

void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.name; }

class SegmentWalkTest : public SegmentTest, public ::testing::WithParamInterface<WalkCase> {};

// The walk runs from the given row back to the tube's start; how far it gets and how the tube's
// direction has turned on the way follow from the program alone.
TEST_P(SegmentWalkTest, WalksEndAtTheTubeStartAThousandthOfTheProgramAway) {
  const std::vector<NumberRow>& rows = GetParam().rows;
  const int last = static_cast<int>(rows.size()) - 1;
  for (Walk walk : {Walk::After, Walk::Before}) {
    SCOPED_TRACE(walk == Walk::After ? "after" : "before");
    std::vector<TubeStep> steps;
    for (int k = 0; k <= last; ++k) {
      const bool bent = walk == Walk::After || k < last;  // the before walk stops short of the last bend
      steps.push_back({rows[k][0] * kScale, rows[k][1], rows[k][3] * kScale, bent ? rows[k][2] : 0});
    }
    const TubeShape expected = WalkTube(steps);
    const Frame numbers = FrameAfter([&] { DrawNumbers(walk, last, rows); });
    EXPECT_NEAR(Distance(Origin(numbers), {0, 0, 0}), expected.chord, kMatrixTolerance * expected.chord);
    EXPECT_NEAR(AxisY(numbers).y, expected.endsTurnCos, kMatrixTolerance);

    TubeTables t = TablesOf(rows);
    const Frame text = FrameAfter([&] { DrawText(walk, last + 1, t); });
    EXPECT_TRUE(SameFrame(text, numbers)) << "the text tables walk as the numbers";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, SegmentWalkTest,
    ::testing::Values(
        WalkCase{"one_row", {{300, 0, 90, 100, 0}}},
        WalkCase{"u_turn", {{100, 0, 90, 50, 0}, {200, 0, 90, 50, 0}, {100, 0, 0, 50, 0}}},
        WalkCase{"space_bends",
                 {{100, 0, 90, 50, 0}, {150, 90, 60, 40, 0}, {100, 45, 120, 60, 0}, {80, 30, 45, 50, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Rows and corrections ----

TEST_F(SegmentTest, WalksThatDrawNothingOrOnlyTheStartingStraight) {
  TubeTables t = TablesOf({{100, 10, 90, 50, 0}, {200, 20, 45, 50, 0}});
  const std::vector<NumberRow> rows{{100, 10, 90, 50, 0}, {200, 20, 45, 50, 0}};
  struct Case {
    const char* name;
    std::function<void()> draw;
    double straight;  // 0: nothing drawn
  };
  for (const Case& c : {Case{"after from row 0", [&] { DrawText(Walk::After, 0, t); }, 0},
                        Case{"before from row 1", [&] { DrawText(Walk::Before, 1, t); }, 100},
                        Case{"before from row -1", [&] { DrawText(Walk::Before, -1, t); }, 0},
                        Case{"numbers after from -1", [&] { DrawNumbers(Walk::After, -1, rows); }, 0},
                        Case{"numbers before from -1", [&] { DrawNumbers(Walk::Before, -1, rows); }, 0},
                        Case{"numbers before from 0", [&] { DrawNumbers(Walk::Before, 0, rows); }, 100}}) {
    SCOPED_TRACE(c.name);
    const FedPrimitives drawn = Capture(c.draw);
    EXPECT_EQ(drawn.empty(), c.straight == 0);
    for (const FedPrimitive& p : drawn) EXPECT_FALSE(IsBend(p));
    const Frame m = FrameAfter(c.draw);
    EXPECT_NEAR(m[13], -c.straight * kScale, 1e-7) << "moved along -y by the straight part";
  }
}

// The turn correction turns the frame after the bend but leaves the drawn bend as it is.
TEST_F(SegmentTest, TurnCorrectionTurnsTheFrameNotTheDrawnBend) {
  TubeTables t = TablesOf({{0, 0, 90, 50, 0}});
  t.Detail(1, detail_cell::TurnCorrection) = "2";
  const Frame m = FrameAfter([&] { DrawText(Walk::After, 1, t); });
  const double turned = 92 * std::numbers::pi / 180;
  EXPECT_TRUE(Distance(AxisY(m), {std::sin(turned), std::cos(turned), 0}) < kMatrixTolerance);

  const double b = 50 * kScale;  // the bend's centre is at (-b, 0, 0), its sweep starts on the +x side
  double widest = 0;
  for (const FedPrimitive& p : Capture([&] { DrawText(Walk::After, 1, t); }))
    if (IsBend(p))
      for (const FedVertex& v : p.vertices) widest = std::max(widest, std::atan2(-v.at.y, v.at.x + b));
  EXPECT_NEAR(widest * 180 / std::numbers::pi, 90, 0.1);
}

// A row whose column 7 is no whole number or below 1 takes radius row 1.
TEST_F(SegmentTest, UnreadableRadiusRowTakesRowOne) {
  auto frame = [](const char* radiusRow) {
    TubeTables t = TablesOf({{100, 0, 90, 50, 0}, {100, 0, 90, 80, 0}});
    t.bends[2][bend_col::RadiusRow] = radiusRow;
    return FrameAfter([&] { DrawText(Walk::After, 2, t); });
  };
  const Frame rowOne = frame("1");
  for (const char* cell : {"x", "0", "-4"})
    EXPECT_TRUE(SameFrame(frame(cell), rowOne)) << "column 7 " << cell;
  EXPECT_FALSE(SameFrame(frame("2"), rowOne));
}

// ---- Mirrors ----

// A non-zero side mirrors the bend across the plane x = 0: the tube goes on to the other side.
TEST_F(SegmentTest, OtherSideMirrorsTheBend) {
  struct Case {
    Walk walk;
    int last;
    std::vector<NumberRow> rows;  // the bent row's side field is set below
    int bent;
  };
  for (const Case& c : {Case{Walk::After, 0, {{300, 0, 60, 400, 0}}, 0},
                        Case{Walk::Before, 1, {{200, 0, 45, 300, 0}, {100, 0, 0, 300, 0}}, 0}}) {
    for (double side : {1.0, -1.0, 2.0}) {
      SCOPED_TRACE(::testing::Message() << (c.walk == Walk::After ? "after" : "before") << ", side " << side);
      std::vector<NumberRow> mirrored = c.rows;
      mirrored[c.bent][4] = side;
      const Frame plain = FrameAfter([&] { DrawNumbers(c.walk, c.last, c.rows); });
      const Frame other = FrameAfter([&] { DrawNumbers(c.walk, c.last, mirrored); });
      const Point3 p = Origin(plain), q = Origin(other);
      EXPECT_TRUE(Distance(q, {-p.x, p.y, p.z}) < kMatrixTolerance) << q.x << " " << q.y << " " << q.z;
      const Point3 a = AxisY(plain), b = AxisY(other);
      EXPECT_TRUE(Distance(b, {-a.x, a.y, a.z}) < kMatrixTolerance);

      // The drawn bend lies on the other side of the walk's start as well.
      auto bendSide = [&](const std::vector<NumberRow>& rows) {
        double x = 0;
        for (const FedPrimitive& p : Capture([&] { DrawNumbers(c.walk, c.last, rows); }))
          if (IsBend(p))
            for (const FedVertex& v : p.vertices) x += v.at.x;
        return x;
      };
      EXPECT_NEAR(bendSide(mirrored), -bendSide(c.rows), 1e-3 * std::fabs(bendSide(c.rows)));
    }
  }
}

// Reversing every rotation about the tube's axis draws the tube mirrored across the plane z = 0.
TEST_F(SegmentTest, NegativeRotationSignMirrorsTheTube) {
  const std::vector<NumberRow> rows{{100, 0, 90, 50, 0}, {150, 90, 60, 40, 0}, {100, 45, 120, 60, 0}};
  for (Walk walk : {Walk::After, Walk::Before}) {
    SCOPED_TRACE(walk == Walk::After ? "after" : "before");
    TubeTables t = TablesOf(rows);
    const std::array<Frame, 2> text{FrameAfter([&] { DrawText(walk, 3, t, 1); }),
                                    FrameAfter([&] { DrawText(walk, 3, t, -1); })};
    const std::array<Frame, 2> numbers{FrameAfter([&] { DrawNumbers(walk, 2, rows, 1); }),
                                       FrameAfter([&] { DrawNumbers(walk, 2, rows, -1); })};
    for (const auto* frames : {&text, &numbers}) {
      const Point3 p = Origin((*frames)[0]), q = Origin((*frames)[1]);
      EXPECT_GT(std::fabs(p.z), 1e-3) << "the program leaves the plane z = 0";
      EXPECT_TRUE(Distance(q, {p.x, p.y, -p.z}) < kMatrixTolerance);
    }
  }
}

// ---- Colours ----

TEST_F(SegmentTest, BendsAreGreyAndStraightsFullColourWithTheirComponentsAboveOneKept) {
  TubeTables t = TablesOf({{100, 0, 90, 50, 0}});
  size_t bends = 0, straights = 0;
  for (const FedPrimitive& p : Capture([&] { DrawText(Walk::After, 1, t); })) {
    if (IsBend(p))
      ++bends;
    else if (Distance(p.vertices[0].value, {1, 1, 1}) < 1e-6)  // (3, 1, 2) clamped by GL as it draws
      ++straights;
  }
  EXPECT_GT(bends, 0u);
  EXPECT_GT(straights, 0u);
  const Point3 current = CurrentColour();
  EXPECT_TRUE(Distance(current, {3, 1, 2}) < 1e-6) << current.x << " " << current.y << " " << current.z;
}

// ---- Bad cells ----

TEST_F(SegmentTest, BadCellRaisesNamingItsTextBeforeAnythingIsDrawn) {
  struct Case {
    const char* where;
    std::function<AnsiString&(TubeTables&)> cell;
    const char* text;
  };
  for (const Case& c :
       {Case{"diameter", [](TubeTables& t) -> AnsiString& { return t.tube[tube_cell::Diameter]; }, "20 mm"},
        Case{"length correction of row 1",
             [](TubeTables& t) -> AnsiString& { return t.Detail(1, detail_cell::LengthCorrection); }, ""},
        Case{"rotation of row 2", [](TubeTables& t) -> AnsiString& { return t.bends[2][bend_col::Rotation]; },
             "x"},
        Case{"radius of row 2", [](TubeTables& t) -> AnsiString& { return t.radiusA[2][radius_col::Radius]; },
             "?"}}) {
    for (Walk walk : {Walk::After, Walk::Before}) {
      SCOPED_TRACE(::testing::Message() << c.where << (walk == Walk::After ? ", after" : ", before"));
      TubeTables t = TablesOf({{100, 10, 90, 50, 0}, {200, 20, 45, 50, 0}, {100, 0, 0, 50, 0}});
      c.cell(t) = c.text;
      bool raised = false;
      const FedPrimitives drawn = Capture([&] {
        try {
          DrawText(walk, 3, t);
        } catch (const EConvertError& e) {
          raised = true;
          EXPECT_THAT(e.what(), ::testing::HasSubstr("'" + std::string(c.text) + "'"));
        }
      });
      EXPECT_TRUE(raised);
      EXPECT_TRUE(drawn.empty());
    }
  }
}

}  // namespace
