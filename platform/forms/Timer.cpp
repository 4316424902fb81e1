// Timers on FLTK timeouts.
#include "platform/forms/Timer.h"

#include <FL/Fl.H>

#include <algorithm>

#include "platform/forms/Application.h"

namespace {
// Keeps at most one FLTK timeout pending for a timer: the setters replace it through Schedule,
// Tick renews it and the destructor removes it.
constexpr double kSystemTick = 1.0 / 64;
}

double TimerPeriod(unsigned milliseconds) { return std::max(milliseconds / 1000.0, kSystemTick); }

TTimer::TTimer(TForm* owner) : TComponent(owner) {}

TTimer::~TTimer() { Fl::remove_timeout(Tick, this); }

void TTimer::SetInterval(unsigned milliseconds) {
  interval_ = milliseconds;
  Schedule();
}

void TTimer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Schedule();
}

void TTimer::Schedule() {
  Fl::remove_timeout(Tick, this);
  if (enabled_ && interval_ > 0) Fl::add_timeout(TimerPeriod(interval_), Tick, this);
}

void TTimer::Tick(void* data) {
  auto* timer = static_cast<TTimer*>(data);
  // Renewed before the handler runs, so that a handler which disables the timer or changes its
  // interval removes this timeout again.
  Fl::repeat_timeout(TimerPeriod(timer->interval_), Tick, timer);
  if (timer->OnTimer) Guarded(timer->OnTimer);
}
