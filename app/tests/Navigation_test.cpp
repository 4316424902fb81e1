// Navigation driven in process: the wheel test and its zoom steps, the drag sequences, the status texts.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <cmath>

#include "app/ViewZoom.h"
#include "app/tests/WindowTest.h"

namespace {

// Pixels of the 713 x 633 panel whose view coordinates at zoom 10 are round: x = (2 X - 713) 10 / 633 and,
// with the window row w = 632 - Y counted from the bottom, y = (2 w - 633) 10 / 633.
struct Pixel {
  int x, y;
  double viewX, viewY;
};
constexpr Pixel kA{40, 632, -10, -10};
constexpr Pixel kB{673, 632, 10, -10};
constexpr Pixel kC{673, -1, 10, 10};

class NavigationTest : public WindowTest {
 protected:
  void ResetView() {
    TFrmMain& main = Main();
    main.Zoom = 10;
    ReSizeWindows_wh(10, 713, 633);
    main.ZoomInRequest = main.ZoomOutRequest = false;
    main.WheelSteps = 0;
    main.PanX = main.PanY = main.DragX = main.DragY = main.AnchorX = main.AnchorY = 0;
    main.Dragging = false;
    DragStage = 0;
  }
};

TEST_F(NavigationTest, TheWheelZoomsAtTheNextTickWhenItTurnsOverThePanel) {
  TFrmMain& main = Main();
  const int left = main.POpenGL->Left() + main.Left();
  const int top = main.POpenGL->Top() + main.Top();
  const struct {
    int delta, x, y;
    bool in, out;
    double factor;
  } cases[] = {
      {120, left + 1, top + 1, true, false, 0.9},
      {-240, left + 100, top + 100, false, true, 1.2},
      {60, left + 100, top + 100, true, false, 1.0},  // under a notch: asked for, no step
      {-60, left + 100, top + 100, false, true, 1.0},
      {0, left + 100, top + 100, false, true, 1.0},
      {120, left, top + 10, false, false, 1.0},  // on the edges: outside
      {120, left + 10, top, false, false, 1.0},
      {120, left + 713, top + 10, false, false, 1.0},
      {120, left + 712, top + 633 + 63, true, false, 0.9},  // the 64 pixels below count
      {120, left + 10, top + 633 + 64, false, false, 1.0},
      {360, left + 10, top + 10, true, false, 0.7},
      {1080, left + 10, top + 10, true, false, 0.1},
      {1200, left + 10, top + 10, true, false, 0.1},  // ten notches would make it 0: nine count
      {120000, left + 10, top + 10, true, false, 0.1},
      {-1200, left + 10, top + 10, false, true, 2.0},
  };
  for (const auto& c : cases) {
    ResetView();
    main.FormMouseWheel(c.delta, c.x, c.y);
    EXPECT_EQ(main.ZoomInRequest, c.in) << c.delta << " at " << c.x - left << "," << c.y - top;
    EXPECT_EQ(main.ZoomOutRequest, c.out) << c.delta << " at " << c.x - left << "," << c.y - top;
    Tick();
    EXPECT_FALSE(main.ZoomInRequest || main.ZoomOutRequest);
    EXPECT_FLOAT_EQ(main.Zoom, static_cast<float>(10 * c.factor)) << c.delta;
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    EXPECT_NEAR(1 / projection[5], main.Zoom, 1e-5 * main.Zoom) << c.delta;
  }
}

TEST_F(NavigationTest, TheZoomStaysPositiveAndFiniteWhateverTheWheelDoes) {
  TFrmMain& main = Main();
  const int x = main.POpenGL->Left() + main.Left() + 10, y = main.POpenGL->Top() + main.Top() + 10;
  ResetView();
  for (int i = 0; i < 100; ++i) {
    main.FormMouseWheel(120000, x, y);
    Tick();
    ASSERT_GT(main.Zoom, 0) << i;
  }
  EXPECT_EQ(main.Zoom, kMinZoom);
  for (int i = 0; i < 100; ++i) {
    main.FormMouseWheel(-120000, x, y);
    Tick();
    ASSERT_TRUE(std::isfinite(main.Zoom)) << i;
  }
  EXPECT_EQ(main.Zoom, kMaxZoom);
  main.FormMouseWheel(120, x, y);
  Tick();
  EXPECT_FLOAT_EQ(main.Zoom, kMaxZoom * 0.9f);
}

TEST_F(NavigationTest, BothRequestsAtOneTickZoomInThenOut) {
  TFrmMain& main = Main();
  ResetView();
  main.ZoomInRequest = main.ZoomOutRequest = true;
  main.WheelSteps = 2;
  Tick();
  EXPECT_FLOAT_EQ(main.Zoom, 10 * 0.8f * 1.2f);
}

TEST_F(NavigationTest, TheCursorIsShownInViewCoordinates) {
  TFrmMain& main = Main();
  ResetView();
  const struct {
    Pixel at;
    const char* text;
  } cases[] = {
      {kA, "-10.000 ,-10.000 ,0.000"}, {kB, "10.000 ,-10.000 ,0.000"}, {kC, "10.000 ,10.000 ,0.000"}};
  for (const auto& c : cases) {
    main.POpenGLMouseMove(c.at.x, c.at.y);
    EXPECT_EQ(main.CursorX, c.at.viewX);
    EXPECT_EQ(main.CursorY, c.at.viewY);
    EXPECT_EQ(main.CursorZ, 0);
    EXPECT_EQ(main.StatusBar->Panels(0)->Text(), c.text);
  }
}

TEST_F(NavigationTest, DragSequencesPanTheView) {
  TFrmMain& main = Main();
  enum Step { Down, Up, MoveA, MoveB, MoveC };
  const struct {
    const char* name;
    std::vector<Step> steps;
    double panX, panY, dragX, dragY;
    int stage;
    bool dragging;
  } cases[] = {
      // The anchor is the first move after the press; the pan grows at the first move after the
      // release, by the way to that move (A to C, not A to B).
      {"press A B release C", {Down, MoveA, MoveB, Up, MoveC}, 20, 20, 0, 0, 0, false},
      {"press A B (held)", {Down, MoveA, MoveB}, 0, 0, 20, 0, 1, true},
      {"press A B release (no move yet)", {Down, MoveA, MoveB, Up}, 0, 0, 20, 0, 1, false},
      {"press release without a move, then A", {Down, Up, MoveA}, 0, 0, 0, 0, 0, false},
      {"release and press again, then C", {Down, MoveA, MoveB, Up, Down, MoveC}, 0, 0, 20, 20, 1, true},
      {"two drags", {Down, MoveA, MoveB, Up, MoveB, Down, MoveB, MoveC, Up, MoveC}, 20, 20, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    ResetView();
    for (Step step : c.steps) {
      switch (step) {
        case Down:
          main.POpenGLMouseDown();
          break;
        case Up:
          main.POpenGLMouseUp();
          break;
        case MoveA:
          main.POpenGLMouseMove(kA.x, kA.y);
          break;
        case MoveB:
          main.POpenGLMouseMove(kB.x, kB.y);
          break;
        case MoveC:
          main.POpenGLMouseMove(kC.x, kC.y);
          break;
      }
    }
    EXPECT_EQ(main.PanX, c.panX) << c.name;
    EXPECT_EQ(main.PanY, c.panY) << c.name;
    EXPECT_EQ(main.DragX, c.dragX) << c.name;
    EXPECT_EQ(main.DragY, c.dragY) << c.name;
    EXPECT_EQ(DragStage, c.stage) << c.name;
    EXPECT_EQ(main.Dragging, c.dragging) << c.name;
  }
}

// The worked drag through the form layer, with the events FLTK hands the view's window: it follows a
// release with an enter and a move to the release point, where the mouse has not moved.
TEST_F(NavigationTest, EnterLeaveAndTheMoveAtTheReleasePointAreNoMoves) {
  TFrmMain& main = Main();
  Fl_Window* view = fl_find(main.POpenGL->Handle()->window);
  ASSERT_NE(view, nullptr);
  struct Event {
    int type;
    Pixel at;
  };
  const struct {
    const char* name;
    std::vector<Event> events;
    double panX, panY, dragX, dragY;
    int stage;
  } cases[] = {
      {"press at A, drag to B, release, then a move to C: the pan grows by C - A",
       {{FL_ENTER, kA},
        {FL_PUSH, kA},
        {FL_DRAG, kA},
        {FL_DRAG, kB},
        {FL_RELEASE, kB},
        {FL_ENTER, kB},
        {FL_MOVE, kB},
        {FL_MOVE, kC}},
       20,
       20,
       0,
       0,
       0},
      {"released at B: nothing committed before the next move",
       {{FL_PUSH, kA}, {FL_DRAG, kA}, {FL_DRAG, kB}, {FL_RELEASE, kB}, {FL_ENTER, kB}, {FL_MOVE, kB}},
       0,
       0,
       20,
       0,
       1},
      {"release and press again with no move: the drag goes on from A",
       {{FL_PUSH, kA},
        {FL_DRAG, kA},
        {FL_DRAG, kB},
        {FL_RELEASE, kB},
        {FL_ENTER, kB},
        {FL_MOVE, kB},
        {FL_PUSH, kB},
        {FL_DRAG, kC}},
       0,
       0,
       20,
       20,
       1},
      {"leaving and coming back during a drag moves nothing",
       {{FL_PUSH, kA}, {FL_DRAG, kA}, {FL_LEAVE, kB}, {FL_ENTER, kC}},
       0,
       0,
       0,
       0,
       1},
  };
  for (const auto& c : cases) {
    ResetView();
    for (const Event& e : c.events) {
      Fl::e_x = e.at.x;
      Fl::e_y = e.at.y;
      Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
      view->handle(e.type);
    }
    EXPECT_EQ(main.PanX, c.panX) << c.name;
    EXPECT_EQ(main.PanY, c.panY) << c.name;
    EXPECT_EQ(main.DragX, c.dragX) << c.name;
    EXPECT_EQ(main.DragY, c.dragY) << c.name;
    EXPECT_EQ(DragStage, c.stage) << c.name;
  }
}

TEST_F(NavigationTest, TheAnchorIsShownAtEveryTick) {
  TFrmMain& main = Main();
  ResetView();
  Tick();
  EXPECT_EQ(main.StatusBar->Panels(1)->Text(), "0");
  main.POpenGLMouseDown();
  main.POpenGLMouseMove(kA.x, kA.y);
  EXPECT_EQ(main.StatusBar->Panels(1)->Text(), "0");  // until the next tick
  Tick();
  EXPECT_EQ(main.StatusBar->Panels(1)->Text(), "-10");
}

TEST_F(NavigationTest, RotationRequestsTurnTheViewEachTick) {
  TFrmMain& main = Main();
  ResetView();
  main.RotateZPlus = true;
  for (int i = 0; i < 90; ++i) Tick();
  main.RotateZPlus = false;
  GLdouble modelView[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  // (1, 0, 0) is shown at (0, 1, 0), to the float precision of OpenGL's matrices.
  EXPECT_NEAR(modelView[0], 0, 1e-5);
  EXPECT_NEAR(modelView[1], 1, 1e-5);
  // A wheel step keeps the turn.
  main.ZoomInRequest = true;
  main.WheelSteps = 1;
  Tick();
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  EXPECT_NEAR(modelView[1], 1, 1e-5);
  // A fit starts again without a turn, and so does the record of it.
  main.ImportDrawing("");
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  EXPECT_NEAR(modelView[0], 1, 1e-12);
}

}  // namespace
