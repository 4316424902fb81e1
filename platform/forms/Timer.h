// TTimer: calls OnTimer every Interval milliseconds while it is enabled. The system's timer runs at a
// tick of 15.625 ms (64 per second): a shorter interval waits one tick, so that a 1 ms timer does not
// keep a core busy.
#pragma once

#include <functional>

#include "platform/forms/Component.h"

class TTimer : public TComponent {
 public:
  // Disabled, with an interval of 1000 ms.
  explicit TTimer(TForm* owner);
  ~TTimer() override;

  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned milliseconds);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  std::function<void()> OnTimer;

 private:
  static void Tick(void* timer);
  void Schedule();

  unsigned interval_ = 1000;
  bool enabled_ = false;
};

// Seconds between two calls of a timer of `milliseconds`.
double TimerPeriod(unsigned milliseconds);
