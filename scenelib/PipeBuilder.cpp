// MakePipe3D: reads the bend program into converted rows, finds the split row, and compiles the
// forward and backward walks of the tube as two display lists.
#include "scenelib/PipeBuilder.h"

#include <GL/gl.h>

#include <numbers>
#include <vector>

#include "platform/vcl/NumberText.h"
#include "scenelib/GlScopes.h"
#include "scenelib/PartPrimitives.h"
#include "scenelib/RadiusRow.h"

namespace {

struct ByteColour {
  GLbyte red, green, blue;
};
constexpr ByteColour kMarkerColour{10, 10, 10};
constexpr ByteColour kTubeColour{60, 60, 120};
constexpr ByteColour kCurrentStraightColour{120, 60, 60};
constexpr ByteColour kCurrentBendColour{120, 80, 80};

void SetColour(ByteColour c) { glColor3b(c.red, c.green, c.blue); }

// A bend row with every cell the walks use already converted, so that a bad cell raises before a
// list is opened and the caller's lists stay as they were.
struct PipeRow {
  double length = 0;        // straight part
  double rotation = 0;      // plane rotation after the straight part, degrees
  double angle = 0;         // bend angle, degrees
  float radius = 0;         // bend radius from the radius table that column 8 selects
  bool tableA = true;       // column 8 is "0"
  bool overridden = false;  // the selected radius row lets the detail table give radius and arc
  double overrideRadius = 0;
  double overrideArc = 0;
  bool turnOver = false;  // the bending plane is turned over before the plane rotation
  bool current = false;

  // The override draws a bend only with a positive radius and arc.
  bool OverrideDraws() const { return overrideRadius > 0 && overrideArc > 0; }
  double OverrideSweep() const { return overrideArc / overrideRadius * 180 / std::numbers::pi; }
};

struct PipeModel {
  double t = 0;  // tube radius; half the side of a square tube
  bool square = false;
  double planeSign = 1;       // sign of column 3 in the plane rotation
  double endShift = 0;        // column 5 of the last row, the end markers' offset
  std::vector<PipeRow> rows;  // rows[1..Count]
  GLUquadric* quadric = nullptr;
};

// The override test of a bend row against one radius table: its row's column 5 is "1" and the
// detail cell [8][3] is 0 (0 too when it is not a number).
bool OverrideApplies(const AnsiString (&radiusRow)[11], const AnsiString (&details)[11][11]) {
  return radiusRow[radius_col::Override] == "1" &&
         StrToIntDef(DetailCell(details, detail_cell::OverrideOff), 0) == 0;
}

// Finds the row from which the forward list starts: the first row after which the running length
// of straights and bends passes half the tube's length. This pass takes radius and override from
// table A for every row, whatever column 8 says.
int SplitRow(int count, double half, AnsiString (*RadiusTableA)[11], AnsiString (*BendTable)[11],
             AnsiString (*BendDetails)[11][11]) {
  double running = 0;
  for (int k = 1; k <= count; ++k) {
    const AnsiString(&row)[11] = BendTable[k];
    const AnsiString(&radiusRow)[11] = RadiusTableA[RadiusRowOf(row)];
    const double straight = StrToFloat(row[bend_col::Length]);
    double bend = 0;
    if (OverrideApplies(radiusRow, BendDetails[k]))
      bend = StrToFloat(DetailCell(BendDetails[k], detail_cell::OverrideArc));
    else
      bend = StrToFloat(row[bend_col::Angle]) * StrToFloat(radiusRow[radius_col::Radius]) * std::numbers::pi /
             180;
    running += straight + bend;
    if (half < running) return k == 1 ? 2 : k;
  }
  return count / 2;
}

PipeRow ReadRow(int k, int count, const float* radii, AnsiString (*RadiusTableA)[11],
                AnsiString (*RadiusTableB)[11], AnsiString (*BendTable)[11],
                AnsiString (*BendDetails)[11][11]) {
  const AnsiString(&row)[11] = BendTable[k];
  PipeRow r;
  r.length = StrToFloat(row[bend_col::Length]);
  r.rotation = StrToFloat(row[bend_col::Rotation]);
  r.angle = StrToFloat(row[bend_col::Angle]);
  r.radius = radii[k];
  r.tableA = row[bend_col::RadiusTable] == "0";
  const AnsiString(&radiusRow)[11] = (r.tableA ? RadiusTableA : RadiusTableB)[RadiusRowOf(row)];
  r.overridden = OverrideApplies(radiusRow, BendDetails[k]);
  if (r.overridden) {
    r.overrideRadius = StrToFloat(DetailCell(BendDetails[k], detail_cell::OverrideRadius));
    r.overrideArc = StrToFloat(DetailCell(BendDetails[k], detail_cell::OverrideArc));
  }
  // Row 1 turns over on its own "1"; later rows on a change of table, except near the end.
  if (k == 1)
    r.turnOver = row[bend_col::RadiusTable] == "1";
  else
    r.turnOver = row[bend_col::RadiusTable] != BendTable[k - 1][bend_col::RadiusTable] && k < count - 1;
  return r;
}

void Cylinder(const PipeModel& m, double base, double top, double height, int slices, int stacks) {
  gluCylinder(m.quadric, base, top, height, slices, stacks);
}

void Box(double x, double y, double z) {
  drawLongBox(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), GL_QUADS);
}

// The straight part along +z, in the row's colour.
void DrawStraight(const PipeModel& m, const PipeRow& row) {
  SetColour(row.current ? kCurrentStraightColour : kTubeColour);
  if (m.square) {
    glTranslated(0, 0, row.length / 2);
    Box(2 * m.t, 2 * m.t, row.length);
    glTranslated(0, 0, -row.length / 2);
  } else {
    Cylinder(m, m.t, m.t, row.length, 24, 24);
  }
}

// Turn-over, plane rotation, and the move to the straight part's far end.
void TurnPlane(const PipeModel& m, const PipeRow& row) {
  if (row.turnOver) glRotated(180, 0, 0, 1);
  glRotated(180 + m.planeSign * row.rotation, 0, 0, 1);
  glTranslated(0, 0, -row.length);
}

void DrawRing(const PipeModel& m, const PipeRow& row, double radius, double sweep) {
  const ByteColour c = row.current ? kCurrentBendColour : kTubeColour;
  // A square tube shows a round bend where the selected table B overrides it, or on the current row.
  const bool squareRing = m.square && (row.tableA || (!row.current && !row.overridden));
  const auto ring = squareRing ? square_fdoughnut : fdoughnut;
  ring(static_cast<float>(m.t), static_cast<float>(radius), 24, 1, static_cast<float>(sweep), c.red, c.green,
       c.blue);
}

// The bend of a row: to its centre, the ring, and along it to its end.
void DrawBend(const PipeModel& m, const PipeRow& row) {
  if (row.overridden) {
    if (row.OverrideDraws()) glTranslated(row.overrideRadius, 0, 0);
  } else {
    glTranslated(row.radius, 0, 0);
  }
  glRotated(90, 1, 0, 0);
  glRotated(180, 0, 1, 0);
  if (row.angle > 0) {
    if (!row.overridden)
      DrawRing(m, row, row.radius, row.angle);
    else if (row.OverrideDraws())
      DrawRing(m, row, row.overrideRadius, row.OverrideSweep());
  }
  glRotated(-90, 1, 0, 0);
  glRotated(-180, 0, 1, 0);
  if (!row.overridden) {
    glRotated(row.angle, 0, 1, 0);
    glTranslated(-row.radius, 0, 0);
  } else if (row.OverrideDraws()) {
    glRotated(row.OverrideSweep(), 0, 1, 0);
    glTranslated(-row.overrideRadius, 0, 0);
  }
}

void DrawForwardRow(const PipeModel& m, const PipeRow& row) {
  glRotated(180, 1, 0, 0);
  DrawStraight(m, row);
  glRotated(-180, 1, 0, 0);
  TurnPlane(m, row);
  DrawBend(m, row);
  glRotated(180, 0, 1, 0);
}

void DrawBackwardRow(const PipeModel& m, const PipeRow& row) {
  DrawBend(m, row);
  glRotated(180, 0, 1, 0);
  glRotated(180, 1, 0, 0);
  DrawStraight(m, row);
  glRotated(180, 1, 0, 0);
  TurnPlane(m, row);
}

// The split point's marker and plate, facing back along the tube.
void DrawStartMarker(const PipeModel& m) {
  SetColour(kMarkerColour);
  if (m.square) {
    glTranslated(0, 0, -0.1);
    Box(1.5 * m.t, 1.5 * m.t, 0.5);
    glTranslated(0, 0, 0.1);
  } else {
    Cylinder(m, 0.8 * m.t, 0, 0.2, 16, 24);
  }
  SetColour(kTubeColour);
  if (m.square)
    Box(2 * m.t, 2 * m.t, 0.1);
  else
    Cylinder(m, m.t, 0, 0.1, 16, 24);
}

// An end of the tube: its plate (the backward end of a square tube has none) and end block.
void DrawEnd(const PipeModel& m, bool squarePlate) {
  glTranslated(0, 0, -m.endShift);
  SetColour(kTubeColour);
  glRotated(180, 0, 1, 0);
  if (!m.square)
    Cylinder(m, m.t, 0, 0.1, 24, 24);
  else if (squarePlate)
    Box(2 * m.t, 2 * m.t, 0.1);
  SetColour(kMarkerColour);
  if (m.square)
    Box(1.5 * m.t, 1.5 * m.t, 0.5);
  else
    Cylinder(m, 0.8 * m.t, 0, 1.0, 24, 24);
}

}  // namespace

void MakePipe3D(bool /*Reserved*/, int Count, AnsiString* TubeData, AnsiString (*RadiusTableA)[11],
                AnsiString (*RadiusTableB)[11], AnsiString (*BendTable)[11],
                AnsiString (*BendDetails)[11][11], unsigned ListBase, GLUquadric* /*Quadric*/,
                float* HalfLength, int CurrentRow, int RotationMode, int RotationMirror) {
  if (Count < 2) return;
  PipeModel m;
  m.t = StrToFloat(TubeData[tube_cell::Diameter]) / 2;
  const double half = StrToFloat(TubeData[tube_cell::TotalLength]) / 2;
  *HalfLength = static_cast<float>(half);
  m.square = StrToInt(TubeData[tube_cell::Section]) != 0;
  m.planeSign = (RotationMode == 1) == (RotationMirror != 0) ? 1 : -1;

  std::vector<float> radii(Count + 1);
  for (int k = 1; k <= Count; ++k) {
    AnsiString(&row)[11] = BendTable[k];
    if (StrToIntDef(row[bend_col::RadiusRow], 1) < 1) row[bend_col::RadiusRow] = "1";
    const auto table = row[bend_col::RadiusTable] == "0" ? RadiusTableA : RadiusTableB;
    radii[k] = static_cast<float>(StrToFloat(table[RadiusRowOf(row)][radius_col::Radius]));
  }
  const int split = SplitRow(Count, half, RadiusTableA, BendTable, BendDetails);

  m.rows.resize(Count + 1);
  for (int k = 1; k <= Count; ++k) {
    m.rows[k] = ReadRow(k, Count, radii.data(), RadiusTableA, RadiusTableB, BendTable, BendDetails);
    m.rows[k].current = k == CurrentRow;
  }
  m.endShift = m.rows[Count].angle;

  const ScopedQuadric quadric;
  m.quadric = quadric.get();
  {
    const ListCompilation forward(ListBase + 1);
    DrawStartMarker(m);
    for (int k = split; k <= Count; ++k) DrawForwardRow(m, m.rows[k]);
    DrawEnd(m, true);
  }
  {
    const ListCompilation backward(ListBase + 2);
    // The backward walk heads away from the forward one: it starts turned about y so that both
    // lists, called from the same matrix, meet at the split point as one tube.
    glRotated(180, 0, 1, 0);
    for (int k = split - 1; k >= 1; --k) DrawBackwardRow(m, m.rows[k]);
    DrawEnd(m, false);
  }
}
