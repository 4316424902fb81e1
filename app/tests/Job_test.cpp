// The window's jobs: the job table's edits of a layer's operation, the job dialog driven as a user
// would, the saved job giving the command line the window's program (split by tool too), and jobs that
// cannot be read or make no program refused with a message while the job before stays.
#include <FL/Fl.H>

#include <filesystem>
#include <string>
#include <vector>

#include "app/JobTable.h"
#include "app/fJob.h"
#include "app/tests/WindowTest.h"
#include "cam/job/JobFile.h"
#include "drawing/tests/DxfText.h"

namespace {

const std::string kExamples = std::string(DRAFTLUX_BUILT_FROM) + "/examples/";
const std::string kPlate = kExamples + "job_plate.dxf";

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The program of draftlux --gcode `arguments` on standard output (or in -o's files).
std::string CommandLineProgram(const std::string& arguments) {
  dxftext::TempFolder folder;
  const std::string out = (folder.Path() / "out").string();
  const int status = std::system(("LC_ALL=C " + Quoted(DRAFTLUX_BINARY) + " --gcode " + arguments + " > " +
                                  Quoted(out) + " 2>/dev/null </dev/null")
                                     .c_str());
  EXPECT_EQ(status, 0) << arguments;
  return dxftext::FileText(out);
}

std::vector<std::string> OperationSummary(const TJob& job) {
  std::vector<std::string> lines;
  for (const TJobOperation& o : job.Operations) {
    std::string line = o.Name + ": " + OperationKindName(o.Kind);
    for (const std::string& layer : o.Layers) line += " " + layer;
    if (o.Tool) line += " T" + std::to_string(*o.Tool);
    for (const TJobOption& option : o.Options) line += " " + option.Name + "=" + option.Value;
    lines.push_back(line);
  }
  return lines;
}

TEST(JobTableTest, ARowsEditChangesItsLayersOperationAlone) {
  const std::vector<TLayer> layers = {{"OUTLINE", 7}, {"HOLES", 1}, {"ENGRAVE", 5}, {"DIMENSIONS", 3}};
  const TJob plate = ReadJobFile(kExamples + "job_plate.toml");
  TJob shared;  // one operation for two layers, one for the rest by a pattern
  shared.Tools = {{1, 6, "end mill"}};
  shared.Operations = {{"cut", {"HOLES", "OUTLINE"}, TOperationKind::Profile, 1, {{"depth", "6"}}, {}, 1, 0},
                       {"rest", {"*"}, TOperationKind::Ignore, {}, {}, {}, 1, 0}};
  TJob engraver;  // a tool and no operation
  engraver.Tools = {{2, 0.2, "V-bit"}};
  const struct {
    const char* what;
    TJob job;
    const char* layer;
    TRowChoice choice;
    std::vector<std::string> operations;
  } cases[] = {
      {"in place, keeping its name and place",
       plate,
       "HOLES",
       {TOperationKind::Profile, "1", "", "3"},
       {"engrave: engrave ENGRAVE T2 depth=0.5 feed=600 spindle=18000",
        "holes: profile HOLES T1 side=inside depth=3 step-down=2 feed=1200 plunge-feed=300 spindle=16000",
        "outline: profile OUTLINE T1 side=outside depth=6 step-down=2 feed=1200 plunge-feed=300 "
        "spindle=16000",
        "dimensions: ignore DIMENSIONS"}},
      {"taken out of a shared operation, cut where it was",
       shared,
       "HOLES",
       {TOperationKind::Profile, "1", "", "3"},
       {"holes: profile HOLES T1 depth=3", "cut: profile OUTLINE T1 depth=6", "rest: ignore *"}},
      {"taken out of a pattern, which names the others",
       shared,
       "DIMENSIONS",
       {TOperationKind::Profile, "1", "", ""},
       {"cut: profile HOLES OUTLINE T1 depth=6", "dimensions: profile DIMENSIONS T1",
        "rest: ignore OUTLINE HOLES ENGRAVE"}},
      {"the same settings share an operation",
       shared,
       "ENGRAVE",
       {TOperationKind::Profile, "1", "", "6"},
       {"cut: profile HOLES OUTLINE ENGRAVE T1 depth=6", "rest: ignore OUTLINE HOLES DIMENSIONS"}},
      {"none: the layer leaves its operation, which goes when empty",
       plate,
       "DIMENSIONS",
       {},
       {"engrave: engrave ENGRAVE T2 depth=0.5 feed=600 spindle=18000",
        "holes: profile HOLES T1 side=inside depth=6 step-down=2 feed=1200 plunge-feed=300 spindle=16000",
        "outline: profile OUTLINE T1 side=outside depth=6 step-down=2 feed=1200 plunge-feed=300 "
        "spindle=16000"}},
      {"a layer of no operation gets one at the end",
       engraver,
       "ENGRAVE",
       {TOperationKind::Engrave, "2", "", "1"},
       {"engrave: engrave ENGRAVE T2 depth=1"}},
  };
  for (const auto& c : cases) {
    TJob job = c.job;
    ASSERT_EQ(SetRowChoice(job, layers, c.layer, c.choice), "") << c.what;
    EXPECT_EQ(OperationSummary(job), c.operations) << c.what;
    // What the table gives, the job file keeps.
    EXPECT_EQ(ParseJob(JobFileText(job), "saved.toml"), job) << c.what;
  }
}

TEST(JobTableTest, ARefusedChoiceSaysWhyAndLeavesTheJob) {
  const std::vector<TLayer> layers = {{"OUTLINE", 7}, {"HOLES", 1}};
  const TJob plate = ReadJobFile(kExamples + "job_plate.toml");
  const struct {
    TRowChoice choice;
    const char* error;
  } cases[] = {
      {{TOperationKind::Profile, "1", "", "deep"}, "Depth: not a number"},
      {{TOperationKind::Profile, "1.5", "", ""}, "Tool: must be a whole number from 1"},
      {{TOperationKind::Profile, "0", "", ""}, "Tool: must be a whole number from 1"},
      {{TOperationKind::Profile, "3", "", ""}, "Diameter: tool 3 is new to the job: give its diameter"},
      {{TOperationKind::Profile, "3", "-1", ""}, "Diameter: must be above 0"},
      // The holes are cut inside the lines, which needs the tool's diameter.
      {{TOperationKind::Profile, "", "", ""},
       "Tool: a profile inside the lines needs a tool, for its diameter"},
  };
  for (const auto& c : cases) {
    TJob job = plate;
    EXPECT_EQ(SetRowChoice(job, layers, "HOLES", c.choice), c.error);
    EXPECT_EQ(job, plate) << c.error;
  }
  // A new tool comes with its diameter; a diameter given for a tool the job has becomes the tool's.
  TJob job = plate;
  ASSERT_EQ(SetRowChoice(job, layers, "HOLES", {TOperationKind::Profile, "3", "4", ""}), "");
  ASSERT_EQ(SetRowChoice(job, layers, "OUTLINE", {TOperationKind::Profile, "1", "8", ""}), "");
  EXPECT_EQ(job.FindTool(3)->Diameter, 4);
  EXPECT_EQ(job.FindTool(1)->Diameter, 8);
}

// A profile's side and dressings: set from the fields, shown back, refused as the command line refuses
// them; an empty field takes the option out, so that the machine settings' holds.
TEST(JobTableTest, AProfilesDressingsAreSetAndShown) {
  const std::vector<TLayer> layers = {{"OUTLINE", 7}, {"HOLES", 1}};
  const TJob plate = ReadJobFile(kExamples + "job_plate.toml");
  TJob job = plate;
  TRowChoice choice{TOperationKind::Profile,
                    "1",
                    "",
                    "6",
                    {"outside", "climb", "longest-edge", "5", "4", "", "9", "2", "all", "arc", "", "3", "", "0.5",
                     "dogbone"}};
  ASSERT_EQ(SetRowChoice(job, layers, "OUTLINE", choice), "");
  // The row of the outline, as the table shows it.
  const auto outline = [](const TJob& j) {
    TJobRow row{"OUTLINE", 7, 1, std::nullopt, 0};
    for (size_t o = 0; o < j.Operations.size(); ++o)
      for (const std::string& layer : j.Operations[o].Layers)
        if (layer == "OUTLINE" && !row.Operation) row.Operation = o;
    return row;
  };
  EXPECT_EQ(RowChoice(job, outline(job)).Profile, choice.Profile);

  choice.Profile[3] = "90";
  TJob kept = job;
  EXPECT_EQ(SetRowChoice(kept, layers, "OUTLINE", choice), "Ramp angle: must be above 0 and below 90");
  EXPECT_EQ(kept, job);
  choice.Profile.assign(std::size(kRowProfileOptions), "");
  choice.Profile[0] = "outside";
  ASSERT_EQ(SetRowChoice(job, layers, "OUTLINE", choice), "");
  EXPECT_EQ(RowChoice(job, outline(job)).Profile, choice.Profile);
}

class JobWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    FrmJob = &dialog;
  }
  void TearDown() override {
    FrmJob = nullptr;
    WindowTest::TearDown();
  }
  // Runs `steps` in the job dialog once it is shown by "Settings > Job...".
  void InDialog(std::function<void(TFrmJob&)> steps) {
    steps_ = std::move(steps);
    Fl::add_timeout(
        0.2,
        [](void* test) {
          static_cast<JobWindowTest*>(test)->steps_(static_cast<JobWindowTest*>(test)->dialog);
        },
        this);
    Main().Job1->Click();
  }
  static int RowOf(TFrmJob& dialog, const std::string& layer) {
    for (int row = 0; row < dialog.Grid->RowCount(); ++row)
      if (dialog.Grid->Cell(0, row) == layer) return row;
    ADD_FAILURE() << "no row for " << layer;
    return -1;
  }
  static void SetRow(TFrmJob& dialog, const std::string& layer, int kind, const char* tool,
                     const char* diameter, const char* depth) {
    dialog.Grid->SetRow(RowOf(dialog, layer));
    dialog.KindBox->SetItemIndex(kind);
    dialog.ToolEdit->SetText(tool);
    dialog.DiameterEdit->SetText(diameter);
    dialog.DepthEdit->SetText(depth);
    dialog.SetButton->Click();
    EXPECT_EQ(dialog.ErrorLabel->Caption(), "") << layer;
  }

  TFrmJob dialog;
  dxftext::TempFolder folder;

 private:
  std::function<void(TFrmJob&)> steps_;
};

TEST_F(JobWindowTest, TheTablesJobSavedGivesTheCommandLineTheWindowsProgram) {
  Main().ImportDrawing(kPlate);
  const std::string job = (folder.Path() / "plate.toml").string();
  std::vector<std::string> layers, colours, entities;
  InDialog([&](TFrmJob& shown) {
    for (int row = 0; row < shown.Grid->RowCount(); ++row) {
      layers.push_back(shown.Grid->Cell(0, row));
      colours.push_back(shown.Grid->Cell(1, row));
      entities.push_back(shown.Grid->Cell(2, row));
    }
    EXPECT_EQ(shown.Grid->Cell(3, 0), "none: machine settings");
    SetRow(shown, "HOLES", 1, "1", "6", "3");  // profile
    SetRow(shown, "ENGRAVE", 2, "2", "0.2", "0.5");
    SetRow(shown, "DIMENSIONS", 3, "", "", "");
    EXPECT_EQ(shown.Grid->Cell(3, RowOf(shown, "HOLES")), "profile (holes)");
    EXPECT_EQ(shown.Grid->Cell(4, RowOf(shown, "HOLES")), "T1: diameter 6");
    EXPECT_EQ(shown.Grid->Cell(5, RowOf(shown, "ENGRAVE")), "0.5");
    shown.SaveJob(job);
    shown.OkButton->Click();
  });
  EXPECT_EQ(layers, (std::vector<std::string>{"OUTLINE", "HOLES", "ENGRAVE", "DIMENSIONS"}));
  EXPECT_EQ(colours, (std::vector<std::string>{"7", "1", "5", "3"}));
  EXPECT_EQ(entities, (std::vector<std::string>{"1", "6", "2", "3"}));
  ASSERT_TRUE(Main().Job);
  EXPECT_EQ(ReadJobFile(job), *Main().Job);
  EXPECT_EQ(OperationSummary(*Main().Job), (std::vector<std::string>{"holes: profile HOLES T1 depth=3",
                                                                     "engrave: engrave ENGRAVE T2 depth=0.5",
                                                                     "dimensions: ignore DIMENSIONS"}));

  const std::string program = (folder.Path() / "plate.ngc").string();
  Main().SaveGCode(program);
  EXPECT_EQ(dxftext::FileText(program), CommandLineProgram(Quoted(kPlate) + " --job " + Quoted(job)));
  EXPECT_EQ(Main().Memo->Lines()->Strings(0), "G21");
  EXPECT_TRUE(exceptions.empty());
  EXPECT_TRUE(messages.empty());
}

// With tool_change = "split" Save writes a program per tool beside the name given, as -o does; the memo
// shows them one after the other.
TEST_F(JobWindowTest, ASplitJobSavesAProgramPerTool) {
  Main().ImportDrawing(kPlate);
  std::string text = dxftext::FileText(kExamples + "job_plate.toml");
  text.replace(text.find("tool_change = \"m6\""), 18, "tool_change = \"split\"");
  const std::string job = folder.Write("split.toml", text);
  ASSERT_TRUE(Main().SetJob(ReadJobFile(job)));
  std::filesystem::create_directory(folder.Path() / "window");
  std::filesystem::create_directory(folder.Path() / "command");
  Main().SaveGCode((folder.Path() / "window" / "plate.ngc").string());
  CommandLineProgram(Quoted(kPlate) + " --job " + Quoted(job) + " -o " +
                     Quoted((folder.Path() / "command" / "plate.ngc").string()));
  for (const char* name : {"plate-T1.ngc", "plate-T2.ngc"}) {
    const std::string saved = dxftext::FileText(folder.Path() / "window" / name);
    EXPECT_FALSE(saved.empty()) << name;
    EXPECT_EQ(saved, dxftext::FileText(folder.Path() / "command" / name)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "window" / "plate.ngc"));
  EXPECT_EQ(Main().Memo->Lines()->Strings(0), "(program of tool 2)") << "the engraving first";
  EXPECT_TRUE(exceptions.empty());
}

// A job that cannot be read, or makes no program of the drawing, is told in a message box naming the
// file or the reason, and the job before stays.
TEST_F(JobWindowTest, ABrokenJobIsToldAndTheJobBeforeStays) {
  Main().ImportDrawing(kPlate);
  const TJob plate = ReadJobFile(kExamples + "job_plate.toml");
  ASSERT_TRUE(Main().SetJob(plate));
  const std::string broken =
      folder.Write("broken.toml", "[[operation]]\nname = \"holes\"\nkind = \"drill\"\n");
  InDialog([&](TFrmJob& shown) {
    EXPECT_EQ(shown.Job(), plate);
    shown.LoadJob(broken);
    EXPECT_EQ(shown.Job(), plate) << "the table keeps its job";
    shown.CancelButton->Click();
  });
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_THAT(messages[0], testing::HasSubstr(broken));

  TJob elsewhere = plate;
  for (TJobOperation& operation : elsewhere.Operations) operation.Layers = {"NOT-HERE"};
  messages.clear();
  EXPECT_FALSE(Main().SetJob(elsewhere));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_THAT(messages[0], testing::HasSubstr("no operation of the job names a layer of the drawing"));
  EXPECT_EQ(Main().Job, plate);

  // A drawing read later that the job makes no program of: the job is set aside.
  messages.clear();
  Main().ImportDrawing(folder.Write("bar.dxf", dxftext::Drawing(dxftext::Line(0, 0, 10, 0))));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_THAT(messages[0], testing::HasSubstr("The program follows the machine settings alone"));
  EXPECT_FALSE(Main().Job);
  Main().Button1Click();
  EXPECT_EQ(Main().Memo->Lines()->Strings(0), "G90") << "the original program";
  EXPECT_TRUE(exceptions.empty());
}

// The job's warnings take the status bar's summary, as the tool radius's do.
TEST_F(JobWindowTest, TheJobsWarningsShowInTheStatusBar) {
  Main().ImportDrawing(kPlate);
  TJob job = ReadJobFile(kExamples + "job_plate.toml");
  job.Operations.push_back({"pockets", {"POCKETS"}, TOperationKind::Engrave, {}, {}, {}, 1, 0});
  ASSERT_TRUE(Main().SetJob(job));
  Main().Button1Click();
  EXPECT_EQ(Main().StatusBar->Panels(2)->Text(),
            "Job: operation \"pockets\": its layers match none of the drawing's; it cuts nothing");
}

}  // namespace
