// The recent drawings in FLTK's preferences: group "Recent", entries "File1" (newest) to "File5".
#include "app/RecentFiles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/Preferences.h"

namespace {

// Keeps a short list of paths in numbered preference entries, index 0 being the newest. Both
// public functions read the list from the preferences on every call; adding a file then moves it
// to the front and rewrites all the entries.
std::string EntryName(size_t index) { return "File" + std::to_string(index + 1); }

std::vector<AnsiString> Read(Fl_Preferences& recent) {
  std::vector<AnsiString> files;
  for (size_t i = 0; i < kRecentFileCount; ++i) {
    char* value = nullptr;
    recent.get(EntryName(i).c_str(), value, "");
    // FLTK hands back a copy allocated with malloc, even for the default, so each pass must free
    // its own.
    const std::unique_ptr<char, void (*)(void*)> owned(value, std::free);
    if (value && *value && std::find(files.begin(), files.end(), value) == files.end())
      files.push_back(value);
  }
  return files;
}

}  // namespace

std::vector<AnsiString> RecentFiles() {
  Fl_Preferences preferences = UserPreferences();
  Fl_Preferences recent(preferences, "Recent");
  return Read(recent);
}

std::vector<AnsiString> AddRecentFile(const AnsiString& file) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(file.c_str(), error);
  // Normalizing turns /a/./b/../c into /a/c, so the erase below finds a file spelled another way.
  // If no absolute path can be made, the name stays as given.
  const AnsiString absolute = error ? file : AnsiString(path.lexically_normal().string());

  Fl_Preferences preferences = UserPreferences();
  Fl_Preferences recent(preferences, "Recent");
  std::vector<AnsiString> files = Read(recent);
  std::erase(files, absolute);
  files.insert(files.begin(), absolute);
  if (files.size() > kRecentFileCount) files.resize(kRecentFileCount);
  // Slots past the list's end are deleted too: with 3 files, File4 and File5 go.
  for (size_t i = 0; i < kRecentFileCount; ++i) {
    if (i < files.size())
      recent.set(EntryName(i).c_str(), files[i].c_str());
    else
      recent.deleteEntry(EntryName(i).c_str());
  }
  return files;
}
