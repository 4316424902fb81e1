// The main window driven in process: its controls, the import of drawings with the fit of the view,
// "G CODE", the menu and the about window.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <cmath>
#include <filesystem>

#include "app/ViewZoom.h"
#include "app/tests/WindowTest.h"
#include "drawing/tests/DxfText.h"
#include "platform/forms/BusyCursor.h"

namespace {

using testing::ElementsAre;

TEST_F(WindowTest, ControlsAreWhereTheyWereDesigned) {
  TFrmMain& main = Main();
  EXPECT_EQ(main.Caption(), "Draftlux");
  EXPECT_EQ(main.ClientWidth(), 1035);
  ExpectPlaces({
      {"POpenGL", main.POpenGL, 8, 8, 713, 633},
      {"ListBox", main.ListBox, 736, 8, 281, 241},
      {"Memo", main.Memo, 736, 256, 281, 249},
      {"Button1", main.Button1, 736, 512, 105, 49},
      {"StatusBar", main.StatusBar, 0, 647, 1035, 19},
      {"MoveBar", main.MoveBar, 736, 570, 281, 24},
  });
  EXPECT_FALSE(main.ListBox->Enabled());
  EXPECT_EQ(main.ListBox->ItemHeight(), 13);
  EXPECT_EQ(main.Memo->Lines()->Count(), 1);
  EXPECT_EQ(main.Memo->Lines()->Strings(0), "Memo");
  EXPECT_EQ(main.Button1->Caption(), "G CODE");
  // The cursor, the anchor and what the last import read.
  ASSERT_EQ(main.StatusBar->PanelCount(), 3);
  EXPECT_EQ(main.StatusBar->Panels(0)->Width(), 150);
  EXPECT_EQ(main.StatusBar->Panels(1)->Width(), 50);
  EXPECT_EQ(main.StatusBar->Panels(2)->Text(), "");
  EXPECT_EQ(main.TmOpenGL->Interval(), 1u);

  // The menu bar: File (New File, Load File, Import DXF, Save G-code..., Recent, Open G-code...),
  // Draw, View (Tool path, Layer colours, Program), Settings (Machine..., Job...), About.
  TMenuItem* bar = main.MainMenu->Items();
  ASSERT_EQ(bar->Count(), 5);
  EXPECT_EQ(bar->Items(0), main.File);
  EXPECT_EQ(main.File->Caption(), "File");
  ASSERT_EQ(main.File->Count(), 6);
  EXPECT_EQ(main.N1->Caption(), "New File");
  EXPECT_EQ(main.N2->Caption(), "Load File");
  EXPECT_EQ(main.Open->Caption(), "Import DXF");
  EXPECT_EQ(main.SaveGCode1->Caption(), "Save G-code...");
  EXPECT_EQ(main.SaveGCode1->ShortCut(), TextToShortCut("Ctrl+S"));
  EXPECT_EQ(main.Recent1->Caption(), "Recent");
  EXPECT_FALSE(main.Recent1->Enabled());  // nothing opened yet
  EXPECT_EQ(main.OpenGCode1->Caption(), "Open G-code...");
  EXPECT_EQ(bar->Items(1), main.Deaw);
  EXPECT_EQ(main.Deaw->Caption(), "Draw");
  EXPECT_EQ(bar->Items(2), main.View1);
  EXPECT_EQ(main.View1->Caption(), "View");
  ASSERT_EQ(main.View1->Count(), 3);
  for (TMenuItem* check : {main.ToolPath1, main.LayerColours1, main.Program1}) {
    EXPECT_TRUE(check->AutoCheck) << check->Caption();
    EXPECT_FALSE(check->Checked()) << check->Caption();
  }
  EXPECT_EQ(main.ToolPath1->Caption(), "Tool path");
  EXPECT_EQ(main.LayerColours1->Caption(), "Layer colours");
  EXPECT_EQ(main.Program1->Caption(), "Program");
  EXPECT_EQ(bar->Items(3), main.Settings1);
  ASSERT_EQ(main.Settings1->Count(), 2);
  EXPECT_EQ(main.Machine1->Caption(), "Machine...");
  EXPECT_EQ(main.Job1->Caption(), "Job...");
  EXPECT_EQ(bar->Items(4), main.About1);
  EXPECT_EQ(main.About1->Caption(), "About");
  main.N1->Click();  // no action
  main.Deaw->Click();
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(WindowTest, ShowingTheWindowMakesTheViewReady) {
  TFrmMain& main = Main();
  EXPECT_TRUE(messages.empty());
  EXPECT_NE(main.DeviceContext, nullptr);
  EXPECT_FLOAT_EQ(main.Zoom, 10);
  EXPECT_NE(main.ListNumber, 0u);
  EXPECT_EQ(main.WheelSteps, 0);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_THAT(viewport, ElementsAre(0, 0, 713, 633));
  GLdouble projection[16];
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  EXPECT_NEAR(1 / projection[0], 10.0 * 713 / 633, 1e-5);
  EXPECT_NEAR(1 / projection[5], 10, 1e-6);
  GLfloat pointSize = 0;
  glGetFloatv(GL_POINT_SIZE, &pointSize);
  EXPECT_EQ(pointSize, 5);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  Tick();
  EXPECT_TRUE(glIsList(main.ListNumber));
  EXPECT_TRUE(ListStrips(main).empty());  // nothing read: the view is black
  EXPECT_EQ(main.StatusBar->Panels(1)->Text(), "0");
}

TEST_F(WindowTest, ImportListsTheEntitiesAndFitsTheView) {
  dxftext::TempFolder folder;
  const std::string first = folder.Write("first.dxf", dxftext::Drawing(dxftext::Line(0, 0, 10.5, 20)));
  Main().ImportDrawing(first);
  EXPECT_THAT(ListLines(), ElementsAre("1,0,0,10.5,20"));
  EXPECT_EQ(Main().Zoom, 22.0f);

  // A second drawing replaces the first; extents 100..110 give 1.1 x 10.
  const std::string second = folder.Write(
      "second.dxf", dxftext::Drawing(dxftext::Line(100, 100, 110, 100) + dxftext::Line(110, 100, 110, 110)));
  Main().ImportDrawing(second);
  EXPECT_THAT(ListLines(), ElementsAre("1,100,100,110,100", "1,110,100,110,110"));
  EXPECT_FLOAT_EQ(Main().Zoom, 11.0f);

  // A cancelled dialog lists the same drawing again, once, and fits it again.
  Main().Zoom = 3;
  Main().ImportDrawing("");
  EXPECT_THAT(ListLines(), ElementsAre("1,100,100,110,100", "1,110,100,110,110"));
  EXPECT_FLOAT_EQ(Main().Zoom, 11.0f);
  GLdouble projection[16];
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  EXPECT_NEAR(1 / projection[5], 11, 1e-5);
}

TEST_F(WindowTest, TheFitTakesTheDrawingsSizeWhereverItLies) {
  const struct {
    double minX, minY, maxX, maxY;
    float zoom;
  } cases[] = {
      {0, 0, 10.5, 20, 22},             // at the origin
      {100, 100, 110, 110, 11},         // away from it
      {-50, -20, -10, -5, 44},          // all negative
      {-1e3, 5, 1e3, 6, 2200},          // wide
      {7, 7, 7, 7, 10},                 // a single point: no size, the zoom stays
      {0, 0, 0, 0, 10},                 // nothing read: the zoom stays
      {-1e308, 0, 1e308, 0, kMaxZoom},  // beyond what a view can show
  };
  for (const auto& c : cases) {
    Main().Zoom = 10;
    Show({}, c.minX, c.minY, c.maxX, c.maxY);
    EXPECT_FLOAT_EQ(Main().Zoom, c.zoom) << c.minX << " " << c.maxX;
    EXPECT_TRUE(std::isfinite(Main().Zoom));
  }
}

TEST_F(WindowTest, ADrawingIsCentredOnTheView) {
  // A frame from (100, 40) to (160, 80): its middle must come out in the middle of the panel.
  std::vector<TCadData> frame(2);
  frame[0].Kind = frame[1].Kind = ekLine;
  frame[0].X1 = 100, frame[0].Y1 = 40, frame[0].X2 = 160, frame[0].Y2 = 80;
  frame[1].X1 = 100, frame[1].Y1 = 80, frame[1].X2 = 160, frame[1].Y2 = 40;
  Show(frame, 100, 40, 160, 80);
  EXPECT_FLOAT_EQ(Main().Zoom, 66);

  // In the panel's own view: window coordinates of what BuildDisplayList draws.
  GLdouble modelView[16], projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  std::vector<GLfloat> buffer(4096);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
  glRenderMode(GL_FEEDBACK);
  Main().BuildDisplayList();
  ASSERT_EQ(glRenderMode(GL_RENDER), 10);  // two segments
  // Both diagonals cross in the middle of the 713 x 633 view and span 60 / (2 x 66) of its height.
  EXPECT_NEAR((buffer[1] + buffer[3]) / 2, 713 / 2.0, 0.01);
  EXPECT_NEAR((buffer[2] + buffer[4]) / 2, 633 / 2.0, 0.01);
  EXPECT_NEAR(buffer[3] - buffer[1], 60.0 / 132 * 633, 0.01);
  EXPECT_NEAR(buffer[4] - buffer[2], 40.0 / 132 * 633, 0.01);
}

// A file that cannot be read, or is no drawing: an alert naming it, and the drawing shown before
// stays shown, listed and cut.
TEST_F(WindowTest, AFileThatCannotBeReadIsReportedAndTheDrawingStays) {
  dxftext::TempFolder folder;
  Main().ImportDrawing(folder.Write("plate.dxf", dxftext::Drawing(dxftext::Line(0, 0, 1, 1))));
  const std::vector<AnsiString> program = Main().Dxf->GCode;
  const std::string summary = Main().StatusBar->Panels(2)->Text();
  const std::string cases[] = {
      (folder.Path() / "missing.dxf").string(),
      folder.Write("empty.dxf", ""),
      folder.Write("words.dxf", "not a drawing\n"),
      folder.Write("value.dxf", dxftext::Drawing(dxftext::Group(0, "LINE") + dxftext::Group(10, "ten"))),
  };
  for (const std::string& bad : cases) {
    exceptions.clear();
    Guarded([&] { Main().ImportDrawing(bad); });
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_THAT(exceptions[0], testing::HasSubstr(bad));
    EXPECT_THAT(ListLines(), ElementsAre("1,0,0,1,1"));
    EXPECT_EQ(Main().Dxf->GCode, program);
    EXPECT_EQ(Main().StatusBar->Panels(2)->Text(), summary);
    EXPECT_FALSE(TBusyCursor::Shown());  // no hourglass left behind
    EXPECT_TRUE(Main().Visible());
  }
}

TEST_F(WindowTest, TheStatusBarSaysWhatAnImportRead) {
  // An example as a user opens it: its name and entity count come first.
  const std::filesystem::path plate = dxftext::SourceDir() / "examples" / "plate.dxf";
  TDxf_Class read;
  read.ReadDxf(plate.string());
  Main().ImportDrawing(plate.string());
  EXPECT_THAT(Main().StatusBar->Panels(2)->Text(),
              testing::StartsWith("plate.dxf: " + std::to_string(read.Entities.size()) + " entities, "));

  // A square outline and a line apart from it: two chains.
  dxftext::TempFolder folder;
  Main().ImportDrawing(
      folder.Write("square.dxf", dxftext::Drawing(dxftext::Polyline({{0, 0}, {5, 0}, {5, 5}, {0, 5}}, 1) +
                                                  dxftext::Line(10, 0.5, 12, 0.25))));
  EXPECT_EQ(Main().StatusBar->Panels(2)->Text(),
            "square.dxf: 2 entities, 2 chains; X 0 to 12; Y 0 to 5; units not given");
  EXPECT_FALSE(TBusyCursor::Shown());

  // The units the header names, and what the read left out.
  Main().ImportDrawing(folder.Write(
      "mm.dxf", dxftext::Pairs("0|SECTION|2|HEADER|9|$INSUNITS|70|4|0|ENDSEC") +
                    dxftext::Drawing(dxftext::Line(0, 0, 1, 1) + dxftext::Group(0, "TEXT") +
                                     dxftext::Group(0, "TEXT") + dxftext::Group(0, "DIMENSION"))));
  EXPECT_EQ(Main().StatusBar->Panels(2)->Text(),
            "mm.dxf: 1 entity, 1 chain; X 0 to 1; Y 0 to 1; mm; skipped 2 TEXT, 1 DIMENSION");
}

TEST_F(WindowTest, GCodeFillsTheMemo) {
  Main().Button1->Click();  // before any drawing: the memo is emptied
  EXPECT_EQ(Main().Memo->Lines()->Count(), 0);

  dxftext::TempFolder folder;
  Main().ImportDrawing(
      folder.Write("square.dxf", dxftext::Drawing(dxftext::Polyline({{0, 0}, {5, 0}, {5, 5}}, 1))));
  Main().Button1->Click();
  const std::vector<AnsiString>& program = Main().Dxf->GCode;
  ASSERT_FALSE(program.empty());
  ASSERT_EQ(Main().Memo->Lines()->Count(), static_cast<int>(program.size()));
  for (size_t i = 0; i < program.size(); ++i)
    EXPECT_EQ(Main().Memo->Lines()->Strings(static_cast<int>(i)), program[i]);
  Main().Button1->Click();  // again: the same lines, not twice
  EXPECT_EQ(Main().Memo->Lines()->Count(), static_cast<int>(program.size()));
}

TEST_F(WindowTest, ImportDxfAsksForAFileAndACancelledDialogReadsNothing) {
  dxftext::TempFolder folder;
  Main().ImportDrawing(folder.Write("one.dxf", dxftext::Drawing(dxftext::Line(0, 0, 3, 4))));
  // Whoever shows up modal (the file dialog) is closed with its close box, as a user cancels it.
  Fl::add_timeout(0.2, [](void*) {
    if (Fl_Window* dialog = Fl::modal()) dialog->do_callback();
  });
  Main().Open->Click();
  EXPECT_TRUE(exceptions.empty());
  EXPECT_THAT(ListLines(), ElementsAre("1,0,0,3,4"));
  EXPECT_FLOAT_EQ(Main().Zoom, 4.4f);
}

TEST_F(WindowTest, TheAboutWindowIsCentredOnTheMainWindow) {
  EXPECT_EQ(About().Caption(), "Information");
  EXPECT_EQ(About().ClientWidth(), 348);
  EXPECT_EQ(About().ClientHeight(), 173);
  EXPECT_EQ(About().Image1->Left(), 3);
  EXPECT_EQ(About().Image1->Top(), 3);
  EXPECT_EQ(About().Image1->PictureWidth(), 342);
  EXPECT_EQ(About().Image1->PictureHeight(), 167);
  EXPECT_EQ(About().Image1->PictureDepth(), 3);
  EXPECT_EQ(About().Image1->Width(), 342);
  EXPECT_EQ(About().Image1->Height(), 167);

  // Half pixels are dropped. (FLTK keeps windows on the screen, so truncation toward zero cannot be
  // told from rounding down here.)
  const struct { int left, top; } mains[] = {{100, 50}, {101, 51}};
  for (const auto& m : mains) {
    Main().SetPosition(m.left, m.top);
    ASSERT_TRUE(WaitUntil([&] { return Main().Left() == m.left; }));
    struct Seen {
      TFrmInformation* about;
      int left = 0, top = 0;
      bool shown = false;
    } seen{&About()};
    Fl::add_timeout(
        0.2,
        [](void* data) {
          auto* s = static_cast<Seen*>(data);
          s->shown = s->about->Visible();
          s->left = s->about->Left();
          s->top = s->about->Top();
          s->about->Hide();
        },
        &seen);
    Main().About1->Click();
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.left, static_cast<int>(m.left + Main().Width() * 0.5 - About().Width() * 0.5)) << m.left;
    EXPECT_EQ(seen.top, static_cast<int>(m.top + Main().Height() * 0.5 - About().Height() * 0.5)) << m.top;
    EXPECT_FALSE(About().Visible());
  }
}

}  // namespace
