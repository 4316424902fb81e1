// An outside program on the installed libraries, built as their users build one: by CMake through
// find_package(Draftlux) and by hand through pkg-config. Converts the drawing named on the command
// line and checks what each library answers; exits 1 on a wrong answer.
#include <GL/glu.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "gcodelib/Tracemill.h"
#include "mathlib/Quadrel.h"
#include "scenelib/Lumora.h"

static int failures = 0;

static void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "installed client: wrong answer from %s\n", what);
    ++failures;
  }
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE.dxf\n", argv[0]);
    return 2;
  }

  std::vector<AnsiString> lines;
  Tracemill(argv[1], lines);
  Check(!lines.empty() && lines[0].compare(0, 5, "G01 X") == 0, "Tracemill");

  double x = 0, y = 0;
  CenterRotateXY(2, 0, 1, 0, x, y, 90);
  Check(x > 1 - 1e-12 && x < 1 + 1e-12 && y > 1 - 1e-12 && y < 1 + 1e-12, "CenterRotateXY");

  float a[3] = {1, 0, 0}, b[3] = {0, 1, 0}, product[3] = {};
  cross(a, b, product);
  Check(product[0] == 0 && product[1] == 0 && product[2] == 1, "cross");
  float v[3] = {3, 4, 0};
  Check(normalize(v) == 5 && v[0] == 0.6f && v[1] == 0.8f, "normalize");
  Check(tube_cell::Diameter == 21, "the bend table's cells");
  ReSizeWindows(10, TPanelSize{713, 633});  // no context is current: OpenGL ignores it

  // OpenGL, GLU and Xlib come with Lumora, without the client naming them.
  Check(gluErrorString(GLU_OUT_OF_MEMORY) != nullptr, "GLU");
  Check(std::strcmp(XDisplayName(":7"), ":7") == 0, "Xlib");

  if (failures == 0) std::printf("installed client: %zu lines of G-code, every answer right\n", lines.size());
  return failures == 0 ? 0 : 1;
}
