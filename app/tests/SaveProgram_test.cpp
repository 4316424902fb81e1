// The main window's machine program: "G CODE" shows the program for the machine settings and the
// drawing shown, Save writes exactly what the memo shows through a temporary file (a failed save leaves
// nothing behind), the save dialog offers the drawing's name with .ngc and asks before replacing a
// file, and the settings chosen in "Settings > Machine..." survive a restart of the window.
#include <FL/Fl.H>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/fSettings.h"
#include "app/tests/WindowTest.h"
#include "platform/forms/SaveDialog.h"

namespace {

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class SaveProgramTest : public WindowTest {
 protected:
  // A square and a circle, drawn in inches, read as "Import DXF" reads them.
  void ShowDrawing() {
    using namespace dxftext;
    const std::string header = Group(0, "SECTION") + Group(2, "HEADER") + Group(9, "$INSUNITS") +
                               Group(70, "1") + Group(0, "ENDSEC");
    Main().ImportDrawing(folder.Write(
        "square.dxf",
        header + Drawing(Polyline({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1) + Circle(0.5, 0.5, 0.2))));
    Main().Dxf->Units = 1;  // as the header says, also while the reader leaves it unread
  }
  dxftext::TempFolder folder;
};

TEST_F(SaveProgramTest, SaveWritesWhatTheMemoShows) {
  ShowDrawing();
  const struct {
    const char* what;
    const char* post;
    const char* firstLine;
  } cases[] = {{"the original program", "", "G90"}, {"for LinuxCNC", "linuxcnc", "G20"}};
  for (const auto& c : cases) {
    Main().MachineSettings = {};
    if (*c.post) SetMachineOption(Main().MachineSettings, "post", c.post);
    Main().MachineProgramOutdated = true;
    const std::string file = (folder.Path() / "square.ngc").string();
    Main().SaveGCode(file);
    EXPECT_EQ(Main().Memo->Lines()->Strings(0), c.firstLine) << c.what;
    EXPECT_EQ(dxftext::FileText(file), Main().Memo->Text()) << c.what;
  }
  EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"square.dxf", "square.ngc"}))
      << "no temporary file left";
  struct stat status;
  ASSERT_EQ(stat((folder.Path() / "square.ngc").c_str(), &status), 0);
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask) << "the permissions of a new file";
  EXPECT_TRUE(exceptions.empty());
}

// The program is planned for the drawing shown: the same settings on a drawing read anew, in other
// units, give the program in those units.
TEST_F(SaveProgramTest, TheProgramFollowsTheUnitsOfTheDrawingShown) {
  ShowDrawing();
  Main().MachineSettings = {};
  SetMachineOption(Main().MachineSettings, "post", "linuxcnc");
  Main().MachineProgramOutdated = true;
  Main().Button1Click();
  EXPECT_EQ(Main().Memo->Lines()->Strings(0), "G20") << "the square in inches";
  Main().ImportDrawing(folder.Write("bar.dxf", dxftext::Drawing(dxftext::Line(0, 0, 10, 0))));
  Main().Button1Click();
  EXPECT_EQ(Main().Memo->Lines()->Strings(0), "G21") << "a drawing without units, taken as mm";
  Main().MachineSettings = {};
  EXPECT_TRUE(exceptions.empty());
}

// A save that fails says so, names the file, and leaves no half program: the file that was there
// stays as it was, and no temporary file remains.
TEST_F(SaveProgramTest, AFailedSaveLeavesNothingBehind) {
  ShowDrawing();
  const std::filesystem::path inFolderMissing = folder.Path() / "missing" / "square.ngc";
  const std::filesystem::path aFolder = folder.Path() / "square.ngc";
  std::filesystem::create_directory(aFolder);
  for (const std::filesystem::path& target : {inFolderMissing, aFolder}) {
    exceptions.clear();
    Guarded([&] { Main().SaveGCode(target.string()); });
    ASSERT_EQ(exceptions.size(), 1u) << target;
    EXPECT_EQ(exceptions[0].find("cannot write \"" + target.string() + "\": "), 0u) << exceptions[0];
  }
  EXPECT_TRUE(std::filesystem::is_directory(aFolder));
  EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"square.dxf", "square.ngc"}));
}

TEST_F(SaveProgramTest, TheSaveDialogOffersTheDrawingsNameAndAsksBeforeReplacing) {
  const std::string drawing = folder.Write("bracket.dxf", dxftext::Drawing(dxftext::Line(0, 0, 10, 0)));
  Main().ImportDrawing(drawing);
  const std::string offered = (folder.Path() / "bracket.ngc").string();
  std::ofstream(offered) << "older\n";
  // Not to be replaced, the first time; the dialog comes back, and the second time yes.
  std::vector<std::string> questions;
  const MessageBoxSink previous = SetMessageBoxSink([&](HWND, const char* text, const char*, UINT) {
    questions.push_back(text);
    return questions.size() == 1 ? IDNO : IDYES;
  });
  // The user takes the file offered, each time.
  std::vector<std::string> offers, filters;
  const TFileNameAsker previousAsker =
      SetFileNameAsker([&](const AnsiString& name, const AnsiString& filter) {
        offers.push_back(name);
        filters.push_back(filter);
        return name;
      });
  Main().SaveGCode1->Click();
  SetMessageBoxSink(previous);
  SetFileNameAsker(previousAsker);

  EXPECT_EQ(offers, (std::vector<std::string>{offered, offered}));
  EXPECT_EQ(filters[0], "G-code (*.ngc)");
  EXPECT_EQ(questions, (std::vector<std::string>(2, "\"" + offered + "\" exists. Replace it?")));
  EXPECT_EQ(dxftext::FileText(offered), Main().Memo->Text());
  EXPECT_EQ(Main().Memo->Lines()->Strings(0), "G90");
  EXPECT_TRUE(exceptions.empty());
}

// What the tool-radius compensation could not cut as drawn takes the import summary's place in the
// status bar after "G CODE", until a program without warnings brings the summary back.
TEST_F(SaveProgramTest, CompensationWarningsShowInTheStatusBar) {
  Main().ImportDrawing(
      folder.Write("small.dxf", dxftext::Drawing(dxftext::Circle(50, 50, 2) + dxftext::Line(0, 0, 10, 0))));
  const std::string summary = Main().StatusBar->Panels(2)->Text();
  ASSERT_THAT(summary, testing::StartsWith("small.dxf: 2 entities"));
  Main().MachineSettings.ToolDiameter = 6;
  Main().MachineSettings.Side = TToolSide::Inside;
  Main().MachineProgramOutdated = true;
  Main().Button1Click();
  EXPECT_EQ(Main().StatusBar->Panels(2)->Text(),
            "Tool radius: chain 1 from X52 Y50: too small for the tool, not cut (1 more warning)");
  EXPECT_EQ(Main().MachineWarnings.size(), 2u);

  Main().MachineSettings.Side = TToolSide::Outside;
  Main().MachineProgramOutdated = true;
  Main().Button1Click();
  EXPECT_THAT(Main().StatusBar->Panels(2)->Text(),
              testing::StartsWith("Tool radius: 1 open chain is cut on the line"))
      << "the circle is cut outside";

  Main().MachineSettings = {};
  Main().Button1Click();
  EXPECT_EQ(Main().StatusBar->Panels(2)->Text(), summary);
  EXPECT_TRUE(exceptions.empty());
}

// The settings chosen in the dialog are the program's at once, and the next window's.
TEST_F(SaveProgramTest, SettingsSurviveARestart) {
  ShowDrawing();
  Main().Button1Click();
  ASSERT_EQ(Main().Memo->Lines()->Strings(0), "G90");
  TFrmSettings dialog;
  FrmSettings = &dialog;
  Fl::add_timeout(
      0.2,
      [](void* data) {
        auto* shown = static_cast<TFrmSettings*>(data);
        shown->PostBox->SetItemIndex(2);   // GRBL
        shown->UnitsBox->SetItemIndex(1);  // mm
        shown->DepthEdit->SetText("3");
        shown->OkButton->Click();
      },
      &dialog);
  Main().Machine1->Click();
  FrmSettings = nullptr;
  EXPECT_EQ(Main().MachineSettings.Post, TPost::Grbl);
  const std::vector<std::string> afterOk = {Main().Memo->Lines()->Strings(0),
                                            Main().Memo->Lines()->Strings(6)};
  EXPECT_EQ(afterOk, (std::vector<std::string>{"G21", "G01 Z-3 F1000"})) << "the memo follows";

  TFrmMain restarted;
  EXPECT_EQ(restarted.MachineSettings, Main().MachineSettings);
  EXPECT_TRUE(std::filesystem::exists(configuration.Folder().Path() / "draftlux" / "draftlux.prefs"));
  EXPECT_TRUE(exceptions.empty());
  EXPECT_TRUE(messages.empty());
}

}  // namespace
