// Choosing the GLX visual nearest to a descriptor and setting it on a window's device context.
#include "platform/win/PixelFormat.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/win/DeviceContext.h"
#include "platform/win/tests/NativeTestWindow.h"

namespace {

// Checks the visual search and the setting of pixel formats against a live X server. VisualConfig
// reads a GLX attribute back from a chosen visual id, so the tests judge a choice by what the
// visual has and not by its number. The expected sizes depend on the visuals the server offers.
int VisualConfig(Display* display, unsigned long id, int attribute) {
  XVisualInfo pattern{};
  pattern.visualid = id;
  int count = 0;
  XVisualInfo* visual = XGetVisualInfo(display, VisualIDMask, &pattern, &count);
  // Stays -1 when no visual has the id, so a missing visual is not mistaken for a size of 0.
  int value = -1;
  if (visual) glXGetConfig(display, visual, attribute, &value);
  XFree(visual);
  return value;
}

TEST(PixelFormat, OpenGLWindowsAskForDoubleBufferedRgbaWith24ColourAnd32DepthBits) {
  const PIXELFORMATDESCRIPTOR& format = OpenGLWindowFormat();
  EXPECT_EQ(format.nSize, 40);
  EXPECT_EQ(format.nVersion, 1);
  // 0x04 draw to window + 0x20 OpenGL + 0x01 double buffer = 0x25.
  EXPECT_EQ(format.dwFlags, 0x25u);
  EXPECT_EQ(format.iPixelType, PFD_TYPE_RGBA);
  EXPECT_EQ(format.cColorBits, 24);
  EXPECT_EQ(format.cDepthBits, 32);
  EXPECT_EQ(format.iLayerType, PFD_MAIN_PLANE);
  // Every other field is 0.
  PIXELFORMATDESCRIPTOR rest = format;
  rest.nSize = rest.nVersion = 0;
  rest.dwFlags = 0;
  rest.cColorBits = rest.cDepthBits = 0;
  const PIXELFORMATDESCRIPTOR zero{};
  // The fields fill all 40 bytes without padding, so comparing bytes compares only field values.
  EXPECT_EQ(std::memcmp(&rest, &zero, sizeof zero), 0);
}

TEST(PixelFormat, TheNearestVisualHasWhatTheDescriptorAsksFor) {
  Display* display = OpenTestDisplay();
  const int screen = DefaultScreen(display);

  // The OpenGL window format on a server that offers it exactly (Xvfb with Mesa does).
  const unsigned long window = NearestGlxVisual(display, screen, OpenGLWindowFormat());
  ASSERT_NE(window, 0u);
  EXPECT_EQ(VisualConfig(display, window, GLX_RGBA), 1);
  EXPECT_EQ(VisualConfig(display, window, GLX_DOUBLEBUFFER), 1);
  EXPECT_EQ(VisualConfig(display, window, GLX_RED_SIZE) + VisualConfig(display, window, GLX_GREEN_SIZE) +
                VisualConfig(display, window, GLX_BLUE_SIZE),
            24);
  EXPECT_EQ(VisualConfig(display, window, GLX_DEPTH_SIZE), 32);
  EXPECT_EQ(VisualConfig(display, window, GLX_STENCIL_SIZE), 0);
  EXPECT_EQ(VisualConfig(display, window, GLX_SAMPLES), 0);

  // Flags, depth and stencil asked for, then the values expected. Leaving out PFD_DOUBLEBUFFER
  // asks for a single buffer, not for either kind. In the last row 32 is 1 away from 31 and 24 is
  // 7 away, so 32 wins.
  const struct {
    DWORD flags;
    BYTE depth, stencil;
    int doubleBuffer, depthSize, stencilSize;
  } cases[] = {
      {PFD_SUPPORT_OPENGL, 16, 0, 0, 16, 0},
      {PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, 24, 8, 1, 24, 8},
      {PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, 0, 0, 1, 0, 0},
      {PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, 31, 0, 1, 32, 0},  // none of 31 bits: the nearest
  };
  for (const auto& c : cases) {
    PIXELFORMATDESCRIPTOR want = OpenGLWindowFormat();
    want.dwFlags = c.flags;
    want.cDepthBits = c.depth;
    want.cStencilBits = c.stencil;
    const unsigned long id = NearestGlxVisual(display, screen, want);
    ASSERT_NE(id, 0u);
    // The cast prints the depth as a number; a BYTE would be streamed as a character.
    EXPECT_EQ(VisualConfig(display, id, GLX_DOUBLEBUFFER), c.doubleBuffer) << int(c.depth);
    EXPECT_EQ(VisualConfig(display, id, GLX_DEPTH_SIZE), c.depthSize) << int(c.depth);
    EXPECT_EQ(VisualConfig(display, id, GLX_STENCIL_SIZE), c.stencilSize) << int(c.depth);
  }
}

TEST(PixelFormat, IsSetOnlyWhenItIsTheWindowsVisual) {
  // Made with the visual nearest to OpenGLWindowFormat, so choosing by the same descriptor below
  // finds the window's own visual.
  NativeTestWindow window;
  const HDC dc = GetDC(window.hwnd());
  const int format = ChoosePixelFormat(dc, &OpenGLWindowFormat());
  ASSERT_NE(format, 0);

  PIXELFORMATDESCRIPTOR single = OpenGLWindowFormat();
  // Buffering is compared before colour and depth, so this one flag is enough to lead to another
  // visual.
  single.dwFlags &= ~PFD_DOUBLEBUFFER;
  const int other = ChoosePixelFormat(dc, &single);
  ASSERT_NE(other, format);
  EXPECT_EQ(SetPixelFormat(dc, other, &single), FALSE);
  EXPECT_EQ(dc->pixelFormat, 0);
  // 0 is what ChoosePixelFormat returns when it finds nothing; it is refused before the window is
  // queried.
  EXPECT_EQ(SetPixelFormat(dc, 0, &single), FALSE);

  EXPECT_EQ(SetPixelFormat(dc, format, &OpenGLWindowFormat()), TRUE);
  EXPECT_EQ(dc->pixelFormat, format);
  EXPECT_EQ(SetPixelFormat(dc, format, &OpenGLWindowFormat()), TRUE);  // again: the same format
}

TEST(PixelFormat, NothingToChooseWithoutAWindow) {
  EXPECT_EQ(ChoosePixelFormat(nullptr, &OpenGLWindowFormat()), 0);
  // The format is 1 because 0 would be refused by itself, without the null context being tested.
  EXPECT_EQ(SetPixelFormat(nullptr, 1, &OpenGLWindowFormat()), FALSE);
}

}  // namespace
