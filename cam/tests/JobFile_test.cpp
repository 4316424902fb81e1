// The job file: the documented example read, every refusal with its place in the file, and jobs written
// and read back unchanged.
#include "cam/job/JobFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "drawing/tests/DxfText.h"

namespace {

constexpr const char* kExample = R"([machine]
post = "linuxcnc"          # linuxcnc | grbl | grbl-laser; the values of --post plus grbl-laser
units = "mm"               # as --units (mm | inch)
safe_z = 5
tool_change = "m6"         # m6 | pause | split   (default m6)
unassigned = "cut"         # cut (default) | ignore
max_power = 1000           # laser: the largest S value (default 1000)
[[tool]]
number = 1
diameter = 6
name = "6 mm flat end mill"
[[tool]]
number = 2
diameter = 0.2
name = "V-bit, 0.2 mm tip"
[[operation]]
name = "engrave"
layers = ["TEXT*", "MARK"]  # layer names; * and ? match like a shell pattern
kind = "engrave"            # profile | engrave | ignore
tool = 2
depth = 0.5
feed = 600
spindle = 18000
[[operation]]
name = "outline"
layers = ["0", "CUT"]
kind = "profile"
tool = 1
side = "outside"            # as --side
depth = 6
step_down = 2
feed = 1200
plunge_feed = 300
order = "inside-first"
)";

// The message of the error that reading `text` as job.toml raises; empty when it reads.
std::string ParseError(const std::string& text) {
  try {
    // Only EJobFileError is turned into a text; any other exception leaves this function and fails
    // the calling test.
    ParseJob(text, "job.toml");
  } catch (const EJobFileError& e) {
    return e.what();
  }
  return "";
}

TEST(JobFile, ReadsTheExampleJob) {
  TJob expected;
  // Keys of the file become option names with hyphens, and their values are kept as text: `safe_z
  // = 5` turns into safe-z with "5". The keys tool_change, unassigned and max_power have fields of
  // their own; the example gives them their default values, so they need no lines here.
  expected.Machine = {{"post", "linuxcnc"}, {"units", "mm"}, {"safe-z", "5"}};
  expected.Tools = {{1, 6, "6 mm flat end mill"}, {2, 0.2, "V-bit, 0.2 mm tip"}};
  TJobOperation engrave;
  engrave.Name = "engrave";
  engrave.Layers = {"TEXT*", "MARK"};
  engrave.Kind = TOperationKind::Engrave;
  engrave.Tool = 2;
  engrave.Options = {{"depth", "0.5"}, {"feed", "600"}, {"spindle", "18000"}};
  // The kind is not set because profile, which the file names for this operation, is the default
  // of TJobOperation.
  TJobOperation outline;
  outline.Name = "outline";
  outline.Layers = {"0", "CUT"};
  outline.Tool = 1;
  outline.Options = {{"side", "outside"}, {"depth", "6"},         {"step-down", "2"},
                     {"feed", "1200"},    {"plunge-feed", "300"}, {"order", "inside-first"}};
  expected.Operations = {engrave, outline};

  const TJob job = ParseJob(kExample, "example.toml");
  // Equality leaves out the operations' Line: the expected ones never set it, and it is checked
  // separately below.
  EXPECT_EQ(job, expected);
  ASSERT_EQ(job.Operations.size(), 2u);
  EXPECT_EQ(job.Operations[0].Line, 16);
  EXPECT_EQ(job.Operations[1].Line, 24);
}

TEST(JobFile, KeysOfALaserJobAndItsDefaults) {
  const TJob job = ParseJob(
      "[machine]\npost = \"grbl-laser\"\nmax_power = 255.5\ntool_change = \"split\"\nunassigned = "
      "\"ignore\"\n"
      "[[operation]]\nlayers = [\"*\"]\nkind = \"engrave\"\npower = 255.5\npasses = 3\nfeed = 3000\n",
      "laser.toml");
  // The flag follows from the post grbl-laser, which also stays in the list of machine options.
  EXPECT_TRUE(job.Laser);
  EXPECT_EQ(job.Machine, (std::vector<TJobOption>{{"post", "grbl-laser"}}));
  EXPECT_EQ(job.MaxPower, 255.5);
  EXPECT_EQ(job.ToolChange, TToolChange::Split);
  EXPECT_EQ(job.Unassigned, TUnassignedLayers::Ignore);
  ASSERT_EQ(job.Operations.size(), 1u);
  // The power equals max_power here, so the limit itself is still allowed; the refusals below
  // start just above it, at 1000.5 for 1000.
  EXPECT_EQ(job.Operations[0].Power, 255.5);
  EXPECT_EQ(job.Operations[0].Passes, 3);
  // An operation without a tool key has no tool number at all, rather than 0, which is no valid
  // number for a tool.
  EXPECT_EQ(job.Operations[0].Tool, std::nullopt);

  EXPECT_EQ(ParseJob("", "empty.toml"), TJob{}) << "an empty file is a job of no operations";
}

// Each refusal names the file and, where one applies, the line and column of what is wrong.
TEST(JobFile, RefusalsSayWhatIsWrongAndWhere) {
  const std::string tool = "[[tool]]\nnumber = 1\ndiameter = 6\n";
  const std::string operation = "[[operation]]\nlayers = [\"CUT\"]\nkind = \"profile\"\n";
  const std::string laser = "[machine]\npost = \"grbl-laser\"\n";
  // Nesting far beyond what a job needs must end in an ordinary error with a place. The value
  // starts in column 5 and 256 levels are allowed, so the bracket one too many stands in column
  // 261.
  std::string deepArray = "a = ";
  for (int i = 0; i < 100000; ++i) deepArray += '[';
  // Dots in a key nest tables just as brackets nest arrays, and have a limit of their own. The
  // dots stand in the even columns, so the 4097th is in column 2 * 4097 = 8194.
  std::string deepKey = "a";
  for (int i = 0; i < 100000; ++i) deepKey += ".a";
  // The expected column points at what is wrong: the key when it is unknown, the value when it is
  // not allowed, and the header of the table when a required key is absent. The messages for
  // broken TOML repeat the parser library's wording, so a change there shows up here.
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      // TOML itself
      {"[machine]\npost = \"grbl\n",
       "job.toml:2:13: Error while parsing string: unescaped control characters other than TAB (U+0009) are "
       "explicitly prohibited"},
      {"[machine]\nsafe_z = 5\nsafe_z = 6\n",
       "job.toml:3:10: Error while parsing key-value pair: cannot redefine existing integer 'safe_z'"},
      {"[\n",
       "job.toml:1:2: Error while parsing key: expected bare key starting character or string delimiter, "
       "saw '\\n'"},
      {"[machine]\nsafe_z = 5 ä\n",
       "job.toml:2:12: Error while parsing key-value pair: expected a comment or whitespace, saw 'ä'"},
      {deepArray,
       "job.toml:1:261: Error while parsing value: exceeded maximum nested value depth of 256 "
       "(TOML_MAX_NESTED_VALUES)"},
      {deepKey + " = 1\n", "job.toml:1:8194: more than 4096 dots, nested too deep for a job file"},
      {std::string((1 << 20) + 1, '#'), "job.toml: larger than 1 MiB, no job file"},
      // unknown keys, at any level
      {"[machin]\n", "job.toml:1:2: unknown key \"machin\""},
      {"jobname = \"x\"\n", "job.toml:1:1: unknown key \"jobname\""},
      {"[machine]\nsafe-z = 5\n", "job.toml:2:1: unknown key \"safe-z\" in [machine]"},
      {tool + "dia = 3\n", "job.toml:4:1: unknown key \"dia\" in [[tool]]"},
      {tool + operation + "feedrate = 100\n", "job.toml:7:1: unknown key \"feedrate\" in [[operation]]"},
      {tool + operation + "[operation.extra]\n", "job.toml:7:12: unknown key \"extra\" in [[operation]]"},
      // sections of the wrong shape
      {"machine = 5\n", "job.toml:1:11: machine: must be a [machine] table"},
      {"[tool]\nnumber = 1\n", "job.toml:1:1: tool: must be [[tool]] tables"},
      {"operation = [5]\n", "job.toml:1:14: operation: must be [[operation]] tables"},
      // values by the command line's rules
      {"[machine]\npost = \"fanuc\"\n", "job.toml:2:8: post: must be linuxcnc or grbl or grbl-laser"},
      {"[machine]\nunits = \"cm\"\n", "job.toml:2:9: units: must be mm or inch"},
      {"[machine]\nsafe_z = 0\n", "job.toml:2:10: safe_z: must be above 0"},
      {"[machine]\nsafe_z = \"5\"\n", "job.toml:2:10: safe_z: not a number"},
      {"[machine]\ntool_change = \"m7\"\n", "job.toml:2:15: tool_change: must be m6 or pause or split"},
      {"[machine]\nunassigned = true\n", "job.toml:2:14: unassigned: must be cut or ignore"},
      {"[machine]\nmax_power = 0\n", "job.toml:2:13: max_power: must be above 0"},
      {operation + "feed = -5\n", "job.toml:4:8: feed: must be above 0"},
      {operation + "feed = nan\n", "job.toml:4:8: feed: not a number"},
      {operation + "plunge_feed = 0.0\n", "job.toml:4:15: plunge_feed: must be above 0"},
      {operation + "depth = -1\n", "job.toml:4:9: depth: must not be negative"},
      {operation + "step_down = 1e-5\n", "job.toml:4:13: step_down: must be at least 0.0001"},
      {operation + "spindle = [1]\n", "job.toml:4:11: spindle: not a number"},
      {operation + "order = \"nearest\"\n", "job.toml:4:9: order: must be file or inside-first"},
      {operation + "side = 1\n", "job.toml:4:8: side: must be outside or inside or on or pocket"},
      {"[[operation]]\nlayers = [\"CUT\"]\nkind = \"bore\"\n",
       "job.toml:3:8: kind: must be profile or engrave or ignore or drill or pocket"},
      {"[[operation]]\nlayers = \"CUT\"\nkind = \"engrave\"\n",
       "job.toml:2:10: layers: must be a list of layer names"},
      {"[[operation]]\nlayers = []\nkind = \"engrave\"\n",
       "job.toml:2:10: layers: must be a list of layer names"},
      {"[[operation]]\nlayers = [\"A\", 0]\nkind = \"engrave\"\n",
       "job.toml:2:16: layers: must be a list of layer names"},
      {operation + "name = 5\n", "job.toml:4:8: name: must be a text"},
      {operation + "passes = 0\n", "job.toml:4:10: passes: must be at least 1"},
      {operation + "passes = 2.5\n", "job.toml:4:10: passes: must be a whole number"},
      {operation + "passes = 3000000000\n", "job.toml:4:10: passes: must be at most 2147483647"},
      {"[[tool]]\nnumber = 1\ndiameter = 0\n", "job.toml:3:12: diameter: must be above 0"},
      {"[[tool]]\nnumber = 0\ndiameter = 6\n", "job.toml:2:10: number: must be at least 1"},
      // required keys, at the table that lacks them
      {"[[operation]]\nkind = \"engrave\"\n", "job.toml:1:1: [[operation]] without layers"},
      {tool + "\n[[operation]]\nlayers = [\"CUT\"]\n", "job.toml:5:1: [[operation]] without kind"},
      {"[[tool]]\ndiameter = 6\n", "job.toml:1:1: [[tool]] without number"},
      {"[[tool]]\nnumber = 1\n", "job.toml:1:1: [[tool]] without diameter"},
      // tools
      {tool + "[[tool]]\nnumber = 1\ndiameter = 3\n", "job.toml:5:10: number: tool 1 is in the job already"},
      {tool + operation + "tool = 2\n", "job.toml:7:8: tool: no tool 2 in the job"},
      {operation + "side = \"inside\"\n", "job.toml:4:8: side: inside needs a tool, for its diameter"},
      // a laser job
      {laser + "safe_z = 5\n", "job.toml:3:10: safe_z: not in a laser job (post grbl-laser)"},
      {laser + operation + "depth = 1\n", "job.toml:6:9: depth: not in a laser job (post grbl-laser)"},
      {laser + operation + "step_down = 1\n",
       "job.toml:6:13: step_down: not in a laser job (post grbl-laser)"},
      {laser + operation + "peck = 1\n", "job.toml:6:8: peck: not in a laser job (post grbl-laser)"},
      {operation + "peck = 0\n", "job.toml:4:8: peck: must be at least 0.0001"},
      {laser + operation + "power = 1000.5\n", "job.toml:6:9: power: must be at most 1000 (max_power)"},
      {"[machine]\nmax_power = 255\n" + operation + "power = 256\n",
       "job.toml:6:9: power: must be at most 255 (max_power)"},
      {operation + "power = -1\n", "job.toml:4:9: power: must not be negative"},
  };
  // The text is cut to 200 characters because some cases are up to 1 MiB long and would flood the
  // output of a failure.
  for (const auto& c : cases) EXPECT_EQ(ParseError(c.text), c.error) << c.text.substr(0, 200);
}

// These are the neighbours of refused jobs, so that the rules do not grow too strict.
TEST(JobFile, ToolChangeSplitSideOnWithoutAToolAndToolsAfterOperationsAreJobs) {
  EXPECT_EQ(ParseError("[machine]\ntool_change = \"split\"\n"), "");
  // The operation names tool 1 before the file defines it. Tool numbers, and the need of a side
  // for a diameter, can therefore be checked only once all tools are known.
  EXPECT_EQ(ParseError("[[operation]]\nlayers = [\"CUT\"]\nkind = \"profile\"\ntool = 1\nside = \"outside\"\n"
                       "[[tool]]\nnumber = 1\ndiameter = 6\n"),
            "");
  // Cutting on the line needs no diameter, unlike inside or outside.
  EXPECT_EQ(ParseError("[[operation]]\nlayers = [\"CUT\"]\nkind = \"profile\"\nside = \"on\"\n"), "");
  // The side of an engraving does not call for a tool; the same key in a profile would be refused
  // without one.
  EXPECT_EQ(ParseError("[[operation]]\nlayers = [\"CUT\"]\nkind = \"engrave\"\nside = \"outside\"\n"), "");
}

// A job that sets every key, with texts and numbers that need care to be written back.
TJob FullJob() {
  // The job must also pass the reader's checks, since the tests read its written form back: tool
  // numbers have to exist, a profile with side inside needs a tool, and values must stay within
  // their limits.
  TJob job;
  job.Machine = {{"post", "grbl"}, {"units", "inch"}, {"safe-z", "0.1"}};
  job.ToolChange = TToolChange::Pause;
  job.Unassigned = TUnassignedLayers::Ignore;
  job.MaxPower = 1e6;
  // 1.0 / 3 has no short decimal form, so the writer must give enough digits to get the same
  // double back. The name holds characters that TOML wants escaped. The blank after \x07 is
  // needed: C++ would take the `e` of "end" as another digit of the escape.
  job.Tools = {{3, 1.0 / 3, "quote \" backslash \\ tab \t new line \n bell \x07 end"},
               {12, 3.175, "Fräser ⌀3"}};
  TJobOperation profile;
  profile.Name = "outline [1]";
  // The first pattern is CUT, a backslash and a star. The backslash must survive the C++ literal,
  // the writing and the reading.
  profile.Layers = {"CUT\\*", "Layer [A]?", "*"};
  profile.Tool = 3;
  // Option values compare as text, so a number must come back in the same spelling, such as 1e-04
  // or 1e+300. That step-down is also the smallest one allowed.
  profile.Options = {{"side", "inside"},      {"depth", "12.7"}, {"step-down", "1e-04"}, {"feed", "1e+300"},
                     {"plunge-feed", "33.3"}, {"spindle", "1"},  {"order", "file"},
                     // A profile's dressings.
                     {"ramp-angle", "3.5"}, {"direction", "climb"}, {"start", "longest-edge"}, {"tabs", "4"},
                     {"tab-spacing", "80"}, {"tab-width", "9"}, {"tab-height", "1.5"}, {"tabs-on", "all"},
                     {"lead-in", "arc"}, {"lead-out", "line"}, {"lead-radius", "2"}, {"lead-length", "5"},
                     {"overcut", "0.5"}, {"corners", "dogbone"}};
  // Zero is the lowest power allowed and is a value that was set, so the writer must not drop it
  // as if it were absent.
  profile.Power = 0;
  // The largest number of passes the reader takes; anything above is refused, as the case with
  // 3000000000 shows.
  profile.Passes = 2147483647;
  TJobOperation ignored;
  ignored.Layers = {""};
  ignored.Kind = TOperationKind::Ignore;
  TJobOperation drill;
  drill.Layers = {"HOLES"};
  drill.Kind = TOperationKind::Drill;
  drill.Options = {
      {"depth", "8"}, {"drill-circles", "6.5"}, {"retract-z", "1"}, {"peck", "2"}, {"dwell", "0.5"}};
  TJobOperation pocket;
  pocket.Layers = {"RECESS"};
  pocket.Kind = TOperationKind::Pocket;
  // Refers to the second tool, so the numbers, which are neither consecutive nor start at 1, must
  // be matched by value and not by position.
  pocket.Tool = 12;
  pocket.Options = {
      {"ramp-angle", "3"}, {"direction", "conventional"}, {"stepover", "0.5"}, {"finish-allowance", "0.2"}};
  job.Operations = {profile, ignored, drill, pocket};
  return job;
}

TEST(JobFile, WrittenJobsReadBackUnchanged) {
  TJob laser;
  // The flag and the post below have to agree: the file has no key for the flag, and reading
  // derives it from the post.
  laser.Laser = true;
  laser.Machine = {{"post", "grbl-laser"}};
  laser.MaxPower = 255;
  TJobOperation engrave;
  engrave.Layers = {"TEXT"};
  engrave.Kind = TOperationKind::Engrave;
  engrave.Power = 127.5;
  engrave.Options = {{"feed", "2000"}};
  laser.Operations = {engrave};

  // Besides the two jobs built by hand, the loop covers one that came from a file and the empty
  // job.
  for (const TJob& job : {FullJob(), laser, ParseJob(kExample, "example.toml"), TJob{}}) {
    const std::string text = JobFileText(job);
    TJob readBack;
    ASSERT_NO_THROW(readBack = ParseJob(text, "written.toml")) << text;
    EXPECT_EQ(readBack, job) << text;
    // Writing the job that was read must give the same text again. This also catches differences
    // that equality of jobs leaves out, such as the form or order of the written keys.
    EXPECT_EQ(JobFileText(readBack), text);
  }
}

TEST(JobFile, WrittenInTheDocumentedForm) {
  // The comments of the example are gone, as a job does not keep them, and so are tool_change,
  // unassigned and max_power, which hold their defaults. A blank line separates the tables.
  EXPECT_EQ(JobFileText(ParseJob(kExample, "example.toml")), R"([machine]
post = "linuxcnc"
units = "mm"
safe_z = 5

[[tool]]
number = 1
diameter = 6
name = "6 mm flat end mill"

[[tool]]
number = 2
diameter = 0.2
name = "V-bit, 0.2 mm tip"

[[operation]]
name = "engrave"
layers = ["TEXT*", "MARK"]
kind = "engrave"
tool = 2
depth = 0.5
feed = 600
spindle = 18000

[[operation]]
name = "outline"
layers = ["0", "CUT"]
kind = "profile"
tool = 1
side = "outside"
depth = 6
step_down = 2
feed = 1200
plunge_feed = 300
order = "inside-first"
)");
}

TEST(JobFile, FilesAreWrittenAndReadWithTheirErrorsNamed) {
  const dxftext::TempFolder folder;
  const std::string name = (folder.Path() / "job.toml").string();
  WriteJobFile(name, FullJob());
  EXPECT_EQ(ReadJobFile(name), FullJob());
  EXPECT_EQ(ReadJobFile(name).Operations.at(1).Line, 48) << "operations read from a file know their line";

  const std::string missing = (folder.Path() / "missing.toml").string();
  // The folder in between does not exist; writing a job must fail then and not create it.
  const std::string nowhere = (folder.Path() / "no folder" / "job.toml").string();
  const std::string folderName = folder.Path().string();
  const struct {
    // The calls are stored unevaluated so that each runs inside the try block of the loop. They
    // capture by reference, which holds because the names and the folder live until the end of the
    // test.
    std::function<void()> call;
    std::string error;
  } cases[] = {
      {[&] { ReadJobFile(missing); }, missing + ": cannot read: No such file or directory"},
      {[&] { ReadJobFile(folderName); }, folderName + ": cannot read: Is a directory"},
      {[&] { WriteJobFile(nowhere, TJob{}); }, nowhere + ": cannot write: No such file or directory"},
      {[&] { WriteJobFile(folderName, TJob{}); }, folderName + ": cannot write: Is a directory"},
      {[&] { ReadJobFile(folder.Write("bad.toml", "[[tool]]\nnumber = 1\n")); },
       (folder.Path() / "bad.toml").string() + ":1:1: [[tool]] without diameter"},
  };
  for (const auto& c : cases) {
    // Stays empty when the call does not throw, and the comparison below then fails, so no
    // separate check for a missing error is needed.
    std::string error;
    try {
      c.call();
    } catch (const EJobFileError& e) {
      error = e.what();
    }
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace

namespace {

TEST(JobFile, TheMachinesLimitsForTheEstimate) {
  // A tool change may take no time, so 0 is accepted here, while the acceleration must be above 0:
  // the estimate divides by it.
  const TJob job = ParseJob("[machine]\nrapid_rate = 8000\naccel = 250.5\ntool_change_time = 0\n", "job.toml");
  EXPECT_EQ(job.Machine,
            (std::vector<TJobOption>{{"rapid-rate", "8000"}, {"accel", "250.5"}, {"tool-change-time", "0"}}));
  // The three limits must also be written under their own keys, or they would be lost when a job
  // is saved.
  EXPECT_EQ(ParseJob(JobFileText(job), "again.toml"), job);
  // The columns point at the values: `accel = ` is 8 characters long, which puts its value in
  // column 9.
  for (const auto& [text, error] : {std::pair<const char*, const char*>{"[machine]\naccel = 0\n",
                                                                         "job.toml:2:9: accel: must be above 0"},
                                    {"[machine]\ntool_change_time = -1\n",
                                     "job.toml:2:20: tool_change_time: must not be negative"}}) {
    try {
      ParseJob(text, "job.toml");
      ADD_FAILURE() << text;
    } catch (const EJobFileError& e) {
      EXPECT_EQ(std::string(e.what()), error);
    }
  }
}

}  // namespace
