// The real program on an example drawing, on an X server of its own: a screenshot of its window must
// show red where the drawing's lines and circles lie and nowhere else in the view.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/ViewZoom.h"
#include "app/tests/DesktopSession.h"
#include "drawing/Dxf_class.h"
#include "platform/forms/tests/PrivateXServer.h"

namespace {

const PrivateXServer server;

constexpr int kViewWidth = 713, kViewHeight = 633;

// A running draftlux (on `drawing`, or on none when it is empty), ended when the object goes; its
// preferences in a home folder of its own.
class Program {
 public:
  explicit Program(const std::string& drawing)
      : process_(drawing.empty() ? std::vector<std::string>{DRAFTLUX_BINARY}
                                 : std::vector<std::string>{DRAFTLUX_BINARY, drawing},
                 home_.Path().string()) {}

 private:
  dxftext::TempFolder home_;
  ChildProcess process_;
};

// The first window below `parent` (itself included) of the view's size.
Window FindView(Display* display, Window parent) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, parent, &attributes) && attributes.map_state == IsViewable &&
      attributes.width == kViewWidth && attributes.height == kViewHeight)
    return parent;
  Window root, up, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) found = FindView(display, children[i]);
  XFree(children);
  return found;
}

struct Screen {
  std::unique_ptr<XImage, ImageDeleter> image;
  int viewLeft = 0, viewTop = 0;  // the view's top left pixel on the screen

  bool RedAt(int x, int y) const {
    const unsigned long pixel = XGetPixel(image.get(), viewLeft + x, viewTop + y);
    const int r = pixel >> 16 & 0xff, g = pixel >> 8 & 0xff, b = pixel & 0xff;
    return r > 150 && g < 80 && b < 80;
  }
  bool RedNear(double x, double y, int reach) const {
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx) {
        const int px = static_cast<int>(std::floor(x)) + dx, py = static_cast<int>(std::floor(y)) + dy;
        if (px >= 0 && py >= 0 && px < kViewWidth && py < kViewHeight && RedAt(px, py)) return true;
      }
    return false;
  }
};

// The screen once the program's view is there and `ready` says so (at most 30 s); no image if never.
template <class Ready>
Screen Capture(Display* display, Ready ready) {
  const Window root = DefaultRootWindow(display);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  Screen screen;
  while (std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const Window view = FindView(display, root);
    if (!view) continue;
    Window child;
    XTranslateCoordinates(display, view, root, 0, 0, &screen.viewLeft, &screen.viewTop, &child);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    screen.image.reset(
        XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap));
    if (screen.image && ready(screen)) return screen;
  }
  screen.image.reset();
  return screen;
}

// Where the view shows a drawing point: fitted, centred, no pan.
struct ViewMap {
  double zoom, centreX, centreY;
  double Column(double x) const { return kViewWidth / 2.0 + (x - centreX) * kViewHeight / (2 * zoom); }
  double Row(double y) const { return kViewHeight / 2.0 - (y - centreY) * kViewHeight / (2 * zoom); }
};

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy;
  const double t = length2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / length2, 0.0, 1.0) : 0;
  return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

TEST(Screenshot, TheExamplePlateIsDrawnInRedWhereItLies) {
  const std::string drawing = std::string(DRAFTLUX_BUILT_FROM) + "/examples/plate.dxf";
  TDxf_Class dxf;
  dxf.ReadDxf(drawing);
  ASSERT_FALSE(dxf.Entities.empty());
  const ViewMap map{FittedZoom(dxf, 10), (dxf.MinX + dxf.MaxX) / 2, (dxf.MinY + dxf.MaxY) / 2};

  // The drawing as points on the screen (in view pixels) where red must be, and as shapes to measure
  // the distance of the other pixels from.
  struct Point {
    double x, y;
  };
  std::vector<Point> expected;
  std::vector<std::pair<Point, Point>> segments;
  std::vector<std::pair<Point, double>> circles;
  for (const TCadData& e : dxf.Entities) {
    if (e.Kind == ekLine) {
      const Point a{map.Column(e.X1), map.Row(e.Y1)}, b{map.Column(e.X2), map.Row(e.Y2)};
      segments.push_back({a, b});
      for (double t = 0.1; t < 1; t += 0.2)
        expected.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
    } else if (e.Kind == ekCircle) {
      const Point centre{map.Column(e.CenterX), map.Row(e.CenterY)};
      const double radius = e.Radius * kViewHeight / (2 * map.zoom);
      circles.push_back({centre, radius});
      for (int k = 0; k < 16; ++k)
        expected.push_back(
            {centre.x + radius * std::cos(k * M_PI / 8), centre.y + radius * std::sin(k * M_PI / 8)});
    } else {
      GTEST_SKIP() << "the example holds a kind this test does not measure: " << e.Kind;
    }
  }

  Program program(drawing);
  Display* display = XOpenDisplay(server.Display().c_str());
  ASSERT_NE(display, nullptr);
  const Screen screen =
      Capture(display, [&](const Screen& s) { return s.RedNear(expected[0].x, expected[0].y, 2); });
  ASSERT_TRUE(screen.image) << "no drawing in the view of draftlux";

  for (const Point& p : expected)
    EXPECT_TRUE(screen.RedNear(p.x, p.y, 2)) << "no red at " << p.x << ", " << p.y;
  int checked = 0;
  for (int y = 0; y < kViewHeight; y += 3) {
    for (int x = 0; x < kViewWidth; x += 3) {
      double distance = 1e9;
      for (const auto& [a, b] : segments)
        distance = std::min(distance, SegmentDistance(x, y, a.x, a.y, b.x, b.y));
      for (const auto& [c, r] : circles)
        distance = std::min(distance, std::abs(std::hypot(x - c.x, y - c.y) - r));
      if (distance < 4) continue;
      ++checked;
      EXPECT_FALSE(screen.RedAt(x, y))
          << "red at " << x << ", " << y << ", " << distance << " pixels off the drawing";
    }
  }
  EXPECT_GT(checked, 40000);
  XCloseDisplay(display);
}

TEST(Screenshot, WithoutADrawingTheViewIsBlack) {
  Program program("");
  Display* display = XOpenDisplay(server.Display().c_str());
  ASSERT_NE(display, nullptr);
  const auto black = [](const Screen& s, int x, int y) {
    return (XGetPixel(s.image.get(), s.viewLeft + x, s.viewTop + y) & 0xffffff) == 0;
  };
  const Screen screen = Capture(display, [&](const Screen& s) { return black(s, 356, 316); });
  ASSERT_TRUE(screen.image) << "the view of draftlux never turned black";
  for (int y = 0; y < kViewHeight; y += 4)
    for (int x = 0; x < kViewWidth; x += 4) ASSERT_TRUE(black(screen, x, y)) << x << ", " << y;
  XCloseDisplay(display);
}

}  // namespace
