// The machine settings in FLTK's preferences, through the options' own texts and value rules.
#include "app/MachinePreferences.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "app/Preferences.h"

TMachineSettings LoadMachineSettings() {
  Fl_Preferences preferences = UserPreferences();
  Fl_Preferences machine(preferences, "Machine");
  TMachineSettings settings;
  const auto load = [&](std::string_view option) {
    char* value = nullptr;
    machine.get(std::string(option).c_str(), value, "");
    const std::unique_ptr<char, void (*)(void*)> owned(value, std::free);
    if (value && *value) SetMachineOption(settings, option, value);
  };
  for (std::string_view option : kMachineOptions) load(option);
  for (std::string_view flag : kMachineFlags) load(flag);
  // A side kept without the tool's diameter (its value refused, or removed by hand) cuts on the lines.
  if (const std::optional<TMachineConflict> conflict = FindMachineConflict(settings))
    SetMachineOption(settings, conflict->Option, MachineOptionText(TMachineSettings{}, conflict->Option));
  return settings;
}

bool SaveMachineSettings(const TMachineSettings& settings) {
  {
    Fl_Preferences preferences = UserPreferences();
    Fl_Preferences machine(preferences, "Machine");
    for (std::string_view option : kMachineOptions)
      machine.set(std::string(option).c_str(), MachineOptionText(settings, option).c_str());
    for (std::string_view flag : kMachineFlags)
      machine.set(std::string(flag).c_str(), MachineOptionText(settings, flag).c_str());
  }
  // FLTK does not tell whether the file was written: read it back.
  return LoadMachineSettings() == settings;
}
