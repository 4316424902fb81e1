// Choosing GLX visuals by the values of a pixel-format descriptor, and setting them on device contexts.
#include "platform/win/PixelFormat.h"

#include <GL/glx.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/win/XErrorTrap.h"

namespace {

// The distance of one visual from the descriptor, most significant part first, worked out a part at a
// time: each part is a few calls into the GL library (each of them a search of the visuals), and most
// visuals fall behind the best one so far on their first parts.
class TVisualDistance {
 public:
  static constexpr int kParts = 8;
  using TParts = std::array<long, kParts>;

  TVisualDistance(Display* display, XVisualInfo& visual, const PIXELFORMATDESCRIPTOR& want)
      : display_(display), visual_(visual), want_(want) {}

  // False for a visual that cannot be used: no OpenGL where it is asked for, or another plane
  // (overlays and underlays).
  bool Usable() {
    return !((want_.dwFlags & PFD_SUPPORT_OPENGL) && !Config(GLX_USE_GL)) && Config(GLX_LEVEL) == 0;
  }

  // True when this visual comes before one at distance `best`: it is nearer in the first part where
  // the two differ. The parts after that one are not worked out.
  bool Before(const TParts& best) {
    for (int part = 0; part < kParts; ++part) {
      const long value = Part(part);
      if (value != best[part]) return value < best[part];
    }
    return false;
  }

  // The whole distance.
  TParts Parts() {
    TParts parts;
    for (int part = 0; part < kParts; ++part) parts[part] = Part(part);
    return parts;
  }

 private:
  long Part(int part) {
    if (part < known_) return parts_[part];
    parts_[part] = Work(part);
    known_ = part + 1;  // asked for in order
    return parts_[part];
  }

  long Work(int part) {
    switch (part) {
      case 0:
        return Rgba() != (want_.iPixelType == PFD_TYPE_RGBA);
      case 1:
        return (want_.dwFlags & PFD_DOUBLEBUFFER_DONTCARE)
                   ? 0
                   : (Config(GLX_DOUBLEBUFFER) != 0) != ((want_.dwFlags & PFD_DOUBLEBUFFER) != 0);
      case 2: {
        const int colour = Rgba() ? Config(GLX_RED_SIZE) + Config(GLX_GREEN_SIZE) + Config(GLX_BLUE_SIZE)
                                  : Config(GLX_BUFFER_SIZE);
        return std::labs(colour - want_.cColorBits);
      }
      case 3:
        return (want_.dwFlags & PFD_DEPTH_DONTCARE) ? 0
                                                    : std::labs(Config(GLX_DEPTH_SIZE) - want_.cDepthBits);
      case 4: {
        const int accum = Config(GLX_ACCUM_RED_SIZE) + Config(GLX_ACCUM_GREEN_SIZE) +
                          Config(GLX_ACCUM_BLUE_SIZE) + Config(GLX_ACCUM_ALPHA_SIZE);
        return std::labs(Config(GLX_ALPHA_SIZE) - want_.cAlphaBits) +
               std::labs(Config(GLX_STENCIL_SIZE) - want_.cStencilBits) +
               std::labs(accum - want_.cAccumBits) + std::labs(Config(GLX_AUX_BUFFERS) - want_.cAuxBuffers) +
               Config(GLX_SAMPLES);
      }
      case 5: {
        const int caveat = Config(GLX_VISUAL_CAVEAT_EXT);
        return caveat != 0 && caveat != GLX_NONE_EXT;
      }
      case 6:
        return visual_.c_class != TrueColor;
      default:
        return static_cast<long>(visual_.visualid);
    }
  }

  int Config(int attribute) {
    int value = 0;
    return glXGetConfig(display_, &visual_, attribute, &value) == 0 ? value : 0;
  }
  bool Rgba() {
    if (rgba_ < 0) rgba_ = Config(GLX_RGBA) != 0;
    return rgba_ != 0;
  }

  Display* display_;
  XVisualInfo& visual_;
  const PIXELFORMATDESCRIPTOR& want_;
  int rgba_ = -1;
  TParts parts_{};
  int known_ = 0;  // parts_ holds the first known_ parts
};

// Searches are kept with the display, in Xlib's context table under a name made of what the search
// reads of the descriptor: the table is the display's own, gone when it closes, and it is shared by
// every copy of this code in the process (the program's and the Lumora library's), so that a window
// made with the nearest visual is given its pixel format without a second search.
XContext SearchContext(const PIXELFORMATDESCRIPTOR& d) {
  char name[128];
  std::snprintf(name, sizeof name, "NearestGlxVisual %lu %d %d %d %d %d %d %d",
                static_cast<unsigned long>(d.dwFlags), d.iPixelType, d.cColorBits, d.cDepthBits, d.cAlphaBits,
                d.cStencilBits, d.cAccumBits, d.cAuxBuffers);
  return static_cast<XContext>(XrmStringToQuark(name));
}

unsigned long SearchNearestGlxVisual(Display* display, int screen, const PIXELFORMATDESCRIPTOR& descriptor) {
  XVisualInfo pattern{};
  pattern.screen = screen;
  int count = 0;
  std::unique_ptr<XVisualInfo, int (*)(void*)> visuals(
      XGetVisualInfo(display, VisualScreenMask, &pattern, &count), XFree);
  unsigned long best = 0;
  TVisualDistance::TParts bestDistance{};
  for (int i = 0; i < count; ++i) {
    TVisualDistance distance(display, visuals.get()[i], descriptor);
    // Usable is asked last: it is two calls for every visual, and most visuals are not nearer.
    if ((best == 0 || distance.Before(bestDistance)) && distance.Usable()) {
      bestDistance = distance.Parts();
      best = visuals.get()[i].visualid;
    }
  }
  return best;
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
  const XContext context = SearchContext(descriptor);
  XPointer found = nullptr;
  if (XFindContext(display, static_cast<XID>(screen), context, &found) == 0)
    return static_cast<unsigned long>(reinterpret_cast<uintptr_t>(found));
  const unsigned long visual = SearchNearestGlxVisual(display, screen, descriptor);
  XSaveContext(display, static_cast<XID>(screen), context,
               reinterpret_cast<XPointer>(static_cast<uintptr_t>(visual)));
  return visual;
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
