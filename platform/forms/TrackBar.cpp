// The track bar on an FLTK slider.
#include "platform/forms/TrackBar.h"

#include <FL/Fl_Slider.H>

#include <algorithm>
#include <cmath>

#include "platform/forms/Application.h"

// Leaves the position to the FLTK slider and keeps only the range here. A move by the user comes
// back through the callback to Change, while SetPosition sets the slider's value directly, which
// runs no callback.
TTrackBar::TTrackBar(TForm* owner, int left, int top, int width, int height)
    : TControl(owner, new Fl_Slider(0, 0, 1, 1), left, top, width, height) {
  auto* slider = static_cast<Fl_Slider*>(widget_);
  slider->type(FL_HOR_NICE_SLIDER);
  slider->step(1);
  slider->bounds(0, 0);
  slider->when(FL_WHEN_CHANGED);
  slider->callback([](Fl_Widget*, void* bar) { static_cast<TTrackBar*>(bar)->Change(); }, this);
}

void TTrackBar::SetRange(int min, int max) {
  min_ = min;
  // A maximum below the minimum collapses the range: 5 and 3 give 5 to 5.
  max_ = std::max(min, max);
  const int position = std::clamp(Position(), min_, max_);
  static_cast<Fl_Slider*>(widget_)->bounds(min_, max_);
  SetPosition(position);
}

int TTrackBar::Position() const {
  // The slider holds a double, so it is rounded, not cut off.
  return static_cast<int>(std::lround(static_cast<Fl_Slider*>(widget_)->value()));
}

void TTrackBar::SetPosition(int position) {
  static_cast<Fl_Slider*>(widget_)->value(std::clamp(position, min_, max_));
}

void TTrackBar::SetFocus() { widget_->take_focus(); }

void TTrackBar::Change() {
  if (OnChange) Guarded(OnChange);
}
