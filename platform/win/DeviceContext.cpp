// GetDC and SwapBuffers on X11 and GLX.
#include "platform/win/DeviceContext.h"

#include <GL/glx.h>

#include "platform/win/XErrorTrap.h"

// Hands out the context kept inside the window handle, refilled on each call, and swaps its
// buffers under a trap that turns X errors into FALSE.
HDC GetDC(HWND window) {
  if (!window || !window->display || !window->window) return nullptr;
  window->dc.display = window->display;
  window->dc.window = window->window;
  return &window->dc;
}

BOOL SwapBuffers(HDC dc) {
  if (!dc || !dc->display || !dc->window) return FALSE;
  XErrorTrap trap(dc->display);
  glXSwapBuffers(dc->display, dc->window);
  return trap.Failed() ? FALSE : TRUE;
}
