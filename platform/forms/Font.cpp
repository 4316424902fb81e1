// Fonts on FLTK labels: Helvetica, bold or not.
#include "platform/forms/Font.h"

#include <FL/Fl_Widget.H>

void ApplyFont(Fl_Widget& widget, const TFont& font) {
  widget.labelsize(font.Height);
  widget.labelfont(font.Bold ? FL_HELVETICA_BOLD : FL_HELVETICA);
  widget.labelcolor(fl_rgb_color(font.Color >> 16 & 0xff, font.Color >> 8 & 0xff, font.Color & 0xff));
  widget.redraw_label();
}
