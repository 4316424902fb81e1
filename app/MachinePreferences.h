// The machine settings of the window, kept across runs in the program's preferences (group
// "Machine", one entry per machine option, its value as the command line takes it).
#pragma once

#include "cam/program/MachineSettings.h"

// The settings kept; an option missing or with a value that is not valid keeps its default, and so
// does an option whose value needs another that is not kept (a side without the tool's diameter).
TMachineSettings LoadMachineSettings();
// Keeps `settings`; false when they could not be written (they then hold only for this run).
bool SaveMachineSettings(const TMachineSettings& settings);
