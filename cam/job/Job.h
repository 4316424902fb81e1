// A job: which layers of a drawing get which operation with which tool, on which machine. Plain data,
// read from and written to a job file (JobFile.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How a program of more than one tool changes between them: M6 and the machine's changer, a pause
// for the operator, or one program per tool.
enum class TToolChange { M6, Pause, Split };
// Layers that no operation names: cut with the command line's options, or left out.
enum class TUnassignedLayers { Cut, Ignore };
enum class TOperationKind { Profile, Engrave, Ignore, Drill, Pocket };

// A machine option as the command line gives it: a name of kMachineOptions and a value text that
// SetMachineOption takes ("feed", "1200").
struct TJobOption {
  std::string Name, Value;
  bool operator==(const TJobOption&) const = default;
};

struct TJobTool {
  int Number = 0;
  double Diameter = 0;
  std::string Name;
  bool operator==(const TJobTool&) const = default;
};

struct TJobOperation {
  std::string Name;
  std::vector<std::string> Layers;  // patterns for LayerMatches
  TOperationKind Kind = TOperationKind::Profile;
  std::optional<int> Tool;          // the number of one of the job's tools
  std::vector<TJobOption> Options;  // over the command line's settings; one order whatever the file's
  std::optional<double> Power;      // laser: the S value, 0 to the job's MaxPower
  int Passes = 1;                   // laser: the same path so many times
  int Line = 0;                     // where it starts in the file it was read from; 0: not read

  // Where an operation was read from is no part of it: a job read back after saving is the same job.
  bool operator==(const TJobOperation& other) const;
};

struct TJob {
  std::vector<TJobOption> Machine;  // post, units and safe-z, as given
  bool Laser = false;               // post grbl-laser: the laser cuts, through passes, without Z
  TToolChange ToolChange = TToolChange::M6;
  TUnassignedLayers Unassigned = TUnassignedLayers::Cut;
  double MaxPower = 1000;  // the laser's largest S value
  std::vector<TJobTool> Tools;
  std::vector<TJobOperation> Operations;

  // The tool of that number, or nullptr.
  const TJobTool* FindTool(int number) const;
  bool operator==(const TJob&) const = default;
};

// Whether layer name `layer` matches `pattern`: "*" stands for any run of characters, "?" for one;
// every other character for itself, ASCII letters in either case, as CAD programs compare layer names
// ("[" and "\" are plain characters of layer names there).
bool LayerMatches(std::string_view pattern, std::string_view layer);
