// The drawings opened last, newest first, kept in the user's FLTK preferences
// (~/.fltk/draftlux/draftlux.prefs), so that "File > Recent" offers them again in the next session.
#pragma once

#include <vector>

#include "platform/vcl/AnsiString.h"

inline constexpr size_t kRecentFileCount = 5;

// The list as kept: at most kRecentFileCount absolute paths, newest first.
std::vector<AnsiString> RecentFiles();

// Puts `file` (made absolute) at the head of the list, without a second entry for it; the oldest
// beyond kRecentFileCount drop out. Returns the new list.
std::vector<AnsiString> AddRecentFile(const AnsiString& file);
