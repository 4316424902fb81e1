// The label on an FLTK box, its text at the left.
#include "platform/forms/Label.h"

#include <FL/Fl_Box.H>

// Shows a caption in an Fl_Box, clipped to its bounds. The widget holds the only copy of the text,
// made by copy_label, so the caller's string need not outlive the call.
TLabel::TLabel(TForm* owner, int left, int top, int width, int height, const AnsiString& caption)
    : TControl(owner, new Fl_Box(0, 0, 1, 1), left, top, width, height) {
  widget_->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
  widget_->labelsize(11);
  SetCaption(caption);
}

// FLTK's label may be null, which reads as empty.
AnsiString TLabel::Caption() const { return widget_->label() ? widget_->label() : ""; }

void TLabel::SetCaption(const AnsiString& caption) {
  widget_->copy_label(caption.c_str());
  widget_->redraw_label();
}

void TLabel::SetFont(const TFont& font) { ApplyFont(*widget_, font); }
