// A fixture for the machine-part tests: what a part emits, read back through GL feedback mode in
// model coordinates with its colours or its normals, and the frame the part leaves behind.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "scenelib/tests/GlTestContext.h"

struct Point3 {
  double x, y, z;
};

inline Point3 operator-(Point3 a, Point3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline double Dot(Point3 a, Point3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double Norm(Point3 a) { return std::sqrt(Dot(a, a)); }
inline double Distance(Point3 a, Point3 b) { return Norm(a - b); }

// One emitted vertex: its position and, depending on the capture, its colour or its normal.
struct FedVertex {
  Point3 at;
  Point3 value;
};

// A polygon (a triangle of a decomposed strip or quad), a line segment or a point.
struct FedPrimitive {
  enum Kind { kPolygon, kLine, kPoint } kind;
  std::vector<FedVertex> vertices;
};

using FedPrimitives = std::vector<FedPrimitive>;

inline size_t CountOf(const FedPrimitives& primitives, FedPrimitive::Kind kind) {
  size_t n = 0;
  for (const auto& p : primitives) n += p.kind == kind;
  return n;
}

// Every vertex of the primitives of one kind, in emission order.
inline std::vector<FedVertex> VerticesOf(const FedPrimitives& primitives, FedPrimitive::Kind kind) {
  std::vector<FedVertex> all;
  for (const auto& p : primitives)
    if (p.kind == kind) all.insert(all.end(), p.vertices.begin(), p.vertices.end());
  return all;
}

struct Bounds {
  Point3 low{INFINITY, INFINITY, INFINITY}, high{-INFINITY, -INFINITY, -INFINITY};
};

inline Bounds BoundsOf(const std::vector<FedVertex>& vertices) {
  Bounds b;
  for (const auto& v : vertices) {
    b.low = {std::min(b.low.x, v.at.x), std::min(b.low.y, v.at.y), std::min(b.low.z, v.at.z)};
    b.high = {std::max(b.high.x, v.at.x), std::max(b.high.y, v.at.y), std::max(b.high.z, v.at.z)};
  }
  return b;
}

// The model-view matrix, column-major as GL keeps it.
using Frame = std::array<double, 16>;

inline Point3 Origin(const Frame& m) { return {m[12], m[13], m[14]}; }

// The parts draw at the current frame; the view is the cube [-kExtent, kExtent]^3 seen
// orthographically with culling off, so feedback positions map straight back to model space.
class PartTest : public ::testing::Test {
 protected:
  static constexpr double kExtent = 100;
  static constexpr GLsizei kViewport = 200;

  // One context serves every suite of the program and lives until it exits: closing the display
  // unloads Mesa's driver, whose allocations would then count as leaks under LeakSanitizer.
  static void SetUpTestSuite() {
    static const GlTestContext* const context = new GlTestContext(64, 64);
    (void)context;
  }

  void SetUp() override {
    glViewport(0, 0, kViewport, kViewport);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-kExtent, kExtent, -kExtent, kExtent, -kExtent, kExtent);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glShadeModel(GL_SMOOTH);
    glLineWidth(1);
    glColor4f(1, 1, 1, 1);
    glNormal3f(0, 0, 1);
  }

  void TearDown() override { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }

 public:
  // What `draw` emits, with the colours it sets (lighting off, colours clamped to 0..1 as GL does).
  static FedPrimitives Capture(const std::function<void()>& draw) {
    glDisable(GL_LIGHTING);
    return Run(draw);
  }

  // What `draw` emits, with the normal of each vertex in place of its colour: three coloured
  // directional lights along the axes turn each positive normal component into a colour channel,
  // and a second pass with the lights reversed gives the negative components. Normals are read in
  // the frame the part draws in, turned by the part's own rotations.
  static FedPrimitives CaptureNormals(const std::function<void()>& draw) {
    const FedPrimitives plus = LitRun(draw, 1), minus = LitRun(draw, -1);
    if (plus.size() != minus.size()) throw std::runtime_error("the two lit passes differ");
    FedPrimitives normals = plus;
    for (size_t i = 0; i < normals.size(); ++i) {
      for (size_t k = 0; k < normals[i].vertices.size(); ++k) {
        Point3& n = normals[i].vertices[k].value;
        const Point3 m = minus[i].vertices[k].value;
        n = {n.x - m.x, n.y - m.y, n.z - m.z};
      }
    }
    return normals;
  }

  // The model-view matrix after `draw`, started from the identity.
  static Frame FrameAfter(const std::function<void()>& draw) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    draw();
    Frame m;
    glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
    glLoadIdentity();
    return m;
  }

  // The float colour GL makes of a signed-byte colour, read back rather than assumed.
  static Point3 ByteColour(unsigned char red, unsigned char green, unsigned char blue) {
    GLfloat saved[4], c[4];
    glGetFloatv(GL_CURRENT_COLOR, saved);
    glColor3b(static_cast<GLbyte>(red), static_cast<GLbyte>(green), static_cast<GLbyte>(blue));
    glGetFloatv(GL_CURRENT_COLOR, c);
    glColor4fv(saved);
    return {c[0], c[1], c[2]};
  }

  static Point3 CurrentColour() {
    GLfloat c[4];
    glGetFloatv(GL_CURRENT_COLOR, c);
    return {c[0], c[1], c[2]};
  }

  static Point3 CurrentNormal() {
    GLfloat n[3];
    glGetFloatv(GL_CURRENT_NORMAL, n);
    return {n[0], n[1], n[2]};
  }

 private:
  static FedPrimitives LitRun(const std::function<void()>& draw, float sense) {
    const GLfloat black[4] = {0, 0, 0, 1}, white[4] = {1, 1, 1, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    for (int axis = 0; axis < 3; ++axis) {
      const GLenum light = GL_LIGHT0 + axis;
      GLfloat position[4] = {0, 0, 0, 0}, colour[4] = {0, 0, 0, 1};
      position[axis] = sense;
      colour[axis] = 1;
      glLightfv(light, GL_POSITION, position);
      glLightfv(light, GL_DIFFUSE, colour);
      glLightfv(light, GL_AMBIENT, black);
      glLightfv(light, GL_SPECULAR, black);
      glEnable(light);
    }
    glPopMatrix();
    glEnable(GL_LIGHTING);
    const FedPrimitives result = Run(draw);
    glDisable(GL_LIGHTING);
    return result;
  }

  static FedPrimitives Run(const std::function<void()>& draw) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const std::vector<GLfloat> buffer = Feedback(draw, GL_3D_COLOR, 1 << 22);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    constexpr size_t kVertexSize = 7;  // x, y, z in window coordinates, then RGBA
    const auto vertex = [&](size_t at) {
      if (at + kVertexSize > buffer.size()) throw std::runtime_error("feedback vertex cut short");
      const GLfloat* v = &buffer[at];
      const double scale = 2 * kExtent / kViewport;
      return FedVertex{{v[0] * scale - kExtent, v[1] * scale - kExtent, (1 - 2.0 * v[2]) * kExtent},
                       {v[3], v[4], v[5]}};
    };
    FedPrimitives primitives;
    for (size_t at = 0; at < buffer.size();) {
      const auto token = static_cast<GLenum>(buffer[at++]);
      size_t count = 0;
      FedPrimitive::Kind kind;
      if (token == GL_POLYGON_TOKEN) {
        kind = FedPrimitive::kPolygon;
        count = static_cast<size_t>(buffer.at(at++));
      } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
        kind = FedPrimitive::kLine;
        count = 2;
      } else if (token == GL_POINT_TOKEN) {
        kind = FedPrimitive::kPoint;
        count = 1;
      } else {
        throw std::runtime_error("unexpected feedback token " + std::to_string(token));
      }
      FedPrimitive primitive{kind, {}};
      for (size_t i = 0; i < count; ++i, at += kVertexSize) primitive.vertices.push_back(vertex(at));
      primitives.push_back(std::move(primitive));
    }
    return primitives;
  }
};
