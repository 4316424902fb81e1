// What the display list holds, read back through OpenGL feedback, and when the view is drawn again.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/tests/WindowTest.h"
#include "drawing/tests/DxfText.h"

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

// The size of a pixel of the view in drawing units.
double PixelOf(TFrmMain& main) {
  return 2.0 * main.Zoom / std::min(main.POpenGL->Width(), main.POpenGL->Height());
}

void SetZoom(TFrmMain& main, float zoom) {
  main.Zoom = zoom;
  ReSizeWindows_wh(zoom, main.POpenGL->Width(), main.POpenGL->Height());
  main.ViewChanged = true;
}

// The strip follows the arc from `start` about `centre` by `sweep` degrees: it starts and ends where the
// arc does, its vertices lie on the arc in order, its chords stay within half a pixel of the arc (or
// are those of a degree) and there is at most one a degree. Gives the number of chords.
size_t ExpectArc(const Strip& strip, std::pair<double, double> start, std::pair<double, double> centre,
                 double sweep, double pixel, const std::string& what) {
  const double radius = std::hypot(start.first - centre.first, start.second - centre.second);
  const double from = std::atan2(start.second - centre.second, start.first - centre.first);
  const double end = from + sweep * M_PI / 180;
  ExpectNear(strip.front(), start.first, start.second, what.c_str());
  ExpectNear(strip.back(), centre.first + radius * std::cos(end), centre.second + radius * std::sin(end),
             what.c_str());
  // Where the zoom asks for more than a chord a degree, the chords of a degree.
  const double degreeSagitta = radius * (1 - std::cos(0.5 * M_PI / 180)) * 1.01;
  double turned = 0;
  for (size_t i = 1; i < strip.size(); ++i) {
    const double ax = strip[i - 1].first - centre.first, ay = strip[i - 1].second - centre.second;
    const double bx = strip[i].first - centre.first, by = strip[i].second - centre.second;
    EXPECT_NEAR(std::hypot(bx, by), radius, 2e-3) << what << ", vertex " << i;
    const double step = std::atan2(ax * by - ay * bx, ax * bx + ay * by) * 180 / M_PI;
    EXPECT_GT(step * sweep, 0) << what << ": vertex " << i << " goes the wrong way";
    const double chord = std::hypot(bx - ax, by - ay);
    EXPECT_LE(radius - std::sqrt(std::max(0.0, radius * radius - chord * chord / 4)),
              std::max(pixel / 2, degreeSagitta) + 1e-4)
        << what << ": chord " << i << " strays from the arc";
    turned += step;
  }
  EXPECT_NEAR(turned, sweep, 1e-2) << what;
  EXPECT_LE(strip.size() - 1, static_cast<size_t>(std::ceil(std::fabs(sweep)))) << what;
  return strip.size() - 1;
}

TEST_F(WindowTest, ArcsHaveTheChordsTheZoomNeedsAndAtMostOneADegree) {
  TCadData circle;
  circle.Kind = ekCircle;
  circle.CenterX = 10, circle.CenterY = -20, circle.Radius = 50;
  const struct {
    const char* name;
    TCadData entity;
    std::pair<double, double> start, centre;
    double sweep;
  } cases[] = {
      {"0 to 90", Arc(0, 0, 100, 0, 90), {100, 0}, {0, 0}, 90},
      {"10 to 90.5",
       Arc(0, 0, 100, 10, 90.5),
       {100 * std::cos(10 * M_PI / 180), 100 * std::sin(10 * M_PI / 180)},
       {0, 0},
       80.5},
      // The writer cuts it as G03 back to where it starts: a full turn.
      {"start = end",
       Arc(0, 0, 100, 30, 30),
       {100 * std::cos(30 * M_PI / 180), 100 * std::sin(30 * M_PI / 180)},
       {0, 0},
       360},
      // Turned round by the chaining (angles exchanged): clockwise from (X1, Y1).
      {"350 back to 300",
       Arc(0, 0, 100, 350, 300),
       {100 * std::cos(350 * M_PI / 180), 100 * std::sin(350 * M_PI / 180)},
       {0, 0},
       -50},
      // Angles no file should hold: a G03 to the end point turns less than once.
      {"0 to 1e9", Arc(0, 0, 100, 0, 1e9), {100, 0}, {0, 0}, 280},
      {"circle: a full turn from its rightmost point", circle, {60, -20}, {10, -20}, 360},
  };
  for (const auto& c : cases) {
    Show({c.entity}, -100, -100, 100, 100);
    // Fitted, the arc takes a few pixels a degree or less; at zoom 1 a pixel is far below a degree's
    // chord, and the arc has one chord a degree.
    size_t fitted = 0;
    for (const float zoom : {Main().Zoom, 1.0f}) {
      SetZoom(Main(), zoom);
      Tick();
      const std::vector<Strip> strips = ListStrips(Main());
      ASSERT_EQ(strips.size(), 1u) << c.name;
      const size_t chords = ExpectArc(strips[0], c.start, c.centre, c.sweep, PixelOf(Main()),
                                      std::string(c.name) + " at zoom " + std::to_string(zoom));
      if (zoom == 1.0f)
        EXPECT_EQ(chords, static_cast<size_t>(std::ceil(std::fabs(c.sweep)))) << c.name;
      else
        fitted = chords;
    }
    EXPECT_LT(fitted, std::ceil(std::fabs(c.sweep)) / 2) << c.name << ": fitted, the arc needs fewer chords";
  }
}

TEST_F(WindowTest, PolylinesAreDrawnAsTheyAreCut) {
  // A bulge of 1 on the last vertex: no segment follows it in an open outline, so nothing of it is cut
  // or drawn; closed, it is the half circle back to the first vertex.
  dxftext::TempFolder folder;
  const struct {
    int flag;
    std::pair<double, double> end;
  } cases[] = {{0, {100, 100}}, {1, {0, 0}}};
  for (const auto& c : cases) {
    Main().ImportDrawing(folder.Write(
        "outline.dxf", dxftext::Drawing(dxftext::Polyline({{0, 0, -0.5}, {100, 0}, {100, 100, 1}}, c.flag))));
    SetZoom(Main(), 2);  // a pixel of 0.0063: every arc one chord a degree
    Tick();
    const std::vector<Strip> strips = ListStrips(Main());
    ASSERT_EQ(strips.size(), 1u) << c.flag;
    const Strip& strip = strips[0];
    // The bulge -0.5 of the first vertex: clockwise by 4 atan 0.5 = 106.26 degrees about (50, -37.5).
    const double sweep = -4 * std::atan(0.5) * 180 / M_PI;
    const size_t first = static_cast<size_t>(std::ceil(-sweep));
    ASSERT_GE(strip.size(), first + 2) << c.flag;
    ExpectArc(Strip(strip.begin(), strip.begin() + first + 1), {0, 0}, {50, -37.5}, sweep, PixelOf(Main()),
              "bulge of the first vertex");
    ExpectNear(strip[first + 1], 100, 100, "the straight segment to the last vertex");
    if (c.flag == 0) {
      EXPECT_EQ(strip.size(), first + 2) << "no arc after the last vertex of an open outline";
    } else {
      ExpectArc(Strip(strip.begin() + static_cast<long>(first) + 1, strip.end()), {100, 100}, {50, 50}, 180,
                PixelOf(Main()), "closing bulge");
    }
    ExpectNear(strip.back(), c.end.first, c.end.second, "the outline's end");
  }
}

TEST_F(WindowTest, OnlyTheTilesInViewAreDrawnAndPanningCompilesNothing) {
  // Lines a unit long in a row of 2,000 units: several tiles.
  std::vector<TCadData> row;
  for (int i = 0; i < 2000; ++i) {
    TCadData line;
    line.Kind = ekLine;
    line.X1 = i, line.Y1 = 0, line.X2 = i + 1, line.Y2 = 5;
    row.push_back(line);
  }
  TFrmMain& main = Main();
  Show(row, 0, 0, 2000, 5);
  const auto seen = [&] {
    float lowest = 1e9f, highest = -1e9f;
    for (const Strip& strip : ListStrips(main))
      for (const auto& [x, y] : strip) lowest = std::min(lowest, x), highest = std::max(highest, x);
    return std::pair(lowest, highest);
  };
  EXPECT_EQ(seen(), std::pair(0.0f, 2000.0f));  // fitted: all of it

  // Zoomed in on the middle (x 1,000 +- 22.5): the tiles about it, not the whole row.
  SetZoom(main, 20);
  Tick();
  const auto middle = seen();
  EXPECT_LE(middle.first, 1000 - 22.5);
  EXPECT_GE(middle.second, 1000 + 22.5);
  EXPECT_LE(middle.second - middle.first, 1000);

  // A pan to the left end and back compiles what it had not seen, and nothing the second time.
  const size_t compiled = main.ViewTiles.KeptVertices();
  for (const double pan : {1000.0, 0.0}) {
    main.PanX = pan;
    main.ViewChanged = true;
    Tick();
  }
  const size_t afterPan = main.ViewTiles.KeptVertices();
  EXPECT_GT(afterPan, compiled);
  for (const double pan : {1000.0, 0.0}) {
    main.PanX = pan;
    main.ViewChanged = true;
    Tick();
  }
  EXPECT_EQ(main.ViewTiles.KeptVertices(), afterPan);
  EXPECT_EQ(seen(), middle);
}

TEST_F(WindowTest, EntitiesSmallerThanAPixelAreNotDrawnVertexByVertex) {
  // A chain of 1,000 short lines and small circles in a square of 1 unit, and one long line far away
  // that sets the fit: the square is a fraction of a pixel.
  std::vector<TCadData> entities;
  double x = 0, y = 0;
  for (int i = 0; i < 1000; ++i) {
    TCadData line;
    line.Kind = ekLine;
    line.X1 = x, line.Y1 = y;
    x = std::fmod(x + 0.37, 1), y = std::fmod(y + 0.53, 1);
    line.X2 = x, line.Y2 = y;
    entities.push_back(line);
    if (i % 100 == 0) {
      TCadData circle;
      circle.Kind = ekCircle;
      circle.CenterX = x, circle.CenterY = y, circle.Radius = 0.2;
      entities.push_back(circle);
    }
  }
  TCadData far;
  far.Kind = ekLine;
  far.X1 = 5000, far.Y1 = 5000, far.X2 = 5000, far.Y2 = 6000;
  entities.push_back(far);
  Show(entities, 0, 0, 5000, 6000);
  size_t vertices = 0;
  for (const Strip& strip : ListStrips(Main())) vertices += strip.size();
  EXPECT_LT(vertices, 60u);

  // Zoomed in to a pixel of a thousandth of a unit, every line and circle is there.
  Main().PanX = 2500 - 0.5, Main().PanY = 3000 - 0.5;
  SetZoom(Main(), 0.6f);
  Tick();
  vertices = 0;
  for (const Strip& strip : ListStrips(Main())) vertices += strip.size();
  EXPECT_GT(vertices, 1300u);
}

TEST_F(WindowTest, CoordinatesBeyondAFloatOrNotANumberUpsetNothing) {
  const double nan = std::nan("");
  const struct {
    double x1, y1, x2, y2;
  } lines[] = {{-1e300, 0, 1e300, 1e300}, {nan, 0, 1, 1}, {0, 0, 1e-300, 1e300}, {0, 0, 10, 10}};
  std::vector<TCadData> entities;
  for (const auto& l : lines) {
    TCadData line;
    line.Kind = ekLine;
    line.X1 = l.x1, line.Y1 = l.y1, line.X2 = l.x2, line.Y2 = l.y2;
    entities.push_back(line);
  }
  TCadData arc = Arc(1e300, -1e300, 1e300, 0, 90);
  entities.push_back(arc);
  Show(entities, -1e300, -1e300, 1e300, 1e300);
  SetZoom(Main(), 20);
  Tick();
  EXPECT_TRUE(exceptions.empty());
  bool tenTen = false;
  for (const Strip& strip : ListStrips(Main()))
    for (const auto& [x, y] : strip) tenTen = tenTen || (x == 10 && y == 10);
  EXPECT_TRUE(tenTen) << "the line to (10, 10) is drawn";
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
