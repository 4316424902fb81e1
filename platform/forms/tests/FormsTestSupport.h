// Helpers for driving forms in process under Xvfb: waiting for events to be dispatched, and real
// pointer input made through the X server's test extension.
#pragma once

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <functional>

// Dispatches events until `condition` holds; false if it still does not after `seconds`.
inline bool WaitUntil(const std::function<bool()>& condition, double seconds = 10) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Fl::wait(0.01);
  }
  return true;
}

// Dispatches what is waiting now and what arrives within `seconds`.
inline void Settle(double seconds = 0.1) {
  XSync(fl_display, False);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) Fl::wait(0.01);
}

inline void RootPosition(Window window, int x, int y, int& rootX, int& rootY) {
  Window child;
  XTranslateCoordinates(fl_display, window, RootWindow(fl_display, fl_screen), x, y, &rootX, &rootY, &child);
}

// Real input through the X server's test extension: the pointer moves to x, y of `window`.
inline void MovePointer(Window window, int x, int y) {
  int rootX = 0, rootY = 0;
  RootPosition(window, x, y, rootX, rootY);
  XTestFakeMotionEvent(fl_display, fl_screen, rootX, rootY, CurrentTime);
  XFlush(fl_display);
}

// Presses (press true) or releases X button `button` (1 left, 3 right, 4 and 5 the wheel) where the
// pointer is.
inline void PressButton(unsigned button, bool press) {
  XTestFakeButtonEvent(fl_display, button, press ? True : False, CurrentTime);
  XFlush(fl_display);
}
