// The rendering context of a window's device context, the viewport and the orthographic projection.
// Call OpenGLInit(dc, true) on the drawing thread before anything else that issues OpenGL commands.
#pragma once

#include "platform/vcl/PanelSize.h"
#include "scenelib/LumoraExport.h"

// Sets OpenGL's pixel format (RGBA, double buffer, 24 colour bits, 32 depth bits) on the device
// context `dc`; nonzero on success.
LUMORA_API int SetPixelFormatDescriptor(void* dc);
// create: sets the pixel format, creates the library's rendering context, makes it current and sets
// depth test, face culling, black clear colour and the default lighting. Otherwise makes the existing
// context current on `dc`. Failures are shown in message boxes captioned "Error"; nothing is returned.
LUMORA_API void OpenGLInit(void* dc, bool create);
// The rendering context lives until the process ends; nothing to close.
LUMORA_API void OpenGLClose();
// Viewport of width x height pixels (a height or width of 0 counts as 1) and an orthographic
// projection whose shorter side spans -zoom..zoom, depth -20 zoom..20 zoom; resets the model-view matrix.
LUMORA_API void ReSizeWindows_wh(float zoom, int width, int height);
// ReSizeWindows_wh with the panel's size (TPanel::ClientSize() of the form layer).
LUMORA_API void ReSizeWindows(float zoom, TPanelSize panel);
