// Navigation of the view: the drag that pans, the wheel that zooms, the cursor's coordinates in the
// status bar, and the view timer that applies what the handlers recorded and redraws when needed.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdlib>

#include "app/Coordtransform.h"
#include "app/ViewZoom.h"
#include "app/fMain.h"
#include "platform/vcl/NumberText.h"
#include "scenelib/Lumora.h"

int DragStage = 0;

void TFrmMain::UnprojectCursor(int X, int Y) {
  glPushMatrix();
  GLint viewport[4];
  GLdouble modelView[16], projection[16];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  gluUnProject(X, viewport[3] - Y - 1, 0.5, modelView, projection, viewport, &CursorX, &CursorY, &CursorZ);
  glPopMatrix();
  CursorX = RoundTo(CursorX, -3);
  CursorY = RoundTo(CursorY, -3);
  CursorZ = RoundTo(CursorZ, -3);
}

void TFrmMain::POpenGLMouseDown() { Dragging = true; }

void TFrmMain::POpenGLMouseUp() { Dragging = false; }

void TFrmMain::POpenGLMouseMove(int X, int Y) {
  UnprojectCursor(X, Y);
  if (Dragging) {
    if (DragStage == 0) {
      // The anchor is taken at the first move after the press.
      AnchorX = CursorX;
      AnchorY = CursorY;
      DragStage = 1;
    } else if (DragStage == 1) {
      DragX = CursorX - AnchorX;
      DragY = CursorY - AnchorY;
      ViewChanged = true;
    }
  } else if (DragStage != 0) {
    // Released since the last move: the drag is committed with this move's position.
    PanX += CursorX - AnchorX;
    PanY += CursorY - AnchorY;
    DragX = DragY = 0;
    DragStage = 0;
    ViewChanged = true;
  }
  StatusBar->Panels(0)->SetText(FloatToStrF(CursorX, ffFixed, 7, 3) + " ," +
                                FloatToStrF(CursorY, ffFixed, 7, 3) + " ," +
                                FloatToStrF(CursorZ, ffFixed, 7, 3));
}

void TFrmMain::FormMouseWheel(int WheelDelta, int MouseX, int MouseY) {
  // The panel's edges from the window's outer position, and 64 pixels of slack at the bottom.
  const int left = POpenGL->Left() + Left();
  const int top = POpenGL->Top() + Top();
  if (!(left < MouseX && MouseX < left + POpenGL->Width() && top < MouseY &&
        MouseY < top + POpenGL->Height() + 64))
    return;
  WheelSteps = std::abs(WheelDelta / 120);
  if (WheelDelta > 0)
    ZoomInRequest = true;
  else
    ZoomOutRequest = true;
}

void TFrmMain::TmOpenGLTimer() {
  const struct {
    bool request;
    int op;
    double degrees;
  } turns[] = {{RotateYMinus, 5, -1.0}, {RotateYPlus, 5, 1.0},   {RotateZPlus, 6, 1.0},
               {RotateZMinus, 6, -1.0}, {RotateXMinus, 4, -1.0}, {RotateXPlus, 4, 1.0}};
  for (const auto& turn : turns) {
    if (!turn.request) continue;
    ViewTransform(turn.op, turn.degrees);
    ViewChanged = true;
  }
  // The zoom keeps the model-view matrix, turn included, across the projection's reset.
  for (const bool in : {true, false}) {
    bool& request = in ? ZoomInRequest : ZoomOutRequest;
    if (!request) continue;
    glPushMatrix();
    Zoom = WheelZoom(Zoom, WheelSteps, in);
    ReSizeWindows_wh(Zoom, POpenGL->Width(), POpenGL->Height());
    glPopMatrix();
    request = false;
    ViewChanged = true;
  }
  StatusBar->Panels(1)->SetText(FloatToStr(AnchorX));
  // Only a changed view is drawn again: an idle window costs nothing.
  if (ViewChanged || ListOutdated) DrawScene();
}
