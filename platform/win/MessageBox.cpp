// MessageBox and its process-wide sink.
#include "platform/win/MessageBox.h"

#include <cstdio>
#include <utility>

// The one sink of the process. This layer is linked statically into the program and into the shared
// libraries that show messages, so the slot is exported: the dynamic linker then binds every copy of
// this file to the program's slot, and a sink the program installs also hears the libraries' messages.
__attribute__((visibility("default"))) MessageBoxSink& MessageBoxSinkSlot();

MessageBoxSink& MessageBoxSinkSlot() {
  static MessageBoxSink sink;
  return sink;
}

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink) {
  return std::exchange(MessageBoxSinkSlot(), std::move(sink));
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
  const MessageBoxSink& sink = MessageBoxSinkSlot();
  if (sink) return sink(owner, text ? text : "", caption ? caption : "", type);
  return (type & MB_YESNO) == MB_YESNO ? IDNO : IDOK;
}
