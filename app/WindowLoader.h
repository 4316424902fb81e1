// Loading of the window module: the window's libraries (FLTK, X, OpenGL, Lumora) are loaded only
// when draftlux opens its window, never for a job of the command line.
#pragma once

#include <string>

// File name of the module, found beside the draftlux program.
inline constexpr const char* kWindowModuleName = "draftlux-window.so";
// The module's entry: RunDraftlux with the drawing's name ("" for none).
inline constexpr const char* kWindowEntryName = "DraftluxWindowMain";

// Loads the module and runs the window on `drawing`; its result, or 1 after one line on standard
// error when the module cannot be loaded.
int RunWindowModule(const std::string& drawing);
