// The library's rendering context on a window's device context (GLX), viewport and projection.
#include "scenelib/RenderContext.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xutil.h>

#include "platform/win/MessageBox.h"
#include "platform/win/PixelFormat.h"
#include "platform/win/XErrorTrap.h"
#include "scenelib/Lighting.h"

namespace {

// The library's one rendering context: replaced by every OpenGLInit(dc, true), never destroyed.
GLXContext RenderContext = nullptr;

bool Usable(HDC dc) { return dc && dc->display && dc->window; }

// A context for the pixel format set on dc; null when none is set (as a device context without a pixel
// format cannot carry a rendering context).
GLXContext CreateContext(HDC dc) {
  if (!Usable(dc) || dc->pixelFormat == 0) return nullptr;
  XVisualInfo pattern{};
  pattern.visualid = static_cast<VisualID>(dc->pixelFormat);
  int count = 0;
  XVisualInfo* visual = XGetVisualInfo(dc->display, VisualIDMask, &pattern, &count);
  if (!visual) return nullptr;
  XErrorTrap trap(dc->display);
  GLXContext context = glXCreateContext(dc->display, visual, nullptr, True);
  XFree(visual);
  return trap.Failed() ? nullptr : context;
}

// Makes `context` current on dc for this thread. A null context releases the current one, whatever dc is.
bool MakeCurrent(HDC dc, GLXContext context) {
  if (!context) {
    Display* current = glXGetCurrentDisplay();
    return !current || glXMakeCurrent(current, None, nullptr);
  }
  if (!Usable(dc) || dc->pixelFormat == 0) return false;
  XErrorTrap trap(dc->display);
  return glXMakeCurrent(dc->display, dc->window, context) && !trap.Failed();
}

void ShowError(const char* text) { MessageBox(nullptr, text, "Error", MB_OK); }

}  // namespace

int SetPixelFormatDescriptor(void* dc) {
  // The format that windows for OpenGL are made with: RGBA, double buffer, 24 colour bits, 32 depth bits.
  const PIXELFORMATDESCRIPTOR& descriptor = OpenGLWindowFormat();
  const HDC context = static_cast<HDC>(dc);
  return SetPixelFormat(context, ChoosePixelFormat(context, &descriptor), &descriptor);
}

void OpenGLInit(void* dc, bool create) {
  const HDC context = static_cast<HDC>(dc);
  SetPixelFormatDescriptor(dc);
  if (!create) {
    if (!MakeCurrent(context, RenderContext)) ShowError(":-)~ hrc == NULL");
    return;
  }
  RenderContext = CreateContext(context);
  if (!RenderContext) ShowError(":-)~ hrc == NULL");
  if (!MakeCurrent(context, RenderContext)) ShowError("Could not MakeCurrent");
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  SetupLighting();
}

void OpenGLClose() {}

void ReSizeWindows_wh(float zoom, int width, int height) {
  if (height == 0) height = 1;
  if (width == 0) width = 1;
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const long double z = zoom;
  if (width <= height) {
    glOrtho(static_cast<double>(-z), static_cast<double>(z), static_cast<double>(-z * height / width),
            static_cast<double>(z * height / width), static_cast<double>(-20 * z),
            static_cast<double>(20 * z));
  } else {
    glOrtho(static_cast<double>(-z * width / height), static_cast<double>(z * width / height),
            static_cast<double>(-z), static_cast<double>(z), static_cast<double>(-20 * z),
            static_cast<double>(20 * z));
  }
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void ReSizeWindows(float zoom, TPanelSize panel) { ReSizeWindows_wh(zoom, panel.Width, panel.Height); }
