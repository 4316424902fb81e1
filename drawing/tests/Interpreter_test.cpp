// The G-code of every example drawing run through LinuxCNC's standalone interpreter (rs274):
// accepted without a message, every arc with equal start and end radius, every cutting move on
// the drawing and every part of the drawing cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DxfText.h"
#include "drawing/DxfReader.h"
#include "drawing/Dxf_class.h"
#include "drawing/tests/Rs274.h"

namespace {

using namespace dxftext;
using namespace rs274test;

constexpr double kOnPath = 0.002;  // canonical coordinates have four decimals

class Interpreter : public testing::TestWithParam<const char*> {};

TEST_P(Interpreter, AcceptsTheProgramAndCutsExactlyTheDrawing) {
  RS274_OR_SKIP(rs274);
  const std::filesystem::path drawing = SourceDir() / "examples" / GetParam();
  TDxf_Class dxf;
  dxf.ReadDxf(drawing.string());
  std::vector<TCadData> fileOrder;
  {
    TDxfScanner scanner(drawing.string());
    ReadDxfEntities(scanner, fileOrder, {}, nullptr);
  }
  const std::vector<Piece> pieces = DrawingPieces(fileOrder);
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

INSTANTIATE_TEST_SUITE_P(Examples, Interpreter,
                         testing::Values("plate.dxf", "bracket.dxf", "mixed.dxf", "nested.dxf"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).substr(0, std::string(info.param).find('.'));
                         });

}  // namespace
