// The solids of the slide, die and support parts: the capped cylinder on the library's one quadric,
// the half cylinder, the triangular prism and the grooved block, wheel and die.
#include "scenelib/MachineParts.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "scenelib/PartDrawing.h"

using namespace lumora::parts;

namespace {

// One quadric serves every cylinder the library draws; it lives as long as the library.
GLUquadric* SharedQuadric = nullptr;

}  // namespace

void SildCylinder(double base, double top, double height, int slices, int stacks) {
  if (!SharedQuadric) SharedQuadric = gluNewQuadric();
  // Without a quadric (out of memory) the frame still moves, so the parts after it stay in place.
  if (SharedQuadric) {
    gluQuadricDrawStyle(SharedQuadric, GLU_FILL);
    gluQuadricNormals(SharedQuadric, GLU_SMOOTH);
    gluCylinder(SharedQuadric, base, top, height, slices, stacks);
    gluCylinder(SharedQuadric, 0, base, 0, slices, stacks);
  }
  Move(0, 0, height);
  if (SharedQuadric) gluCylinder(SharedQuadric, top, 0, 0, slices, stacks);
}

void HalfCylinder(double radius, double length, unsigned char red, unsigned char green, unsigned char blue) {
  PartColour(red, green, blue);
  glBegin(GL_TRIANGLE_STRIP);
  PartColour(red, green, blue);
  Sweep(0, kPi, kStep7_5, [&](double a) {
    const double x = radius * std::sin(a), y = radius * std::cos(a);
    Normal(std::sin(a), std::cos(a), 0);
    Vertex(x, y, 0);
    Vertex(x, y, -length);
  });
  glEnd();

  glBegin(GL_QUADS);
  Normal(-1, 0, 0);
  Vertex(0, -radius, 0);
  Vertex(0, -radius, -length);
  Vertex(0, radius, -length);
  Vertex(0, radius, 0);
  glEnd();

  PartColour(red, green, blue);
  for (const double end : {0.0, -1.0}) {
    const double z = end * length;
    glBegin(GL_TRIANGLE_STRIP);
    Normal(0, 0, end < 0 ? -1 : 1);
    for (double a = 0; a + kStep7_5 <= kPi; a += kStep7_5) {
      const double b = a + kStep7_5;
      Vertex(0, 0, z);
      Vertex(radius * std::sin(a), radius * std::cos(a), z);
      Vertex(radius * std::sin(b), radius * std::cos(b), z);
    }
    glEnd();
  }
}

void SildConcaveArc(double grooveRadius, double sizeX, double sizeY, double depth, unsigned char red,
                    unsigned char green, unsigned char blue) {
  const double R = GrooveThatFits(grooveRadius, std::min(sizeY / 2, sizeX));
  const double y = sizeY / 2;
  const auto wall = [depth](double px, double py) {
    Vertex(px, py, 0);
    Vertex(px, py, -depth);
  };

  PartColour(red, green, blue);
  glBegin(GL_TRIANGLE_STRIP);
  Sweep(0, kPi, kStep7_5, [&](double a) {
    Normal(-std::sin(a), -std::cos(a), 0);
    wall(R * std::sin(a), R * std::cos(a));
  });
  Normal(0, -1, 0);
  wall(0, -y);
  wall(sizeX, -y);
  Normal(0, 1, 0);
  wall(sizeX, y);
  wall(0, y);
  wall(0, R);
  glEnd();

  PartColour(red, green, blue);
  for (const double z : {0.0, -depth}) {
    // Each point of the grooved side is paired with the point of the back face x = sizeX at its height.
    const auto pair = [&](double px, double py) {
      Vertex(px, py, z);
      Vertex(sizeX, py, z);
    };
    glBegin(GL_TRIANGLE_STRIP);
    Normal(0, 0, 1);
    pair(0, y);
    pair(0, R);
    Sweep(0, kPi, kStep7_5, [&](double a) { pair(R * std::sin(a), R * std::cos(a)); });
    pair(0, -R);
    pair(0, -y);
    glEnd();
  }
}

void SildTriangle(double legX, double legY, double depth) {
  const double h = std::sqrt(legX * legX + legY * legY);
  // Without legs there is no triangle, and the slanted face would have no direction.
  if (!(h > 0)) return;
  const double d = depth;
  const struct {
    GLenum mode;
    double normal[3];
    int count;
    double points[4][3];
  } faces[] = {
      {GL_QUAD_STRIP, {0, -1, 0}, 4, {{0, 0, 0}, {0, 0, -d}, {legX, 0, 0}, {legX, 0, -d}}},
      {GL_QUAD_STRIP, {-1, 0, 0}, 4, {{0, legY, 0}, {0, legY, -d}, {0, 0, 0}, {0, 0, -d}}},
      {GL_QUAD_STRIP, {legY / h, legX / h, 0}, 4, {{legX, 0, -d}, {0, legY, -d}, {legX, 0, 0}, {0, legY, 0}}},
      {GL_TRIANGLE_STRIP, {0, 0, 1}, 3, {{0, legY, 0}, {0, 0, 0}, {legX, 0, 0}}},
      {GL_TRIANGLE_STRIP, {0, 0, -1}, 3, {{0, 0, -d}, {0, legY, -d}, {legX, 0, -d}}},
  };
  for (const auto& face : faces) {
    glBegin(face.mode);
    Normal(face.normal[0], face.normal[1], face.normal[2]);
    for (int i = 0; i < face.count; ++i) Vertex(face.points[i][0], face.points[i][1], face.points[i][2]);
    glEnd();
  }
}

void SildConcaveCir(double grooveRadius, double radius, double length) {
  const double R = radius, r = GrooveThatFits(grooveRadius, std::min(radius, length / 2));
  // The steps are single-precision constants widened to double, as the wheel was first drawn.
  const double turnStep = 0.1f, profileStep = 0.2618f;
  Sweep(0, kTwoPi, turnStep, [&](double t) {
    glBegin(GL_TRIANGLE_STRIP);
    Sweep(kHalfPi, 4.71238898038469, profileStep, [&](double p) {
      const double d = R + r * std::cos(p), z = r * std::sin(p), t1 = t + profileStep;
      Normal(-std::cos(p) * std::cos(t), -std::cos(p) * std::sin(t), std::sin(p));
      Vertex(d * std::cos(t), d * std::sin(t), z);
      Normal(-std::cos(p) * std::cos(t), -std::cos(p) * std::sin(t), std::sin(p));
      Vertex(d * std::cos(t1), d * std::sin(t1), z);
    });
    glEnd();
  });
  Move(0, 0, -length / 2);
  SildCylinder(R, R, length / 2 - r, 24, 10);
  Move(0, 0, 2 * r);
  SildCylinder(R, R, length / 2 - r, 24, 10);
}

void WheelDie(double radius, double width, double grooveRadius) {
  const double R = radius, W = width, r = GrooveThatFits(grooveRadius, std::min(radius, width / 2));
  const double h = (W - 2 * r) / 2;

  for (const double y : {0.0, W}) {
    glBegin(GL_TRIANGLE_STRIP);
    Sweep(0, kTwoPi, kStep15, [&](double t) {
      Normal(0, y == 0 ? -1 : 1, 0);
      Vertex(0, y, 0);
      Vertex(R * std::cos(t), y, R * std::sin(t));
    });
    glEnd();
  }
  // The bands from each side face in to where the groove begins.
  for (const auto& band : {std::pair{0.0, h}, std::pair{W, W - h}}) {
    // Plain names, not structured bindings: clang 14 (the fuzz build) cannot capture those.
    const double from = band.first, to = band.second;
    glBegin(GL_TRIANGLE_STRIP);
    Sweep(0, kTwoPi, kStep15, [&](double t) {
      const double x = R * std::cos(t), z = R * std::sin(t);
      Normal(std::cos(t), 0, std::sin(t));
      Vertex(x, from, z);
      Normal(std::cos(t), 0, std::sin(t));
      Vertex(x, to, z);
    });
    glEnd();
  }

  Move(0, W / 2, 0);
  Sweep(0, kTwoPi, kStep15, [&](double t) {
    const double t0 = t - kStep15;
    glBegin(GL_TRIANGLE_STRIP);
    Sweep(-kHalfPi, kHalfPi, kStep15, [&](double p) {
      const double q = R - r * std::cos(p), y = r * std::sin(p);
      Normal(std::cos(p) * std::cos(t), std::sin(p), std::cos(p) * std::sin(t));
      Vertex(q * std::cos(t0), y, q * std::sin(t0));
      Normal(std::cos(p) * std::cos(t), std::sin(p), std::cos(p) * std::sin(t));
      Vertex(q * std::cos(t), y, q * std::sin(t));
    });
    glEnd();
  });
}
