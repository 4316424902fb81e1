// The program view: the reader's motions compiled into a display list, and the tool's marker.
#include "app/ProgramView.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Arcs in chords of at most this many degrees, as the tool path's cuts.
constexpr double kChordDegrees = 5;
// Travels: one pixel wide, four pixels drawn and four left out (as the tool path's).
constexpr GLushort kDashes = 0x0F0F;
constexpr float kTravelColor[3] = {0.0f, 1.0f, 1.0f};

// A cut's colour at `depth`, 0 the shallowest cut and 1 the deepest: light yellow to dark orange, the
// darkest still plain on the black view.
void DepthColour(double depth) {
  const float d = static_cast<float>(depth);
  glColor3f(1.0f - 0.2f * d, 0.95f - 0.55f * d, 0.55f - 0.5f * d);
}

}  // namespace

void TProgramView::Set(TGcodeProgram program) {
  program_ = std::move(program);
  compiled_ = false;
}

void TProgramView::Clear() { Set({}); }

TGcodePoint TProgramView::ToolAt(size_t step) const {
  if (step == 0 || program_.Motions.empty()) return {};
  return program_.Motions[std::min(step, program_.Motions.size()) - 1].To;
}

size_t TProgramView::StepOfLine(size_t line) const {
  // The motions come in the order of their lines: the first motion of a later line.
  const auto after = std::upper_bound(program_.Motions.begin(), program_.Motions.end(), line,
                                      [](size_t l, const TGcodeMotion& m) { return l < m.Line; });
  return static_cast<size_t>(after - program_.Motions.begin());
}

void TProgramView::Compile(double scale) {
  if (list_ == 0) list_ = glGenLists(1);
  double low = 0, high = 0;
  bool cuts = false;
  TGcodePoint least, most;  // the extent of the end points, the origin's too
  for (const TGcodeMotion& m : program_.Motions) {
    least = {std::min(least.X, m.To.X), std::min(least.Y, m.To.Y), 0};
    most = {std::max(most.X, m.To.X), std::max(most.Y, m.To.Y), 0};
    if (m.Kind != TGcodeMotionKind::Feed && m.Kind != TGcodeMotionKind::Arc) continue;
    low = cuts ? std::min(low, m.To.Z) : m.To.Z;
    high = cuts ? std::max(high, m.To.Z) : m.To.Z;
    cuts = true;
  }
  // Arcs within a ten-thousandth of the program's extent of their chords: below a pixel, fitted.
  const double tolerance = std::max(most.X - least.X, most.Y - least.Y) / 10000;
  const auto vertex = [scale](double x, double y) {
    glVertex2f(static_cast<float>(x / scale), static_cast<float>(y / scale));
  };
  glNewList(list_, GL_COMPILE);
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_LIGHTING_BIT);
  // Unlit, and without the colour touching the material the drawing is lit with.
  glDisable(GL_LIGHTING);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_DEPTH_TEST);
  // Plunges first: Mesa's feedback loses points drawn after stippled lines.
  glColor3fv(kTravelColor);
  glBegin(GL_POINTS);
  TGcodePoint from;
  for (const TGcodeMotion& m : program_.Motions) {
    if (m.Kind == TGcodeMotionKind::Feed && m.To.X == from.X && m.To.Y == from.Y && m.To.Z < from.Z)
      vertex(m.To.X, m.To.Y);
    from = m.To;
  }
  glEnd();
  // Each run of cuts one line strip, flat shaded: a segment in the colour of the depth it ends at.
  glShadeModel(GL_FLAT);
  bool strip = false;
  from = {};
  double colourZ = std::nan("");  // the depth of the colour set last
  for (const TGcodeMotion& m : program_.Motions) {
    const bool feed = m.Kind == TGcodeMotionKind::Feed, arc = m.Kind == TGcodeMotionKind::Arc;
    if (m.Kind == TGcodeMotionKind::Traverse && strip) {
      glEnd();
      strip = false;
    }
    const bool across = arc || (feed && (m.To.X != from.X || m.To.Y != from.Y));
    if (across && !strip) {
      glBegin(GL_LINE_STRIP);
      vertex(from.X, from.Y);
      strip = true;
    }
    if ((feed || arc) && m.To.Z != colourZ) {
      DepthColour(high > low ? (high - m.To.Z) / (high - low) : 1);
      colourZ = m.To.Z;
    }
    if (feed && across) {
      vertex(m.To.X, m.To.Y);
    } else if (arc) {
      const double sweep = ArcSweep(from, m);
      const double radius = std::hypot(from.X - m.CenterX, from.Y - m.CenterY);
      const double start = std::atan2(from.Y - m.CenterY, from.X - m.CenterX);
      // At most kChordDegrees a chord, and no more chords than keep within `tolerance` of the arc.
      const double most = std::ceil(std::fabs(sweep) * 180 / kPi / kChordDegrees);
      const double step = radius > tolerance ? 2 * std::acos(1 - tolerance / radius) : 2 * kPi;
      const int chords = static_cast<int>(std::clamp(std::ceil(std::fabs(sweep) / step), 1.0, most));
      for (int i = 1; i < chords; ++i) {
        const double a = start + sweep * i / chords;
        vertex(m.CenterX + radius * std::cos(a), m.CenterY + radius * std::sin(a));
      }
      vertex(m.To.X, m.To.Y);
    }
    if (m.Kind != TGcodeMotionKind::Dwell && m.Kind != TGcodeMotionKind::ToolChange &&
        m.Kind != TGcodeMotionKind::Pause)
      from = m.To;
  }
  if (strip) glEnd();
  glColor3fv(kTravelColor);
  glLineStipple(1, kDashes);
  glEnable(GL_LINE_STIPPLE);
  glBegin(GL_LINES);
  from = {};
  for (const TGcodeMotion& m : program_.Motions) {
    if (m.Kind == TGcodeMotionKind::Traverse && (m.To.X != from.X || m.To.Y != from.Y)) {
      vertex(from.X, from.Y);
      vertex(m.To.X, m.To.Y);
    }
    from = m.To;
  }
  glEnd();
  glPopAttrib();
  glEndList();
  compiled_ = true;
  compiledScale_ = scale;
}

void TProgramView::Draw(double scale, size_t step, double toolDiameter) {
  if (program_.Motions.empty()) return;
  if (!compiled_ || compiledScale_ != scale) Compile(scale);
  glCallList(list_);

  const TGcodePoint tool = ToolAt(step);
  double radius = toolDiameter / 2;
  if (!(radius > 0)) {
    // A fixed size on the screen: 8 pixels, from the model-view's scale and the viewport.
    GLdouble projection[16], modelView[16];
    GLint viewport[4];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const double pixelsPerUnit =
        std::hypot(projection[0] * modelView[0], projection[0] * modelView[1]) * viewport[2] / 2;
    radius = pixelsPerUnit > 0 ? 8 / pixelsPerUnit * scale : 1;
  }
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
  // Unlit, and without the colour touching the material the drawing is lit with.
  glDisable(GL_LIGHTING);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_DEPTH_TEST);
  glColor3fv(kMarkerColor);
  glLineWidth(2);
  glBegin(GL_LINE_LOOP);
  for (int i = 0; i < 48; ++i) {
    const double a = 2 * kPi * i / 48;
    glVertex3f(static_cast<float>((tool.X + radius * std::cos(a)) / scale),
               static_cast<float>((tool.Y + radius * std::sin(a)) / scale), 0.0f);
  }
  glEnd();
  glBegin(GL_POINTS);
  glVertex3f(static_cast<float>(tool.X / scale), static_cast<float>(tool.Y / scale), 0.0f);
  glEnd();
  glPopAttrib();
}
