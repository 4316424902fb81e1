// MessageBox: every message goes to standard error; a sink installed by the application (a dialog)
// or by a test (a recorder) receives it as well and gives the answer.
#pragma once

#include <functional>

#include "platform/win/WinTypes.h"

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr UINT MB_ICONWARNING = 0x00000030;
constexpr int IDOK = 1;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

using MessageBoxSink = std::function<int(HWND owner, const char* text, const char* caption, UINT type)>;

// Installs `sink` (an empty one removes it) for the whole process and returns the one it replaces.
MessageBoxSink SetMessageBoxSink(MessageBoxSink sink);

// Writes "caption: text" to standard error, then asks the sink; IDOK when there is none (IDNO for
// MB_YESNO: nobody agreed).
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);
