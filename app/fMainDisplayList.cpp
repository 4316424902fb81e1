// The drawing in the view: line strips of the entities' cut paths, red or in their layers' colours
// (View > Layer colours), drawn centred on the view and moved by the pan. Only the tiles of the drawing that
// reach into the view are drawn, each from its display list for the current zoom band (ViewTiles), with as
// many chords to an arc as the band needs.
#include <GL/gl.h>

#include "app/LayerColours.h"
#include "app/fMain.h"
#include "platform/win/DeviceContext.h"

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
    ViewTiles.Index(Dxf->Entities, LayerColours1->Checked() ? LayerColours(*Dxf) : std::vector<unsigned>{});
    ShownLists.assign(1, 0);  // no list shown yet: compiled afresh below
    ListOutdated = false;
  }
  glPushMatrix();
  glTranslated(-(Dxf->MinX + Dxf->MaxX) * 0.5, -(Dxf->MinY + Dxf->MaxY) * 0.5, 0);
  glTranslated(DragX, DragY, 0);
  glTranslated(PanX, PanY, 0);
  // The list calls the lists of the tiles in view; it changes only when they do.
  std::vector<unsigned> lists = ViewTiles.ListsFor(CurrentViewArea());
  if (lists != ShownLists) {
    glNewList(ListNumber, GL_COMPILE);
    glPushMatrix();
    glColor3f(1, 0, 0);
    // What is smaller than a pixel is a point of one pixel.
    glPushAttrib(GL_POINT_BIT);
    glPointSize(1);
    for (const unsigned list : lists) glCallList(list);
    glPopAttrib();
    glPopMatrix();
    glEndList();
    ShownLists = std::move(lists);
  }
  glCallList(ListNumber);
  if (ToolPath1->Checked()) ToolPathOverlay.Draw(*Dxf, ProgramPlan());
  if (Program1->Checked()) {
    // A drawing's program is in its units; a program file shown alone in its own.
    const double scale = ProgramFile.empty() && ProgramPlan().Units.Scale > 0 ? ProgramPlan().Units.Scale : 1;
    ProgramView.Draw(scale, static_cast<size_t>(MoveBar->Position()), MachineSettings.ToolDiameter);
  }
  glPopMatrix();
}
