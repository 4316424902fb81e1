// The window as a module that the draftlux program loads only when it opens the window, so that
// the command line starts without FLTK, X and OpenGL.
#include "app/Draftlux.h"

// The entry that the program looks up by the name kWindowEntryName (app/WindowLoader.h).
extern "C" __attribute__((visibility("default"))) int DraftluxWindowMain(const char* drawing) {
  return RunDraftlux(drawing);
}
