// A mapped X window of a chosen visual, with its HWND, for tests of device contexts and of the
// rendering context code (run under xvfb-run). Tests take Xlib and GLX from here, after GoogleTest,
// whose names Xlib's macros None and Bool would spoil.
#pragma once

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "platform/win/PixelFormat.h"
#include "platform/win/WinTypes.h"

// A new connection to the display, never closed: closing the last connection that used GLX unloads
// Mesa's driver, after which LeakSanitizer can no longer tell the driver's own allocations (suppressed
// in scripts/lsan.supp) from ours. A test program may start while the X server resets after the one
// before: it waits a little for the first connection.
inline Display* OpenTestDisplay() {
  static Display* first = [] {
    for (int attempt = 0; attempt < 50; ++attempt) {
      if (Display* display = XOpenDisplay(nullptr)) return display;
      usleep(100000);
    }
    return static_cast<Display*>(nullptr);
  }();
  Display* display = first ? XOpenDisplay(DisplayString(first)) : nullptr;
  if (!display) throw std::runtime_error("no X display (run the tests under xvfb-run)");
  return display;
}

class NativeTestWindow {
 public:
  // visualId 0: the visual OpenGL windows are made with.
  explicit NativeTestWindow(int width = 256, int height = 256, unsigned long visualId = 0) {
    handle_.display = OpenTestDisplay();
    Display* display = handle_.display;
    const int screen = DefaultScreen(display);
    if (visualId == 0) visualId = NearestGlxVisual(display, screen, OpenGLWindowFormat());
    XVisualInfo pattern{};
    pattern.visualid = visualId;
    int count = 0;
    XVisualInfo* visual = XGetVisualInfo(display, VisualIDMask, &pattern, &count);
    if (!visual) throw std::runtime_error("no visual with the id asked for");
    XSetWindowAttributes attributes{};
    attributes.colormap = XCreateColormap(display, RootWindow(display, screen), visual->visual, AllocNone);
    attributes.event_mask = StructureNotifyMask;
    handle_.window =
        XCreateWindow(display, RootWindow(display, screen), 0, 0, width, height, 0, visual->depth,
                      InputOutput, visual->visual, CWColormap | CWBorderPixel | CWEventMask, &attributes);
    colormap_ = attributes.colormap;
    XFree(visual);
    XMapWindow(display, handle_.window);
    for (XEvent event;;) {
      XNextEvent(display, &event);
      if (event.type == MapNotify && event.xmap.window == handle_.window) break;
    }
  }
  ~NativeTestWindow() {
    DestroyWindow();
    XFreeColormap(handle_.display, colormap_);
    XFlush(handle_.display);
  }
  NativeTestWindow(const NativeTestWindow&) = delete;
  NativeTestWindow& operator=(const NativeTestWindow&) = delete;

  HWND hwnd() { return &handle_; }
  // The X window goes; the handle and the display connection stay, as after a window was closed.
  void DestroyWindow() {
    if (destroyed_) return;
    XDestroyWindow(handle_.display, handle_.window);
    XSync(handle_.display, False);
    destroyed_ = true;
  }
  Display* display() const { return handle_.display; }

 private:
  HWND__ handle_;
  Colormap colormap_ = 0;
  bool destroyed_ = false;
};
