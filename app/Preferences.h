// The program's preferences: FLTK's preferences file in the user's configuration folder,
// $XDG_CONFIG_HOME/draftlux/draftlux.prefs (~/.config/draftlux/draftlux.prefs without it).
#pragma once

#include <FL/Fl_Preferences.H>

#include <string>

// The folder that holds the preferences file.
std::string PreferencesFolder();

// The preferences as the file holds them now; what is set in them is written back when the object
// goes. A new object each time, so that two windows of the program see each other's changes.
Fl_Preferences UserPreferences();
