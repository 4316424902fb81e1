// MakeRotatePush: the straight piece with its near-end cones, and the tapered piece with the
// straight piece and far-end cones that follow it, each compiled into its own display list.
#include "scenelib/RotatePush.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <numbers>

#include "scenelib/GlScopes.h"
#include "scenelib/VectorMath.h"

namespace {

void SetSurfaceColour() { glColor3f(0.2f, 0.0f, 1.0f); }

// An outer cone of the given base radius and 1 high, then the darker inner marker cone inside it.
void DrawCones(GLUquadric* quadric, double radius) {
  SetSurfaceColour();
  gluCylinder(quadric, radius, 0, 1.0, 48, 48);
  glColor3b(10, 10, 10);
  gluCylinder(quadric, 0.9 * radius, 0, 3.0, 48, 48);
}

// The surface of revolution between the circle of radius r0 at height z0 and that of radius r1 at
// z1, one strip per whole degree, each a batch of its own with one outward normal.
void DrawStrips(double r0, double z0, double r1, double z1) {
  constexpr double kRadiansPerDegree = std::numbers::pi / 180;
  for (int i = 0; i < 360; ++i) {
    const double c0 = std::cos(i * kRadiansPerDegree), s0 = std::sin(i * kRadiansPerDegree);
    const double c1 = std::cos((i + 1) * kRadiansPerDegree), s1 = std::sin((i + 1) * kRadiansPerDegree);
    const float corners[4][3] = {
        {static_cast<float>(r0 * c0), static_cast<float>(r0 * s0), static_cast<float>(z0)},
        {static_cast<float>(r1 * c0), static_cast<float>(r1 * s0), static_cast<float>(z1)},
        {static_cast<float>(r0 * c1), static_cast<float>(r0 * s1), static_cast<float>(z0)},
        {static_cast<float>(r1 * c1), static_cast<float>(r1 * s1), static_cast<float>(z1)}};
    // The diagonals, rather than two sides, keep the normal defined when one end is a point.
    float rising[3], falling[3], normal[3];
    for (int a = 0; a < 3; ++a) {
      rising[a] = corners[3][a] - corners[0][a];
      falling[a] = corners[1][a] - corners[2][a];
    }
    cross(rising, falling, normal);
    normalize(normal);
    glBegin(GL_QUAD_STRIP);
    glNormal3fv(normal);
    for (const float* corner : corners) glVertex3fv(corner);
    glEnd();
  }
}

}  // namespace

void MakeRotatePush(unsigned ListBase, double FirstRadius, double SecondRadius, double FirstLength,
                    double SecondLength) {
  const double a = FirstRadius, b = SecondRadius, c = FirstLength, e = SecondLength;
  const ScopedQuadric quadric;
  {
    const ListCompilation first(ListBase + 1);
    glTranslated(0, 0, c);
    DrawCones(quadric.get(), a);
    SetSurfaceColour();
    DrawStrips(a, 0, a, c);
  }
  {
    // The first strips take whatever colour is current when the list is called.
    const ListCompilation second(ListBase + 2);
    DrawStrips(a, 0, b, e);
    DrawStrips(b, e, b, 2 * e);
    glTranslated(0, 0, 2 * e);
    glRotated(180, 1, 0, 0);
    DrawCones(quadric.get(), b);
  }
}
