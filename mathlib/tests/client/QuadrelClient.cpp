// An outside program built the way a user of the library builds one: the folder of Quadrel.h on
// the include path and -lQuadrel, nothing of this project's build. Exits 1 on the first wrong value.
#include <cmath>
#include <cstdio>

#include "Quadrel.h"

static int failures = 0;

static void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "outside client: wrong value from %s\n", what);
    ++failures;
  }
}

int main() {
  // The way the viewer steps round an arc.
  double x = 0, y = 0;
  CenterRotateXY(2, 0, 1, 0, x, y, 90);
  Check(std::fabs(x - 1) < 1e-12 && std::fabs(y - 1) < 1e-12, "CenterRotateXY");

  double px = 1, py = 0, pz = 0;
  RotationZ(px, py, pz, 90);
  Check(px == 0 && py == 1 && pz == 0, "RotationZ");

  MyPoint lineStart = {0, 0, 0}, lineEnd = {4, 0, 0}, point = {2, 3, 0};
  Check(std::fabs(pointToLine(lineStart, lineEnd, point) - 3) < 1e-12, "pointToLine");

  MyLine line1 = {{0, 0, 0}, {2, 2, 0}}, line2 = {{0, 2, 0}, {2, 0, 0}};
  MyPoint crossing = {0, 0, 5};
  Check(CalCrossPoint(line1, line2, crossing) == 0 && crossing.x == 1 && crossing.y == 1, "CalCrossPoint");

  double radius = 0;
  MyPoint center = {0, 0, 0};
  LwpolylineToArc(MyPoint{0, 0, 0}, MyPoint{3, 4, 0}, 0.5, radius, center);
  Check(std::fabs(radius + 3.125) < 1e-12 && std::fabs(center.y - 3.125) < 1e-12, "LwpolylineToArc");

  const AnsiString digits = DecToBin(5, 8);
  Check(digits == "00000101" && digits.Length() == 8, "DecToBin");
  Check(FloatToDWord(DWordToFloat(0x3F800000u)) == 0x3F800000u && DWordToFloat(0x3F800000u) == 1.0f,
        "DWordToFloat/FloatToDWord");

  if (failures == 0) std::puts("outside client: all values right");
  return failures == 0 ? 0 : 1;
}
