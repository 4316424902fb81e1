// The X error trap: a handler that only takes note, in place while the trap lives.
#include "platform/win/XErrorTrap.h"

namespace {

bool errorSeen = false;

int TakeNote(Display*, XErrorEvent*) {
  errorSeen = true;
  return 0;
}

}  // namespace

XErrorTrap::XErrorTrap(Display* display) : display_(display) {
  XSync(display_, False);
  errorSeen = false;
  previous_ = XSetErrorHandler(TakeNote);
}

XErrorTrap::~XErrorTrap() {
  XSync(display_, False);
  XSetErrorHandler(previous_);
}

bool XErrorTrap::Failed() {
  XSync(display_, False);
  return errorSeen;
}
