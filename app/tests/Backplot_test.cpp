// View > Program and File > Open G-code: the program's moves read back and drawn, the slider and the
// memo stepping through them with the tool's marker, the estimate in the status bar, and a program
// the reader refuses told while the window keeps what it had.
#include "app/tests/WindowTest.h"
// X11's names (None, ...) after the window's headers, whose enums use them.
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "drawing/tests/DxfText.h"

namespace {

constexpr const char* kProgram =
    "G21 G90\nG0 Z5\nG0 X10 Y10\nG1 Z-1 F100\nG1 X60 Y10\nG1 X60 Y40\nG0 Z5\nM2\n";

// The centre of the marker's pixels on the view as the X server shows it; false when there are none.
bool MarkerCentre(TFrmMain& main, double& column, double& row) {
  const Window view = main.POpenGL->Handle()->window;
  XImage* image = XGetImage(fl_display, view, 0, 0, static_cast<unsigned>(main.POpenGL->Width()),
                            static_cast<unsigned>(main.POpenGL->Height()), AllPlanes, ZPixmap);
  if (!image) return false;
  double sumX = 0, sumY = 0, count = 0;
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      if ((pixel >> 16 & 0xff) > 200 && (pixel >> 8 & 0xff) < 60 && (pixel & 0xff) > 200) {
        sumX += x, sumY += y, ++count;
      }
    }
  XDestroyImage(image);
  if (count == 0) return false;
  column = sumX / count, row = sumY / count;
  return true;
}

TEST_F(WindowTest, AnOpenedProgramIsSteppedWithTheMarkerAtEachMovesEnd) {
  dxftext::TempFolder folder;
  Main().OpenProgram(folder.Write("part.ngc", kProgram));
  Tick();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Main().Memo->Text(), kProgram);
  EXPECT_TRUE(Main().Program1->Checked());
  EXPECT_TRUE(Main().Dxf->Entities.empty()) << "the program alone";
  ASSERT_EQ(Main().MoveBar->Max(), 6);
  EXPECT_EQ(std::string(Main().StatusBar->Panels(2)->Text()).rfind("Estimate ", 0), 0u)
      << Main().StatusBar->Panels(2)->Text();
  EXPECT_NE(std::string(Main().StatusBar->Panels(2)->Text()).find("cutting 86.000 mm"), std::string::npos)
      << Main().StatusBar->Panels(2)->Text();

  // Where the view shows a program point: fitted to the moves (0, 0 to 60, 40), centred, no pan.
  const double width = Main().POpenGL->Width(), height = Main().POpenGL->Height();
  const double pixels = (width > height ? height : width) / (2 * Main().Zoom);
  const auto column = [&](double x) { return width / 2 + (x - 30) * pixels; };
  const auto row = [&](double y) { return height / 2 - (y - 20) * pixels; };

  // Each step: the marker at the end of the move, the memo on its line.
  const struct {
    int step;
    double x, y;
    int line;
  } steps[] = {{5, 60, 40, 5}, {4, 60, 10, 4}, {2, 10, 10, 2}};
  for (const auto& s : steps) {
    Main().MoveBar->SetPosition(s.step);
    Main().MoveBar->Change();
    EXPECT_TRUE(Main().ViewChanged);
    Tick();
    EXPECT_EQ(Main().Memo->CaretLine(), s.line) << "step " << s.step;
    double c = 0, r = 0;
    ASSERT_TRUE(MarkerCentre(Main(), c, r)) << "step " << s.step;
    EXPECT_NEAR(c, column(s.x), 2) << "step " << s.step;
    EXPECT_NEAR(r, row(s.y), 2) << "step " << s.step;
  }

  // The keys Right and Left step while the slider has the keyboard (without a window manager, the
  // keyboard goes to the window under the pointer).
  Main().MoveBar->SetFocus();
  MovePointer(Main().POpenGL->Handle()->window, 20, 20);
  Settle(0.2);
  for (const auto& [key, step, line] :
       {std::tuple{XK_Right, 3, 3}, std::tuple{XK_Right, 4, 4}, std::tuple{XK_Left, 3, 3}}) {
    const KeyCode code = XKeysymToKeycode(fl_display, key);
    XTestFakeKeyEvent(fl_display, code, True, CurrentTime);
    XTestFakeKeyEvent(fl_display, code, False, CurrentTime);
    XFlush(fl_display);
    Settle(0.2);
    EXPECT_EQ(Main().MoveBar->Position(), step);
    EXPECT_EQ(Main().Memo->CaretLine(), line) << "step " << step;
  }

  // A click on a line of the memo: the marker after that line's moves.
  Main().Memo->SelectLine(3);
  Main().MemoClick();
  EXPECT_EQ(Main().MoveBar->Position(), 3);
  Main().Memo->SelectLine(0);
  Main().MemoClick();
  EXPECT_EQ(Main().MoveBar->Position(), 0) << "before the first move";
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(WindowTest, AProgramTheReaderRefusesIsToldAndTheWindowKeepsWhatItHad) {
  dxftext::TempFolder folder;
  const std::string good = folder.Write("part.ngc", kProgram);
  Main().OpenProgram(good);
  const std::string bad = folder.Write("bad.ngc", "G21\nG18 G2 X1 Z1 I1\n");
  Main().OpenProgram(bad);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], bad + ":2: G18: only the XY plane (G17) is read");
  EXPECT_EQ(Main().Memo->Text(), kProgram);
  EXPECT_EQ(std::string(Main().ProgramFile), good);
  EXPECT_EQ(Main().ProgramView.Program().Motions.size(), 6u);
}

TEST_F(WindowTest, ViewProgramReadsTheDrawingsProgramBackFromTheMemo) {
  Main().ImportDrawing((dxftext::SourceDir() / "examples" / "plate.dxf").string());
  Tick();
  double c = 0, r = 0;
  EXPECT_FALSE(MarkerCentre(Main(), c, r));
  Main().Program1->Click();
  EXPECT_TRUE(Main().Program1->Checked());
  EXPECT_TRUE(Main().MemoShowsProgram);
  const TGcodeProgram& program = Main().ProgramView.Program();
  ASSERT_FALSE(program.Motions.empty());
  EXPECT_EQ(Main().MoveBar->Max(), static_cast<int>(program.Motions.size()));
  EXPECT_EQ(Main().MoveBar->Position(), Main().MoveBar->Max()) << "the whole program at first";
  EXPECT_EQ(std::string(Main().StatusBar->Panels(2)->Text()).rfind("Estimate ", 0), 0u);
  Tick();
  EXPECT_TRUE(MarkerCentre(Main(), c, r));
  Main().Program1->Click();
  EXPECT_FALSE(Main().Program1->Checked());
  Tick();
  EXPECT_FALSE(MarkerCentre(Main(), c, r)) << "the drawing stays in its red";
  EXPECT_TRUE(exceptions.empty());
  EXPECT_TRUE(messages.empty());
}

}  // namespace
