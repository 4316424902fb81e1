// Fuzz target: the tube builders of Lumora fed with bend programs of random table texts (the
// format in TubeTableText.h). A cell that is no number must end a call with EConvertError and
// nothing else: no display list left open, neither of MakePipe3D's lists touched, nothing drawn
// and the matrix unmoved by the bend segment builders. Runs in a GLX context (under xvfb-run).
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "fuzz/GlxContext.h"
#include "fuzz/TubeTableText.h"
#include "platform/vcl/NumberText.h"
#include "scenelib/BendSegments.h"
#include "scenelib/PipeBuilder.h"
#include "scenelib/RotatePush.h"

namespace {

constexpr GLuint kListBase = 100;

void RequireNoGlError(const char* after) {
  if (glGetError() == GL_NO_ERROR) return;
  Require(false, after);
}

void RequireNoListOpen() {
  GLint open = -1;
  glGetIntegerv(GL_LIST_INDEX, &open);
  Require(open == 0, "no display list is left open");
}

void CheckPipe3D(TubeTableProgram& p) {
  glDeleteLists(kListBase + 1, 2);
  float halfLength = 0;
  bool converted = true;
  try {
    MakePipe3D(false, p.count, p.tubeData, p.radiusA.get(), p.radiusB.get(), p.bends.get(), p.details.get(),
               kListBase, nullptr, &halfLength, p.currentRow, p.rotationMode, p.rotationMirror);
  } catch (const EConvertError&) {
    converted = false;
  }
  RequireNoListOpen();
  const bool compiled = converted && p.count >= 2;
  Require(
      (glIsList(kListBase + 1) == GL_TRUE) == compiled && (glIsList(kListBase + 2) == GL_TRUE) == compiled,
      "MakePipe3D compiles both lists, or on a conversion error touches neither");
  glDeleteLists(kListBase + 1, 2);
  RequireNoGlError("MakePipe3D leaves no GL error");
}

bool IsIdentity(const GLfloat (&m)[16]) {
  for (int i = 0; i < 16; ++i)
    if (m[i] != (i % 5 == 0 ? 1.0f : 0.0f)) return false;
  return true;
}

// Runs a builder that draws at the current matrix, counting the primitives it sends (feedback
// mode would show them too, but Mesa's software driver leaks what each feedback pass allocates);
// a conversion error must come before the first primitive and the first move.
template <class Draw>
void CheckDrawnAfterConverting(Draw draw) {
  static const GLuint query = [] {
    GLuint name = 0;
    glGenQueries(1, &name);
    return name;
  }();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glBeginQuery(GL_PRIMITIVES_GENERATED, query);
  bool converted = true;
  try {
    draw();
  } catch (const EConvertError&) {
    converted = false;
  }
  glEndQuery(GL_PRIMITIVES_GENERATED);
  GLfloat matrix[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
  GLuint primitives = 0;
  glGetQueryObjectuiv(query, GL_QUERY_RESULT, &primitives);
  if (!converted) {
    Require(primitives == 0, "a bend segment builder converts every cell before it draws");
    Require(IsIdentity(matrix), "a bend segment builder converts every cell before it moves the matrix");
  }
  RequireNoListOpen();
  RequireNoGlError("a bend segment builder leaves no GL error");
}

double Number(const AnsiString& cell) { return StrToFloatDef(cell, 0); }

void CheckBendSegments(TubeTableProgram& p) {
  AnsiString* tube = p.tubeData;
  auto* a = p.radiusA.get();
  auto* b = p.radiusB.get();
  auto* bends = p.bends.get();
  auto* details = p.details.get();
  CheckDrawnAfterConverting([&] { MakeBendAfterPipe(p.count, tube, a, b, bends, details, p.rotationMode); });
  CheckDrawnAfterConverting([&] { MakeBendBeforPipe(p.count, tube, a, b, bends, details, p.rotationMode); });

  // The number variants over the same rows, read leniently.
  const std::unique_ptr<double[][5]> steps(new double[p.bendRows][5]);
  for (int k = 0; k < p.bendRows; ++k) {
    double(&row)[5] = steps[k];
    row[0] = Number(bends[k][bend_col::Length]);
    row[1] = Number(bends[k][bend_col::Rotation]);
    row[2] = Number(bends[k][bend_col::Angle]);
    row[3] = Number(a[RadiusRowOf(bends[k])][radius_col::Radius]);
    row[4] = Number(bends[k][bend_col::RadiusTable]);
  }
  double(*rows)[5] = steps.get();
  const double diameter = Number(tube[tube_cell::Diameter]);
  const float sign = p.rotationMirror ? -1.0f : 1.0f;
  CheckDrawnAfterConverting([&] { vMakeBendAfterPipe(p.count, diameter, rows, sign); });
  CheckDrawnAfterConverting([&] { vMakeBendBeforPipe(p.count, diameter, rows, sign); });
}

void CheckRotatePush(TubeTableProgram& p) {
  MakeRotatePush(kListBase, Number(p.tubeData[tube_cell::Diameter]) / 2,
                 Number(p.radiusA[1][radius_col::Radius]), Number(p.tubeData[tube_cell::TotalLength]),
                 Number(p.bends[1 % p.bendRows][bend_col::Length]));
  RequireNoListOpen();
  glDeleteLists(kListBase + 1, 2);
  RequireNoGlError("MakeRotatePush leaves no GL error");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  MakeGlxContextCurrent();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto program = ReadTubeTableText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!program) return -1;  // more rows than a client's tables hold: not an input of the builders
  CheckPipe3D(*program);
  CheckBendSegments(*program);
  CheckRotatePush(*program);
  return 0;
}
