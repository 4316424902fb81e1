// The text field on an FLTK input.
#include "platform/forms/Edit.h"

#include <FL/Fl_Input.H>

// Puts an Fl_Input behind TControl and keeps no text of its own, so Text and SetText read and
// write the input's value directly.
TEdit::TEdit(TForm* owner, int left, int top, int width, int height)
    : TControl(owner, new Fl_Input(0, 0, 1, 1), left, top, width, height) {
  static_cast<Fl_Input*>(widget_)->textsize(11);
}

AnsiString TEdit::Text() const { return static_cast<Fl_Input*>(widget_)->value(); }

void TEdit::SetText(const AnsiString& text) { static_cast<Fl_Input*>(widget_)->value(text.c_str()); }
