// The size of a panel's client area in pixels, as a plain value: code that only sizes its drawing
// by a panel (the OpenGL library) takes this instead of the panel, and so needs no form layer.
#pragma once

struct TPanelSize {
  int Width = 0;
  int Height = 0;
};
