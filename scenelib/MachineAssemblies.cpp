// The assembled slide, die and support parts: oil jar, reduction gear, servo motor, diameter die and
// the wheel and back supports, put together from boxes, cylinders and the grooved solids.
#include <GL/gl.h>

#include <algorithm>

#include "scenelib/MachineParts.h"
#include "scenelib/PartDrawing.h"

using namespace lumora::parts;

namespace {

// Turns the frame so that the part's +Z axis points where its type code says (1 +Y, 2 +X, 3 -Y,
// 4 -X where the part knows it); sense -1 undoes the turn.
void OrientationTurn(int type, bool knowsMinusX, double sense) {
  switch (type) {
    case 1:
      Turn(-90 * sense, 1, 0, 0);
      break;
    case 2:
      Turn(90 * sense, 0, 1, 0);
      break;
    case 3:
      Turn(90 * sense, 1, 0, 0);
      break;
    case 4:
      if (knowsMinusX) Turn(-90 * sense, 0, 1, 0);
      break;
    default:
      break;
  }
}

// The two side plates of the wheel supports; the frame ends at the second one.
// A groove wider than sizeY leaves no room for the plates: they become flat.
void SupportPlates(double a, double b, double c, double d, double k) {
  const double plate = std::max(0.0, (c - 2 * a) / 4);
  Move(0.575 * b, k, -0.5 * d);
  Box(0.85 * b, plate, 0.9 * d);
  Move(0, -2 * k, 0);
  Box(0.85 * b, plate, 0.9 * d);
}

}  // namespace

void SildOilJar(double size, double length, unsigned char red, unsigned char green, unsigned char blue) {
  const double s = size, L = length;
  PartColour(red, green, blue);
  Box(s, s, 0.1 * L);
  Move(0, 0, -0.9 * L);
  SildCylinder(s / 3, s / 3, 0.9 * L, 24, 10);
  Move(0, 0, -0.9 * L);
  Box(s, s, 0.1 * L);
  // Each rod rises from the lower plate; the moves go round the four corners.
  const double rodMoves[4][3] = {
      {0.35 * s, 0.35 * s, 0}, {-0.7 * s, 0, -0.9 * L}, {0, -0.7 * s, -0.9 * L}, {0.7 * s, 0, -0.9 * L}};
  for (const auto& move : rodMoves) {
    Move(move[0], move[1], move[2]);
    SildCylinder(0.08 * s, 0.08 * s, 0.9 * L, 24, 10);
  }
  Move(-0.35 * s, 0.35 * s, 0);
}

void SildSubSpeed(int type, double size, double length, unsigned char red, unsigned char green,
                  unsigned char blue) {
  OrientationTurn(type, false, 1);
  PartColour(red, green, blue);
  Box(size, size, 0.6 * length);
  Move(0, 0, 0.3 * length);
  SildCylinder(size / 2, size / 2, 0.4 * length, 6, 8);
  OrientationTurn(type, false, -1);
}

void SildSevMotor(int type, double size, double length, unsigned char red, unsigned char green,
                  unsigned char blue) {
  OrientationTurn(type, true, 1);
  PartColour(red, green, blue);
  Box(size, size, 0.1 * length);
  Move(0, 0, 0.1 * length / 2 + 0.9 * length / 2);
  Box(0.8 * size, 0.45 * size, 0.9 * length);
  Turn(90, 0, 0, 1);
  Box(0.8 * size, 0.45 * size, 0.9 * length);
  Turn(-90, 0, 0, 1);
  OrientationTurn(type, true, -1);
}

void SildDiameterDie(double radius, double insertLength, double width, double grooveRadius, unsigned char red,
                     unsigned char green, unsigned char blue) {
  const double a = radius, b = insertLength, c = width, d = grooveRadius;
  PartColour(red, green, blue);
  Turn(90, 1, 0, 0);
  SildConcaveCir(d, a, c);
  Turn(-90, 1, 0, 0);
  Move(a, c / 2, 0);
  Turn(180, 0, 0, 1);
  SildConcaveArc(d, a, c, -b, red, green, blue);
  Turn(180, 0, 0, 1);
  Move(-a, c / 2, 0);
}

void WheelSupport0(double grooveRadius, double sizeX, double sizeY, double sizeZ) {
  const double a = grooveRadius, b = sizeX, c = sizeY, d = sizeZ;
  const double k = 0.375 * c + 0.25 * a;
  SupportPlates(a, b, c, d, k);
  Move(-(0.575 * b - 2 * a), k - (0.25 * c + 0.5 * a), 0);
  WheelDie(2 * a, a + 0.5 * c, a);
  Move(-2 * a, 0, 0.5 * d);
}

void WheelSupport(double grooveRadius, double sizeX, double sizeY, double sizeZ) {
  const double a = grooveRadius, b = sizeX, c = sizeY, d = sizeZ;
  const double k = 0.375 * c + 0.25 * a;
  SupportPlates(a, b, c, d, k);
  Move(-(0.575 * b - 2 * a), k - (0.25 * c + 0.5 * a), 0.35 * d);
  WheelDie(2 * a, a + 0.5 * c, a);
  Move(0, -((c - 2 * a) / 4 + a), -0.7 * d);
  WheelDie(2 * a, a + 0.5 * c, a);
  Move(-2 * a, 0, 0.85 * d);
}

void BackSupportDie(double baseX, double baseY, double baseZ, double blockX, double blockY, double blockZ,
                    double dieX, double dieY, double dieDepth, double grooveRadius) {
  PartColour(60, 60, 120);
  Box(baseX, baseY, baseZ);
  Move(0.3 * baseX + 0.5 * blockX, 0, 0.5 * (baseZ + blockZ));
  Box(blockX, blockY, blockZ);
  Move(0.5 * blockX + dieX, 0, dieDepth - 0.5 * blockZ);
  Turn(180, 0, 0, 1);
  SildConcaveArc(grooveRadius, dieX, dieY, dieDepth, 60, 60, 120);
  Turn(-180, 0, 0, 1);
  Move(-0.3 * baseX - blockX - dieX, 0, -0.5 * baseZ - dieDepth);
}
