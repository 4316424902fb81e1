// The panel's native window: an FLTK subwindow made with the visual of OpenGL windows, drawn by its
// owner (nothing of FLTK paints over it), whose mouse events become the panel's.
#include "platform/forms/Panel.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/win/PixelFormat.h"
// Fl_X::make_xid, which makes a window with a visual of our choice, is internal to FLTK.
#define FL_INTERNALS
#include <FL/x.H>

namespace {

TMouseButton ButtonOf(int flButton) {
  switch (flButton) {
    case FL_RIGHT_MOUSE:
      return mbRight;
    case FL_MIDDLE_MOUSE:
      return mbMiddle;
    default:
      return mbLeft;
  }
}

}  // namespace

class PanelWindow : public Fl_Window {
 public:
  explicit PanelWindow(TPanel* panel) : Fl_Window(0, 0, 1, 1), panel_(panel) {
    end();
    box(FL_NO_BOX);
  }

  void show() override {
    if (shown() || !window() || !window()->shown()) return Fl_Window::show();
    XVisualInfo* visual = OpenGLVisual();
    if (!visual) return Fl_Window::show();
    Fl_X::make_xid(this, visual,
                   XCreateColormap(fl_display, RootWindow(fl_display, fl_screen), visual->visual, AllocNone));
  }

  void draw() override {
    if (panel_->OnPaint) Guarded(panel_->OnPaint);
  }

  int handle(int event) override {
    switch (event) {
      case FL_PUSH:
        released_ = false;
        if (panel_->OnMouseDown)
          Guarded([&] { panel_->OnMouseDown(ButtonOf(Fl::event_button()), Fl::event_x(), Fl::event_y()); });
        return 1;
      case FL_RELEASE:
        released_ = true;
        releasedX_ = Fl::event_x();
        releasedY_ = Fl::event_y();
        if (panel_->OnMouseUp)
          Guarded([&] { panel_->OnMouseUp(ButtonOf(Fl::event_button()), Fl::event_x(), Fl::event_y()); });
        return 1;
      case FL_MOVE:
      case FL_DRAG:
        // FLTK reports a move where a button went up, though the mouse stayed there: not a move, for a
        // drag is committed at the first real move after the release.
        if (released_ && Fl::event_x() == releasedX_ && Fl::event_y() == releasedY_) return 1;
        released_ = false;
        if (panel_->OnMouseMove) Guarded([&] { panel_->OnMouseMove(Fl::event_x(), Fl::event_y()); });
        return 1;
      case FL_ENTER:
      case FL_LEAVE:
        return 1;  // not moves either
      case FL_MOUSEWHEEL:
        return 1;  // the form's: its window has seen it on the way here
      default:
        return Fl_Window::handle(event);
    }
  }

 private:
  // The visual is chosen once: every panel of the process draws with the same pixel format.
  static XVisualInfo* OpenGLVisual() {
    static XVisualInfo* visual = [] {
      XVisualInfo pattern{};
      pattern.visualid = NearestGlxVisual(fl_display, fl_screen, OpenGLWindowFormat());
      int count = 0;
      return pattern.visualid ? XGetVisualInfo(fl_display, VisualIDMask, &pattern, &count) : nullptr;
    }();
    return visual;
  }

  TPanel* panel_;
  // Where the last button went up, until the mouse moves.
  bool released_ = false;
  int releasedX_ = 0, releasedY_ = 0;
};

TPanel::TPanel(TForm* owner, int left, int top, int width, int height)
    : TControl(owner, new PanelWindow(this), left, top, width, height) {}

HWND TPanel::Handle() {
  auto* window = static_cast<PanelWindow*>(widget_);
  if (!window->shown() && window->window() && window->window()->shown()) window->show();
  if (!window->shown()) return nullptr;
  handle_.display = fl_display;
  handle_.window = fl_xid(window);
  return &handle_;
}
