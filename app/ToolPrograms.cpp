// One program per tool, and their joined text.
#include "app/ToolPrograms.h"

#include "cam/program/ProgramText.h"

std::vector<TToolProgram> ToolPrograms(const std::vector<TCadData>& entities, const TProgramPlan& plan,
                                       std::vector<std::string>& warnings,
                                       const std::vector<TDrawnPoint>& points) {
  std::vector<TToolProgram> programs;
  for (const int tool : PlanTools(plan))
    programs.push_back({tool, ProgramLines(entities, ToolPlan(plan, tool), &warnings, points)});
  return programs;
}

std::vector<AnsiString> JoinedToolPrograms(const std::vector<TToolProgram>& programs) {
  std::vector<AnsiString> lines;
  for (const TToolProgram& program : programs) {
    // Parentheses: a comment to LinuxCNC and GRBL alike, should the memo's text be run as it is.
    lines.push_back(program.Tool == 0 ? "(program of the operations without a tool)"
                                      : "(program of tool " + std::to_string(program.Tool) + ")");
    lines.insert(lines.end(), program.Lines.begin(), program.Lines.end());
  }
  return lines;
}
