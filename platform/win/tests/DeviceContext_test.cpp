// The device context of a native window and the buffer swap.
#include "platform/win/DeviceContext.h"

#include <gtest/gtest.h>

#include "platform/forms/tests/PrivateXServer.h"
#include "platform/win/PixelFormat.h"
#include "platform/win/tests/NativeTestWindow.h"

namespace {

// The swap is judged by what the screen shows: no other test's window may lie over this one's.
const PrivateXServer server;

TEST(DeviceContext, IsTheWindowsOwnForItsWholeLife) {
  NativeTestWindow window;
  const HDC dc = GetDC(window.hwnd());
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(dc->display, window.display());
  EXPECT_EQ(dc->window, window.hwnd()->window);
  EXPECT_EQ(dc->pixelFormat, 0);
  EXPECT_EQ(GetDC(window.hwnd()), dc);

  EXPECT_EQ(GetDC(nullptr), nullptr);
  HWND__ notCreated;
  EXPECT_EQ(GetDC(&notCreated), nullptr);
  EXPECT_EQ(SwapBuffers(nullptr), FALSE);
}

TEST(DeviceContext, SwapBuffersPresentsTheBackBuffer) {
  NativeTestWindow window(64, 64);
  const HDC dc = GetDC(window.hwnd());
  XVisualInfo pattern{};
  pattern.visualid = static_cast<VisualID>(ChoosePixelFormat(dc, &OpenGLWindowFormat()));
  int count = 0;
  XVisualInfo* visual = XGetVisualInfo(window.display(), VisualIDMask, &pattern, &count);
  ASSERT_NE(visual, nullptr);
  GLXContext context = glXCreateContext(window.display(), visual, nullptr, True);
  XFree(visual);
  ASSERT_TRUE(glXMakeCurrent(window.display(), dc->window, context));

  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(SwapBuffers(dc), TRUE);
  glFinish();
  // What the window shows now, read from the X server.
  XSync(window.display(), False);
  XImage* image = XGetImage(window.display(), dc->window, 10, 10, 1, 1, AllPlanes, ZPixmap);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(XGetPixel(image, 0, 0) & 0xffffff, 0x0000ffu);
  XDestroyImage(image);

  glXMakeCurrent(window.display(), None, nullptr);
  glXDestroyContext(window.display(), context);
}

}  // namespace
