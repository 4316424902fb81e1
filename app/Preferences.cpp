// The preferences file's place by the XDG base directory rules.
#include "app/Preferences.h"

#include <cstdlib>

std::string PreferencesFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // Only an absolute path counts; otherwise the default applies.
  if (config && config[0] == '/') return std::string(config) + "/draftlux";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.config/draftlux";
}

Fl_Preferences UserPreferences() {
  return Fl_Preferences(PreferencesFolder().c_str(), "draftlux", "draftlux");
}
