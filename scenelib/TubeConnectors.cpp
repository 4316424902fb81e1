// The connecting parts of the tube-bending machine model: the link plate between two pins, the arch
// yoke and the roller brackets, assembled from boxes, prisms, cylinders and ring sectors.
#include "scenelib/TubeConnectors.h"

#include <GL/gl.h>

#include <algorithm>
#include <utility>

#include "scenelib/MachineParts.h"
#include "scenelib/PartDrawing.h"

using namespace lumora::parts;

namespace {

// A pin of diameter `thickness` and length `length` along +X from the frame's origin; the frame
// ends at the pin's far end.
void PinAlongX(double thickness, double length) {
  Turn(90, 0, 1, 0);
  SildCylinder(thickness / 2, thickness / 2, length, 24, 10);
  Turn(-90, 0, 1, 0);
}

}  // namespace

void ConnectBox(double radiusA, double radiusB, double distance, double thickness) {
  const double a = radiusA, b = radiusB, c = distance, d = thickness;
  Move(0, 0, -d / 2);
  Box(2 * std::min(a, b), c, d);
  // Two wedges widen the plate from the narrower pin to the wider one.
  if (b < a) {
    Move(b, c / 2, d / 2);
    Turn(-90, 0, 0, 1);
    SildTriangle(c, a - b, d);
    Turn(90, 0, 0, 1);
    Move(-2 * b, 0, 0);
    Turn(180, 0, 0, 1);
    SildTriangle(a - b, c, d);
    Turn(-180, 0, 0, 1);
    Move(b, -c / 2, -d / 2);
  } else {
    Move(a, -c / 2, d / 2);
    SildTriangle(b - a, c, d);
    Move(-2 * a, 0, 0);
    Turn(90, 0, 0, 1);
    SildTriangle(c, b - a, d);
    Turn(-90, 0, 0, 1);
    Move(a, c / 2, -d / 2);
  }
  Move(0, c / 2, -d / 2);
  SildCylinder(a, a, d, 24, 10);
  Move(0, -c, -d);
  SildCylinder(b, b, d, 24, 10);
  Move(0, c / 2, 0);
}

void TheYBar(double archRadius, double barWidth, double topLength, double legLength, double thickness) {
  const double a = archRadius, b = barWidth, c = topLength, l = legLength, e = thickness;
  Move(0, l / 2, 0);
  RectDonut(a + b / 2, b, e, 180, 5, 5, 10);
  Move(0, a + (b + c) / 2, 0);
  Box(b, c + b, e);
  Move(-b / 2, (c + b) / 2, 0);
  PinAlongX(e, b);
  Move(a, -c - b - a - l / 2, 0);
  Box(b, l, e);
  Move(-2 * a - b, 0, 0);
  Box(b, l, e);
  Move(-b / 2, -l / 2, 0);
  PinAlongX(e, b);
  Move(2 * a, 0, 0);
  PinAlongX(e, b);
  Move(-a - b, l / 2, 0);
}

void TheKooro1(double offsetY, double sizeX, double sizeY, double sizeZ) {
  const double o = offsetY, w = sizeX, h = sizeY, z = sizeZ;
  Move(0, o, 0.224 * z);
  Box(w, 0.57 * h, 0.448 * z);
  Move(0, 0.366 * h, 0.342 * z);
  Box(w, 0.7 * h, 0.236 * z);
  Move(-w / 2, -0.35 * h, 0.118 * z);
  Turn(-90, 0, 1, 0);
  SildTriangle(0.316 * z, 0.7 * h, w);
  Turn(90, 0, 1, 0);
  Move(w / 2, -0.1355 * h, 0.2415 * z);
  Box(w, 0.271 * h, 0.149 * z);
  Move(0, 0.1195 * h - o, -0.9255 * z);
}

void TheKooro3(double offsetY, double sizeX, double sizeY, double sizeZ, double tilt) {
  for (int bracket = 0; bracket < 3; ++bracket) {
    Turn(-tilt, 1, 0, 0);
    TheKooro1(offsetY, sizeX, sizeY, sizeZ);
    Turn(tilt, 1, 0, 0);
    Turn(120, 0, 0, 1);
  }
}

void TheKooro4(double coneRadius, double length, double core, double sleeveRadius, unsigned char red,
               unsigned char green, unsigned char blue) {
  const double R1 = core / 2 + coneRadius, R2 = core / 2 + sleeveRadius, L = length, g = core / 2 + 3;
  SildCylinder(0.8 * R1, R1, L, 24, 10);
  Move(0, 0, -L);
  PartColour(red, green, blue);
  SildCylinder(R2, R2, L + 1, 24, 10);
  Move(0, 0, -L - 1);

  const double top = L + 1, tip = -5 - 5 * L;
  Normal(0, 0, 1);
  // The cross at the sleeve's end: two rectangles, across and along.
  for (const auto& [x, y] : {std::pair{R1, g}, std::pair{g, R1}}) {
    glBegin(GL_QUAD_STRIP);
    Vertex(-x, -y, top);
    Vertex(x, -y, top);
    Vertex(-x, y, top);
    Vertex(x, y, top);
    glEnd();
  }
  // Two fins from the cross down to the tip on the axis.
  glBegin(GL_TRIANGLE_STRIP);
  Vertex(-g, -R1, top);
  Vertex(g, -R1, top);
  Vertex(0, 0, tip);
  Vertex(-g, R1, top);
  Vertex(g, R1, top);
  glEnd();
  glBegin(GL_TRIANGLE_STRIP);
  Vertex(-R1, -g, top);
  Vertex(-R1, g, top);
  Vertex(0, 0, tip);
  Vertex(R1, -g, top);
  Vertex(R1, g, top);
  glEnd();
}
