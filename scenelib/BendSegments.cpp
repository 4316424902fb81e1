// The bend segment builders: each walk is first planned as a list of moves with every cell
// converted and scaled, then drawn at the current matrix.
#include "scenelib/BendSegments.h"

#include <GL/gl.h>

#include <vector>

#include "platform/vcl/NumberText.h"
#include "scenelib/MachineParts.h"
#include "scenelib/PartPrimitives.h"
#include "scenelib/RadiusRow.h"

namespace {

// Program units are drawn at a thousandth; the tube radius is half the diameter, so 0.0005.
constexpr double kScale = 0.001;

struct WalkMove {
  enum class Kind { Bend, Straight, Rotation } kind;
  double value = 0;   // Bend: sweep in degrees; Straight: length; Rotation: degrees about y
  double turn = 0;    // Bend: turn of the frame after the bend, degrees
  double radius = 0;  // Bend: centre-line radius
  bool otherSide = false;
};

// The moves of the text variants, read from the tables of a bend program.
class TextProgram {
 public:
  TextProgram(AnsiString (*radiusTable)[11], AnsiString (*bendTable)[11], AnsiString (*details)[11][11],
              int rotationSign)
      : radiusTable_(radiusTable), bendTable_(bendTable), details_(details), rotationSign_(rotationSign) {}

  WalkMove Bend(int k) const {
    const double angle = StrToFloat(bendTable_[k][bend_col::Angle]);
    const double turn = angle + StrToFloat(DetailCell(details_[k], detail_cell::TurnCorrection));
    const double radius = StrToFloat(radiusTable_[RadiusRowOf(bendTable_[k])][radius_col::Radius]);
    return {WalkMove::Kind::Bend, angle, turn, radius * kScale};
  }
  WalkMove Straight(int k) const {
    const double length = StrToFloat(bendTable_[k][bend_col::Length]) +
                          StrToFloat(DetailCell(details_[k], detail_cell::LengthCorrection));
    return {WalkMove::Kind::Straight, length * kScale};
  }
  WalkMove Rotation(int k) const {
    const double rotation = StrToFloat(bendTable_[k][bend_col::Rotation]) +
                            StrToFloat(DetailCell(details_[k], detail_cell::RotationCorrection));
    return {WalkMove::Kind::Rotation, rotation * rotationSign_};
  }

 private:
  AnsiString (*radiusTable_)[11];
  AnsiString (*bendTable_)[11];
  AnsiString (*details_)[11][11];
  int rotationSign_;
};

// The moves of the number variants: rows of straight length, rotation, bend angle, bend radius
// and bend side.
class NumberProgram {
 public:
  NumberProgram(double (*steps)[5], float stepSign) : steps_(steps), stepSign_(stepSign) {}

  WalkMove Bend(int k) const {
    const double angle = steps_[k][2];
    return {WalkMove::Kind::Bend, angle, angle, steps_[k][3] * kScale, steps_[k][4] != 0};
  }
  WalkMove Straight(int k) const { return {WalkMove::Kind::Straight, steps_[k][0] * kScale}; }
  WalkMove Rotation(int k) const { return {WalkMove::Kind::Rotation, steps_[k][1] * stepSign_}; }

 private:
  double (*steps_)[5];
  float stepSign_;
};

// From row `from` down to row `to`: each row's bend, straight part and rotation.
template <class Program>
std::vector<WalkMove> AfterWalk(const Program& program, int from, int to) {
  std::vector<WalkMove> moves;
  for (int k = from; k >= to; --k) {
    moves.push_back(program.Bend(k));
    moves.push_back(program.Straight(k));
    moves.push_back(program.Rotation(k));
  }
  return moves;
}

// The straight part of row `from`, then down to row `to`: the rotation of each row and the bend
// and straight part of the row before it.
template <class Program>
std::vector<WalkMove> BeforeWalk(const Program& program, int from, int to) {
  std::vector<WalkMove> moves{program.Straight(from)};
  for (int k = from; k > to; --k) {
    moves.push_back(program.Rotation(k));
    moves.push_back(program.Bend(k - 1));
    moves.push_back(program.Straight(k - 1));
  }
  return moves;
}

void SetStraightColour() { glColor3f(3.0f, 1.0f, 2.0f); }

void Ring(double t, const WalkMove& bend) {
  fdoughnut(static_cast<float>(t), static_cast<float>(bend.radius), 24, 16, static_cast<float>(bend.value),
            80, 80, 80);
}

// The two walks mirror a bend by the same geometry with their own order of moves.
enum class MirrorOrder { After, Before };

void DrawBend(double t, const WalkMove& bend, MirrorOrder order) {
  const double b = bend.radius;
  if (!bend.otherSide) {
    glTranslated(-b, 0, 0);
    Ring(t, bend);
    glRotated(bend.turn, 0, 0, -1);
    glTranslated(b, 0, 0);
  } else if (order == MirrorOrder::After) {
    glRotated(180, 0, 0, 1);
    glTranslated(-b, 0, 0);
    glRotated(bend.value, 0, 0, 1);
    Ring(t, bend);
    glTranslated(b, 0, 0);
    glRotated(180, 0, 0, -1);
  } else {
    glTranslated(b, 0, 0);
    glRotated(180, 0, 0, 1);
    glRotated(bend.value, 0, 0, 1);
    Ring(t, bend);
    glRotated(180, 0, 0, -1);
    glTranslated(-b, 0, 0);
  }
}

// The straight part runs along -y of the frame it starts in; SildCylinder leaves the frame at
// its far end.
void DrawStraight(double t, const WalkMove& straight) {
  glRotated(90, 1, 0, 0);
  SetStraightColour();
  SildCylinder(t, t, straight.value, 24, 16);
  glRotated(90, -1, 0, 0);
}

void Draw(const std::vector<WalkMove>& moves, double diameter, MirrorOrder order) {
  const double t = diameter * kScale / 2;
  for (const WalkMove& move : moves) {
    switch (move.kind) {
      case WalkMove::Kind::Bend:
        DrawBend(t, move, order);
        break;
      case WalkMove::Kind::Straight:
        DrawStraight(t, move);
        break;
      case WalkMove::Kind::Rotation:
        glRotated(move.value, 0, 1, 0);
        break;
    }
  }
}

}  // namespace

void MakeBendAfterPipe(int Count, AnsiString* TubeData, AnsiString (*RadiusTableA)[11],
                       AnsiString (* /*RadiusTableB*/)[11], AnsiString (*BendTable)[11],
                       AnsiString (*BendDetails)[11][11], int RotationSign) {
  if (Count < 1) return;
  const double diameter = StrToFloat(TubeData[tube_cell::Diameter]);
  const TextProgram program(RadiusTableA, BendTable, BendDetails, RotationSign);
  Draw(AfterWalk(program, Count, 1), diameter, MirrorOrder::After);
}

void MakeBendBeforPipe(int Count, AnsiString* TubeData, AnsiString (*RadiusTableA)[11],
                       AnsiString (* /*RadiusTableB*/)[11], AnsiString (*BendTable)[11],
                       AnsiString (*BendDetails)[11][11], int RotationSign) {
  if (Count < 0) return;
  const double diameter = StrToFloat(TubeData[tube_cell::Diameter]);
  const TextProgram program(RadiusTableA, BendTable, BendDetails, RotationSign);
  const std::vector<WalkMove> moves = BeforeWalk(program, Count, 1);
  SetStraightColour();
  Draw(moves, diameter, MirrorOrder::Before);
}

void vMakeBendAfterPipe(int Last, double Diameter, double (*Steps)[5], float StepSign) {
  if (Last < 0) return;
  Draw(AfterWalk(NumberProgram(Steps, StepSign), Last, 0), Diameter, MirrorOrder::After);
}

void vMakeBendBeforPipe(int Last, double Diameter, double (*Steps)[5], float StepSign) {
  if (Last < 0) return;
  const std::vector<WalkMove> moves = BeforeWalk(NumberProgram(Steps, StepSign), Last, 0);
  SetStraightColour();
  Draw(moves, Diameter, MirrorOrder::Before);
}
