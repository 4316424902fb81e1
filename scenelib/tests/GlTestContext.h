// A real GLX rendering context for tests (under Xvfb), made without the library's own
// context code so that the drawing functions can be tested on their own.
#pragma once

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <stdexcept>
#include <vector>

class GlTestContext {
public:
  GlTestContext(int width = 256, int height = 256) {
    display_ = SharedDisplay();
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8,
                        GLX_DEPTH_SIZE, 24, None};
    XVisualInfo* visual = glXChooseVisual(display_, DefaultScreen(display_), attributes);
    if (!visual) throw std::runtime_error("no GLX visual");
    XSetWindowAttributes wa{};
    wa.colormap = XCreateColormap(display_, RootWindow(display_, visual->screen), visual->visual, AllocNone);
    window_ = XCreateWindow(display_, RootWindow(display_, visual->screen), 0, 0, width, height, 0, visual->depth,
                            InputOutput, visual->visual, CWColormap, &wa);
    context_ = glXCreateContext(display_, visual, nullptr, True);
    XFree(visual);
    if (!context_ || !glXMakeCurrent(display_, window_, context_)) throw std::runtime_error("no GLX context");
    glViewport(0, 0, width, height);
  }
  ~GlTestContext() {
    glXMakeCurrent(display_, None, nullptr);
    glXDestroyContext(display_, context_);
    XDestroyWindow(display_, window_);
    XFlush(display_);
  }
  GlTestContext(const GlTestContext&) = delete;
  GlTestContext& operator=(const GlTestContext&) = delete;

  Display* display() const { return display_; }
  Window window() const { return window_; }

private:
  // One connection for the whole test program, never closed: closing the last one unloads Mesa's
  // driver, after which LeakSanitizer can no longer tell the driver's own allocations (suppressed
  // in scripts/lsan.supp) from ours.
  static Display* SharedDisplay() {
    static Display* const display = XOpenDisplay(nullptr);
    if (!display) throw std::runtime_error("no X display (run the tests under xvfb-run)");
    return display;
  }

  Display* display_ = nullptr;
  Window window_ = 0;
  GLXContext context_ = nullptr;
};

// Records what `draw` emits in GL feedback mode (3-D, colour, texture: GL_4D_COLOR_TEXTURE).
// Returns the raw feedback buffer.
template <class Draw>
std::vector<GLfloat> Feedback(Draw draw, GLenum type = GL_3D_COLOR, size_t capacity = 1 << 20) {
  std::vector<GLfloat> buffer(capacity);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), type, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint used = glRenderMode(GL_RENDER);
  if (used < 0) throw std::runtime_error("feedback buffer overflow");
  buffer.resize(static_cast<size_t>(used));
  return buffer;
}
