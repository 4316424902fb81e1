// Runs Xlib calls that may fail on a window that is gone or does not fit (BadWindow, BadMatch): the
// error makes the call fail instead of ending the process, as Xlib's default handler would.
#pragma once

#include <X11/Xlib.h>

class XErrorTrap {
 public:
  explicit XErrorTrap(Display* display);
  ~XErrorTrap();
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;

  // True when an X error has arrived since the trap was set (after the server has answered).
  bool Failed();

 private:
  Display* display_;
  XErrorHandler previous_;
};
