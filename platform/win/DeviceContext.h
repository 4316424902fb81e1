// The device context of a native window and the buffer swap of its OpenGL drawable.
#pragma once

#include "platform/win/WinTypes.h"

// The window's own device context (null for a null or not yet created window).
HDC GetDC(HWND window);
// Presents the back buffer of a double-buffered drawable (glXSwapBuffers).
BOOL SwapBuffers(HDC dc);
