// Start of the window: the window's libraries (FLTK, X, OpenGL, Lumora) belong to the program
// draftlux-window beside draftlux, so that a job of the command line starts without them.
#pragma once

#include <string>

// File name of the window program, found beside the draftlux program.
inline constexpr const char* kWindowProgramName = "draftlux-window";

// Replaces this process by the window program on `drawing` (no argument when it is empty).
// Returns only when that fails: 1, after one line on standard error naming the program and why.
int RunWindowProgram(const std::string& drawing);
