// The draftlux command line, run as a program: its outputs, exit statuses and error lines, and
// the locale of its numbers.
#include "drawing/Dxf_class.h"
#include "drawing/EntityList.h"
#include "drawing/tests/DxfText.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace dxftext;

struct Result {
  int status = -1;
  std::string out, err;
};

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Runs draftlux with `arguments` (shell words) and the environment assignments `environment`;
// its standard output goes to `output` when given.
Result Draftlux(const std::string& arguments, const std::string& environment = "LC_ALL=C",
                const std::string& output = "") {
  TempFolder folder;
  const std::string command = "env " + environment + " " + Quoted(DRAFTLUX_BINARY) + " " + arguments + " > " +
                              Quoted(output.empty() ? (folder.Path() / "out").string() : output) + " 2> " +
                              Quoted((folder.Path() / "err").string()) + " < /dev/null";
  const int raw = std::system(command.c_str());
  Result result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = FileText(folder.Path() / "out");
  result.err = FileText(folder.Path() / "err");
  return result;
}

std::string Example(const char* name) { return (SourceDir() / "examples" / name).string(); }

std::string ExpectedGCode(const std::string& drawing) {
  TDxf_Class dxf;
  dxf.ReadDxf(drawing);
  std::string text;
  for (const AnsiString& line : dxf.GCode) text += line + "\n";
  return text;
}

TEST(CommandLine, HelpListsTheCommands) {
  const Result r = Draftlux("--help");
  EXPECT_EQ(r.status, 0);
  for (const char* word : {"--list FILE.dxf", "--gcode FILE.dxf [-o OUT]", "--help"})
    EXPECT_NE(r.out.find(word), std::string::npos) << word;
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
      {"--list " + Quoted(missing), "draftlux: cannot read \"" + missing + "\": " + std::strerror(ENOENT) + "\n"},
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

// The window is a module beside the program; a program without it says so instead of crashing,
// and its command line still works.
TEST(CommandLine, WithoutTheWindowModuleTheWindowFailsAndTheCommandLineWorks) {
  TempFolder folder;
  const std::filesystem::path lonely = folder.Path() / "draftlux";
  std::filesystem::copy_file(DRAFTLUX_BINARY, lonely);
  const std::string prefix = "env LC_ALL=C DISPLAY= " + Quoted(lonely.string());
  const std::string err = (folder.Path() / "err").string();
  const int window = std::system((prefix + " 2> " + Quoted(err) + " < /dev/null").c_str());
  EXPECT_TRUE(WIFEXITED(window) && WEXITSTATUS(window) == 1);
  const std::string message = FileText(err);
  EXPECT_EQ(message.rfind("draftlux: cannot load the window: ", 0), 0u) << message;
  EXPECT_NE(message.find("draftlux-window.so"), std::string::npos) << message;
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;

  const std::string out = (folder.Path() / "out.ngc").string();
  const int gcode = std::system((prefix + " --gcode " + Quoted(Example("plate.dxf")) + " -o " + Quoted(out)).c_str());
  EXPECT_TRUE(WIFEXITED(gcode) && WEXITSTATUS(gcode) == 0);
  EXPECT_EQ(FileText(out), ExpectedGCode(Example("plate.dxf")));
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
