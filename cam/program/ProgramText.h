// The text of a machine program in the words of its post, and the program that draftlux writes for a
// drawing and settings: the command line prints it, the window's memo shows it and Save writes it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cam/program/ProgramPlan.h"
#include "cam/program/ToolPath.h"
#include "drawing/Dxf_class.h"

// Whether the plan asks for nothing beyond the original program: no post, the drawing's coordinates
// as they are, and the original heights, feed, depth and order, without a spindle, on the drawn
// lines. The G-code writer then writes it, word for word as it always has.
bool WritesOriginalProgram(const TProgramPlan& plan);

// The text of `path`, planned by `plan`, each line ended by '\n', handed to `chunk` in pieces of whole
// lines. With a post: the units word (G21 or G20), G90, G17, G94 (LinuxCNC: and G64 P with a blending
// tolerance of about 0.01 mm), M3 S with a spindle; travel as G00 at the safe height, plunges and cuts
// as G01, G02 and G03 with I and J, each feed word where the feed changes; holes in LinuxCNC's canned
// cycles (G98 with G81, G82 or G83, G80 after a run), elsewhere as the moves those cycles make; at the end
// the retract, M5 with a spindle, and M2. Without a post, the words of the original program: G90 alone at the
// start, travel as G01 at the feed, i and j, and nothing after the retract but M5 with a spindle.
void WriteToolPathText(const TToolPath& path, const TProgramPlan& plan,
                       const std::function<void(std::string_view)>& chunk);

// The program of a chained drawing for `plan`, which was made for the drawing's units: the original
// program when WritesOriginalProgram, else the text of PlanToolPath's tool path. The tool path's
// warnings are appended to `warnings` when given. `points` are the drawing's, for drilling.
void WriteProgramText(const std::vector<TCadData>& entities, const TProgramPlan& plan,
                      const std::function<void(std::string_view)>& chunk,
                      std::vector<std::string>* warnings = nullptr,
                      const std::vector<TDrawnPoint>& points = {});
// The same program as lines without their line ends.
std::vector<AnsiString> ProgramLines(const std::vector<TCadData>& entities, const TProgramPlan& plan,
                                     std::vector<std::string>* warnings = nullptr,
                                     const std::vector<TDrawnPoint>& points = {});
