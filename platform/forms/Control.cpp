// Controls: an FLTK widget placed in the owner's client area.
#include "platform/forms/Control.h"

#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

#include "platform/forms/Form.h"

TControl::TControl(TForm* owner, Fl_Widget* widget, int left, int top, int width, int height)
    : TComponent(owner), widget_(widget), left_(left), top_(top), width_(width), height_(height) {
  Fl_Group* client = owner->ClientArea();
  client->add(widget_);
  widget_->resize(client->x() + left, client->y() + top, width, height);
}

TControl::~TControl() { delete widget_; }  // FLTK takes a deleted widget out of its group

void TControl::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  const Fl_Group* client = Owner()->ClientArea();
  widget_->resize(client->x() + left, client->y() + top, width, height);
  widget_->redraw();
}

bool TControl::Enabled() const { return widget_->active(); }

void TControl::SetEnabled(bool enabled) {
  if (enabled)
    widget_->activate();
  else
    widget_->deactivate();
}
