// The rendering context on a real window (Mesa under Xvfb): its state, its failures as message boxes,
// and the viewport and projection read back from OpenGL.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "scenelib/tests/LumoraTestWindow.h"

namespace {

using testing::ElementsAre;

unsigned long SingleBufferedVisual(Display* display) {
  PIXELFORMATDESCRIPTOR single = OpenGLWindowFormat();
  single.dwFlags &= ~PFD_DOUBLEBUFFER;
  return NearestGlxVisual(display, DefaultScreen(display), single);
}

TEST(OpenGLInit, CreatesTheContextWithDepthTestCullingAndABlackClearColour) {
  MessageRecorder recorder;
  LumoraTestWindow window;
  EXPECT_TRUE(recorder.messages.empty());
  ASSERT_NE(glXGetCurrentContext(), nullptr);
  EXPECT_EQ(glXGetCurrentDrawable(), window.dc()->window);
  EXPECT_NE(window.dc()->pixelFormat, 0);

  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  GLint cull = 0, front = 0;
  glGetIntegerv(GL_CULL_FACE_MODE, &cull);
  glGetIntegerv(GL_FRONT_FACE, &front);
  EXPECT_EQ(cull, GL_BACK);
  EXPECT_EQ(front, GL_CCW);
  GLfloat clear[4] = {9, 9, 9, 9};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_THAT(clear, ElementsAre(0, 0, 0, 1));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));  // the default lighting (its values: Lighting_test)

  GLint depthBits = 0, doubleBuffered = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  glGetIntegerv(GL_DOUBLEBUFFER, &doubleBuffered);
  EXPECT_EQ(depthBits, 32);
  EXPECT_TRUE(doubleBuffered);
  EXPECT_NE(SetPixelFormatDescriptor(window.dc()), 0);
}

TEST(OpenGLInit, ReportsAContextThatCannotBeCreated) {
  MessageRecorder recorder;
  Display* display = OpenTestDisplay();
  // A single-buffered window cannot take the double-buffered pixel format, so no context is made.
  NativeTestWindow window(64, 64, SingleBufferedVisual(display));
  const HDC dc = GetDC(window.hwnd());
  EXPECT_EQ(SetPixelFormatDescriptor(dc), 0);
  OpenGLInit(dc, true);
  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_TRUE(recorder.messages[0].ownerless);
  EXPECT_EQ(recorder.messages[0].text, ":-)~ hrc == NULL");
  EXPECT_EQ(recorder.messages[0].caption, "Error");
  EXPECT_EQ(recorder.messages[0].type, MB_OK);
  EXPECT_EQ(glXGetCurrentContext(), nullptr);
  glEnable(GL_DEPTH_TEST);  // without a context: no effect, no crash

  // With no context made, making "it" current elsewhere leaves the thread without one, silently.
  NativeTestWindow other(64, 64);
  OpenGLInit(GetDC(other.hwnd()), false);
  EXPECT_EQ(recorder.messages.size(), 1u);
  EXPECT_EQ(glXGetCurrentContext(), nullptr);
}

TEST(OpenGLInit, ReportsAContextThatCannotBeMadeCurrent) {
  MessageRecorder recorder;
  Display* display = OpenTestDisplay();
  // A device context whose drawable is no window (a pixmap) but which carries OpenGL's pixel format:
  // the context is made for the format and cannot be made current on it.
  const Pixmap pixmap = XCreatePixmap(display, RootWindow(display, DefaultScreen(display)), 16, 16, 24);
  HDC__ dc{display, pixmap,
           static_cast<int>(NearestGlxVisual(display, DefaultScreen(display), OpenGLWindowFormat()))};
  OpenGLInit(&dc, true);
  ASSERT_THAT(recorder.Texts(), ElementsAre("Could not MakeCurrent"));
  EXPECT_EQ(recorder.messages[0].caption, "Error");
  XFreePixmap(display, pixmap);
}

TEST(OpenGLInit, MakesTheSameContextCurrentOnAnotherWindowOfTheFormat) {
  MessageRecorder recorder;
  LumoraTestWindow first;
  const GLXContext context = glXGetCurrentContext();
  NativeTestWindow second(64, 64);
  glClearColor(0.25f, 0, 0, 1);
  OpenGLInit(GetDC(second.hwnd()), false);
  EXPECT_TRUE(recorder.messages.empty());
  EXPECT_EQ(glXGetCurrentContext(), context);
  EXPECT_EQ(glXGetCurrentDrawable(), second.hwnd()->window);
  GLfloat clear[4] = {};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_FLOAT_EQ(clear[0], 0.25f);  // the context keeps its state

  // A window of another visual cannot take the context.
  Display* display = OpenTestDisplay();
  NativeTestWindow single(64, 64, SingleBufferedVisual(display));
  OpenGLInit(GetDC(single.hwnd()), false);
  EXPECT_THAT(recorder.Texts(), ElementsAre(":-)~ hrc == NULL"));
}

// The orthographic bounds read back from the projection matrix (symmetric about the origin).
struct Ortho {
  double right, top, far;
};
Ortho ReadOrtho() {
  GLdouble m[16];
  glGetDoublev(GL_PROJECTION_MATRIX, m);
  EXPECT_EQ(m[12], 0);
  EXPECT_EQ(m[13], 0);
  EXPECT_EQ(m[14], 0);
  return {1 / m[0], 1 / m[5], -1 / m[10]};
}

TEST(ReSizeWindows_wh, SetsTheViewportAndAProjectionWhoseShorterSideSpansTheZoom) {
  LumoraTestWindow window;
  const struct {
    float zoom;
    int width, height;
    int viewportHeight;
    double right, top, far;
  } cases[] = {
      {10, 713, 633, 633, 10.0 * 713 / 633, 10, 200},
      {10, 400, 400, 400, 10, 10, 200},
      {5, 300, 0, 1, 1500, 5, 100},
      {10, 300, 600, 600, 10, 20, 200},
      {0.5f, 2, 3, 3, 0.5, 0.75, 10},
  };
  for (const auto& c : cases) {
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(3, 4, 5);
    ReSizeWindows_wh(c.zoom, c.width, c.height);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_THAT(viewport, ElementsAre(0, 0, c.width, c.viewportHeight)) << c.width << "x" << c.height;
    const Ortho ortho = ReadOrtho();
    EXPECT_NEAR(ortho.right, c.right, 1e-5 * c.right) << c.width << "x" << c.height;
    EXPECT_NEAR(ortho.top, c.top, 1e-5 * c.top) << c.width << "x" << c.height;
    EXPECT_NEAR(ortho.far, c.far, 1e-5 * c.far) << c.width << "x" << c.height;

    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLdouble modelView[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    EXPECT_THAT(modelView, ElementsAre(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
  }
}

TEST(ReSizeWindows_wh, AZeroZoomLeavesTheIdentityProjection) {
  LumoraTestWindow window;
  ReSizeWindows_wh(10, 100, 100);
  ReSizeWindows_wh(0, 100, 50);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_VALUE));
  GLdouble m[16];
  glGetDoublev(GL_PROJECTION_MATRIX, m);
  EXPECT_THAT(m, ElementsAre(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_THAT(viewport, ElementsAre(0, 0, 100, 50));
}

TEST(ReSizeWindows, TakesThePanelsSize) {
  LumoraTestWindow window;
  ReSizeWindows(10, TPanelSize{713, 633});
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_THAT(viewport, ElementsAre(0, 0, 713, 633));
  EXPECT_NEAR(ReadOrtho().right, 10.0 * 713 / 633, 1e-5);

  ReSizeWindows(5, TPanelSize{300, 0});
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_THAT(viewport, ElementsAre(0, 0, 300, 1));
  EXPECT_NEAR(ReadOrtho().right, 1500, 1e-3);
}

}  // namespace
