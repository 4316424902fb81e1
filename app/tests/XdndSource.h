// The source side of a drag and drop between X clients (XDND), as a file manager drops files: it offers
// a URI list and hands it over when the target asks for it.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <string>
#include <thread>

// Drags `uriList` over `target` (a top-level client window that is XDND-aware) to the screen position
// (x, y) and drops it there. True when the target took the drop and said it had finished with it.
inline bool DropUriList(Display* display, Window target, int x, int y, const std::string& uriList) {
  const auto atom = [&](const char* name) { return XInternAtom(display, name, False); };
  const Atom enter = atom("XdndEnter"), position = atom("XdndPosition"), status = atom("XdndStatus"),
             drop = atom("XdndDrop"), leave = atom("XdndLeave"), finished = atom("XdndFinished"),
             selection = atom("XdndSelection"), copy = atom("XdndActionCopy"), uris = atom("text/uri-list");
  const Window source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(display, selection, source, CurrentTime);
  const auto send = [&](Atom type, long l1, long l2, long l3, long l4) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = target;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(source);
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    event.xclient.data.l[4] = l4;
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
  };
  constexpr long kVersion = 4;
  send(enter, kVersion << 24, static_cast<long>(uris), 0, 0);
  send(position, 0, static_cast<long>(x) << 16 | y, CurrentTime, static_cast<long>(copy));

  bool dropped = false, done = false, refused = false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done && !refused && std::chrono::steady_clock::now() < end) {
    if (!XPending(display)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == ClientMessage && event.xclient.message_type == status && !dropped) {
      if (event.xclient.data.l[1] & 1) {
        send(drop, 0, CurrentTime, 0, 0);
        dropped = true;
      } else {
        send(leave, 0, 0, 0, 0);
        refused = true;
      }
    } else if (event.type == ClientMessage && event.xclient.message_type == finished) {
      done = true;
    } else if (event.type == SelectionRequest) {
      // The target asks for the data: written to its property, then told.
      const XSelectionRequestEvent& request = event.xselectionrequest;
      XEvent reply{};
      reply.xselection.type = SelectionNotify;
      reply.xselection.requestor = request.requestor;
      reply.xselection.selection = request.selection;
      reply.xselection.target = request.target;
      reply.xselection.time = request.time;
      reply.xselection.property = None;
      if (request.target == uris) {
        XChangeProperty(display, request.requestor, request.property, uris, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(uriList.data()),
                        static_cast<int>(uriList.size()));
        reply.xselection.property = request.property;
      }
      XSendEvent(display, request.requestor, False, NoEventMask, &reply);
      XFlush(display);
    }
  }
  XDestroyWindow(display, source);
  XFlush(display);
  return done && dropped;
}
