// A GLX rendering context on an unmapped window of the X server in DISPLAY (Xvfb), for the
// harnesses of builders that compile display lists. Made once per fuzzing process and kept.
#pragma once

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

inline void MakeGlxContextCurrent() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no X display: run the fuzzer under xvfb-run\n");
    std::exit(1);
  }
  int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 24, None};
  XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
  if (!visual) {
    std::fprintf(stderr, "no GLX visual\n");
    std::exit(1);
  }
  XSetWindowAttributes wa{};
  wa.colormap = XCreateColormap(display, RootWindow(display, visual->screen), visual->visual, AllocNone);
  const Window window = XCreateWindow(display, RootWindow(display, visual->screen), 0, 0, 16, 16, 0,
                                      visual->depth, InputOutput, visual->visual, CWColormap, &wa);
  const GLXContext context = glXCreateContext(display, visual, nullptr, True);
  XFree(visual);
  if (!context || !glXMakeCurrent(display, window, context)) {
    std::fprintf(stderr, "no GLX context\n");
    std::exit(1);
  }
}
