// The G-code of every example drawing, and of the drawings the token reader read wrong, run through
// LinuxCNC's standalone interpreter (rs274): accepted without a message, every arc with equal start
// and end radius, every cutting move on the drawing and every part of the drawing cut. For those
// drawings the drawing is stated here, apart from any reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DxfText.h"
#include "drawing/DxfReader.h"
#include "drawing/Dxf_class.h"
#include "drawing/tests/Rs274.h"

namespace {

using dxftext::SourceDir;
using namespace rs274test;

constexpr double kOnPath = 0.002;  // canonical coordinates have four decimals

// A drawing of the repository (examples/ or a test fixture) and what it holds: as stated here, as
// read from a twin drawn out without blocks, or else as the reader reads it.
struct TDrawingCase {
  const char* file;
  std::vector<Piece> drawing;
  const char* twin = nullptr;
};

constexpr double kQuarter = 0.41421356237309503;  // the bulge of a quarter circle, tan(90 / 4 degrees)

std::vector<Piece> Joined(std::vector<Piece> pieces, const std::vector<Piece>& more) {
  pieces.insert(pieces.end(), more.begin(), more.end());
  return pieces;
}

const TDrawingCase kDrawings[] = {
    {"examples/plate.dxf", {}},
    {"examples/bracket.dxf", {}},
    {"examples/mixed.dxf", {}},
    {"examples/nested.dxf", {}},
    {"examples/faceplate.dxf", {}},
    {"examples/r12_plate.dxf",
     {Straight(10, 0, 110, 0), Segment(110, 0, 120, 10, kQuarter), Straight(120, 10, 120, 70),
      Segment(120, 70, 110, 80, kQuarter), Straight(110, 80, 10, 80), Segment(10, 80, 0, 70, kQuarter),
      Straight(0, 70, 0, 10), Segment(0, 10, 10, 0, kQuarter), Circle(20, 20, 5), Circle(100, 20, 5),
      Circle(20, 60, 5), Circle(100, 60, 5), Straight(45, 30, 75, 30), Segment(75, 30, 75, 40, 1),
      Straight(75, 40, 45, 40), Segment(45, 40, 45, 30, 1), ArcDegrees(60, 52, 8, 0, 180),
      Straight(68, 52, 52, 52)}},
    {"examples/blocks_panel.dxf", {}, "drawing/tests/fixtures/exploded/blocks_panel.dxf"},
    {"examples/cam_plate.dxf", {}},
    {"drawing/tests/fixtures/faulty/constant_width.dxf",
     Joined(Rectangle(40, 0, 80, 30), {Circle(60, 15, 5)})},
    {"drawing/tests/fixtures/faulty/thickness_and_widths.dxf",
     {Straight(10, 0, 50, 0), Straight(50, 0, 50, 20), Straight(50, 20, 20, 20),
      Segment(20, 20, 10, 0, 0.5)}},
    {"drawing/tests/fixtures/faulty/text_with_line.dxf",
     {Straight(0, 0, 30, 0), Straight(30, 0, 30, 30), ArcDegrees(30, 15, 15, 90, 270), Circle(15, 15, 3)}},
    {"drawing/tests/fixtures/faulty/handles_31.dxf", Joined(Rectangle(0, 0, 40, 25), {Circle(20, 12.5, 4)})},
    {"drawing/tests/fixtures/faulty/lines_without_z.dxf",
     Joined(Rectangle(0, 0, 60, 40), {Circle(30, 20, 8), ArcDegrees(30, 20, 12, 0, 180)})},
    // Circles, an arc, a line and a polyline of no extent, away from the plate: not cut at all.
    {"drawing/tests/fixtures/faulty/no_extent.dxf", Joined(Rectangle(10, 10, 70, 50), {Circle(40, 30, 8)})},
    // Arcs whose ends lie a hair apart: each cut whole, as the circle it nearly is.
    {"drawing/tests/fixtures/faulty/nearly_full_arcs.dxf",
     Joined(Rectangle(0, 0, 100, 60), {Circle(25, 30, 2.5), Circle(50, 30, 10), Circle(78, 30, 12)})},
    // An arc and a circle that start 0.003 from where the piece before them ends: each on its own circle.
    {"drawing/tests/fixtures/faulty/joined_gap.dxf",
     {Straight(0, 0, 60, 0), ArcDegrees(60.003, 10, 10, 270, 360), Straight(70.003, 10, 70.003, 50),
      Straight(70.003, 50, 0, 50), Straight(0, 50, 0, 0), Circle(-9.997, 0, 10), Circle(50, 35, 5)}},
    {"drawing/tests/fixtures/faulty/no_subclass_markers.dxf",
     {Straight(0, 0, 80, 0), Straight(80, 0, 80, 50), Segment(80, 50, 80, 70, 1), Straight(80, 70, 0, 70),
      Straight(0, 70, 0, 0), Circle(20, 20, 6), Circle(60, 20, 6), ArcDegrees(40, 50, 10, 180, 360)}},
};

class Interpreter : public testing::TestWithParam<TDrawingCase> {};

TEST_P(Interpreter, AcceptsTheProgramAndCutsExactlyTheDrawing) {
  RS274_OR_SKIP(rs274);
  const std::filesystem::path drawing = SourceDir() / GetParam().file;
  TDxf_Class dxf;
  dxf.ReadDxf(drawing.string());
  const TDrawingCase& c = GetParam();
  const std::filesystem::path stated = c.twin ? SourceDir() / c.twin : drawing;
  const std::vector<Piece> pieces =
      c.drawing.empty() ? DrawingPieces(ReadDxfFile(stated.string()).Entities) : c.drawing;
  ASSERT_FALSE(pieces.empty());

  std::string program;
  for (const AnsiString& line : dxf.GCode) program += line + "\n";
  const Interpretation interpretation = Interpret(rs274, program + "M2\n");
  EXPECT_TRUE(Accepted(interpretation));

  const std::vector<Move> moves = CanonicalMoves(interpretation.canon);
  ASSERT_FALSE(moves.empty());
  std::vector<Piece> cuts;
  // The first move starts where the interpreter starts, not at a point of the program.
  for (size_t m = 1; m < moves.size(); ++m) {
    if (moves[m].z0 > 0 && moves[m].z1 > 0) continue;
    cuts.push_back(moves[m].path);
    for (int i = 0; i <= 32; ++i) {
      const double t = i / 32.0, x = moves[m].path.X(t), y = moves[m].path.Y(t);
      ASSERT_LT(DistanceToPieces(pieces, x, y), kOnPath)
          << "cutting move " << m << " leaves the drawing at (" << x << ", " << y << ")";
    }
  }
  for (size_t p = 0; p < pieces.size(); ++p) {
    for (int i = 0; i <= 64; ++i) {
      const double t = i / 64.0, x = pieces[p].X(t), y = pieces[p].Y(t);
      ASSERT_LT(DistanceToPieces(cuts, x, y), kOnPath)
          << "part " << p << " of the drawing is not cut at (" << x << ", " << y << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Drawings, Interpreter, testing::ValuesIn(kDrawings),
                         [](const testing::TestParamInfo<TDrawingCase>& info) {
                           const std::string file = std::filesystem::path(info.param.file).stem().string();
                           return std::string(info.param.file).starts_with("examples/") ? "example_" + file
                                                                                        : "fixture_" + file;
                         });

}  // namespace
