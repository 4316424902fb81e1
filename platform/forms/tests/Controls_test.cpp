// The controls of the form layer: lines of list boxes and memos, buttons, status panels, timers, the
// menu, the open dialog, pictures, modal forms and the exception box.
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_Bar.H>

#include <filesystem>
#include <fstream>

#include "platform/forms/BusyCursor.h"
#include "platform/forms/Button.h"
#include "platform/forms/DroppedFiles.h"
#include "platform/forms/Image.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Memo.h"
#include "platform/forms/Menu.h"
#include "platform/forms/OpenDialog.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Timer.h"
#include "platform/forms/tests/FormsTest.h"
#include "platform/forms/tests/FormsTestSupport.h"

namespace {

using testing::ElementsAre;

// Tests the controls through their own methods and, where FLTK has a part in the result, through
// pointer events, picked menu items, pixels read back or FLTK's modal window. Calls that block
// until a window closes get their answer from a timeout armed beforehand. What a handler throws is
// expected in the `exceptions` list instead of reaching the test.
std::vector<std::string> LinesOf(TStrings* lines) {
  std::vector<std::string> all;
  for (int i = 0; i < lines->Count(); ++i) all.push_back(lines->Strings(i));
  return all;
}

TEST_F(FormsTest, AListBoxHoldsItsLinesAsGiven) {
  TForm form(300, 200);
  auto* list = new TListBox(&form, 0, 0, 200, 150);
  TStrings* items = list->Items();
  EXPECT_EQ(items->Count(), 0);
  // An FLTK browser takes a leading @ for a format code and a tab for a column break, so these
  // lines show that the list hands back exactly what it was given.
  for (const char* line : {"1,0,0,10.5,20", "@b not a format", "", "tab\there"}) items->Add(line);
  EXPECT_THAT(LinesOf(items), ElementsAre("1,0,0,10.5,20", "@b not a format", "", "tab\there"));
  // Four lines have the indices 0 to 3, so 4 is the first one past the end.
  EXPECT_THROW(items->Strings(4), std::out_of_range);
  EXPECT_THROW(items->Strings(-1), std::out_of_range);
  items->Clear();
  EXPECT_EQ(items->Count(), 0);

  list->SetItemHeight(13);
  // The height asked for is an upper limit; anything from 11 to 13 passes.
  EXPECT_LE(list->ItemHeight(), 13);
  EXPECT_GE(list->ItemHeight(), 11);
  list->SetEnabled(false);
  EXPECT_FALSE(list->Enabled());
}

// The darkest grey level in a part of a shown form's window.
int DarkestIn(Window window, int x, int y, int width, int height) {
  // ZPixmap stores whole pixel values, which the loop can split into their colours.
  XImage* image = XGetImage(fl_display, window, x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  int darkest = 255;
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) {
      const unsigned long pixel = XGetPixel(image, column, row);
      // The grey level is the mean of red, green and blue, each taken as 8 bits: 0x203040 gives
      // (32 + 48 + 64) / 3 = 48.
      darkest = std::min<int>(
          darkest, static_cast<int>(((pixel >> 16 & 0xff) + (pixel >> 8 & 0xff) + (pixel & 0xff)) / 3));
    }
  // The image belongs to the caller of XGetImage and has to be freed here.
  XDestroyImage(image);
  return darkest;
}

TEST_F(FormsTest, ADisabledListBoxShowsItsLinesInNormalText) {
  TForm form(300, 200);
  auto* list = new TListBox(&form, 0, 0, 200, 150);
  list->SetItemHeight(13);
  for (int i = 0; i < 5; ++i) list->Items()->Add("1,120,0,120,80");
  // Disabled before the form is shown, so the first painting is already that of a disabled list.
  list->SetEnabled(false);
  form.Show();
  ASSERT_TRUE(WaitUntil([&] { return form.Visible(); }));
  Settle(0.3);
  // Black text, as an enabled list shows it (greyed text is about half as dark).
  EXPECT_LT(DarkestIn(fl_xid(Fl::first_window()), 4, 4, 120, 60), 40);
  EXPECT_FALSE(list->Enabled());
}

TEST_F(FormsTest, AMemoCountsLinesAsTheyWereAdded) {
  TForm form(300, 200);
  auto* memo = new TMemo(&form, 0, 0, 200, 150);
  TStrings* lines = memo->Lines();
  EXPECT_EQ(lines->Count(), 0);
  memo->SetText("Memo");  // a last line without its line end still counts
  EXPECT_THAT(LinesOf(lines), ElementsAre("Memo"));
  lines->Add("G90");
  EXPECT_THAT(LinesOf(lines), ElementsAre("Memo", "G90"));
  // Add must close the open line first; otherwise the text would read "MemoG90".
  EXPECT_EQ(memo->Text(), "Memo\nG90\n");
  lines->Clear();
  // An empty line counts as a line of its own, also as the first one after Clear.
  lines->Add("");
  lines->Add("G01 X1");
  EXPECT_THAT(LinesOf(lines), ElementsAre("", "G01 X1"));
  EXPECT_THROW(lines->Strings(2), std::out_of_range);
  // Leaves the last line open again, so AddStrings has to close it just as Add did.
  memo->SetText("Memo");
  lines->AddStrings({"G90", "", "G01 Z30"});  // all at once, as one by one
  EXPECT_THAT(LinesOf(lines), ElementsAre("Memo", "G90", "", "G01 Z30"));
  // An empty batch adds nothing, not even a line end.
  lines->AddStrings({});
  EXPECT_EQ(memo->Text(), "Memo\nG90\n\nG01 Z30\n");
}

TEST_F(FormsTest, AButtonClickedWithTheMouseRunsItsHandler) {
  TForm form(200, 100);
  auto* button = new TButton(&form, 20, 30, 105, 49, "G CODE");
  button->SetFont({13, 0xff0000, true});
  int clicks = 0;
  button->OnClick = [&] { ++clicks; };
  form.Show();
  ASSERT_TRUE(WaitUntil([&] { return form.Visible(); }));
  Settle();
  Window frame = fl_xid(Fl::first_window());
  // The point lies inside the button, which spans 20 to 125 across and 30 to 79 down.
  MovePointer(frame, 40, 50);
  PressButton(1, true);
  PressButton(1, false);
  // The click travels through the X server and FLTK's event loop, so its effect has to be waited
  // for.
  ASSERT_TRUE(WaitUntil([&] { return clicks == 1; }));
  EXPECT_EQ(button->Caption(), "G CODE");

  button->OnClick = [] { throw 42; };  // not even a std::exception: shown with an empty message
  button->Click();
  EXPECT_THAT(exceptions, ElementsAre(""));
}

TEST_F(FormsTest, StatusPanelsKeepTheirTexts) {
  TForm form(400, 50);
  auto* bar = new TStatusBar(&form, 0, 31, 400, 19);
  TStatusPanel* cursor = bar->AddPanel(150, taCenter);
  TStatusPanel* anchor = bar->AddPanel(50, taLeftJustify);
  EXPECT_EQ(bar->PanelCount(), 2);
  EXPECT_EQ(bar->Panels(0), cursor);
  EXPECT_EQ(cursor->Width(), 150);
  // The last panel's box reaches to the bar's end, 400 - 150 = 250 pixels wide, yet Width still
  // gives the 50 asked for.
  EXPECT_EQ(anchor->Width(), 50);
  cursor->SetText("1.500 ,-2.000 ,0.000");
  anchor->SetText("0");
  EXPECT_EQ(cursor->Text(), "1.500 ,-2.000 ,0.000");
  EXPECT_EQ(anchor->Text(), "0");
  EXPECT_THROW(bar->Panels(2), std::out_of_range);
}

TEST(TimerPeriod, AnIntervalBelowTheSystemTickWaitsOneTick) {
  // A tick is 15.625 ms, so 15 is raised to it and 16 is the first whole number of milliseconds
  // that stands as given.
  const struct {
    unsigned milliseconds;
    double seconds;
  } cases[] = {{1, 1.0 / 64}, {15, 1.0 / 64}, {16, 0.016}, {100, 0.1}, {1000, 1.0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(TimerPeriod(c.milliseconds), c.seconds) << c.milliseconds;
}

TEST_F(FormsTest, ATimerTicksWhileEnabledAndSurvivesItsHandlersExceptions) {
  TForm form(100, 100);
  auto* timer = new TTimer(&form);
  EXPECT_FALSE(timer->Enabled());
  EXPECT_EQ(timer->Interval(), 1000u);
  int ticks = 0;
  timer->OnTimer = [&] {
    // Only the second tick throws. The timer renews its timeout before calling the handler, so the
    // ticks go on to four with a single exception recorded.
    if (++ticks == 2) throw std::runtime_error("tick two");
  };
  // Setting the interval of a disabled timer must not start it.
  timer->SetInterval(1);
  Settle(0.1);
  EXPECT_EQ(ticks, 0);  // not enabled
  timer->SetEnabled(true);
  ASSERT_TRUE(WaitUntil([&] { return ticks >= 4; }));
  EXPECT_THAT(exceptions, ElementsAre("tick two"));
  timer->SetEnabled(false);
  const int stopped = ticks;
  Settle(0.1);
  EXPECT_EQ(ticks, stopped);
  // Enabled again so that a timeout is pending at the delete; the destructor must remove it, or
  // FLTK would call Tick with a dangling pointer.
  timer->SetEnabled(true);
  delete timer;  // a deleted timer ticks no more
  Settle(0.1);
  EXPECT_EQ(ticks, stopped);
}

TEST_F(FormsTest, TheMenuBarRunsTheChosenItem) {
  TForm form(300, 100);
  auto* menu = new TMainMenu(&form);
  TMenuItem* file = menu->Add(nullptr, "File");
  TMenuItem* open = menu->Add(file, "Import DXF");
  // In an FLTK menu path a slash opens a submenu and a leading underscore draws a divider; here
  // both must stay plain parts of the caption.
  TMenuItem* slashed = menu->Add(file, "_A/B");
  TMenuItem* about = menu->Add(nullptr, "About");
  std::vector<std::string> chosen;
  open->OnClick = [&] { chosen.push_back("open"); };
  slashed->OnClick = [&] { chosen.push_back("slashed"); };
  about->OnClick = [&] { chosen.push_back("about"); };
  // Only File and About lie directly under the root; the other two are counted by File.
  EXPECT_EQ(menu->Items()->Count(), 2);
  EXPECT_EQ(file->Count(), 2);
  EXPECT_EQ(file->Items(1)->Caption(), "_A/B");

  // Chosen through FLTK's menu bar, where each item shows its caption as it stands.
  auto* bar = static_cast<Fl_Menu_Bar*>(form.ClientArea()->parent()->child(0));
  for (const std::string caption : {"Import DXF", "_A/B", "About"}) {
    const Fl_Menu_Item* item = nullptr;
    // FLTK keeps the whole menu in one flat array, where a submenu's items follow its title and an
    // entry without a label ends them, hence the test for a null label.
    for (int i = 0; i < bar->size() && !item; ++i)
      if (bar->menu()[i].label() && caption == bar->menu()[i].label()) item = &bar->menu()[i];
    ASSERT_NE(item, nullptr) << caption;
    // Does what a user's choice does: FLTK makes the item current and runs its callback.
    bar->picked(item);
  }
  EXPECT_THAT(chosen, ElementsAre("open", "slashed", "about"));
}

// The FLTK item that shows `caption`.
const Fl_Menu_Item* FlItem(Fl_Menu_Bar* bar, const std::string& caption) {
  // Finds an item at any depth of the flat array. Look it up again after each change to the menu,
  // since the bar is made anew and an older pointer may no longer hold.
  for (int i = 0; i < bar->size(); ++i)
    if (bar->menu()[i].label() && caption == bar->menu()[i].label()) return &bar->menu()[i];
  return nullptr;
}

TEST_F(FormsTest, MenuItemsAreTickedDisabledAndMadeAnew) {
  TForm form(300, 100);
  auto* menu = new TMainMenu(&form);
  auto* bar = static_cast<Fl_Menu_Bar*>(form.ClientArea()->parent()->child(0));
  TMenuItem* view = menu->Add(nullptr, "View");
  TMenuItem* path = menu->Add(view, "Tool path");
  path->AutoCheck = true;
  int clicks = 0;
  path->OnClick = [&] { ++clicks; };

  // Chosen in FLTK's bar and from code alike, the tick turns over before the handler runs.
  path->OnClick = [&] {
    ++clicks;
    // The first click finds the item ticked, the second finds it unticked, so the tick has turned
    // before the handler looks.
    EXPECT_EQ(path->Checked(), clicks % 2 == 1);
  };
  bar->picked(FlItem(bar, "Tool path"));
  Settle();  // the bar is made anew once the callback has returned
  EXPECT_TRUE(path->Checked());
  EXPECT_TRUE(FlItem(bar, "Tool path")->value());
  path->Click();
  EXPECT_FALSE(path->Checked());
  // Read without a Settle: a change made outside FLTK's callback shows in the bar at once.
  EXPECT_FALSE(FlItem(bar, "Tool path")->value());
  path->SetChecked(true);
  EXPECT_TRUE(FlItem(bar, "Tool path")->value());
  // Two clicks only, one through the bar and one through Click; SetChecked does not run the
  // handler.
  EXPECT_EQ(clicks, 2);

  path->SetEnabled(false);
  EXPECT_FALSE(FlItem(bar, "Tool path")->active());
  path->SetEnabled(true);
  EXPECT_TRUE(FlItem(bar, "Tool path")->active());

  // A list whose items make it anew when one is chosen, as recent files do: the chosen item is gone
  // while its handler still runs.
  TMenuItem* recent = menu->Add(nullptr, "Recent");
  std::vector<std::string> opened;
  std::function<void(std::vector<std::string>)> fill = [&](std::vector<std::string> files) {
    recent->Clear();
    for (const std::string& file : files)
      menu->Add(recent, file)->OnClick = [&, file] {
        // The chosen file moves to the front and the others keep their order.
        std::vector<std::string> next{file};
        for (int i = 0; i < recent->Count(); ++i)
          if (recent->Items(i)->Caption() != file) next.push_back(recent->Items(i)->Caption());
        // Deletes every item of the list, including the one whose handler is running. The handler
        // uses its captured `file` afterwards, so Click must keep the handler alive apart from the
        // item.
        fill(next);
        opened.push_back(file);  // after the item was deleted
      };
  };
  fill({"a.dxf", "b.dxf", "c.dxf"});
  // Choosing the third of a, b, c gives c, a, b; choosing b then gives b, c, a.
  recent->Items(2)->Click();
  bar->picked(FlItem(bar, "b.dxf"));
  Settle();
  EXPECT_THAT(opened, ElementsAre("c.dxf", "b.dxf"));
  ASSERT_EQ(recent->Count(), 3);
  EXPECT_EQ(recent->Items(0)->Caption(), "b.dxf");
  EXPECT_EQ(recent->Items(1)->Caption(), "c.dxf");
  EXPECT_NE(FlItem(bar, "a.dxf"), nullptr);
  recent->Clear();
  // Clear has to reach the bar as well, not only the tree of items.
  EXPECT_EQ(FlItem(bar, "a.dxf"), nullptr);
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(FormsTest, TheHourglassShowsWhileABusyCursorLives) {
  EXPECT_FALSE(TBusyCursor::Shown());
  try {
    // Two cursors are nested, so the end of the inner one must not take the hourglass from the
    // outer one.
    const TBusyCursor outer;
    EXPECT_TRUE(TBusyCursor::Shown());
    { const TBusyCursor inner; }
    EXPECT_TRUE(TBusyCursor::Shown());  // until the outer one goes
    // Unwinding destroys the outer cursor, so a job that fails gives the pointer back too.
    throw std::runtime_error("the job failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(TBusyCursor::Shown());
}

TEST(LocalFilesOf, ReadsTheFilesOfADrop) {
  // A file is taken only when it is local and has an absolute path. Escapes are decoded, so %20
  // becomes a blank and %25 a percent sign; a cut-off or non-hexadecimal escape, or a %00, drops
  // the file as a whole. Comment lines, other hosts and other schemes yield nothing.
  const struct {
    const char* text;
    std::vector<AnsiString> files;
  } cases[] = {
      {"file:///home/op/plate.dxf\r\n", {"/home/op/plate.dxf"}},
      {"file:///a%20b/c%25d.dxf", {"/a b/c%d.dxf"}},
      {"file://localhost/x.dxf\nfile:///y.dxf\n", {"/x.dxf", "/y.dxf"}},
      {"FILE:///upper.dxf", {"/upper.dxf"}},
      {"/plain/path.dxf\n", {"/plain/path.dxf"}},
      {"# a comment\r\nfile:///z.dxf\r\n", {"/z.dxf"}},
      {"https://example.org/plate.dxf", {}},
      {"file://elsewhere.example/plate.dxf", {}},
      {"file:///bad%2", {}},
      {"file:///bad%zz", {}},
      {"file:///nul%00.dxf", {}},
      {"relative.dxf", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(LocalFilesOf(c.text), c.files) << c.text;
}

TEST_F(FormsTest, TheOpenDialogGivesTheChosenFileOrNothing) {
  TForm form(100, 100);
  TOpenDialog dialog(&form);
  dialog.Filter = "AutoCad (*.dxf)";
  // Cancelled with its close box.
  Fl::add_timeout(0.2, [](void*) {
    // Runs inside the loop of Execute, which does not return before the chooser closes; that is
    // why it is armed before the call.
    if (Fl_Window* window = Fl::modal()) window->do_callback();
  });
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(dialog.FileName, "");

  // A file chosen.
  const std::string file = (std::filesystem::temp_directory_path() / "forms-open-dialog.dxf").string();
  std::ofstream(file) << "0\nEOF\n";
  // Static because FLTK takes a plain function pointer, and a lambda that captures cannot become
  // one.
  static std::string chosen;
  chosen = file;
  Fl::add_timeout(0.2, [](void*) {
    Fl_Window* window = Fl::modal();
    // FLTK's chooser stores itself as the user data of its window, which is the way to reach the
    // one local to Execute.
    auto* chooser = static_cast<Fl_File_Chooser*>(window ? window->user_data() : nullptr);
    if (!chooser) return;
    chooser->value(chosen.c_str());
    // Hiding ends the loop in Execute and keeps the value set just before, as accepting a file
    // does.
    chooser->hide();
  });
  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName, file);
  std::filesystem::remove(file);
}

// A 3 x 2 orange picture, 24-bit colour.
constexpr unsigned char kTinyPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0x12,
    0x16, 0xf1, 0x4d, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x08, 0xd7, 0x63, 0xfc,
    0xdf, 0xc0, 0x00, 0x01, 0x4c, 0x0c, 0x30, 0x00, 0x00, 0x1c, 0x29, 0x01, 0x83, 0x58, 0x36,
    0xec, 0x58, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

TEST_F(FormsTest, AnImageTakesThePicturesSizeWhenAutoSized) {
  TForm form(100, 100);
  auto* sized = new TImage(&form, 3, 3, 50, 40);
  // Set before the load, as the control takes the picture's size from it.
  sized->AutoSize = true;
  sized->LoadPng(kTinyPng, sizeof kTinyPng);
  EXPECT_EQ(sized->PictureWidth(), 3);
  EXPECT_EQ(sized->PictureHeight(), 2);
  // 24-bit colour is three bytes a pixel.
  EXPECT_EQ(sized->PictureDepth(), 3);
  EXPECT_EQ(sized->Width(), 3);
  EXPECT_EQ(sized->Height(), 2);

  auto* fixed = new TImage(&form, 3, 3, 50, 40);
  fixed->LoadPng(kTinyPng, sizeof kTinyPng);
  // Without AutoSize the control keeps the width it was made with, whatever the picture's.
  EXPECT_EQ(fixed->Width(), 50);
  const unsigned char broken[] = {0x89, 0x50, 0x4e, 0x47, 1, 2, 3};
  EXPECT_THROW(fixed->LoadPng(broken, sizeof broken), std::runtime_error);
  EXPECT_EQ(fixed->PictureWidth(), 3);  // the picture before stays
}

TEST_F(FormsTest, AModalFormRunsTheLoopUntilItIsClosedAndShowsAgain) {
  TForm main(200, 100), dialog(100, 50);
  auto* timer = new TTimer(&main);
  int ticks = 0, shows = 0;
  timer->OnTimer = [&] { ++ticks; };
  timer->SetInterval(1);
  timer->SetEnabled(true);
  dialog.OnShow = [&] { ++shows; };
  // The second round proves that a form hidden once can be shown modally again and that OnShow
  // runs on each showing.
  for (int round = 1; round <= 2; ++round) {
    // Starts from zero each round, so the count below comes from this ShowModal alone.
    ticks = 0;
    // Armed first because ShowModal blocks until the form is hidden. 0.3 seconds leave room for
    // about 19 ticks of 1/64 second.
    Fl::add_timeout(
        0.3, [](void* form) { static_cast<TForm*>(form)->Hide(); }, &dialog);
    dialog.ShowModal();
    EXPECT_FALSE(dialog.Visible());
    EXPECT_EQ(shows, round);
    EXPECT_GT(ticks, 0) << "the other form's timer goes on meanwhile";
  }
}

}  // namespace
