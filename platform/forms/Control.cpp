// Controls: an FLTK widget placed in the owner's client area.
#include "platform/forms/Control.h"

#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

#include <algorithm>

#include "platform/forms/Form.h"

namespace {

// Where a control's side goes along one axis when the client area's extent changes: stretched between
// both edges, moved with the far edge, or left as it is.
void Follow(bool nearEdge, bool farEdge, int extent, int farMargin, int& start, int& size) {
  if (nearEdge && farEdge)
    size = std::max(extent - farMargin - start, 0);
  else if (farEdge)
    start = extent - farMargin - size;
}

}  // namespace

TControl::TControl(TForm* owner, Fl_Widget* widget, int left, int top, int width, int height)
    : TComponent(owner), widget_(widget), left_(left), top_(top), width_(width), height_(height) {
  Fl_Group* client = owner->ClientArea();
  client->add(widget_);
  widget_->resize(client->x() + left, client->y() + top, width, height);
  KeepMargins();
}

TControl::~TControl() { delete widget_; }  // FLTK takes a deleted widget out of its group

void TControl::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  KeepMargins();
  const Fl_Group* client = Owner()->ClientArea();
  widget_->resize(client->x() + left, client->y() + top, width, height);
  widget_->redraw();
}

void TControl::KeepMargins() {
  right_ = Owner()->ClientWidth() - (left_ + width_);
  bottom_ = Owner()->ClientHeight() - (top_ + height_);
}

void TControl::ClientResized(int clientWidth, int clientHeight) {
  int left = left_, top = top_, width = width_, height = height_;
  Follow(anchors_ & akLeft, anchors_ & akRight, clientWidth, right_, left, width);
  Follow(anchors_ & akTop, anchors_ & akBottom, clientHeight, bottom_, top, height);
  const int right = right_, bottom = bottom_;
  SetBounds(left, top, width, height);
  // The margins stay as anchored, also where a stretched side stopped at 0.
  right_ = right;
  bottom_ = bottom;
}

bool TControl::Enabled() const { return widget_->active(); }

void TControl::SetEnabled(bool enabled) {
  if (enabled)
    widget_->activate();
  else
    widget_->deactivate();
}
