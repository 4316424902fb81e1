// The G-code reader against LinuxCNC's standalone interpreter (rs274), move by move: end points, arc
// centres and directions, feeds, dwells, tool changes and pauses. On the programs this project writes
// (every example drawing through each post, the example jobs, dressed profiles, pockets and drilling
// through both posts), on programs of the subset that other CAM programs write (drilling cycles, arcs
// by radius, incremental moves, the text forms), and on the sample programs of LinuxCNC's package:
// those the reader reads agree, the others are refused by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cam/gcode/GcodeReader.h"
#include "cam/job/JobFile.h"
#include "cam/program/ProgramText.h"
#include "drawing/Dxf_class.h"
#include "drawing/tests/DxfText.h"
#include "drawing/tests/Rs274.h"

namespace {

using namespace rs274test;

// The numbers of the canonical commands named `name`, one list per command.
std::vector<std::vector<double>> Commands(const std::string& canon, const std::string& name) {
  std::vector<std::vector<double>> found;
  std::istringstream lines(canon);
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find(" " + name + "(");
    if (at == std::string::npos) continue;
    std::vector<double> values;
    std::stringstream list(line.substr(at + name.size() + 2));
    for (std::string value; std::getline(list, value, ',');)
      values.push_back(std::strtod(value.c_str(), nullptr));
    found.push_back(values);
  }
  return found;
}

std::vector<TGcodeMotion> OfKind(const TGcodeProgram& program, TGcodeMotionKind kind) {
  std::vector<TGcodeMotion> motions;
  for (const TGcodeMotion& m : program.Motions)
    if (m.Kind == kind) motions.push_back(m);
  return motions;
}

// The reader's motions against rs274's canonical commands for `text`, which both must accept.
void ExpectSameAsRs274(const std::filesystem::path& rs274, const std::string& text, const std::string& name) {
  SCOPED_TRACE(name);
  const Interpretation run = Interpret(rs274, text);
  ASSERT_TRUE(Accepted(run)) << text;
  TGcodeProgram program;
  ASSERT_NO_THROW(program = ReadGcode(text, name)) << text;
  const std::vector<Move> theirs = CanonicalMoves(run.canon);
  std::vector<TGcodeMotion> ours;
  for (const TGcodeMotion& m : program.Motions)
    if (m.Kind == TGcodeMotionKind::Traverse || m.Kind == TGcodeMotionKind::Feed ||
        m.Kind == TGcodeMotionKind::Arc)
      ours.push_back(m);
  ASSERT_EQ(ours.size(), theirs.size());
  constexpr double kNear = 1.5e-4;  // rs274 writes four decimals
  // An arc's end as rs274 writes it: the harness's arc ends on the start's radius, which the written
  // numbers' rounding leaves a little off the end's.
  const std::vector<std::vector<double>> arcs = Commands(run.canon, "ARC_FEED");
  size_t arc = 0;
  TGcodePoint from;
  for (size_t i = 0; i < ours.size(); ++i) {
    const TGcodeMotion& m = ours[i];
    const Move& t = theirs[i];
    SCOPED_TRACE("move " + std::to_string(i) + " from line " + std::to_string(m.Line + 1));
    EXPECT_EQ(m.Kind == TGcodeMotionKind::Traverse, t.rapid);
    EXPECT_EQ(m.Kind == TGcodeMotionKind::Arc, t.path.arc);
    const bool arcEnd = t.path.arc && arc < arcs.size();
    EXPECT_NEAR(m.To.X, arcEnd ? arcs[arc].at(0) : t.path.X(1), kNear);
    EXPECT_NEAR(m.To.Y, arcEnd ? arcs[arc].at(1) : t.path.Y(1), kNear);
    if (t.path.arc) ++arc;
    EXPECT_NEAR(m.To.Z, t.z1, kNear);
    if (m.Kind != TGcodeMotionKind::Traverse) {
      EXPECT_NEAR(m.Feed, t.feed, kNear);
    }
    if (m.Kind == TGcodeMotionKind::Arc && t.path.arc) {
      EXPECT_NEAR(m.CenterX, t.path.cx, kNear);
      EXPECT_NEAR(m.CenterY, t.path.cy, kNear);
      const double sweep = ArcSweep(from, m);
      EXPECT_EQ(sweep > 0, t.path.sweep > 0) << "direction";
      // Whole turns against none: rs274's four decimals leave small arcs' sweeps a little off.
      EXPECT_NEAR(sweep, t.path.sweep, 1e-2);
    }
    from = m.To;
  }

  const std::vector<std::vector<double>> dwells = Commands(run.canon, "DWELL");
  const std::vector<TGcodeMotion> ourDwells = OfKind(program, TGcodeMotionKind::Dwell);
  ASSERT_EQ(ourDwells.size(), dwells.size());
  for (size_t i = 0; i < dwells.size(); ++i) EXPECT_NEAR(ourDwells[i].Seconds, dwells[i].at(0), kNear);
  const std::vector<std::vector<double>> changes = Commands(run.canon, "CHANGE_TOOL");
  const std::vector<TGcodeMotion> ourChanges = OfKind(program, TGcodeMotionKind::ToolChange);
  ASSERT_EQ(ourChanges.size(), changes.size());
  for (size_t i = 0; i < changes.size(); ++i) EXPECT_EQ(ourChanges[i].Tool, changes[i].at(0));
  EXPECT_EQ(OfKind(program, TGcodeMotionKind::Pause).size(), Commands(run.canon, "PROGRAM_STOP").size());
  const bool inch = run.canon.rfind("USE_LENGTH_UNITS(CANON_UNITS_INCHES)") != std::string::npos;
  EXPECT_EQ(program.Inch, inch);
}

std::string Example(const std::string& name) { return (dxftext::SourceDir() / "examples" / name).string(); }

TEST(GcodeReaderAgainstRs274, TheProgramsOfEveryExampleThroughEachPost) {
  RS274_OR_SKIP(rs274);
  const std::vector<std::vector<std::pair<const char*, const char*>>> variants = {
      {},
      {{"post", "linuxcnc"},
       {"units", "inch"},
       {"depth", "0.1"},
       {"step-down", "0.04"},
       {"spindle", "12000"}},
      {{"post", "grbl"},
       {"depth", "3"},
       {"step-down", "1.2"},
       {"plunge-feed", "300"},
       {"order", "inside-first"}},
      {{"post", "linuxcnc"}, {"tool-diameter", "6"}, {"side", "outside"}, {"depth", "2"}},
  };
  for (const auto& entry : std::filesystem::directory_iterator(dxftext::SourceDir() / "examples")) {
    if (entry.path().extension() != ".dxf") continue;
    TDxf_Class dxf;
    dxf.ImportEntities(entry.path().string());
    for (size_t v = 0; v < variants.size(); ++v) {
      TMachineSettings settings;
      for (const auto& [option, value] : variants[v])
        ASSERT_EQ(SetMachineOption(settings, option, value), "");
      std::string text;
      WriteProgramText(dxf.Entities, PlanProgram(dxf.Units, settings),
                       [&text](std::string_view chunk) { text += chunk; });
      // The original program ends without a program end: rs274 wants one.
      if (settings.Post == TPost::None) text += "M2\n";
      ExpectSameAsRs274(rs274, text, entry.path().filename().string() + " variant " + std::to_string(v));
    }
  }
}

TEST(GcodeReaderAgainstRs274, TheExampleJobsWithToolChangesAndPauses) {
  RS274_OR_SKIP(rs274);
  TDxf_Class dxf;
  dxf.ImportEntities(Example("job_plate.dxf"));
  for (const char* file : {"job_plate.toml", "job_plate_laser.toml"}) {
    for (TToolChange change : {TToolChange::M6, TToolChange::Pause}) {
      TJob job = ReadJobFile(Example(file));
      if (job.Laser && change == TToolChange::M6) continue;  // GRBL refuses M6
      job.ToolChange = change;
      if (change == TToolChange::M6)
        for (TJobOption& option : job.Machine)
          if (option.Name == "post") option.Value = "linuxcnc";
      std::vector<std::string> warnings;
      const TProgramPlan plan = PlanJobProgram(dxf.Units, dxf.Layers, {}, {}, job, warnings);
      std::string text;
      WriteProgramText(dxf.Entities, plan, [&text](std::string_view chunk) { text += chunk; });
      ExpectSameAsRs274(rs274, text, std::string(file) + (change == TToolChange::M6 ? " M6" : " pause"));
    }
  }
}

// A plate with points to drill, a small circle (drilled with --drill-circles 6) and a larger one.
std::string PlateWithPoints() {
  using dxftext::Group;
  std::string points;
  for (const auto& [x, y] : {std::pair{10.0, 10.0}, {70.0, 10.0}, {40.0, 35.0}})
    points += Group(0, "POINT") + Group(8, "HOLES") + Group(100, "AcDbEntity") + Group(100, "AcDbPoint") +
              Group(10, x) + Group(20, y) + Group(30, 0.0);
  return dxftext::Drawing(points + dxftext::Circle(70, 45, 2.5) + dxftext::Circle(20, 45, 12) +
                          dxftext::Polyline({{0, 0}, {90, 0}, {90, 60}, {0, 60}}, 1));
}

// The profile's dressings, pockets and drilling, each through both posts.
TEST(GcodeReaderAgainstRs274, DressedProfilesPocketsAndDrillingThroughBothPosts) {
  RS274_OR_SKIP(rs274);
  dxftext::TempFolder folder;
  const std::string withPoints = folder.Write("points.dxf", PlateWithPoints());
  struct TCase {
    std::string drawing;
    std::vector<std::pair<const char*, const char*>> options;
  };
  const std::vector<std::pair<const char*, const char*>> dressed = {
      {"tool-diameter", "3"},    {"depth", "3"},        {"step-down", "1"},  {"tabs", "3"},
      {"ramp-angle", "5"},       {"lead-in", "arc"},    {"lead-out", "arc"}, {"direction", "climb"},
      {"start", "longest-edge"}, {"corners", "dogbone"}};
  auto with = [](std::vector<std::pair<const char*, const char*>> options,
                 std::initializer_list<std::pair<const char*, const char*>> more) {
    options.insert(options.end(), more);
    return options;
  };
  const std::vector<TCase> cases = {
      {Example("job_plate.dxf"), with(dressed, {{"side", "outside"}})},
      {Example("faceplate.dxf"), with(dressed, {{"side", "inside"}})},
      {Example("job_plate.dxf"),
       {{"tool-diameter", "3"},
        {"side", "outside"},
        {"depth", "2"},
        {"lead-in", "line"},
        {"lead-out", "line"},
        {"overcut", "2"}}},
      {Example("faceplate.dxf"), {{"tool-diameter", "3"}, {"side", "pocket"}, {"depth", "2"}}},
      {Example("faceplate.dxf"),
       {{"tool-diameter", "3"},
        {"side", "pocket"},
        {"depth", "3"},
        {"step-down", "1.5"},
        {"ramp-angle", "4"},
        {"finish-allowance", "0.3"}}},
      {Example("job_plate.dxf"),
       {{"units", "inch"},
        {"tool-diameter", "0.125"},
        {"side", "pocket"},
        {"depth", "0.1"},
        {"step-down", "0.05"},
        {"ramp-angle", "5"},
        {"finish-allowance", "0.01"}}},
      {withPoints, {{"drill", "1"}, {"depth", "5"}}},
      {withPoints,
       {{"drill", "1"}, {"depth", "6"}, {"peck", "1.5"}, {"retract-z", "3"}, {"plunge-feed", "150"}}},
      {withPoints, {{"drill", "1"}, {"depth", "4"}, {"dwell", "0.5"}, {"drill-circles", "6"}}},
      {withPoints,
       {{"drill", "1"},
        {"units", "inch"},
        {"depth", "0.2"},
        {"peck", "0.05"},
        {"retract-z", "0.1"},
        {"safe-z", "1"},
        {"drill-circles", "0.25"}}},
  };
  for (size_t c = 0; c < cases.size(); ++c) {
    TDxf_Class dxf;
    dxf.ImportEntities(cases[c].drawing);
    for (const char* post : {"linuxcnc", "grbl"}) {
      TMachineSettings settings;
      for (const auto& [option, value] : with(cases[c].options, {{"post", post}}))
        ASSERT_EQ(SetMachineOption(settings, option, value), "") << option;
      std::string text;
      WriteProgramText(
          dxf.Entities, PlanProgram(dxf.Units, settings), [&text](std::string_view chunk) { text += chunk; },
          nullptr, dxf.Points);
      ExpectSameAsRs274(rs274, text, "case " + std::to_string(c) + " " + post);
    }
  }
}

// Programs of the subset as other CAM programs and hands write them.
TEST(GcodeReaderAgainstRs274, TheSubsetOfOtherProgramsCyclesArcsAndTextForms) {
  RS274_OR_SKIP(rs274);
  const char* const programs[] = {
      // drilling cycles: G98 and G99, repeated by axis words alone, sticky R, Z, P and Q, G80
      "G21 G90 G17\nG0 Z10\nG81 X10 Y10 Z-5 R2 F200\nX20\nY20 G99\nG98 X30 Z-6\nG80\n"
      "G82 X5 Y5 Z-2 R1 P0.5 F100\nX6 P1.5\nG80\nG0 Z1\n"
      "G83 X40 Y0 Z-10 R3 Q2.5 F150\nX45 Q3\nG73 X50 Y5 Z-7.3 R2 Q1.5\nG99 X55\nG80\n"
      "G0 Z-1\nG81 X60 Y60 Z-4 R0.5\nG80\nM2\n",
      // cycles in incremental moves with repeats, in inches
      "G20 G90\nG0 X1 Y1 Z0.5\nG91 G81 X0.5 Y0.25 Z-0.6 R-0.3 L4 F10\nG90 G80\nG0 Z1\nG91 G83 X1 Z-1 R-0.9 "
      "Q0.2\n"
      "G90 G80\nM30\n",
      // arcs by radius both ways and both signs, whole circles, helices, incremental arcs
      "G21 G90\nG0 X0 Y0 Z5\nG1 Z-1 F300\nG2 X20 Y0 R10\nG3 X40 Y0 R10\nG2 X60 Y0 R-10\nG3 X60 Y20 R-15\n"
      "G2 X60 Y20 I5 J0\nG3 X60 Y20 I0 J-7 Z-3\nG2 X70 Y30 I0 J10 Z-2\nG91 G3 X-10 Y10 I-10 J0\nG90\n"
      "G1 X10.5 Y0.25\nG0 Z5\nM2\n",
      // text forms: line numbers, comments both ways, block delete, lower case, blanks inside words
      "%\n(a header)\nN10 G21 G90 ; metric\nn20 g0 x1 0.5 y 2 z3 (move)\n/N30 G1 X11 F 250\n"
      "N40 G 01 Y-.5 ( a comment ) Z-1.\n  N50 g2 x10.5 y-.5 i-.25 j0\nG4 P2.5\nT3 M6\nG43 H3\nM0\n"
      "G54 G64 P0.02 G94 G40 G49 M3 S1000 M8\nG61 G1 X0 Y0 F300\nM9 M5\nM2\n%\n",
  };
  for (size_t i = 0; i < std::size(programs); ++i)
    ExpectSameAsRs274(rs274, programs[i], "program " + std::to_string(i));
}

// The sample programs that LinuxCNC's package installs: each one the reader reads, rs274 reads the
// same way; each one it refuses, it refuses by its name, line and word.
TEST(GcodeReaderAgainstRs274, TheSamplesOfLinuxCncsPackage) {
  RS274_OR_SKIP(rs274);
  std::vector<std::filesystem::path> samples;
  for (const char* folder : {"/usr/share/linuxcnc/ncfiles", "/usr/share/doc/linuxcnc/examples"}) {
    if (!std::filesystem::exists(folder)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      const std::string extension = entry.path().extension().string();
      if (entry.is_regular_file() && (extension == ".ngc" || extension == ".nc"))
        samples.push_back(entry.path());
    }
  }
  std::sort(samples.begin(), samples.end());
  ASSERT_FALSE(samples.empty());
  std::vector<std::string> read;
  for (const std::filesystem::path& sample : samples) {
    try {
      ReadGcodeFile(sample.string());
    } catch (const EGcodeError& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.rfind(sample.string() + ":", 0), 0u) << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
      continue;
    }
    read.push_back(sample.filename().string());
    // rs274 waits at the end of a text that does not end its program.
    std::string text = dxftext::FileText(sample);
    if (!ReadGcode(text, sample.string()).Ended) text += "\nM2\n";
    ExpectSameAsRs274(rs274, text, sample.string());
  }
  std::cout << "read " << read.size() << " of " << samples.size() << " samples:";
  for (const std::string& name : read) std::cout << " " << name;
  std::cout << "\n";
}

}  // namespace
