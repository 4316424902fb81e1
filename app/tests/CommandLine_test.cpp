// The draftlux command line, run as a program: its outputs, exit statuses and error lines, the
// locale of its numbers, and the start of the window program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cam/program/ProgramText.h"
#include "drawing/Dxf_class.h"
#include "drawing/EntityList.h"
#include "drawing/tests/DxfText.h"
#include "drawing/tests/Rs274.h"

namespace {

using namespace dxftext;

struct Result {
  int status = -1;
  std::string out, err;
};

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Runs the shell command `command` with standard input from /dev/null, standard output to
// `output` (a file of its own when empty) and standard error to a file of its own.
Result Shell(const std::string& command, const std::string& output = "") {
  TempFolder folder;
  const std::string redirected = "{ " + command + "; } > " +
                                 Quoted(output.empty() ? (folder.Path() / "out").string() : output) + " 2> " +
                                 Quoted((folder.Path() / "err").string()) + " < /dev/null";
  const int raw = std::system(redirected.c_str());
  Result result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = FileText(folder.Path() / "out");
  result.err = FileText(folder.Path() / "err");
  return result;
}

// Runs draftlux with `arguments` (shell words) and the environment assignments `environment`;
// its standard output goes to `output` when given.
Result Draftlux(const std::string& arguments, const std::string& environment = "LC_ALL=C",
                const std::string& output = "") {
  return Shell("env " + environment + " " + Quoted(DRAFTLUX_BINARY) + " " + arguments, output);
}

// A copy of draftlux alone in a folder of its own, for runs that choose what lies beside it.
class LoneDraftlux {
 public:
  LoneDraftlux() { std::filesystem::copy_file(DRAFTLUX_BINARY, Program()); }
  std::filesystem::path Program() const { return folder_.Path() / "draftlux"; }
  // Where the copy looks for the window program: beside its real path, as /proc/self/exe gives it.
  std::string WindowProgram() const {
    return (std::filesystem::canonical(folder_.Path()) / "draftlux-window").string();
  }
  const TempFolder& Folder() const { return folder_; }

 private:
  TempFolder folder_;
};

std::string Example(const char* name) { return (SourceDir() / "examples" / name).string(); }

std::string ExpectedGCode(const std::string& drawing) {
  TDxf_Class dxf;
  dxf.ReadDxf(drawing);
  std::string text;
  for (const AnsiString& line : dxf.GCode) text += line + "\n";
  return text;
}

TEST(CommandLine, HelpListsTheCommands) {
  for (const char* option : {"--help", "-h"}) {
    const Result r = Draftlux(option);
    EXPECT_EQ(r.status, 0) << option;
    for (const char* word :
         {"--list FILE.dxf", "--gcode FILE.dxf [-o OUT]", "-h, --help", "--version", "--post linuxcnc|grbl",
          "--units mm|inch", "--safe-z Z", "--feed F", "--plunge-feed F", "--depth D", "--step-down S",
          "--spindle RPM", "--order file|inside-first", "--tool-diameter D", "--side outside|inside|on"})
      EXPECT_NE(r.out.find(word), std::string::npos) << option << ": " << word;
    EXPECT_EQ(r.err, "") << option;
  }
}

TEST(CommandLine, VersionIsTheProjectsVersion) {
  const Result r = Draftlux("--version");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "draftlux " DRAFTLUX_VERSION "\n");
  EXPECT_EQ(r.err, "");
}

TEST(CommandLine, ListPrintsOneLinePerEntityInCuttingOrder) {
  TDxf_Class dxf;
  dxf.ReadDxf(Example("mixed.dxf"));
  std::string expected;
  for (const TCadData& e : dxf.Entities) expected += EntityListLine(e) + "\n";
  const Result r = Draftlux("--list " + Quoted(Example("mixed.dxf")));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, expected);
  EXPECT_EQ(r.err, "");
}

TEST(CommandLine, GCodeGoesToStandardOutputOrToTheOutputFile) {
  const std::string expected = ExpectedGCode(Example("plate.dxf"));
  ASSERT_EQ(expected.substr(0, 18), "G90\nG01 Z30 F1000\n");

  const Result printed = Draftlux("--gcode " + Quoted(Example("plate.dxf")));
  EXPECT_EQ(printed.status, 0);
  EXPECT_EQ(printed.out, expected);
  EXPECT_EQ(printed.err, "");

  TempFolder folder;
  const std::string out = (folder.Path() / "plate.ngc").string();
  const Result written = Draftlux("-o " + Quoted(out) + " --gcode " + Quoted(Example("plate.dxf")));
  EXPECT_EQ(written.status, 0);
  EXPECT_EQ(written.out, "");
  EXPECT_EQ(FileText(out), expected);
}

// A file that cannot be read or written: exit status 1 and one line naming it and the reason.
TEST(CommandLine, FileErrorsGiveOneLineAndStatusOne) {
  TempFolder folder;
  const std::string missing = (folder.Path() / "missing.dxf").string();
  const std::string out = (folder.Path() / "out.ngc").string();
  const std::string unwritable = (folder.Path() / "no-such-folder" / "out.ngc").string();
  const struct {
    std::string arguments, err, output = "";
  } cases[] = {
      {"--list " + Quoted(missing),
       "draftlux: cannot read \"" + missing + "\": " + std::strerror(ENOENT) + "\n"},
      {"--gcode " + Quoted(missing) + " -o " + Quoted(out),
       "draftlux: cannot read \"" + missing + "\": " + std::strerror(ENOENT) + "\n"},
      {"--gcode " + Quoted(folder.Path().string()),
       "draftlux: cannot read \"" + folder.Path().string() + "\": " + std::strerror(EISDIR) + "\n"},
      {"--gcode " + Quoted(Example("plate.dxf")) + " -o " + Quoted(unwritable),
       "draftlux: cannot write \"" + unwritable + "\": " + std::strerror(ENOENT) + "\n"},
      {"--gcode " + Quoted(Example("plate.dxf")),
       std::string("draftlux: cannot write standard output: ") + std::strerror(ENOSPC) + "\n", "/dev/full"},
  };
  for (const auto& c : cases) {
    const Result r = Draftlux(c.arguments, "LC_ALL=C", c.output);
    EXPECT_EQ(r.status, 1) << c.arguments;
    EXPECT_EQ(r.err, c.err) << c.arguments;
    EXPECT_EQ(r.out, "") << c.arguments;
  }
  EXPECT_FALSE(std::filesystem::exists(out)) << "a failed read leaves no output file";
}

// A file that is no drawing: status 1, one line naming the file, the line and what is wrong,
// nothing on standard output, no output file, and an older file of that name untouched.
TEST(CommandLine, DrawingsThatCannotBeReadGiveOneLineAndNoOutput) {
  TempFolder folder;
  const struct {
    const char* name;
    std::string text, reason;
  } cases[] = {
      {"empty", "", "the file is empty"},
      {"a program",
       std::string("\x7f"
                   "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x02\0>\0\n",
                   21),
       "line 1: \"\\x7FELF\\x02\\x01\\x01\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x02\\x00>\\x00\" "
       "is no group code: not an ASCII DXF drawing"},
      {"binary DXF", "AutoCAD Binary DXF\r\n\x1a",
       "a binary DXF drawing, which is not read: save it as ASCII DXF"},
      {"no ENTITIES section", Pairs("0|SECTION|2|HEADER|0|ENDSEC|0|EOF"), "the file has no ENTITIES section"},
      {"a code line that is no integer", Pairs("0|SECTION|2|ENTITIES|0|LINE|ten|1"),
       "line 7: a group code was expected, not \"ten\""},
  };
  const std::string out = (folder.Path() / "out.ngc").string();
  for (const auto& c : cases) {
    const std::string drawing = folder.Write("bad.dxf", c.text);
    const std::string err = "draftlux: cannot read \"" + drawing + "\": " + c.reason + "\n";
    for (const std::string& arguments : {"--list " + Quoted(drawing), "--gcode " + Quoted(drawing),
                                         "--gcode " + Quoted(drawing) + " -o " + Quoted(out)}) {
      const Result r = Draftlux(arguments);
      EXPECT_EQ(r.status, 1) << c.name << ": " << arguments;
      EXPECT_EQ(r.err, err) << c.name << ": " << arguments;
      EXPECT_EQ(r.out, "") << c.name << ": " << arguments;
    }
  }
  // A coordinate that is no number, with an older output file in place.
  std::string bad = Drawing(Line(0, 0, 1, 1));
  bad.replace(bad.find("\n1\n", bad.find("\n10\n")), 3, "\n1;5\n");
  const std::string drawing = folder.Write("bad.dxf", bad);
  std::ofstream(out) << "older\n";
  const Result r = Draftlux("--gcode " + Quoted(drawing) + " -o " + Quoted(out));
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.err,
              testing::MatchesRegex("draftlux: cannot read \".*bad.dxf\": line [0-9]+: the value \"1;5\" of "
                                    "group 1[01] is not a number\n"));
  EXPECT_EQ(FileText(out), "older\n") << "a failed read leaves an older output file as it was";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2)
      << "no temporary file left";
}

// What the drawing holds that is not cut: one line on standard error, nothing when all is cut.
TEST(CommandLine, KindsLeftOutAreToldOnStandardError) {
  TempFolder folder;
  const std::string drawing =
      folder.Write("notes.dxf", Drawing(Line(0, 0, 1, 0) + Group(0, "TEXT") + Group(1, "NOTE") +
                                        Group(0, "DIMENSION") + Group(0, "TEXT") + Group(1, "CENTER LINE")));
  const std::string out = (folder.Path() / "notes.ngc").string();
  for (const std::string& arguments : {"--list " + Quoted(drawing), "--gcode " + Quoted(drawing),
                                       "--gcode " + Quoted(drawing) + " -o " + Quoted(out)}) {
    const Result r = Draftlux(arguments);
    EXPECT_EQ(r.status, 0) << arguments;
    EXPECT_EQ(r.err, drawing + ": skipped 2 TEXT, 1 DIMENSION\n") << arguments;
  }
  EXPECT_EQ(FileText(out), ExpectedGCode(drawing));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2)
      << "no temporary file left";
  EXPECT_EQ(Draftlux("--gcode " + Quoted(Example("plate.dxf")) + " -o /dev/null").err, "");
  EXPECT_EQ(std::filesystem::status("/dev/null").type(), std::filesystem::file_type::character);
}

// Points are left out of the cuts, and told so, unless the program drills them: then neither left out
// nor "nothing to cut" where they are all the drawing holds.
TEST(CommandLine, PointsAreLeftOutUnlessDrilled) {
  TempFolder folder;
  const std::string drawing = folder.Write(
      "points.dxf", Group(0, "SECTION") + Group(2, "HEADER") + Group(9, "$INSUNITS") + Group(70, "4") +
                        Group(0, "ENDSEC") +
                        Drawing(Group(0, "POINT") + Group(8, "0") + Group(10, 5.0) + Group(20, 6.0) +
                                Group(0, "POINT") + Group(8, "0") + Group(10, 15.0) + Group(20, 6.0)));
  const Result plain = Draftlux("--gcode " + Quoted(drawing) + " --post linuxcnc");
  EXPECT_EQ(plain.err, drawing + ": skipped 2 POINT\ndraftlux: note: \"" + drawing + "\": nothing to cut\n");
  const Result drilled = Draftlux("--gcode " + Quoted(drawing) + " --post linuxcnc --drill --depth 2");
  EXPECT_EQ(drilled.status, 0);
  EXPECT_EQ(drilled.err, "");
  EXPECT_NE(drilled.out.find("G98 G81 X5 Y6 Z-2 R2 F1000\nX15 Y6\nG80\n"), std::string::npos) << drilled.out;
}

// Pockets: what the tool cannot reach (a neck, a gap between an island and the wall or between two
// islands) is told, a line each, naming the pocket's chain; the straight
// plunges are counted; the program is written all the same.
TEST(CommandLine, PocketWarningsNameThePocketAndWhereTheToolCannotGo) {
  TempFolder folder;
  const std::string drawing = folder.Write(
      "recess.dxf",
      Group(0, "SECTION") + Group(2, "HEADER") + Group(9, "$INSUNITS") + Group(70, "4") + Group(0, "ENDSEC") +
          Drawing(Polyline({{0, 0}, {30, 0}, {30, 10}, {50, 10}, {50, 14}, {30, 14}, {30, 30}, {0, 30}}, 1) +
                  Polyline({{100, 0}, {104, 0}, {104, 4}, {100, 4}}, 1) +
                  Polyline({{4, 10}, {10, 10}, {10, 16}, {4, 16}}, 1) +
                  Polyline({{14, 10}, {20, 10}, {20, 16}, {14, 16}}, 1)));
  const Result r =
      Draftlux("--gcode " + Quoted(drawing) + " --post linuxcnc --side pocket --tool-diameter 6 --depth 1");
  EXPECT_EQ(r.status, 0);
  const std::string told = "draftlux: warning: \"" + drawing + "\": ";
  EXPECT_EQ(
      r.err,
      told + "pocket of chain 1 from X0 Y0: narrower than the tool at X30 Y10, not cut there\n" + told +
          "pocket of chain 1 from X0 Y0: the gap between the wall and the island of chain 3 is narrower than "
          "the tool at X4 Y10, not cut there\n" +
          told +
          "pocket of chain 1 from X0 Y0: the gap between the island of chain 3 and the island of chain 4 is "
          "narrower than the tool at X10 Y10, not cut there\n" +
          told + "pocket of chain 2 from X100 Y0: narrower than the tool, not cut\n" + told +
          "pockets entered by 2 straight plunges (the tool must cut at its centre; --ramp-angle ramps in)\n");
  EXPECT_NE(r.out.find("M2"), std::string::npos);
  EXPECT_EQ(Draftlux("--gcode " + Quoted(drawing) + " --post linuxcnc --side pocket --depth 1").err,
            "draftlux: --side pocket needs --tool-diameter (see draftlux --help)\n");
}

// Entities of no extent stay in the list but are not cut, and are counted with the kinds left out;
// a drawing with nothing to cut says so and succeeds.
TEST(CommandLine, NothingIsCutWhereTheDrawingHasNoExtent) {
  const struct {
    const char* name;
    std::string entities;
    const char* skipped;  // the line on standard error, after "FILE: "
    bool nothing;         // "nothing to cut"
  } cases[] = {
      {"empty model space", "", nullptr, true},
      {"texts and faces only", Group(0, "TEXT") + Group(1, "NOTE") + Group(0, "3DFACE"),
       "skipped 1 TEXT, 1 3DFACE", true},
      {"three circles of radius 0", Circle(0, 0, 0) + Circle(0, 0, 0) + Circle(0, 0, 0),
       "skipped 3 CIRCLE of radius 0", true},
      {"an arc of radius 0 and a line of length 0 beside a line",
       Arc(0, -0.5625, 0, 0, 0) + Line(5, 5, 5, 5) + Line(10, 0, 20, 0),
       "skipped 1 ARC of radius 0, 1 LINE of length 0", false},
      {"a polyline whose points coincide", Polyline({{3, 4}, {3, 4}, {3, 4}}),
       "skipped 1 POLYLINE of length 0", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string drawing = folder.Write("part.dxf", Drawing(c.entities));
    const std::string skipped = c.skipped ? drawing + ": " + c.skipped + "\n" : "";
    const std::string nothing = c.nothing ? "draftlux: note: \"" + drawing + "\": nothing to cut\n" : "";
    const std::string units =
        "draftlux: note: \"" + drawing + "\": the drawing names no units; taken as mm\n";
    for (const char* post : {"", " --post grbl"}) {
      const Result r = Draftlux("--gcode " + Quoted(drawing) + post);
      EXPECT_EQ(r.status, 0) << post;
      EXPECT_EQ(r.err, skipped + (*post ? units : "") + nothing) << post;
      EXPECT_EQ(r.out.find("G01 Z0") == std::string::npos, c.nothing) << "goes down only where it cuts:\n"
                                                                      << r.out;
    }
    const Result list = Draftlux("--list " + Quoted(drawing));
    EXPECT_EQ(list.err, skipped);
    TDxf_Class dxf;
    dxf.ImportEntities(drawing);
    EXPECT_EQ(static_cast<size_t>(std::count(list.out.begin(), list.out.end(), '\n')), dxf.Entities.size())
        << "entities of no extent stay in the list";
  }
}

TEST(CommandLine, InvalidArgumentsGiveStatusTwo) {
  const std::string plate = Quoted(Example("plate.dxf"));
  const struct {
    std::string arguments, err;
  } cases[] = {
      {"--list", "draftlux: --list needs a drawing (see draftlux --help)\n"},
      {"--gcode " + plate + " -o", "draftlux: -o needs a file name (see draftlux --help)\n"},
      {"--bogus " + plate, "draftlux: unknown option --bogus (see draftlux --help)\n"},
      {"--list " + plate + " -o x.ngc", "draftlux: -o goes with --gcode (see draftlux --help)\n"},
      {"--list --gcode " + plate, "draftlux: give only one of --list and --gcode (see draftlux --help)\n"},
      {"--list " + plate + " " + plate, "draftlux: give one drawing only (see draftlux --help)\n"},
  };
  for (const auto& c : cases) {
    const Result r = Draftlux(c.arguments);
    EXPECT_EQ(r.status, 2) << c.arguments;
    EXPECT_EQ(r.err, c.err) << c.arguments;
    EXPECT_EQ(r.out, "") << c.arguments;
  }
}

// A job that cannot make a program: one line naming the job file (and where in it the fault lies),
// status 2, nothing written, no -o file left.
TEST(CommandLine, JobErrorsGiveOneLineAndStatusTwo) {
  const std::string machine = "[machine]\npost = \"linuxcnc\"\n";
  const std::string tool = "[[tool]]\nnumber = 1\ndiameter = 6\n";
  const struct {
    const char* what;
    std::string job;
    std::string arguments;  // besides --gcode DRAWING --job JOB, and -o OUT but for "stdout"
    std::string err;        // after "draftlux: " and the job file's name
  } cases[] = {
      {"a TOML syntax error", machine + "safe_z = = 5\n", "", ":3:"},
      {"an unknown key", machine + "safe_zz = 5\n", "", ":3:1: "},
      {"a wrong type", machine + "safe_z = \"high\"\n", "", ":3:"},
      {"a wrong value",
       machine + tool + "[[operation]]\nlayers = [\"HOLES\"]\nkind = \"profile\"\nfeed = -3\n", "", ":9:"},
      {"a tool that the job does not have",
       machine + tool + "[[operation]]\nlayers = [\"HOLES\"]\nkind = \"profile\"\ntool = 7\n", "", ":9:"},
      {"operations that name no layer of the drawing",
       machine + "[[operation]]\nlayers = [\"NO SUCH LAYER\"]\nkind = \"engrave\"\n", "",
       " for \"DRAWING\": no operation of the job names a layer of the drawing"},
      {"split to standard output", machine + "tool_change = \"split\"\n", "stdout",
       ": tool_change = \"split\""},
      {"M6 on GRBL",
       "[machine]\npost = \"grbl\"\ntool_change = \"m6\"\n[[operation]]\nlayers = [\"*\"]\nkind = "
       "\"engrave\"\n",
       "", " for \"DRAWING\": tool_change = \"m6\" needs the linuxcnc post"},
      {"a tab no wider than the operation's tool",
       machine + tool +
           "[[operation]]\nlayers = [\"*\"]\nkind = \"profile\"\ntool = 1\ntabs = 2\ntab_width = 6\n",
       "", " for \"DRAWING\": operation \"\" (line 6): tab_width 6: must be above the tool diameter 6"},
      {"a depth for a laser",
       "[machine]\npost = \"grbl-laser\"\n[[operation]]\nlayers = [\"*\"]\nkind = \"engrave\"\n", "--depth 1",
       " for \"DRAWING\": --depth goes not with a laser program"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string job = folder.Write("part.toml", c.job);
    const std::string out = (folder.Path() / "part.ngc").string();
    const std::string drawing = Example("job_plate.dxf");
    const bool toStdout = c.arguments == "stdout";
    const Result r = Draftlux("--gcode " + Quoted(drawing) + " --job " + Quoted(job) +
                              (toStdout ? "" : " " + c.arguments + " -o " + Quoted(out)));
    EXPECT_EQ(r.status, 2);
    std::string expected = c.err;
    if (const size_t at = expected.find("DRAWING"); at != std::string::npos) expected.replace(at, 7, drawing);
    // The drawing's own line (its text left out) comes first where the drawing was read.
    std::string err = r.err;
    if (const std::string skipped = drawing + ": skipped 1 TEXT\n"; err.starts_with(skipped))
      err.erase(0, skipped.size());
    EXPECT_TRUE(err.starts_with("draftlux: " + job) || err.starts_with("draftlux: \"" + job + "\"")) << r.err;
    EXPECT_NE(err.find(expected), std::string::npos) << r.err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "nothing written";
  }
}

// A job's program: the one the job plans, the operation whose layers match nothing told as a
// warning; split by tool, a program beside -o for each tool.
TEST(CommandLine, AJobWritesItsProgramAndSplitsItByTool) {
  TempFolder folder;
  const std::string drawing = Example("job_plate.dxf");
  const std::string job = (SourceDir() / "examples" / "job_plate.toml").string();
  const Result r = Draftlux("--gcode " + Quoted(drawing) + " --job " + Quoted(job));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("T2 M6\nG43 H2\n"), std::string::npos) << r.out;
  EXPECT_LT(r.out.find("T2 M6"), r.out.find("T1 M6"));

  std::string text = FileText(job);
  text.replace(text.find("tool_change = \"m6\""), 18, "tool_change = \"split\"");
  text += "\n[[operation]]\nname = \"labels\"\nlayers = [\"LABEL*\"]\nkind = \"engrave\"\n";
  const std::string split = folder.Write("split.toml", text);
  const std::string out = (folder.Path() / "plate.ngc").string();
  const Result s = Draftlux("--gcode " + Quoted(drawing) + " --job " + Quoted(split) + " -o " + Quoted(out));
  EXPECT_EQ(s.status, 0) << s.err;
  EXPECT_NE(s.err.find("warning: \"" + split + "\": operation \"labels\" (line"), std::string::npos) << s.err;
  for (const char* name : {"plate-T1.ngc", "plate-T2.ngc"}) {
    const std::string program = FileText(folder.Path() / name);
    EXPECT_TRUE(program.starts_with("G21\n")) << name;
    EXPECT_TRUE(program.ends_with("M2\n")) << name;
    EXPECT_EQ(program.find("M6"), std::string::npos) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(out));
}

// --estimate: the report of a program file, or of the program --gcode would write for a drawing, on
// the machine's limits; what the reader refuses is told in one line with status 1.
TEST(CommandLine, EstimateReportsAProgramOrTheProgramOfADrawing) {
  TempFolder folder;
  const std::string program = folder.Write("part.ngc", "G21 G90\nG0 X100\nT2 M6\nG1 X0 F600\nM2\n");
  const Result r =
      Draftlux("--estimate " + Quoted(program) + " --rapid-rate 6000 --accel 100 --tool-change-time 10");
  EXPECT_EQ(r.status, 0) << r.err;
  // 100 mm at 100 mm/s, 1 s to speed up and down; 100 mm at 10 mm/s, 0.1 s; a change of 10 s.
  EXPECT_NE(
      r.out.find("\ncutting length: 100.000 mm\ntravel length: 100.000 mm\nplunges: 0\ntool changes: 1\n"),
      std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\nfeed time: 10.0 s (0:00:10)\nestimate: 22.1 s (0:00:22)\n"), std::string::npos)
      << r.out;
  EXPECT_TRUE(r.out.starts_with("model: stop-to-stop")) << r.out;

  const std::string plate = Quoted(Example("plate.dxf"));
  const Result written = Draftlux("--gcode " + plate + " --post linuxcnc --depth 2", "LC_ALL=C",
                                  (folder.Path() / "plate.ngc").string());
  ASSERT_EQ(written.status, 0) << written.err;
  const Result fromProgram = Draftlux("--estimate " + Quoted((folder.Path() / "plate.ngc").string()));
  const Result fromDrawing = Draftlux("--estimate " + plate + " --post linuxcnc --depth 2");
  EXPECT_EQ(fromDrawing.status, 0) << fromDrawing.err;
  EXPECT_EQ(fromDrawing.out, fromProgram.out);
  EXPECT_NE(fromDrawing.out.find("\nz range: -2.000 to 30.000 mm\n"), std::string::npos) << fromDrawing.out;

  const std::string bad = folder.Write("bad.ngc", "G21\nG18 G2 X1 Z1 I1\n");
  const struct {
    std::string arguments, err;
    int status;
  } wrong[] = {
      {"--estimate " + Quoted(bad), "draftlux: " + bad + ":2: G18: only the XY plane (G17) is read\n", 1},
      {"--estimate", "draftlux: --estimate needs a program or a drawing (see draftlux --help)\n", 2},
      {"--estimate " + Quoted(program) + " --feed 5",
       "draftlux: --feed goes with --estimate of a drawing: a program's own words hold (only --rapid-rate, "
       "--accel and --tool-change-time go with a program) (see draftlux --help)\n",
       2},
      {"--estimate " + Quoted(program) + " --accel 0",
       "draftlux: --accel 0: must be above 0 (see draftlux --help)\n", 2},
  };
  for (const auto& c : wrong) {
    const Result w = Draftlux(c.arguments);
    EXPECT_EQ(w.status, c.status) << c.arguments;
    EXPECT_EQ(w.err, c.err) << c.arguments;
    EXPECT_EQ(w.out, "") << c.arguments;
  }
}

// --layers: one line per layer with entities to cut, in the order of the LAYER table, then of first
// use; a layer whose only entity is left out (the text) has none. Wrong arguments and files as for
// --list.
TEST(CommandLine, LayersPrintsEachLayerThatHasEntitiesToCut) {
  TempFolder folder;
  const std::string text =
      Pairs(
          "0|SECTION|2|TABLES|0|TABLE|2|LAYER|70|4|0|LAYER|2|0|70|0|62|7|0|LAYER|2|HOLES|70|0|62|-1|"
          "0|LAYER|2|NOTES|70|0|62|3|0|LAYER|2|Outline|70|0|62|5|0|ENDTAB|0|ENDSEC|"
          "0|SECTION|2|BLOCKS|0|BLOCK|8|0|2|BOLT|10|0|20|0|0|CIRCLE|8|0|10|0|20|0|40|1|0|ENDBLK|0|ENDSEC") +
      EntitiesOf(
          "0|CIRCLE|8|holes|10|5|20|5|40|1|0|LWPOLYLINE|8|OUTLINE|90|2|70|1|10|0|20|0|10|9|20|9|"
          "0|LINE|10|0|20|0|11|9|21|0|0|TEXT|8|NOTES|1|NOTE|0|LINE|8|EXTRA|62|2|10|0|20|9|11|9|21|9|"
          "0|INSERT|8|HOLES|2|BOLT|10|20|20|20|0|INSERT|8|HOLES|2|BOLT|10|30|20|30");
  const std::string drawing = folder.Write("part.dxf", text);
  const std::string expected = "0\t7\t1\nHOLES\t1\t3\nOutline\t5\t1\nEXTRA\t7\t1\n";
  for (const std::string& file : {drawing, folder.Write("crlf.dxf", CrLf(text))}) {
    const Result r = Draftlux("--layers " + Quoted(file));
    EXPECT_EQ(r.status, 0) << file;
    EXPECT_EQ(r.out, expected) << file;
    EXPECT_EQ(r.err, file + ": skipped 1 TEXT\n") << file;
  }
  EXPECT_NE(Draftlux("--help").out.find("--layers FILE.dxf"), std::string::npos);

  const std::string missing = (folder.Path() / "missing.dxf").string();
  const struct {
    std::string arguments, err;
    int status;
  } wrong[] = {
      {"--layers", "draftlux: --layers needs a drawing (see draftlux --help)\n", 2},
      {"--layers " + Quoted(drawing) + " --list",
       "draftlux: give only one of --layers and --list (see draftlux --help)\n", 2},
      {"--layers " + Quoted(drawing) + " -o x", "draftlux: -o goes with --gcode (see draftlux --help)\n", 2},
      {"--layers " + Quoted(drawing) + " --feed 5",
       "draftlux: --feed goes with --gcode or --estimate (see draftlux --help)\n", 2},
      {"--layers " + Quoted(missing),
       "draftlux: cannot read \"" + missing + "\": " + std::strerror(ENOENT) + "\n", 1},
  };
  for (const auto& c : wrong) {
    const Result r = Draftlux(c.arguments);
    EXPECT_EQ(r.status, c.status) << c.arguments;
    EXPECT_EQ(r.err, c.err) << c.arguments;
    EXPECT_EQ(r.out, "") << c.arguments;
  }
}

// Without a window program beside it that it can start, draftlux says so in one line that names it
// and the reason, and ends with status 1; its command line still works.
TEST(CommandLine, WithoutTheWindowProgramTheWindowFailsAndTheCommandLineWorks) {
  const struct {
    const char* what;
    bool present;  // a draftlux-window is there, but not executable
    int error;
  } cases[] = {{"no draftlux-window", false, ENOENT}, {"draftlux-window not executable", true, EACCES}};
  for (const auto& c : cases) {
    const LoneDraftlux lonely;
    if (c.present) {
      lonely.Folder().Write("draftlux-window", "#!/bin/sh\n");
      std::filesystem::permissions(lonely.WindowProgram(),
                                   std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    const std::string prefix = "env LC_ALL=C DISPLAY= " + Quoted(lonely.Program().string());
    const Result window = Shell(prefix);
    EXPECT_EQ(window.status, 1) << c.what;
    EXPECT_EQ(window.err, "draftlux: cannot start the window: " + lonely.WindowProgram() + ": " +
                              std::strerror(c.error) + "\n")
        << c.what;

    const Result gcode = Shell(prefix + " --gcode " + Quoted(Example("plate.dxf")));
    EXPECT_EQ(gcode.status, 0) << c.what;
    EXPECT_EQ(gcode.out, ExpectedGCode(Example("plate.dxf"))) << c.what;
  }
}

// draftlux hands the window to the program draftlux-window beside it, in its own process, with the
// drawing as the one argument (none without a drawing), and ends as that program does. One of the
// same name in the working folder or on the search path is never taken.
TEST(CommandLine, TheWindowIsTheProgramBesideDraftluxInItsPlace) {
  const LoneDraftlux draftlux;
  const TempFolder decoy;
  const std::filesystem::path record = draftlux.Folder().Path() / "record";
  // Stand-ins that record the path they were started by, their process, their arguments' count
  // and the arguments, one a line, and end with status 3.
  const std::string standIn =
      "#!/bin/sh\nprintf '%s\\n' \"$0\" $$ $# \"$@\" > " + Quoted(record.string()) + "\nexit 3\n";
  for (const TempFolder* folder : {&draftlux.Folder(), &decoy}) {
    std::filesystem::permissions(folder->Write("draftlux-window", standIn),
                                 std::filesystem::perms::owner_all);
  }
  const struct {
    std::string arguments, recorded;
  } cases[] = {
      {"", "0\n"},
      {Quoted("my plate.dxf"), "1\nmy plate.dxf\n"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(record);
    // The shell's process becomes env's, then draftlux's.
    const Result r = Shell("cd " + Quoted(decoy.Path().string()) +
                           " && echo $$ && exec env PATH=" + Quoted(decoy.Path().string()) +
                           ":\"$PATH\" LC_ALL=C " + Quoted(draftlux.Program().string()) + " " + c.arguments);
    EXPECT_EQ(r.status, 3) << c.arguments;
    EXPECT_EQ(r.err, "") << c.arguments;
    EXPECT_EQ(FileText(record), draftlux.WindowProgram() + "\n" + r.out + c.recorded) << c.arguments;
  }
}

// Without machine options the program is the one draftlux has always written, byte for byte.
TEST(CommandLine, TheDefaultProgramIsUnchanged) {
  for (const char* example : {"plate", "bracket", "mixed", "nested"}) {
    const Result r = Draftlux("--gcode " + Quoted(Example((std::string(example) + ".dxf").c_str())));
    EXPECT_EQ(r.status, 0) << example;
    EXPECT_EQ(r.out, FileText(SourceDir() / "app" / "tests" / "golden" / (std::string(example) + ".ngc")))
        << example;
  }
}

TEST(CommandLine, MachineOptionsGiveTheMachineProgram) {
  TempFolder folder;
  const std::string out = (folder.Path() / "plate.ngc").string();
  const Result r = Draftlux("--gcode " + Quoted(Example("nested.dxf")) +
                            " --post grbl --units inch --depth 0.1 --step-down 0.04 --spindle 12000 --feed 40"
                            " --plunge-feed 10 --safe-z 1 --order inside-first -o " +
                            Quoted(out));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  TMachineSettings settings;
  for (const auto& [name, value] : {std::pair{"post", "grbl"},
                                    {"units", "inch"},
                                    {"depth", "0.1"},
                                    {"step-down", "0.04"},
                                    {"spindle", "12000"},
                                    {"feed", "40"},
                                    {"plunge-feed", "10"},
                                    {"safe-z", "1"},
                                    {"order", "inside-first"}})
    SetMachineOption(settings, name, value);
  TDxf_Class dxf;
  dxf.ImportEntities(Example("nested.dxf"));
  std::string expected;
  for (const AnsiString& line : ProgramLines(dxf.Entities, PlanProgram(dxf.Units, settings)))
    expected += line + "\n";
  EXPECT_EQ(FileText(out), expected);
  EXPECT_EQ(expected.substr(0, 4), "G20\n");
}

TEST(CommandLine, BadMachineOptionValuesGiveOneLineAndStatusTwo) {
  const std::string plate = "--gcode " + Quoted(Example("plate.dxf"));
  const struct {
    std::string arguments, err;
  } cases[] = {
      {plate + " --feed -5", "draftlux: --feed -5: must be above 0"},
      {plate + " --plunge-feed 0", "draftlux: --plunge-feed 0: must be above 0"},
      {plate + " --step-down 0", "draftlux: --step-down 0: must be at least 0.0001"},
      {plate + " --post fanuc", "draftlux: --post fanuc: must be linuxcnc or grbl or grbl-laser"},
      {plate + " --units furlong", "draftlux: --units furlong: must be mm or inch"},
      {plate + " --order random", "draftlux: --order random: must be file or inside-first"},
      {plate + " --depth deep", "draftlux: --depth deep: not a number"},
      {plate + " --depth -1", "draftlux: --depth -1: must not be negative"},
      {plate + " --safe-z 0", "draftlux: --safe-z 0: must be above 0"},
      {plate + " --spindle", "draftlux: --spindle needs a value"},
      {plate + " --tool-diameter 0", "draftlux: --tool-diameter 0: must be above 0"},
      {plate + " --side left --tool-diameter 6",
       "draftlux: --side left: must be outside or inside or on or pocket"},
      {plate + " --side inside", "draftlux: --side inside needs --tool-diameter"},
      {plate + " --side outside --tool-diameter 6 --tab-width 6 --tabs 4",
       "draftlux: --tab-width 6: must be above the tool diameter 6"},
      {plate + " --ramp-angle 90", "draftlux: --ramp-angle 90: must be above 0 and below 90"},
      {plate + " --drill --peck 0", "draftlux: --peck 0: must be at least 0.0001"},
      {plate + " --drill --retract-z -2", "draftlux: --retract-z -2: must be above 0"},
      {plate + " --post grbl-laser --drill",
       "draftlux: --drill goes not with --post grbl-laser: a laser program has no Z"},
      {"--list " + Quoted(Example("plate.dxf")) + " --drill",
       "draftlux: --drill goes with --gcode or --estimate"},
      {"--list " + Quoted(Example("plate.dxf")) + " --depth 1",
       "draftlux: --depth goes with --gcode or --estimate"},
  };
  for (const auto& c : cases) {
    const Result r = Draftlux(c.arguments);
    EXPECT_EQ(r.status, 2) << c.arguments;
    EXPECT_EQ(r.err, c.err + " (see draftlux --help)\n") << c.arguments;
    EXPECT_EQ(r.out, "") << c.arguments;
  }
}

// Beside the lines: what the tool cannot cut as drawn is told on standard error, a line each, naming
// the drawing, the chain and its first point; the program is written all the same.
TEST(CommandLine, ToolRadiusWarningsNameTheChainAndItsFirstPoint) {
  TempFolder folder;
  const double b = std::tan(3.141592653589793 / 8);  // a quarter circle's bulge
  const std::string drawing = folder.Write(
      "plate.dxf",
      Drawing(
          Polyline({{0, 0}, {100, 0}, {100, 60}, {0, 60}}, 1) +
          Polyline(
              {{42, 20}, {58, 20, b}, {60, 22}, {60, 38, b}, {58, 40}, {42, 40, b}, {40, 38}, {40, 22, b}},
              1) +
          Line(120, 0, 130, 10)));
  const Result r = Draftlux("--gcode " + Quoted(drawing) + " --tool-diameter 6 --side outside");
  EXPECT_EQ(r.status, 0);
  const std::string prefix = "draftlux: warning: \"" + drawing + "\": ";
  EXPECT_EQ(
      r.err,
      prefix +
          "chain 2 from X42 Y20: inside arc of radius 2 at X59.414 Y20.586 is tighter than the tool "
          "radius 3, not cut to shape (and 3 more)\n" +
          prefix +
          "1 open chain is cut on the line, without the tool's radius (the first: chain 3 from X120 Y0)\n");
  EXPECT_NE(r.out.find("G01 X43 Y23\n"), std::string::npos) << "the hole's corner, square\n" << r.out;
}

// A drawing whose header names no units is taken as millimetres, and the user told so, when the units
// matter; the program follows.
TEST(CommandLine, ADrawingWithoutUnitsIsTakenAsMillimetres) {
  TempFolder folder;
  const std::string drawing = folder.Write("square.dxf", Drawing(Line(0, 0, 25.4, 0)));
  const Result inch = Draftlux("--gcode " + Quoted(drawing) + " --units inch --post linuxcnc");
  EXPECT_EQ(inch.status, 0);
  EXPECT_EQ(inch.err, "draftlux: note: \"" + drawing + "\": the drawing names no units; taken as mm\n");
  EXPECT_NE(inch.out.find("\nG01 X1 Y0\n"), std::string::npos) << inch.out;
  EXPECT_EQ(Draftlux("--gcode " + Quoted(drawing)).err, "") << "no note when the units do not matter";
}

// An inch drawing of a 1-inch square cut in millimetres: a 25.4 mm square under G21.
TEST(CommandLine, AnInchDrawingCutInMillimetres) {
  RS274_OR_SKIP(rs274);
  TempFolder folder;
  const std::string header =
      Group(0, "SECTION") + Group(2, "HEADER") + Group(9, "$INSUNITS") + Group(70, "1") + Group(0, "ENDSEC");
  const std::string drawing =
      folder.Write("inch.dxf", header + Drawing(Polyline({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1)));
  TDxf_Class dxf;
  dxf.ImportEntities(drawing);
  if (dxf.Units == 0) GTEST_SKIP() << "the reader leaves $INSUNITS unread";
  for (const char* post : {"linuxcnc", "grbl"}) {
    const Result r = Draftlux("--gcode " + Quoted(drawing) + " --units mm --post " + post);
    EXPECT_EQ(r.status, 0);
    const rs274test::Interpretation run = rs274test::Interpret(rs274, r.out);
    ASSERT_TRUE(rs274test::Accepted(run)) << r.out;
    // The units the program sets before it moves.
    const std::string beforeMoving = run.canon.substr(0, run.canon.find("STRAIGHT_"));
    const size_t units = beforeMoving.rfind("USE_LENGTH_UNITS(");
    EXPECT_EQ(beforeMoving.substr(units, 32), "USE_LENGTH_UNITS(CANON_UNITS_MM)") << run.canon;
    EXPECT_EQ(r.out.substr(0, 4), "G21\n");
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const rs274test::Move& m : rs274test::CanonicalMoves(run.canon)) {
      if (m.rapid || m.z1 > 0) continue;
      minX = std::min({minX, m.path.x0, m.path.x1}), maxX = std::max({maxX, m.path.x0, m.path.x1});
      minY = std::min({minY, m.path.y0, m.path.y1}), maxY = std::max({maxY, m.path.y0, m.path.y1});
    }
    EXPECT_EQ(minX, 0);
    EXPECT_EQ(minY, 0);
    EXPECT_EQ(maxX, 25.4);
    EXPECT_EQ(maxY, 25.4);
  }
}

TEST(CommandLine, ListFollowsTheUserLocaleAndGCodeDoesNot) {
  TempFolder folder;
  const std::string drawing = folder.Write("d.dxf", Drawing(Line(0, 0, 10.5, 20)));
  const Result list = Draftlux("--list " + Quoted(drawing), "LC_ALL=de_DE.UTF-8");
  if (list.out == "1,0,0,10.5,20\n") GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.out, "1,0,0,10,5,20\n");
  const Result gcode = Draftlux("--gcode " + Quoted(drawing), "LC_ALL=de_DE.UTF-8");
  EXPECT_EQ(gcode.status, 0);
  EXPECT_EQ(gcode.out, "G90\nG01 Z30 F1000\nG01 X0 Y0 F1000\nG01 Z0\nG01 X10.5 Y20\n");
}

}  // namespace
