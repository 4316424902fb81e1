// TPanel: a panel whose native child window is an OpenGL view. The window is made with the visual
// of OpenGL windows, so a device context of it takes OpenGL's pixel format.
#pragma once

#include <functional>

#include "platform/forms/Control.h"
#include "platform/vcl/PanelSize.h"
#include "platform/win/WinTypes.h"

enum TMouseButton { mbLeft, mbRight, mbMiddle };

class TPanel : public TControl {
 public:
  TPanel(TForm* owner, int left, int top, int width, int height);

  // The panel's native window; made now if the form is shown but the window is not yet.
  // Null while the form has never been shown.
  HWND Handle();
  // The size that the OpenGL library's ReSizeWindows takes.
  TPanelSize ClientSize() const { return {Width(), Height()}; }

  // Mouse events over the panel, in pixels of its client area.
  std::function<void(TMouseButton button, int x, int y)> OnMouseDown;
  std::function<void(TMouseButton button, int x, int y)> OnMouseUp;
  std::function<void(int x, int y)> OnMouseMove;
  // The native window needs painting: shown, exposed or resized.
  std::function<void()> OnPaint;

 private:
  HWND__ handle_;
};
