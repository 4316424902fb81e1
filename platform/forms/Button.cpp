// The push button on an FLTK button.
#include "platform/forms/Button.h"

#include <FL/Fl_Button.H>

#include "platform/forms/Application.h"

TButton::TButton(TForm* owner, int left, int top, int width, int height, const AnsiString& caption)
    : TControl(owner, new Fl_Button(0, 0, 1, 1), left, top, width, height) {
  // The widget keeps its own copy, since label() would store only the pointer and the caption may
  // be a temporary.
  widget_->copy_label(caption.c_str());
  widget_->labelsize(11);
  // FLTK takes a plain function pointer, so the button travels as user data.
  widget_->callback([](Fl_Widget*, void* button) { static_cast<TButton*>(button)->Click(); }, this);
}

AnsiString TButton::Caption() const { return widget_->label(); }

void TButton::SetFont(const TFont& font) { ApplyFont(*widget_, font); }

void TButton::Click() {
  if (OnClick) Guarded(OnClick);
}
