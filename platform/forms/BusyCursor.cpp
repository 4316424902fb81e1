// The hourglass on FLTK's windows.
#include "platform/forms/BusyCursor.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

namespace {

void SetCursor(Fl_Cursor shape) {
  for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window))
    window->cursor(shape);
  Fl::flush();
}

}  // namespace

int TBusyCursor::depth_ = 0;

TBusyCursor::TBusyCursor() {
  // Nested objects only move the count: with two alive in turn it runs 1, 2, 1, 0, and the cursor
  // changes at the ends.
  if (depth_++ == 0) SetCursor(FL_CURSOR_WAIT);
}

TBusyCursor::~TBusyCursor() {
  if (--depth_ == 0) SetCursor(FL_CURSOR_DEFAULT);
}
