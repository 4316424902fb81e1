// The programs of a job that splits them by tool (tool_change = "split"): one complete program per
// tool, in the order the tools are first used, written beside the program's name as the command line
// writes them.
#pragma once

#include <string>
#include <vector>

#include "cam/program/ProgramPlan.h"
#include "drawing/Dxf_class.h"

struct TToolProgram {
  int Tool = 0;  // 0: the operations without a tool
  std::vector<AnsiString> Lines;
};

// The program of each tool of `plan`, drilling at `points`; the tool paths' warnings are appended to
// `warnings`.
std::vector<TToolProgram> ToolPrograms(const std::vector<TCadData>& entities, const TProgramPlan& plan,
                                       std::vector<std::string>& warnings,
                                       const std::vector<TDrawnPoint>& points = {});

// The programs one after the other, each after a comment line naming its tool: what the memo shows.
std::vector<AnsiString> JoinedToolPrograms(const std::vector<TToolProgram>& programs);
