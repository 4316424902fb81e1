// The few Win32 types the tool set's window and OpenGL code is written against, on X11:
// a window handle names an X window on its display connection, a device context belongs to it.
#pragma once

#include <cstdint>

struct _XDisplay;  // Xlib's Display, kept out of this header so that Xlib's macros stay out too.

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;

// Virtual-key codes of the keys a form is told of.
constexpr WORD VK_RETURN = 0x0D;
constexpr WORD VK_ESCAPE = 0x1B;

// The device context of a window: the drawable OpenGL renders into and the pixel format set on it
// (the X visual id; 0 until SetPixelFormat succeeds).
struct HDC__ {
  _XDisplay* display = nullptr;
  unsigned long window = 0;
  int pixelFormat = 0;
};
using HDC = HDC__*;

// A native window. It carries its own device context, as a window class with a private DC does, so
// GetDC returns the same context for the life of the window.
struct HWND__ {
  _XDisplay* display = nullptr;
  unsigned long window = 0;
  HDC__ dc;
};
using HWND = HWND__*;
