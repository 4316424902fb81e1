// draftlux-window: the window, on the drawing named by the one argument or on none. draftlux starts
// it in its own place, so that the command line runs without FLTK, X and OpenGL.
#include <clocale>
#include <cstdio>

#include "app/Draftlux.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fputs("draftlux-window: give one drawing at most (usage: draftlux-window [FILE.dxf])\n", stderr);
    return 2;
  }
  // The entity list and the cursor's coordinates show numbers with the user's decimal separator;
  // G-code always uses ".".
  std::setlocale(LC_ALL, "");
  return RunDraftlux(argc == 2 ? argv[1] : "");
}
