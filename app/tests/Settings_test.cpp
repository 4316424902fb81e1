// The machine settings dialog and the keeping of its settings: the fields show and take the machine
// options' values, a refused value keeps the dialog open and says why, OK and Cancel, and the settings
// kept in a private configuration folder read back as they were.
#include <FL/Fl.H>

#include <filesystem>
#include <string>

#include "app/MachinePreferences.h"
#include "app/Preferences.h"
#include "app/fSettings.h"
#include "app/tests/PrivateConfiguration.h"
#include "app/tests/WindowTest.h"
#include "drawing/tests/DxfText.h"

namespace {

class SettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    Application->Initialize();
    Application->OnException = [this](const std::string& message) { exceptions.push_back(message); };
  }
  void TearDown() override { Application->OnException = nullptr; }

  PrivateConfiguration configuration;
  const std::filesystem::path& config = configuration.Folder().Path();
  std::vector<std::string> exceptions;
};

TMachineSettings GrblInInches() {
  TMachineSettings s;
  s.Post = TPost::Grbl;
  s.Units = TUnitsChoice::Inch;
  s.SafeZ = 0.5;
  s.Feed = 40;
  s.PlungeFeed = 12.5;
  s.Depth = 0.1;
  s.StepDown = 0.04;
  s.Spindle = 18000;
  s.Order = TCutOrder::InsideFirst;
  s.ToolDiameter = 0.125;
  s.Side = TToolSide::Inside;
  s.RapidRate = 3000;
  s.Accel = 250;
  s.ToolChangeTime = 12.5;
  return s;
}

// Every dressing of a profile set, tabs by their spacing.
TMachineSettings Dressed() {
  TMachineSettings s = GrblInInches();
  s.RampAngle = 3;
  s.Direction = TCutDirection::Climb;
  s.Profile = {TStartPoint::LongestEdge, std::nullopt, 2.5, 0.25, 0.04, TTabsOn::All, TLeadKind::Line,
               TLeadKind::Arc, 0.1, 0.2, 0.05, TCornerRelief::Dogbone};
  return s;
}

TEST_F(SettingsTest, TheFieldsShowAndTakeTheSettings) {
  TFrmSettings dialog;
  const struct {
    const char* what;
    TMachineSettings settings;
  } cases[] = {{"the defaults", {}}, {"every option set", GrblInInches()}, {"a profile's dressings", Dressed()}};
  for (const auto& c : cases) {
    dialog.ShowSettings(c.settings);
    TMachineSettings read;
    read.Feed = 1;
    EXPECT_EQ(dialog.ReadSettings(read), "") << c.what;
    EXPECT_EQ(read, c.settings) << c.what;
  }
  EXPECT_EQ(dialog.PostBox->ItemIndex(), 2);
  EXPECT_EQ(dialog.FeedEdit->Text(), "40");
  dialog.ShowSettings({});
  EXPECT_EQ(dialog.PostBox->ItemIndex(), 0);
  EXPECT_EQ(dialog.SpindleEdit->Text(), "");
  EXPECT_EQ(dialog.OrderBox->ItemIndex(), 0);
  EXPECT_EQ(dialog.ToolDiameterEdit->Text(), "");
  EXPECT_EQ(dialog.SideBox->ItemIndex(), 0) << "on the lines";
}

TEST_F(SettingsTest, ARefusedValueKeepsTheDialogOpenAndSaysWhy) {
  TFrmSettings dialog;
  const struct {
    TEdit* TFrmSettings::*field;
    const char* text;
    const char* error;
  } cases[] = {
      {&TFrmSettings::FeedEdit, "-5", "Feed: must be above 0"},
      {&TFrmSettings::FeedEdit, "", "Feed: not a number"},
      {&TFrmSettings::StepDownEdit, "0", "Step-down: must be at least 0.0001"},
      {&TFrmSettings::SafeZEdit, "high", "Safe Z: not a number"},
      {&TFrmSettings::ToolDiameterEdit, "0", "Tool diameter: must be above 0"},
      {&TFrmSettings::AccelEdit, "0", "Accel (mm/s\xc2\xb2): must be above 0"},
      // Beside the lines (below), the tool's diameter is needed, as on the command line.
      {&TFrmSettings::ToolDiameterEdit, "", "Side: outside needs the tool diameter"},
      {&TFrmSettings::RampAngleEdit, "90", "Ramp angle: must be above 0 and below 90"},
      {&TFrmSettings::TabsEdit, "1.5", "Tabs per chain: must be a whole number from 1 to 1000000"},
  };
  for (const auto& c : cases) {
    dialog.ShowSettings({});
    dialog.SideBox->SetItemIndex(1);  // outside
    (dialog.*c.field)->SetText(c.text);
    TMachineSettings kept = GrblInInches();
    EXPECT_EQ(dialog.ReadSettings(kept), c.error);
    EXPECT_EQ(kept, GrblInInches()) << c.error;
  }
  dialog.ShowSettings({});
  dialog.SideBox->SetItemIndex(2);
  dialog.ToolDiameterEdit->SetText("6");
  TMachineSettings inside;
  EXPECT_EQ(dialog.ReadSettings(inside), "");
  EXPECT_EQ(inside.Side, TToolSide::Inside);
  EXPECT_EQ(inside.ToolDiameter, 6);
  // The bridge in the middle of the cut is the tab's width less the tool's diameter.
  dialog.TabWidthEdit->SetText("6");
  EXPECT_EQ(dialog.ReadSettings(inside), "Tab width: must be above the tool diameter 6");
}

// OK and Cancel in the dialog shown modally, pressed while it waits.
TEST_F(SettingsTest, OkTakesTheFieldsCancelKeepsTheSettings) {
  TFrmSettings dialog;
  struct Press {
    TFrmSettings* dialog;
    bool ok;
  };
  const auto press = [](void* data) {
    Press* p = static_cast<Press*>(data);
    if (p->ok) {
      p->dialog->FeedEdit->SetText("0");
      p->dialog->OkButton->Click();  // refused: stays open
      EXPECT_EQ(p->dialog->ErrorLabel->Caption(), "Feed: must be above 0");
      EXPECT_TRUE(p->dialog->Visible());
      p->dialog->FeedEdit->SetText("2500");
      p->dialog->OkButton->Click();
    } else {
      p->dialog->FeedEdit->SetText("7");
      p->dialog->CancelButton->Click();
    }
  };
  TMachineSettings settings;
  Press ok{&dialog, true};
  Fl::add_timeout(0.2, press, &ok);
  EXPECT_TRUE(dialog.Execute(settings));
  EXPECT_EQ(settings.Feed, 2500);
  Press cancel{&dialog, false};
  Fl::add_timeout(0.2, press, &cancel);
  EXPECT_FALSE(dialog.Execute(settings));
  EXPECT_EQ(settings.Feed, 2500);
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(SettingsTest, SettingsAreKeptInTheUsersConfigurationFolder) {
  EXPECT_EQ(PreferencesFolder(), config.string() + "/draftlux");
  EXPECT_EQ(LoadMachineSettings(), TMachineSettings{}) << "nothing kept yet";
  ASSERT_TRUE(SaveMachineSettings(GrblInInches()));
  EXPECT_TRUE(std::filesystem::exists(config / "draftlux" / "draftlux.prefs"));
  EXPECT_EQ(LoadMachineSettings(), GrblInInches());

  // A value changed by hand that is no longer valid keeps its default; the others stay.
  Fl_Preferences preferences = UserPreferences();
  Fl_Preferences(preferences, "Machine").set("feed", "-1");
  preferences.flush();
  TMachineSettings expected = GrblInInches();
  expected.Feed = 1000;
  EXPECT_EQ(LoadMachineSettings(), expected);
  // A side kept without the tool's diameter cuts on the lines.
  Fl_Preferences(preferences, "Machine").set("tool-diameter", "");
  preferences.flush();
  expected.ToolDiameter = 0;
  expected.Side = TToolSide::On;
  EXPECT_EQ(LoadMachineSettings(), expected);

  // Without XDG_CONFIG_HOME: ~/.config.
  ScopedEnvironment noXdg("XDG_CONFIG_HOME", "");
  ScopedEnvironment home("HOME", config.string());
  EXPECT_EQ(PreferencesFolder(), config.string() + "/.config/draftlux");
}

TEST_F(SettingsTest, AFolderThatCannotBeWrittenIsReported) {
  const std::string file = configuration.Folder().Write("not-a-folder", "");
  ScopedEnvironment xdgFile("XDG_CONFIG_HOME", file);
  EXPECT_FALSE(SaveMachineSettings(GrblInInches()));
  EXPECT_TRUE(SaveMachineSettings({})) << "the defaults need nothing kept";
}

}  // namespace
