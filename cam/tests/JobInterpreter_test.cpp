// The programs of the example job (examples/job_plate.dxf with examples/job_plate.toml) for LinuxCNC
// with M6, GRBL with a pause and GRBL split by tool, run through LinuxCNC's standalone interpreter
// (rs274). From its canonical commands: each tool put in before the operations that use it, every
// chain of each operation's layers cut at each of its depths beside the drawn line by its tool's
// radius (on the line for the engraving), the block's holes cut with the layer of their insert, the
// dimensions not cut at all. And the laser job's program: no Z, the beam on only while cutting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cam/job/JobFile.h"
#include "cam/program/ProgramText.h"
#include "drawing/DxfReader.h"
#include "drawing/Dxf_class.h"
#include "drawing/tests/DxfText.h"
#include "drawing/tests/Rs274.h"

namespace {

using namespace rs274test;

std::string Example(const char* name) { return (dxftext::SourceDir() / "examples" / name).string(); }

// The drawing's pieces on each layer, from the file's records, apart from the program's reading.
std::map<std::string, std::vector<Piece>> PiecesByLayer() {
  const TDxfDrawing drawing = ReadDxfFile(Example("job_plate.dxf"));
  std::map<std::string, std::vector<Piece>> pieces;
  for (const TCadData& e : drawing.Entities) {
    const std::vector<Piece> own = DrawingPieces({e});
    std::vector<Piece>& layer = pieces[drawing.Layers.at(e.Layer).Name];
    layer.insert(layer.end(), own.begin(), own.end());
  }
  return pieces;
}

// What an operation of the example job must cut: the layer, the distance of the tool's centre from
// the drawn lines, the depths of its passes, its tool and how many chains its layer has.
struct TExpected {
  const char* name;
  const char* layer;
  double offset;
  std::vector<double> depths;
  int tool;
  size_t chains;
};

const TExpected kOperations[] = {
    {"engrave", "ENGRAVE", 0, {-0.5}, 2, 2},
    {"holes", "HOLES", 3, {-2, -4, -6}, 1, 6},  // four mounting holes of the block, the slot, the bore
    {"outline", "OUTLINE", 3, {-2, -4, -6}, 1, 1},
};

// Whether every point of the run lies `offset` from `pieces`.
bool Follows(const CutRun& run, const std::vector<Piece>& pieces, double offset) {
  for (const Piece& p : run.pieces)
    for (int i = 0; i <= 16; ++i)
      if (std::fabs(DistanceToPieces(pieces, p.X(i / 16.0), p.Y(i / 16.0)) - offset) > 0.01) return false;
  return true;
}

// A part of a program cut with one tool: the canonical commands after the tool went in.
struct TSection {
  int tool = 0;  // 0: before any tool was put in
  std::string canon;
};

// Splits canonical commands where a tool goes in: CHANGE_TOOL(n), or a pause after a comment "Tn ...".
std::vector<TSection> ToolSections(const std::string& canon) {
  std::vector<TSection> sections(1);
  std::istringstream lines(canon);
  int named = 0;
  for (std::string line; std::getline(lines, line);) {
    if (const size_t at = line.find("COMMENT(\"T"); at != std::string::npos)
      named = std::stoi(line.substr(at + 10));
    if (const size_t at = line.find("CHANGE_TOOL("); at != std::string::npos) {
      sections.push_back({std::stoi(line.substr(at + 12)), ""});
      continue;
    }
    if (line.find("PROGRAM_STOP()") != std::string::npos) {
      sections.push_back({named, ""});
      continue;
    }
    sections.back().canon += line + "\n";
  }
  return sections;
}

struct TVariant {
  const char* name;
  const char* post;
  TToolChange change;
};

class JobPrograms : public testing::TestWithParam<TVariant> {};

TEST_P(JobPrograms, EachLayerIsCutByItsOperationWithItsTool) {
  RS274_OR_SKIP(rs274);
  TDxf_Class dxf;
  dxf.ImportEntities(Example("job_plate.dxf"));
  TJob job = ReadJobFile(Example("job_plate.toml"));
  for (TJobOption& option : job.Machine)
    if (option.Name == "post") option.Value = GetParam().post;
  job.ToolChange = GetParam().change;
  std::vector<std::string> warnings;
  const TProgramPlan plan = PlanJobProgram(dxf.Units, dxf.Layers, {}, {}, job, warnings);
  EXPECT_TRUE(warnings.empty());

  std::vector<TProgramPlan> programs;
  if (job.ToolChange == TToolChange::Split)
    for (int tool : PlanTools(plan)) programs.push_back(ToolPlan(plan, tool));
  else
    programs.push_back(plan);

  std::vector<TSection> sections;
  for (const TProgramPlan& program : programs) {
    std::string text;
    WriteProgramText(dxf.Entities, program, [&text](std::string_view chunk) { text += chunk; });
    const Interpretation run = Interpret(rs274, text);
    ASSERT_TRUE(Accepted(run)) << text;
    std::vector<TSection> own = ToolSections(run.canon);
    if (job.ToolChange == TToolChange::Split) {
      ASSERT_EQ(own.size(), 1u) << "a program of one tool changes none:\n" << text;
      own[0].tool = program.Operations.front().Tool->Number;
    }
    sections.insert(sections.end(), own.begin(), own.end());
  }

  const std::map<std::string, std::vector<Piece>> layers = PiecesByLayer();
  ASSERT_EQ(layers.count("DIMENSIONS"), 1u);
  std::map<std::string, std::vector<double>> depthsCut;  // by operation, a depth per run
  std::vector<std::string> order;
  for (const TSection& section : sections) {
    for (const CutRun& run : CuttingRuns(CanonicalMoves(section.canon))) {
      const TExpected* found = nullptr;
      for (const TExpected& operation : kOperations)
        if (Follows(run, layers.at(operation.layer), operation.offset)) found = &operation;
      ASSERT_NE(found, nullptr) << "a run at Z" << run.z
                                << " follows no operation's layer at its tool's offset";
      EXPECT_EQ(section.tool, found->tool) << found->name << " cut with the wrong tool";
      EXPECT_FALSE(Follows(run, layers.at("DIMENSIONS"), 0)) << "the dimensions are left alone";
      depthsCut[found->name].push_back(run.z);
      if (order.empty() || order.back() != found->name) order.push_back(found->name);
    }
  }
  // The operations in the job's order, each chain once at each of its depths.
  EXPECT_EQ(order, (std::vector<std::string>{"engrave", "holes", "outline"}));
  for (const TExpected& operation : kOperations) {
    std::vector<double>& cut = depthsCut[operation.name];
    std::sort(cut.begin(), cut.end());
    std::vector<double> expected;
    for (double depth : operation.depths) expected.insert(expected.end(), operation.chains, depth);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(cut, expected) << operation.name;
  }
  // The block's holes, on layer 0 inside the block, are cut as the HOLES layer of their inserts.
  for (const auto& [x, y] : {std::pair{15.0, 15.0}, {145.0, 15.0}, {15.0, 85.0}, {145.0, 85.0}}) {
    bool cut = false;
    for (const TSection& section : sections)
      for (const CutRun& run : CuttingRuns(CanonicalMoves(section.canon)))
        cut = cut || Follows(run, {Circle(x, y, 1)}, 0);
    EXPECT_TRUE(cut) << "the mounting hole at " << x << ", " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Posts, JobPrograms,
                         testing::Values(TVariant{"linuxcnc_m6", "linuxcnc", TToolChange::M6},
                                         TVariant{"grbl_pause", "grbl", TToolChange::Pause},
                                         TVariant{"grbl_split", "grbl", TToolChange::Split}),
                         [](const testing::TestParamInfo<TVariant>& info) {
                           return std::string(info.param.name);
                         });

// The laser job's program: accepted by the interpreter, no Z word at all, every cut with the beam on
// at its operation's power and every travel with it off.
TEST(JobPrograms, TheLaserCutsWithTheBeamOnAndTravelsWithItOff) {
  RS274_OR_SKIP(rs274);
  TDxf_Class dxf;
  dxf.ImportEntities(Example("job_plate.dxf"));
  const TJob job = ReadJobFile(Example("job_plate_laser.toml"));
  std::vector<std::string> warnings;
  const TProgramPlan plan = PlanJobProgram(dxf.Units, dxf.Layers, {}, {}, job, warnings);
  std::string text;
  WriteProgramText(dxf.Entities, plan, [&text](std::string_view chunk) { text += chunk; });
  EXPECT_TRUE(Accepted(Interpret(rs274, text))) << text;
  EXPECT_EQ(text.find('Z'), std::string::npos) << text;

  double power = 0;
  size_t cuts = 0, travels = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("M4 S")) power = std::stod(line.substr(4));
    if (line == "S0" || line == "M5") power = 0;
    if (line.starts_with("G00")) {
      ++travels;
      EXPECT_EQ(power, 0) << "travel with the beam on: " << line;
    }
    if (line.starts_with("G01") || line.starts_with("G02") || line.starts_with("G03")) {
      ++cuts;
      EXPECT_TRUE(power == 300 || power == 1000) << "cut without its power: " << line;
    }
  }
  EXPECT_GT(cuts, 0u);
  EXPECT_GT(travels, 0u);
}

}  // namespace
