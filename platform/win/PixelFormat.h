// Pixel formats on X11: a descriptor in the Win32 layout is matched against the GLX visuals of the
// window's screen. A window's visual is fixed when the window is made, so windows meant for OpenGL are
// made with the visual that OpenGLWindowFormat selects, and SetPixelFormat accepts what selects the same.
#pragma once

#include "platform/win/WinTypes.h"

struct PIXELFORMATDESCRIPTOR {
  WORD nSize;
  WORD nVersion;
  DWORD dwFlags;
  BYTE iPixelType;
  BYTE cColorBits;
  BYTE cRedBits;
  BYTE cRedShift;
  BYTE cGreenBits;
  BYTE cGreenShift;
  BYTE cBlueBits;
  BYTE cBlueShift;
  BYTE cAlphaBits;
  BYTE cAlphaShift;
  BYTE cAccumBits;
  BYTE cAccumRedBits;
  BYTE cAccumGreenBits;
  BYTE cAccumBlueBits;
  BYTE cAccumAlphaBits;
  BYTE cDepthBits;
  BYTE cStencilBits;
  BYTE cAuxBuffers;
  BYTE iLayerType;
  BYTE bReserved;
  DWORD dwLayerMask;
  DWORD dwVisibleMask;
  DWORD dwDamageMask;
};
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40);

constexpr DWORD PFD_DOUBLEBUFFER = 0x00000001;
constexpr DWORD PFD_DRAW_TO_WINDOW = 0x00000004;
constexpr DWORD PFD_SUPPORT_OPENGL = 0x00000020;
constexpr DWORD PFD_DEPTH_DONTCARE = 0x20000000;
constexpr DWORD PFD_DOUBLEBUFFER_DONTCARE = 0x40000000;
constexpr BYTE PFD_TYPE_RGBA = 0;
constexpr BYTE PFD_TYPE_COLORINDEX = 1;
constexpr BYTE PFD_MAIN_PLANE = 0;

// What OpenGL windows ask for: RGBA, double-buffered, 24 colour bits, 32 depth bits.
const PIXELFORMATDESCRIPTOR& OpenGLWindowFormat();

// The id of the GLX visual of `screen` nearest to `descriptor`, 0 when the screen offers none.
// Nearest: OpenGL support and the plane are required; then, in this order of weight, the pixel type,
// double buffering, the distance in colour bits, in depth bits, the sum of the distances in alpha,
// stencil, accumulation and auxiliary buffers (and samples, never asked for), no caveat, TrueColor
// before DirectColor, and last the lower id.
unsigned long NearestGlxVisual(_XDisplay* display, int screen, const PIXELFORMATDESCRIPTOR& descriptor);

// The pixel format (visual id) nearest to `descriptor` on the screen of dc's window; 0 if none.
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor);
// Sets `format` on dc: TRUE when it is the window's own visual (then it becomes dc->pixelFormat).
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor);
