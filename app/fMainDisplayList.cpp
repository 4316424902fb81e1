// The display list of the drawing: every entity as a red line strip, arcs one point a degree, drawn
// centred on the view and moved by the pan.
#include <GL/gl.h>

#include <algorithm>

#include "app/fMain.h"
#include "mathlib/Quadrel.h"
#include "platform/win/DeviceContext.h"

namespace {

// An arc never sweeps more than a full turn, whatever angles a file gives.
constexpr int kMaxArcPoints = 360;

void Emit(double x, double y) { glVertex3f(static_cast<float>(x), static_cast<float>(y), 0.0f); }

// The point (px, py) turned counter-clockwise by `degrees` about (cx, cy).
void EmitTurned(double px, double py, double cx, double cy, double degrees) {
  double x = 0, y = 0;
  CenterRotateXY(px, py, cx, cy, x, y, degrees);
  Emit(x, y);
}

// Points one degree apart from the vertex along its bulge arc, short of the arc's end: the strip goes
// on straight to the next vertex, which is the arc's end.
void EmitBulgeArc(const TPolyline& v) {
  if (v.Angle > 0) {
    for (int r = 0; r < v.Angle && r < kMaxArcPoints; ++r) EmitTurned(v.X, v.Y, v.CenterX, v.CenterY, r);
  } else {
    for (int r = 0; r > v.Angle && r > -kMaxArcPoints; --r) EmitTurned(v.X, v.Y, v.CenterX, v.CenterY, r);
  }
}

void EmitEntity(const TCadData& e) {
  switch (e.Kind) {
    case ekLine:
      Emit(e.X1, e.Y1);
      Emit(e.X2, e.Y2);
      break;
    case ekCircle:
      // The whole outline, closed.
      for (int j = 0; j < kMaxArcPoints; ++j)
        EmitTurned(e.CenterX + e.Radius, e.CenterY, e.CenterX, e.CenterY, j);
      Emit(e.CenterX + e.Radius, e.CenterY);
      break;
    case ekPolyline:
      for (const TPolyline& v : e.Vertices) {
        Emit(v.X, v.Y);
        if (v.Bulge != 0) EmitBulgeArc(v);
      }
      // Closed whenever bit 1 of the flag is set, as the G-code cuts it.
      if ((e.PolylineFlag & 1) && !e.Vertices.empty()) Emit(e.Vertices.front().X, e.Vertices.front().Y);
      break;
    case ekArc: {
      double sweep = e.EndAngle - e.StartAngle;
      if (sweep < 0) sweep += 360;
      // Chaining may have exchanged the ends: then the same sweep is drawn from the end point.
      const bool forward = e.EndAngle > e.StartAngle;
      const double points = forward ? sweep : 360 - sweep;
      const double px = forward ? e.X1 : e.X2, py = forward ? e.Y1 : e.Y2;
      for (int j = 0; j < points && j < kMaxArcPoints; ++j) EmitTurned(px, py, e.CenterX, e.CenterY, j);
      break;
    }
    default:
      break;
  }
}

bool DrawnKind(int kind) { return kind >= ekLine && kind <= ekArc; }

}  // namespace

void TFrmMain::DrawScene() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  BuildDisplayList();
  glFlush();
  SwapBuffers(DeviceContext);
  ViewChanged = false;
}

void TFrmMain::BuildDisplayList() {
  if (!Dxf) return;
  if (ListOutdated) {
    glNewList(ListNumber, GL_COMPILE);
    glPushMatrix();
    glColor3f(1, 0, 0);
    for (const TCadData& entity : Dxf->Entities) {
      if (!DrawnKind(entity.Kind)) continue;
      glBegin(GL_LINE_STRIP);
      EmitEntity(entity);
      glEnd();
    }
    glPopMatrix();
    glEndList();
    ListOutdated = false;
  }
  glPushMatrix();
  glTranslated(-(Dxf->MinX + Dxf->MaxX) * 0.5, -(Dxf->MinY + Dxf->MaxY) * 0.5, 0);
  glTranslated(DragX, DragY, 0);
  glTranslated(PanX, PanY, 0);
  glCallList(ListNumber);
  glPopMatrix();
}
