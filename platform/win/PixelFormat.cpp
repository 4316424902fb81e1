// Choosing GLX visuals by the values of a pixel-format descriptor, and setting them on device contexts.
#include "platform/win/PixelFormat.h"

#include <GL/glx.h>
#include <X11/Xutil.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "platform/win/XErrorTrap.h"

namespace {

int Config(Display* display, XVisualInfo& visual, int attribute) {
  int value = 0;
  return glXGetConfig(display, &visual, attribute, &value) == 0 ? value : 0;
}

// Distance of one visual from the descriptor, most significant first; nothing when unusable.
using Distance = std::array<long, 8>;

bool Measure(Display* display, XVisualInfo& visual, const PIXELFORMATDESCRIPTOR& want, Distance& out) {
  if ((want.dwFlags & PFD_SUPPORT_OPENGL) && !Config(display, visual, GLX_USE_GL)) return false;
  if (Config(display, visual, GLX_LEVEL) != 0) return false;  // overlays and underlays are other planes
  const bool rgba = Config(display, visual, GLX_RGBA) != 0;
  const bool doubleBuffer = Config(display, visual, GLX_DOUBLEBUFFER) != 0;
  const int colour = rgba ? Config(display, visual, GLX_RED_SIZE) + Config(display, visual, GLX_GREEN_SIZE) +
                                Config(display, visual, GLX_BLUE_SIZE)
                          : Config(display, visual, GLX_BUFFER_SIZE);
  const int accum =
      Config(display, visual, GLX_ACCUM_RED_SIZE) + Config(display, visual, GLX_ACCUM_GREEN_SIZE) +
      Config(display, visual, GLX_ACCUM_BLUE_SIZE) + Config(display, visual, GLX_ACCUM_ALPHA_SIZE);
  const long extras = std::labs(Config(display, visual, GLX_ALPHA_SIZE) - want.cAlphaBits) +
                      std::labs(Config(display, visual, GLX_STENCIL_SIZE) - want.cStencilBits) +
                      std::labs(accum - want.cAccumBits) +
                      std::labs(Config(display, visual, GLX_AUX_BUFFERS) - want.cAuxBuffers) +
                      Config(display, visual, GLX_SAMPLES);
  const int caveat = Config(display, visual, GLX_VISUAL_CAVEAT_EXT);
  out = {
      rgba != (want.iPixelType == PFD_TYPE_RGBA),
      (want.dwFlags & PFD_DOUBLEBUFFER_DONTCARE) ? 0
                                                 : doubleBuffer != ((want.dwFlags & PFD_DOUBLEBUFFER) != 0),
      std::labs(colour - want.cColorBits),
      (want.dwFlags & PFD_DEPTH_DONTCARE)
          ? 0
          : std::labs(Config(display, visual, GLX_DEPTH_SIZE) - want.cDepthBits),
      extras,
      caveat != 0 && caveat != GLX_NONE_EXT,
      visual.c_class != TrueColor,
      static_cast<long>(visual.visualid),
  };
  return true;
}

}  // namespace

const PIXELFORMATDESCRIPTOR& OpenGLWindowFormat() {
  static const PIXELFORMATDESCRIPTOR format = [] {
    PIXELFORMATDESCRIPTOR f{};
    f.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    f.nVersion = 1;
    f.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    f.iPixelType = PFD_TYPE_RGBA;
    f.cColorBits = 24;
    f.cDepthBits = 32;
    f.iLayerType = PFD_MAIN_PLANE;
    return f;
  }();
  return format;
}

unsigned long NearestGlxVisual(_XDisplay* display, int screen, const PIXELFORMATDESCRIPTOR& descriptor) {
  XVisualInfo pattern{};
  pattern.screen = screen;
  int count = 0;
  std::unique_ptr<XVisualInfo, int (*)(void*)> visuals(
      XGetVisualInfo(display, VisualScreenMask, &pattern, &count), XFree);
  unsigned long best = 0;
  Distance bestDistance{};
  for (int i = 0; i < count; ++i) {
    Distance distance;
    if (!Measure(display, visuals.get()[i], descriptor, distance)) continue;
    if (best == 0 || distance < bestDistance) {
      best = visuals.get()[i].visualid;
      bestDistance = distance;
    }
  }
  return best;
}

namespace {

// The attributes of dc's window; false when there is no such window (any more).
bool WindowAttributes(HDC dc, XWindowAttributes& attributes) {
  if (!dc || !dc->display || !dc->window) return false;
  XErrorTrap trap(dc->display);
  return XGetWindowAttributes(dc->display, dc->window, &attributes) && !trap.Failed();
}

}  // namespace

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor) {
  XWindowAttributes attributes;
  if (!descriptor || !WindowAttributes(dc, attributes)) return 0;
  return static_cast<int>(
      NearestGlxVisual(dc->display, XScreenNumberOfScreen(attributes.screen), *descriptor));
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
  XWindowAttributes attributes;
  if (format == 0 || !WindowAttributes(dc, attributes)) return FALSE;
  if (XVisualIDFromVisual(attributes.visual) != static_cast<VisualID>(format)) return FALSE;
  dc->pixelFormat = format;
  return TRUE;
}
