// The base of the form layer's controls: the owning form, the bounds in the form's client area (below
// its menu bar) and the edges of the client area the control keeps its distance to when the form is
// resized. Which FLTK widget stands behind a control is this layer's business.
#pragma once

#include "platform/forms/Component.h"

class Fl_Widget;

// The edges of the client area a control is anchored to (a combination of these).
enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = unsigned;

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

  // akLeft | akTop unless set: the control stays where it is. Anchored to both opposite edges it
  // stretches with the client area; to the right (bottom) edge alone it moves with it.
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors anchors) { anchors_ = anchors; }
  // The owner's client area is now clientWidth x clientHeight: the bounds follow the anchors.
  void ClientResized(int clientWidth, int clientHeight);

 protected:
  // Adds `widget` to the owner's client area at the given bounds; the control deletes it.
  TControl(TForm* owner, Fl_Widget* widget, int left, int top, int width, int height);

  Fl_Widget* widget_;

 private:
  void KeepMargins();

  int left_, top_, width_, height_;
  TAnchors anchors_ = akLeft | akTop;
  // Distances from the right and bottom edges of the client area, as last set.
  int right_ = 0, bottom_ = 0;
};
