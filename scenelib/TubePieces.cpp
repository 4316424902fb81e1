// The tube pieces of the connector catalogue: tubes between points and along directions, the torus
// sweep under a matrix, the helix, and the ring sectors and straight tubes of rectangular section.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "scenelib/PartDrawing.h"
#include "scenelib/TubeConnectors.h"

using namespace lumora::parts;

namespace {

struct Vec {
  double x, y, z;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(double k, Vec a) { return {k * a.x, k * a.y, k * a.z}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Length(Vec a) { return std::sqrt(Dot(a, a)); }
// A zero vector stays zero: a normal of no direction, never NaN.
Vec Unit(Vec a) {
  const double length = Length(a);
  return length > 0 ? (1 / length) * a : a;
}
void Vertex(Vec p) { lumora::parts::Vertex(p.x, p.y, p.z); }
void Normal(Vec n) { lumora::parts::Normal(n.x, n.y, n.z); }

// v turned by angle about the unit axis k, right-handed (Rodrigues).
Vec Rotate(Vec v, Vec k, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return c * v + s * Cross(k, v) + ((1 - c) * Dot(k, v)) * k;
}

// The faces of a rectangular ring sector, each drawn step by step.
enum class SectorFace { Inner, Outer, Bottom, Top };

struct Sector {
  double Ri, Ro, zLow, zHigh;
  Vec At(double r, double angle, double z) const { return {r * std::cos(angle), r * std::sin(angle), z}; }

  // One step of a face from angle a to a1: a four-point strip after the face's normal at a.
  void Face(SectorFace face, double a, double a1) const {
    glBegin(GL_TRIANGLE_STRIP);
    switch (face) {
      case SectorFace::Inner:
        Normal({-std::cos(a), -std::sin(a), 0});
        Points(At(Ri, a, zLow), At(Ri, a, zHigh), At(Ri, a1, zLow), At(Ri, a1, zHigh));
        break;
      case SectorFace::Outer:
        Normal({std::cos(a), std::sin(a), 0});
        Points(At(Ro, a, zLow), At(Ro, a1, zLow), At(Ro, a, zHigh), At(Ro, a1, zHigh));
        break;
      case SectorFace::Bottom:
        Normal({0, 0, -1});
        Points(At(Ri, a, zLow), At(Ri, a1, zLow), At(Ro, a, zLow), At(Ro, a1, zLow));
        break;
      case SectorFace::Top:
        Normal({0, 0, 1});
        Points(At(Ri, a, zHigh), At(Ro, a, zHigh), At(Ri, a1, zHigh), At(Ro, a1, zHigh));
        break;
    }
    glEnd();
  }

  // The section lines of a face at the angles a and a1: its vertical or radial edges.
  void Edges(SectorFace face, double a, double a1) const {
    glBegin(GL_LINES);
    for (const double angle : {a, a1}) {
      switch (face) {
        case SectorFace::Inner:
        case SectorFace::Outer: {
          const double r = face == SectorFace::Inner ? Ri : Ro;
          Vertex(At(r, angle, zLow));
          Vertex(At(r, angle, zHigh));
          break;
        }
        case SectorFace::Bottom:
        case SectorFace::Top: {
          const double z = face == SectorFace::Bottom ? zLow : zHigh;
          Vertex(At(Ri, angle, z));
          Vertex(At(Ro, angle, z));
          break;
        }
      }
    }
    glEnd();
  }

  static void Points(Vec a, Vec b, Vec c, Vec d) {
    Vertex(a);
    Vertex(b);
    Vertex(c);
    Vertex(d);
  }
};

constexpr SectorFace kSectorFaces[] = {SectorFace::Inner, SectorFace::Outer, SectorFace::Bottom,
                                       SectorFace::Top};

Sector SectorOf(double radius, double radialWidth, double sizeZ) {
  return {radius - radialWidth / 2, radius + radialWidth / 2, -sizeZ / 2, sizeZ / 2};
}

// The outline of the rectangular tube section at height z, as four line segments.
void SectionOutline(double sx, double sy, double z) {
  glBegin(GL_LINES);
  const double corners[5][2] = {{sx, -sy}, {sx, sy}, {-sx, sy}, {-sx, -sy}, {sx, -sy}};
  for (int i = 0; i < 4; ++i) {
    lumora::parts::Vertex(corners[i][0], corners[i][1], z);
    lumora::parts::Vertex(corners[i + 1][0], corners[i + 1][1], z);
  }
  glEnd();
}

}  // namespace

void Point2Cylinder(double x1, double y1, double z1, double x2, double y2, double z2, double radius) {
  Move(x1, y1, z1);
  const Vec d = {x2 - x1, y2 - y1, z2 - z1};
  const double length = Length(d);
  // Two equal points give a tube without direction: nothing is drawn.
  if (!(length > 0)) return;
  // The turning axis is Z x d made unit; straight up or down it has no direction of its own, and
  // any horizontal axis carries +Z onto d: +X is taken.
  const double across = std::hypot(d.x, d.y);
  const double ux = across > 0 ? -d.y / across : 1, uy = across > 0 ? d.x / across : 0;
  const double c = d.z / length, s = std::sqrt(std::max(0.0, 1 - c * c));
  const float k = static_cast<float>(1 - c);
  glBegin(GL_TRIANGLE_STRIP);
  Sweep(0, kTwoPi, kStep15, [&](double t) {
    const double ct = std::cos(t), st = std::sin(t);
    const Vec p = {radius * ((ux * ux * k + c) * ct + ux * uy * k * st),
                   radius * (ux * uy * k * ct + (uy * uy * k + c) * st),
                   radius * (-uy * s * ct + ux * s * st)};
    Vertex(p);
    Vertex(p + d);
  });
  glEnd();
}

void TransCoordtTube(double dirX, double dirY, double dirZ, double radius, double length, unsigned char red,
                     unsigned char green, unsigned char blue) {
  const Vec direction = {dirX, dirY, dirZ};
  const double norm = Length(direction);
  const Vec w = (norm == 0 ? 1 : 1 / norm) * direction;
  // The circle's frame is e2 = (0, wz, -wy) made unit and e1 = e2 x w. Along the X axis e2 would
  // vanish and the tube collapse onto its axis; (0, 1, 0), the limit when w tips toward Z, is taken.
  const double m = std::sqrt(w.z * w.z + w.y * w.y);
  const Vec e2 = m == 0 ? Vec{0, 1, 0} : Vec{0, w.z / m, -w.y / m};
  const Vec e1 = {e2.y * w.z - e2.z * w.y, e2.z * w.x, -e2.y * w.x};
  PartColour(red, green, blue);
  // A tube without direction has nowhere to go.
  if (norm == 0) return;

  const Vec end = length * w;
  // The normal is the circle's unit radius, q/r, formed without dividing by r.
  const auto around = [&](double t) { return std::cos(t) * e1 + std::sin(t) * e2; };
  glBegin(GL_TRIANGLE_STRIP);
  Sweep(0, kTwoPi, kStep15, [&](double t) {
    const Vec n = around(t), q = radius * n;
    Normal(n);
    Vertex(q);
    Normal(n);
    Vertex(end + q);
  });
  glEnd();
  glBegin(GL_TRIANGLE_STRIP);
  Sweep(0, kTwoPi, kStep15, [&](double t) {
    Normal(w);
    Vertex(end + radius * around(t));
    Normal(w);
    Vertex(end);
  });
  glEnd();
}

void TransCoordDonut(double m11, double m12, double m13, double m21, double m22, double m23, double m31,
                     double m32, double m33, double radius, double tubeRadius, double sweep,
                     unsigned char red, unsigned char green, unsigned char blue) {
  const double s = kStep15;
  if (sweep <= s) sweep = s;
  Vec column[3] = {{m11, m21, m31}, {m12, m22, m32}, {m13, m23, m33}};
  for (Vec& c : column) {
    const double length = Length(c);
    c = (length == 0 ? 1 : 1 / length) * c;
  }
  const auto transform = [&](Vec v) { return v.x * column[0] + v.y * column[1] + v.z * column[2]; };
  PartColour(red, green, blue);
  if (!SweepFits(sweep, s)) return;

  const double R = radius, r = tubeRadius;
  const auto emit = [&](double a, double p) {
    const Vec v = {(R + r * std::cos(p)) * std::cos(a), r * std::sin(p), (R + r * std::cos(p)) * std::sin(a)};
    const Vec centre = {R * std::cos(a), 0, R * std::sin(a)};
    Normal(Unit(transform(v - centre)));
    Vertex(transform(v));
  };
  // The last strip starts at the sweep itself, so the surface reaches one step past it.
  for (double t = 0; t < sweep + s; t += s) {
    if (t >= sweep) t = sweep;
    glBegin(GL_TRIANGLE_STRIP);
    Sweep(0, kTwoPi, kStep15, [&](double p) {
      emit(t, p);
      emit(t + s, p);
    });
    glEnd();
  }
}

void ScrewPipe(double helixRadius, double length, double rise, double tubeRadius, unsigned char red,
               unsigned char green, unsigned char blue) {
  const double a = helixRadius, c = rise, d = tubeRadius;
  const double q = std::sqrt(a * a + c * c);
  PartColour(red, green, blue);
  // Without radius or rise there is no helix to follow.
  if (!(q > 0)) return;
  const double T = length / q;

  struct Frame {
    Vec centre, tangent, start;
  };
  const auto frameAt = [&](double v) {
    const Vec centre = {a * std::cos(v), c * v, a * std::sin(v)};
    const Vec tangent = (1 / q) * Vec{-a * std::sin(v), c, a * std::cos(v)};
    // The start vector is made unit: the product of the unit centre direction and the tangent
    // shrinks as the helix climbs, which thinned steep tubes and dimmed their normals.
    return Frame{centre, tangent, Unit(Cross(Unit(centre), tangent))};
  };
  Sweep(0, T - kStep6, kStep6, [&](double t) {
    const Frame from = frameAt(t), to = frameAt(t + kStep6);
    glBegin(GL_TRIANGLE_STRIP);
    Sweep(0, kTwoPi, kStep18, [&](double f) {
      const Vec n = Rotate(from.start, from.tangent, f);
      Normal(n);
      Vertex(from.centre + d * n);
      Vertex(to.centre + d * Rotate(to.start, to.tangent, f));
    });
    glEnd();
  });
}

void RectDonut(double radius, double radialWidth, double sizeZ, double angle, unsigned char red,
               unsigned char green, unsigned char blue) {
  const double end = angle > 18 ? angle * kPi / 180 : kStep15;
  PartColour(red, green, blue);
  const Sector sector = SectorOf(radius, radialWidth, sizeZ);
  for (const SectorFace face : kSectorFaces)
    Sweep(0, end, kStep15, [&](double a) { sector.Face(face, a, a + kStep15); });
}

void RectDonut0(double radius, double radialWidth, double sizeZ, double angle, unsigned char red,
                unsigned char green, unsigned char blue) {
  glLineWidth(3);
  const double end = angle > 18 ? angle * kPi / 180 : kStep18;
  const Sector sector = SectorOf(radius, radialWidth, sizeZ);
  for (const SectorFace face : kSectorFaces) {
    Sweep(0, end, kStep18, [&](double a) {
      PartColour(25, 25, 25);
      sector.Edges(face, a, a + kStep18);
      PartColour(red, green, blue);
      sector.Face(face, a, a + kStep18);
    });
  }
}

void Rect4Pipe(double sizeX, double sizeY, double length, unsigned char red, unsigned char green,
               unsigned char blue) {
  const double sx = sizeX / 2, sy = sizeY / 2, L = length;
  const struct {
    Vec normal;
    Vec points[4];
  } faces[] = {
      {{0, 0, -1}, {{-sx, -sy, 0}, {-sx, sy, 0}, {sx, -sy, 0}, {sx, sy, 0}}},
      {{1, 0, 0}, {{sx, -sy, 0}, {sx, sy, 0}, {sx, -sy, L}, {sx, sy, L}}},
      {{0, 1, 0}, {{sx, sy, 0}, {-sx, sy, 0}, {sx, sy, L}, {-sx, sy, L}}},
      {{-1, 0, 0}, {{-sx, sy, 0}, {-sx, -sy, 0}, {-sx, sy, L}, {-sx, -sy, L}}},
      {{0, -1, 0}, {{-sx, -sy, 0}, {sx, -sy, 0}, {-sx, -sy, L}, {sx, -sy, L}}},
      {{0, 0, 1}, {{sx, -sy, L}, {sx, sy, L}, {-sx, -sy, L}, {-sx, sy, L}}},
  };
  PartColour(red, green, blue);
  for (const auto& face : faces) {
    glBegin(GL_QUAD_STRIP);
    Normal(face.normal);
    for (const Vec& p : face.points) Vertex(p);
    glEnd();
  }
  Move(0, 0, L);
}

void Rect4Pipe0(double sizeX, double sizeY, double length, double pitch, unsigned char red,
                unsigned char green, unsigned char blue) {
  const double sections = pitch > 0.1 ? std::trunc(length / pitch) : 0;
  PartColour(25, 25, 25);
  glLineWidth(3);
  // More outlines than a sweep may hold would only blacken the tube; they are left out.
  if (SweepFits(sections, 1)) {
    for (int i = 0; i <= sections; ++i) SectionOutline(sizeX / 2, sizeY / 2, i * pitch);
  }
  Rect4Pipe(sizeX, sizeY, length, red, green, blue);
}
