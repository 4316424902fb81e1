// The real program on a desktop with a window manager (openbox), driven with xdotool as a user drives
// it, and judged by what the screen shows: the view grows with the window, the about window closes as
// desktop windows do, the tool path shows in its colour only while checked, a dropped file opens.
// The session's header first: GoogleTest before Xlib.
// clang-format off
#include "app/tests/DesktopSession.h"
#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
// clang-format on

#include <filesystem>

#include "app/tests/XdndSource.h"
#include "platform/forms/tests/PrivateXServer.h"

namespace {

const PrivateXServer server;

const std::string kPlate = (dxftext::SourceDir() / "examples" / "plate.dxf").string();

bool Black(Rgb c) { return c.r < 20 && c.g < 20 && c.b < 20; }
bool White(Rgb c) { return c.r > 240 && c.g > 240 && c.b > 240; }
bool Red(Rgb c) { return c.r > 150 && c.g < 80 && c.b < 80; }
bool Cyan(Rgb c) { return c.r < 80 && c.g > 200 && c.b > 200; }
// The program view's cuts: light yellow to dark orange by depth.
bool Cut(Rgb c) { return c.r > 150 && c.g > 85 && c.b < 160; }

int Count(const Image& image, bool (*colour)(Rgb)) {
  int count = 0;
  if (!image) return -1;
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x) count += colour(ColourAt(image, x, y));
  return count;
}

// Where the menu bar shows a title, in the main window's pixels: FLTK's bar starts 6 pixels in and gives
// each title its text's width and 16 pixels, in the bar's 12-pixel font.
struct MenuBar {
  MenuBar() {
    fl_open_display();
    fl_font(FL_HELVETICA, 12);
  }
  int TitleLeft(const std::vector<std::string>& before) const {
    int x = 6;
    for (const std::string& title : before) x += static_cast<int>(fl_width(title.c_str()) + 0.5) + 16;
    return x;
  }
};

// Clicks the main window's pixel (x, y).
bool ClickAt(const DesktopSession& desktop, int x, int y) {
  return Xdotool("mousemove --window " + std::to_string(desktop.Main()) + " " + std::to_string(x) + " " +
                 std::to_string(y) + " click 1");
}

TEST(Desktop, TheViewTakesTheRoomWhenTheWindowIsMadeLarger) {
  DesktopSession desktop(kPlate);
  ASSERT_NE(desktop.Main(), 0u) << desktop.NoWindow();
  const std::string window = std::to_string(desktop.Main());
  ASSERT_TRUE(Xdotool("windowmove --sync " + window + " 0 0"));
  ASSERT_TRUE(Eventually([&] { return desktop.Attributes(desktop.View()).width == 713; }));
  Image before;
  ASSERT_TRUE(Eventually([&] {
    before = desktop.Capture(desktop.View());
    return Count(before, Red) > 0;
  }));
  const int blackBefore = Count(before, Black);
  EXPECT_GT(blackBefore, 713 * 633 * 9 / 10);

  // 200 pixels wider and 100 higher: the view takes it all.
  ASSERT_TRUE(Xdotool("windowsize --sync " + window + " 1235 791"));
  ASSERT_TRUE(Eventually([&] {
    const XWindowAttributes view = desktop.Attributes(desktop.View());
    return view.width == 913 && view.height == 733;
  })) << desktop.Attributes(desktop.View()).width;
  Image after;
  ASSERT_TRUE(Eventually([&] {
    after = desktop.Capture(desktop.View());
    return after && after->width == 913 && Count(after, Red) > 0 && Black(ColourAt(after, 905, 725));
  }));
  EXPECT_GT(Count(after, Black) - blackBefore, 200 * 633 + 100 * 713);
  // The list keeps its size at the right edge; where it was, the view is now.
  const int menu = 25, listTop = menu + 8;
  EXPECT_TRUE(Eventually([&] {
    const Image whole = desktop.Capture(desktop.Main());
    return whole && White(ColourAt(whole, 936 + 140, listTop + 200)) &&
           Black(ColourAt(whole, 736 + 140, listTop + 200)) &&
           !White(ColourAt(whole, 936 + 290, listTop + 200));  // right of the list: the window's face
  }));
}

TEST(Desktop, TheAboutWindowClosesWithEscapeReturnAClickOrTheWindowManager) {
  DesktopSession desktop("");
  ASSERT_NE(desktop.Main(), 0u) << desktop.NoWindow();
  const MenuBar bar;
  const int about = bar.TitleLeft({"File", "Draw", "View", "Settings"}) + 10;
  const struct {
    const char* name;
    std::string input;
  } ways[] = {
      {"Escape", "key Escape"},
      {"Return", "key Return"},
      {"a click", "click 1"},
      {"the window manager's close (Alt+F4)", "key alt+F4"},
  };
  for (const auto& way : ways) {
    ASSERT_TRUE(ClickAt(desktop, about, 12));
    Window information = 0;
    ASSERT_TRUE(Eventually([&] { return (information = VisibleWindow("Information")) != 0; })) << way.name;
    // Over it, and with the keyboard, as the window manager gives a new window.
    Xdotool("mousemove --window " + std::to_string(information) + " 150 80");
    Xdotool("windowactivate --sync " + std::to_string(information));
    ASSERT_TRUE(Xdotool(way.input)) << way.name;
    EXPECT_TRUE(Eventually([&] { return VisibleWindow("Information") == 0; }, 5)) << way.name;
    EXPECT_TRUE(desktop.ProgramRunning()) << way.name;
    EXPECT_NE(VisibleWindow("Draftlux"), 0u) << way.name;
  }
}

TEST(Desktop, TheToolPathIsDrawnInItsColourOnlyWhileChecked) {
  DesktopSession desktop(kPlate);
  ASSERT_NE(desktop.Main(), 0u) << desktop.NoWindow();
  ASSERT_TRUE(Eventually([&] { return Count(desktop.Capture(desktop.View()), Red) > 0; }));
  EXPECT_EQ(Count(desktop.Capture(desktop.View()), Cyan), 0);

  const MenuBar bar;
  const int view = bar.TitleLeft({"File", "Draw"});
  for (const bool checked : {true, false}) {
    ASSERT_TRUE(ClickAt(desktop, view + 10, 12));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(ClickAt(desktop, view + 20, 38));  // "Tool path", the menu's first item
    EXPECT_TRUE(Eventually([&] {
      const Image shown = desktop.Capture(desktop.View());
      return (Count(shown, Cyan) > 50) == checked && Count(shown, Red) > 0;
    })) << (checked ? "checked" : "unchecked");
  }
}

TEST(Desktop, AFileDroppedOnTheWindowIsOpened) {
  DesktopSession desktop("");
  ASSERT_NE(desktop.Main(), 0u) << desktop.NoWindow();
  ASSERT_TRUE(Eventually([&] {
    const Image shown = desktop.Capture(desktop.View());
    return shown && Count(shown, Black) == shown->width * shown->height;
  }));
  int x = 0, y = 0;
  desktop.ScreenPosition(desktop.View(), 356, 316, x, y);

  // As a file manager drops it: a URI list.
  ASSERT_TRUE(DropUriList(desktop.X(), desktop.Main(), x, y, "file://" + kPlate + "\r\n"));
  EXPECT_TRUE(Eventually([&] { return Count(desktop.Capture(desktop.View()), Red) > 200; }));

  // A file that cannot be read is reported in the exception box, as from the menu; the drawing stays.
  ASSERT_TRUE(DropUriList(desktop.X(), desktop.Main(), x, y, "file:///nowhere/gone.dxf\r\n"));
  Window box = 0;
  EXPECT_TRUE(Eventually([&] { return (box = VisibleWindow("draftlux-window")) != 0; }));
  Xdotool("windowactivate --sync " + std::to_string(box));
  Xdotool("key Return");
  EXPECT_TRUE(Eventually([&] { return VisibleWindow("draftlux-window") == 0; }, 5));
  EXPECT_GT(Count(desktop.Capture(desktop.View()), Red), 200);
  EXPECT_TRUE(desktop.ProgramRunning());
}

// A program file is opened by its name, from the command line and dropped: the view shows its moves
// alone; a drawing dropped after it takes its place.
TEST(Desktop, AProgramFileIsOpenedByItsName) {
  dxftext::TempFolder folder;
  const std::string program = folder.Write("part.NGC",
                                           "G21 G90\nG00 Z5\nG00 X0 Y0\nG01 Z-1 F300\nG01 X100 Y0\n"
                                           "G01 X100 Y60\nG01 X0 Y60\nG01 X0 Y0\nG00 Z5\nM2\n");
  DesktopSession desktop(program);
  ASSERT_NE(desktop.Main(), 0u) << desktop.NoWindow();
  EXPECT_TRUE(Eventually([&] {
    const Image shown = desktop.Capture(desktop.View());
    return Count(shown, Cut) > 200 && Count(shown, Red) == 0;
  }));

  int x = 0, y = 0;
  desktop.ScreenPosition(desktop.View(), 356, 316, x, y);
  ASSERT_TRUE(DropUriList(desktop.X(), desktop.Main(), x, y, "file://" + kPlate + "\r\n"));
  EXPECT_TRUE(Eventually([&] { return Count(desktop.Capture(desktop.View()), Red) > 200; }));
  EXPECT_TRUE(desktop.ProgramRunning());
}

}  // namespace
