// What the display list holds, read back through OpenGL feedback, and when the view is drawn again.
#include <cmath>

#include "app/tests/WindowTest.h"
#include "mathlib/Quadrel.h"

namespace {

TCadData Arc(double cx, double cy, double r, double start, double end) {
  TCadData e;
  e.Kind = ekArc;
  e.CenterX = cx, e.CenterY = cy, e.Radius = r, e.StartAngle = start, e.EndAngle = end;
  e.X1 = cx + r * std::cos(start * M_PI / 180), e.Y1 = cy + r * std::sin(start * M_PI / 180);
  e.X2 = cx + r * std::cos(end * M_PI / 180), e.Y2 = cy + r * std::sin(end * M_PI / 180);
  return e;
}

TCadData Polyline(std::vector<TPolyline> vertices, int flag) {
  TCadData e;
  e.Kind = ekPolyline;
  e.VertexCount = static_cast<int>(vertices.size());
  e.PolylineFlag = flag;
  e.Vertices = std::move(vertices);
  return e;
}

void ExpectNear(const std::pair<float, float>& point, double x, double y, const char* what) {
  EXPECT_NEAR(point.first, x, 2e-3) << what;
  EXPECT_NEAR(point.second, y, 2e-3) << what;
}

TEST_F(WindowTest, ArcsAreDrawnOnePointADegreeShortOfTheirEnd) {
  const struct {
    const char* name;
    TCadData arc;
    size_t points;
    double firstX, firstY, lastDegrees;
  } cases[] = {
      {"0 to 90", Arc(0, 0, 100, 0, 90), 90, 100, 0, 89},
      {"10 to 90.5", Arc(0, 0, 100, 10, 90.5), 81, 100 * std::cos(10 * M_PI / 180),
       100 * std::sin(10 * M_PI / 180), 90},
      {"start = end: a full circle from the end point", Arc(0, 0, 100, 30, 30), 360,
       100 * std::cos(30 * M_PI / 180), 100 * std::sin(30 * M_PI / 180), 389},
      // Ends exchanged by the chaining: the same sweep, drawn from the end point (X2, Y2).
      {"350 back to 300", Arc(0, 0, 100, 350, 300), 50, 100 * std::cos(300 * M_PI / 180),
       100 * std::sin(300 * M_PI / 180), 349},
      // Angles no file should hold: at most one turn.
      {"0 to 1e9", Arc(0, 0, 100, 0, 1e9), 360, 100, 0, 359},
  };
  for (const auto& c : cases) {
    Show({c.arc}, -100, -100, 100, 100);
    const std::vector<Strip> strips = ListStrips(Main());
    ASSERT_EQ(strips.size(), 1u) << c.name;
    ASSERT_EQ(strips[0].size(), c.points) << c.name;
    ExpectNear(strips[0].front(), c.firstX, c.firstY, c.name);
    ExpectNear(strips[0].back(), 100 * std::cos(c.lastDegrees * M_PI / 180),
               100 * std::sin(c.lastDegrees * M_PI / 180), c.name);
  }
}

TEST_F(WindowTest, CirclesAreDrawnAsTheirWholeOutline) {
  TCadData circle;
  circle.Kind = ekCircle;
  circle.CenterX = 10, circle.CenterY = -20, circle.Radius = 50;
  Show({circle}, 10, -20, 10, -20);
  const std::vector<Strip> strips = ListStrips(Main());
  ASSERT_EQ(strips.size(), 1u);
  ASSERT_EQ(strips[0].size(), 361u);  // 360 points a degree apart, and the first again
  for (size_t j = 0; j < 360; j += 45) {
    ExpectNear(strips[0][j], 10 + 50 * std::cos(j * M_PI / 180), -20 + 50 * std::sin(j * M_PI / 180),
               "circle");
  }
  ExpectNear(strips[0].back(), 60, -20, "closing point");
}

TEST_F(WindowTest, PolylinesFollowTheirVerticesAndBulgeArcs) {
  // A vertex whose arc turns 45 degrees clockwise about (0, 0), then a straight one.
  TPolyline arcStart{100, 0, 0, 0, -45, std::tan(-45.0 / 4 * M_PI / 180), 100};
  TPolyline arcEnd{100 * std::cos(-45 * M_PI / 180), 100 * std::sin(-45 * M_PI / 180)};
  TPolyline tiny{0, 0, 0, 0, 0.4, 0.0035, 1};  // a bulge of less than a degree: the vertex itself
  TPolyline last{0, 50};
  const std::vector<TPolyline> outline = {arcStart, arcEnd, tiny, last};
  const struct {
    int flag;
    size_t points;
  } cases[] = {{0, 1 + 45 + 1 + 2 + 1}, {1, 51}, {129, 51}, {128, 50}};
  for (const auto& c : cases) {
    Show({Polyline(outline, c.flag)}, 0, -71, 100, 50);
    const std::vector<Strip> strips = ListStrips(Main());
    ASSERT_EQ(strips.size(), 1u) << c.flag;
    const Strip& strip = strips[0];
    ASSERT_EQ(strip.size(), c.points) << c.flag;
    // The vertex, then its arc from the vertex itself, clockwise a degree a point.
    ExpectNear(strip[0], 100, 0, "first vertex");
    for (int r = 0; r < 45; ++r) {
      ExpectNear(strip[1 + r], 100 * std::cos(-r * M_PI / 180), 100 * std::sin(-r * M_PI / 180), "bulge arc");
    }
    ExpectNear(strip[46], arcEnd.X, arcEnd.Y, "the arc's end is the next vertex");
    ExpectNear(strip[47], 0, 0, "tiny bulge");
    ExpectNear(strip[48], 0, 0, "tiny bulge: the vertex again");
    ExpectNear(strip[49], 0, 50, "last vertex");
    if (c.points == 51) ExpectNear(strip[50], 100, 0, "closed: back to the first vertex");
  }
}

TEST_F(WindowTest, EachEntityIsAStripOfItsOwnAndUnknownKindsAreLeftOut) {
  TCadData line;
  line.Kind = ekLine;
  line.X1 = 1, line.Y1 = 2, line.X2 = 3, line.Y2 = 4;
  TCadData unknown = line;
  unknown.Kind = 9;
  Show({line, unknown, line, Polyline({}, 1)}, 1, 2, 3, 4);
  const std::vector<Strip> strips = ListStrips(Main());
  ASSERT_EQ(strips.size(), 2u);
  for (const Strip& strip : strips) {
    ASSERT_EQ(strip.size(), 2u);
    ExpectNear(strip[0], 1, 2, "start");
    ExpectNear(strip[1], 3, 4, "end");
  }
}

// The colour of the panel's window at x, y of the panel, as the X server shows it.
unsigned long PanelPixel(TFrmMain& main, int x, int y) {
  XImage* image = XGetImage(fl_display, main.POpenGL->Handle()->window, x, y, 1, 1, AllPlanes, ZPixmap);
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
  XDestroyImage(image);
  return pixel;
}

// Paints a blue mark over the whole view, behind OpenGL's back: it stays until the view is drawn again.
void Mark(TFrmMain& main) {
  const Window window = main.POpenGL->Handle()->window;
  GC gc = XCreateGC(fl_display, window, 0, nullptr);
  XSetForeground(fl_display, gc, 0x0000ff);
  XFillRectangle(fl_display, window, gc, 0, 0, 713, 633);
  XFreeGC(fl_display, gc);
  XSync(fl_display, False);
}

TEST_F(WindowTest, TheViewIsDrawnAgainOnlyWhenSomethingChanged) {
  TFrmMain& main = Main();
  TCadData line;
  line.Kind = ekLine;
  line.X1 = -50, line.Y1 = 0, line.X2 = 50, line.Y2 = 0;
  Show({line}, -50, -50, 50, 50);
  Settle();
  Tick();
  ASSERT_EQ(PanelPixel(main, 5, 5), 0x000000u);

  Mark(main);
  for (int i = 0; i < 5; ++i) Tick();  // idle: nothing is drawn
  EXPECT_EQ(PanelPixel(main, 5, 5), 0x0000ffu);

  // An entity the window was not told about: not compiled into the list by what follows.
  TCadData unseen = line;
  unseen.Y1 = unseen.Y2 = 40;
  main.Dxf->Entities.push_back(unseen);

  // A drag step draws the view again, from the list as it was.
  main.POpenGLMouseDown();
  main.POpenGLMouseMove(300, 300);
  main.POpenGLMouseMove(310, 300);
  Tick();
  EXPECT_EQ(PanelPixel(main, 5, 5), 0x000000u);
  EXPECT_EQ(ListStrips(main).size(), 1u);
  main.POpenGLMouseUp();

  // So do a wheel step and an expose.
  for (const auto change : {+[](TFrmMain& m) {
                              m.ZoomInRequest = true;
                              m.WheelSteps = 1;
                            },
                            +[](TFrmMain& m) {
                              XClearArea(fl_display, m.POpenGL->Handle()->window, 0, 0, 0, 0, True);
                              Settle();
                            }}) {
    Mark(main);
    Tick();
    ASSERT_EQ(PanelPixel(main, 5, 5), 0x0000ffu);
    change(main);
    Tick();
    EXPECT_EQ(PanelPixel(main, 5, 5), 0x000000u);
  }

  // An import compiles the list again.
  main.ImportDrawing("");
  Tick();
  EXPECT_EQ(ListStrips(main).size(), 2u);
}

}  // namespace
