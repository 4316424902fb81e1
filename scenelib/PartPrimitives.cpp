// Torus and square-section ring bends and the two boxes: the primitives that the pipe builders and
// the larger machine parts are assembled from. Ring arithmetic stays in single precision on purpose.
#include "scenelib/PartPrimitives.h"

#include <GL/gl.h>

#include <cmath>

#include "scenelib/PartDrawing.h"
#include "scenelib/VectorMath.h"

using namespace lumora::parts;

namespace {

// Sines and cosines of single-precision angles, kept in single precision like the angles.
float CosF(float angle) { return static_cast<float>(std::cos(static_cast<double>(angle))); }
float SinF(float angle) { return static_cast<float>(std::sin(static_cast<double>(angle))); }

// The torus bend after its colour is set. A sweep within 3 degrees of zero is widened to 3 so that
// even a straight joint shows a short bend; the rings come in whole multiples of 5 degrees.
void DrawTorusBend(float r, float R, int nsides, float angle) {
  if (-3 <= angle && angle <= 3) angle = angle > 0 ? 3 : -3;
  const float magnitude = std::fabs(angle);
  // No facets, or a sweep without end, leaves nothing to draw (and nothing to divide by).
  if (nsides <= 0 || !SweepFits(nsides, 1) || !SweepFits(magnitude, 5)) return;
  const float endAngle = static_cast<float>(angle * kDegree);
  const int rings = 5 * static_cast<int>(magnitude * 0.2 + 0.5);
  const float ringStep = std::fabs(endAngle) / rings;
  const float sideStep = static_cast<float>(kTwoPi / nsides);

  float t = 0, ct = 1, st = 0;
  for (int ring = 0; ring < rings; ++ring) {
    const float t1 = t + ringStep;
    const float ct1 = CosF(t1), st1 = SinF(t1);
    glBegin(GL_QUAD_STRIP);
    // Starting at one side step and ending one past a full turn closes the strip with an overlap.
    float p = 0;
    for (int side = 0; side <= nsides; ++side) {
      p += sideStep;
      const float cp = CosF(p), sp = SinF(p);
      const float d = R + r * cp;
      glNormal3f(ct1 * cp, -st1 * cp, sp);
      glVertex3f(ct1 * d, -st1 * d, r * sp);
      glNormal3f(ct * cp, -st * cp, sp);
      glVertex3f(ct * d, -st * d, r * sp);
    }
    glEnd();
    t = t1;
    ct = ct1;
    st = st1;
  }
}

// One face of a square-ring step as a four-vertex quad strip. With ownNormal the face's normal is
// (V2 - V1) x (V2 - V3); otherwise it is lit with whatever normal is current.
void RingQuad(float v[4][3], bool ownNormal) {
  glBegin(GL_QUAD_STRIP);
  if (ownNormal) {
    float along[3], across[3], n[3];
    for (int i = 0; i < 3; ++i) {
      along[i] = v[1][i] - v[0][i];
      across[i] = v[1][i] - v[2][i];
    }
    cross(along, across, n);
    normalize(n);
    glNormal3fv(n);
  }
  for (int i = 0; i < 4; ++i) glVertex3fv(v[i]);
  glEnd();
}

// Draws the six faces of the box with the given corners, face 5 first.
void DrawBoxFaces(const float corner[8][3], GLenum mode) {
  static const struct {
    float normal[3];
    int corners[4];
  } faces[6] = {
      {{-1, 0, 0}, {0, 1, 2, 3}}, {{0, 1, 0}, {3, 2, 6, 7}}, {{1, 0, 0}, {7, 6, 5, 4}},
      {{0, -1, 0}, {4, 5, 1, 0}}, {{0, 0, 1}, {5, 6, 2, 1}}, {{0, 0, -1}, {7, 4, 0, 3}},
  };
  for (int face = 5; face >= 0; --face) {
    glBegin(mode);
    glNormal3fv(faces[face].normal);
    for (int c : faces[face].corners) glVertex3fv(corner[c]);
    glEnd();
  }
}

// Corners 0-3 lie on the -X side, 4-7 on the +X side; y and z as in the corner table of the boxes.
void DrawBox(float xLeftBottom, float xLeftTop, float xRightBottom, float xRightTop, float sizeY, float sizeZ,
             GLenum mode) {
  const float y = sizeY / 2, z = sizeZ / 2;
  const float corner[8][3] = {
      {xLeftBottom, -y, -z},  {xLeftBottom, -y, z},  {xLeftTop, y, z},  {xLeftTop, y, -z},
      {xRightBottom, -y, -z}, {xRightBottom, -y, z}, {xRightTop, y, z}, {xRightTop, y, -z},
  };
  DrawBoxFaces(corner, mode);
}

}  // namespace

void fdoughnut(float r, float R, int nsides, int /*rings*/, float angle, unsigned char red,
               unsigned char green, unsigned char blue) {
  PartColour(red, green, blue);
  DrawTorusBend(r, R, nsides, angle);
}

void fdoughnutbv(float r, float R, int nsides, int /*rings*/, float angle, unsigned char* colour) {
  // Without a colour the bend is drawn in the current one rather than read through a null pointer.
  if (colour) glColor3bv(reinterpret_cast<const GLbyte*>(colour));
  DrawTorusBend(r, R, nsides, angle);
}

void square_fdoughnut(float r, float R, int /*nsides*/, int /*rings*/, float angle, unsigned char red,
                      unsigned char green, unsigned char blue) {
  const float endAngle = static_cast<float>(angle * kDegree);
  float c0 = 1, s0 = 0;
  PartColour(red, green, blue);
  const float step = static_cast<float>(endAngle * 0.03125);
  // A zero (or vanishing) sweep would never advance and an endless one never end: both draw
  // nothing, like a negative sweep, whose first step already lies past the end.
  if (!(step > 0) || !std::isfinite(endAngle)) return;
  const float Ro = R + r, Ri = R - r;
  for (double t = step; t <= endAngle; t += step) {
    const float c1 = static_cast<float>(std::cos(t)), s1 = static_cast<float>(std::sin(t));
    float outer[4][3] = {
        {Ro * c0, -Ro * s0, r}, {Ro * c1, -Ro * s1, r}, {Ro * c0, -Ro * s0, -r}, {Ro * c1, -Ro * s1, -r}};
    float bottom[4][3] = {
        {Ro * c0, -Ro * s0, -r}, {Ro * c1, -Ro * s1, -r}, {Ri * c0, -Ri * s0, -r}, {Ri * c1, -Ri * s1, -r}};
    float inner[4][3] = {
        {Ri * c0, -Ri * s0, -r}, {Ri * c1, -Ri * s1, -r}, {Ri * c0, -Ri * s0, r}, {Ri * c1, -Ri * s1, r}};
    float top[4][3] = {
        {Ri * c0, -Ri * s0, r}, {Ri * c1, -Ri * s1, r}, {Ro * c0, -Ro * s0, r}, {Ro * c1, -Ro * s1, r}};
    RingQuad(outer, true);
    RingQuad(bottom, true);
    // The inner and top faces are lit with the bottom face's normal, which is still current.
    RingQuad(inner, false);
    RingQuad(top, false);
    c0 = c1;
    s0 = s1;
  }
}

void drawLongBox(float sizeX, float sizeY, float sizeZ, unsigned mode) {
  const float x = sizeX / 2;
  DrawBox(-x, -x, x, x, sizeY, sizeZ, mode);
}

void drawTBox(float leftBottom, float leftTop, float rightBottom, float rightTop, float sizeY, float sizeZ,
              unsigned mode) {
  DrawBox(-leftBottom, -leftTop, rightBottom, rightTop, sizeY, sizeZ, mode);
}
