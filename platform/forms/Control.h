// The base of the form layer's controls: the owning form and the bounds in the form's client area
// (below its menu bar) as designed. Which FLTK widget stands behind a control is this layer's business.
#pragma once

#include "platform/forms/Component.h"

class Fl_Widget;

class TControl : public TComponent {
 public:
  ~TControl() override;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetBounds(int left, int top, int width, int height);

  bool Enabled() const;
  void SetEnabled(bool enabled);

 protected:
  // Adds `widget` to the owner's client area at the given bounds; the control deletes it.
  TControl(TForm* owner, Fl_Widget* widget, int left, int top, int width, int height);

  Fl_Widget* widget_;

 private:
  int left_, top_, width_, height_;
};
