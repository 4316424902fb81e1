// The main window as a desktop user handles it, driven in process: resized, the about window closed by
// key or click, a file dropped on it, drawings opened again from "File > Recent".
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <X11/keysym.h>

#include <filesystem>

#include "app/RecentFiles.h"
#include "app/tests/WindowTest.h"

namespace {

using testing::ElementsAre;

// The top-level FLTK window of the main form.
Fl_Window* MainWindowOf(TFrmMain& main) { return fl_find(main.POpenGL->Handle()->window)->top_window(); }

TEST_F(WindowTest, AResizedWindowGivesTheViewTheRoom) {
  TFrmMain& main = Main();
  // A turn of the view, which the new projection must keep.
  main.RotateZPlus = true;
  for (int i = 0; i < 30; ++i) Tick();
  main.RotateZPlus = false;
  GLdouble turned[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, turned);

  main.SetClientSize(1235, 766);
  Settle();
  EXPECT_EQ(main.ClientWidth(), 1235);
  EXPECT_EQ(main.ClientHeight(), 766);
  ExpectPlaces({
      {"POpenGL", main.POpenGL, 8, 8, 913, 733},
      {"ListBox", main.ListBox, 936, 8, 281, 241},
      {"Memo", main.Memo, 936, 256, 281, 249},
      {"Button1", main.Button1, 936, 512, 105, 49},
      {"StatusBar", main.StatusBar, 0, 747, 1235, 19},
  });
  XWindowAttributes view{};
  XGetWindowAttributes(fl_display, main.POpenGL->Handle()->window, &view);
  EXPECT_EQ(view.width, 913);
  EXPECT_EQ(view.height, 733);

  // The projection takes the view's size: the shorter side still spans the zoom; the turn stays.
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_THAT(viewport, ElementsAre(0, 0, 913, 733));
  GLdouble projection[16], modelView[16];
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  EXPECT_NEAR(1 / projection[0], 10.0 * 913 / 733, 1e-5);
  EXPECT_NEAR(1 / projection[5], 10, 1e-6);
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(modelView[i], turned[i]) << i;

  // The wheel is taken over the whole of the larger view, and a fit uses its size.
  const int left = main.POpenGL->Left() + main.Left(), top = main.POpenGL->Top() + main.Top();
  main.FormMouseWheel(120, left + 900, top + 720);
  EXPECT_TRUE(main.ZoomInRequest);
  Tick();
  Show({}, 0, 0, 100, 50);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  EXPECT_NEAR(1 / projection[5], 110, 1e-4);
  EXPECT_NEAR(1 / projection[0], 110.0 * 913 / 733, 1e-3);

  // No smaller than a 200 pixels wide view with the list, the memo and the button beside it.
  main.SetClientSize(100, 100);
  Settle();
  EXPECT_EQ(main.POpenGL->Width(), 200);
  EXPECT_EQ(main.ListBox->Left(), 8 + 200 + 15);
  EXPECT_GE(main.StatusBar->Top(), main.Button1->Top() + main.Button1->Height());
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 200);
  // Back to the size it was designed for: every control where it was designed.
  main.SetClientSize(1035, 666);
  EXPECT_EQ(main.POpenGL->Width(), 713);
  EXPECT_EQ(main.POpenGL->Height(), 633);
  EXPECT_EQ(main.ListBox->Left(), 736);
  EXPECT_EQ(main.StatusBar->Top(), 647);
  EXPECT_TRUE(exceptions.empty());
}

// Real input from the X server's test extension, while the about window is shown modally; true when
// that closed it.
template <class Input>
bool ClosesTheAboutWindow(TFrmMain& main, TFrmInformation& about, Input input) {
  struct Pending {
    TFrmInformation* about;
    Input input;
    bool shown = false;
  } pending{&about, input};
  Fl::add_timeout(
      0.3,
      [](void* data) {
        auto* p = static_cast<Pending*>(data);
        p->shown = p->about->Visible();
        p->input();
      },
      &pending);
  // A window that stays open would hold the test forever: it is closed with its close box after a while,
  // and then it is the close box, not the input, that closed it.
  bool forced = false;
  const Fl_Timeout_Handler closeBox = [](void* data) {
    if (Fl_Window* modal = Fl::modal()) {
      *static_cast<bool*>(data) = true;
      modal->do_callback();
    }
  };
  Fl::add_timeout(3, closeBox, &forced);
  main.About1->Click();
  Fl::remove_timeout(closeBox, &forced);
  return pending.shown && !forced;
}

void PressKey(KeySym key) {
  const KeyCode code = XKeysymToKeycode(fl_display, key);
  XTestFakeKeyEvent(fl_display, code, True, CurrentTime);
  XTestFakeKeyEvent(fl_display, code, False, CurrentTime);
  XFlush(fl_display);
}

TEST_F(WindowTest, TheAboutWindowClosesWithEscapeReturnOrAClick) {
  // Without a window manager the keyboard goes to the window under the pointer.
  const auto overAbout = [&](int x, int y) {
    MovePointer(fl_xid(Fl::modal()), x, y);
    Settle(0.2);
  };
  const struct {
    const char* name;
    std::function<void()> input;
    bool closes;
  } cases[] = {
      {"Escape", [&] { overAbout(100, 100), PressKey(XK_Escape); }, true},
      {"Return", [&] { overAbout(100, 100), PressKey(XK_Return); }, true},
      {"the keypad's Enter", [&] { overAbout(100, 100), PressKey(XK_KP_Enter); }, true},
      {"a click on the picture", [&] { overAbout(100, 100), PressButton(1, true), PressButton(1, false); },
       true},
      {"a click on the border", [&] { overAbout(1, 1), PressButton(1, true), PressButton(1, false); }, true},
      {"another key", [&] { overAbout(100, 100), PressKey(XK_a); }, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClosesTheAboutWindow(Main(), About(), c.input), c.closes) << c.name;
    EXPECT_FALSE(About().Visible()) << c.name;
  }
  EXPECT_TRUE(exceptions.empty());
  // Escape closes only the about window: the main window stays.
  MovePointer(Main().POpenGL->Handle()->window, 50, 50);
  Settle(0.2);
  PressKey(XK_Escape);
  Settle(0.3);
  EXPECT_TRUE(Main().Visible());
}

// A drop as FLTK delivers it to the window: the drag over it, the release, then the dropped text; the
// form takes the files once the drop is over.
bool Drop(Fl_Window* window, const std::string& text) {
  Fl::e_x = 300;
  Fl::e_y = 300;
  const bool taken =
      window->handle(FL_DND_ENTER) && window->handle(FL_DND_DRAG) && window->handle(FL_DND_RELEASE);
  std::string pasted = text;
  Fl::e_text = pasted.data();
  Fl::e_length = static_cast<int>(pasted.size());
  if (taken) window->handle(FL_PASTE);
  Fl::e_text = nullptr;
  Fl::e_length = 0;
  Settle();
  return taken;
}

TEST_F(WindowTest, ADroppedFileIsImportedAsImportDxfWould) {
  dxftext::TempFolder folder;
  const std::string file = folder.Write("drop me.dxf", dxftext::Drawing(dxftext::Line(0, 0, 3, 4)));
  const std::string other = folder.Write("other.dxf", dxftext::Drawing(dxftext::Line(1, 1, 2, 2)));
  Fl_Window* window = MainWindowOf(Main());

  // A file manager's URI list, escaped; the first file is the one opened.
  const std::string uri = "file://" + (folder.Path() / "drop%20me.dxf").string();
  ASSERT_TRUE(Drop(window, uri + "\r\nfile://" + other + "\r\n"));
  EXPECT_THAT(ListLines(), ElementsAre("1,0,0,3,4"));
  EXPECT_FLOAT_EQ(Main().Zoom, 4.4f);
  EXPECT_THAT(Main().StatusBar->Panels(2)->Text(), testing::StartsWith("drop me.dxf: 1 entity, 1 chain"));
  EXPECT_EQ(RecentFiles().front(), file);

  // A file that cannot be read: the same message as from the menu; the drawing stays.
  ASSERT_TRUE(Drop(window, "file://" + (folder.Path() / "gone.dxf").string()));
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_THAT(exceptions[0], testing::HasSubstr("gone.dxf"));
  EXPECT_THAT(ListLines(), ElementsAre("1,0,0,3,4"));

  // Text that names no local file opens nothing.
  ASSERT_TRUE(Drop(window, "https://example.org/plate.dxf"));
  EXPECT_EQ(exceptions.size(), 1u);
  EXPECT_THAT(ListLines(), ElementsAre("1,0,0,3,4"));
}

TEST_F(WindowTest, RecentOffersTheLastFiveDrawingsAcrossSessions) {
  dxftext::TempFolder folder;
  std::vector<std::string> files;
  for (int i = 0; i < 7; ++i)
    files.push_back(
        folder.Write("d" + std::to_string(i) + ".dxf", dxftext::Drawing(dxftext::Line(0, 0, i + 1, 1))));
  for (const std::string& file : files) Main().ImportDrawing(file);
  // Opened again: to the head, not twice.
  Main().ImportDrawing(files[4]);

  const auto captions = [](TMenuItem* recent) {
    std::vector<std::string> all;
    for (int i = 0; i < recent->Count(); ++i) all.push_back(recent->Items(i)->Caption());
    return all;
  };
  const std::vector<std::string> expected = {files[4], files[6], files[5], files[3], files[2]};
  EXPECT_TRUE(Main().Recent1->Enabled());
  EXPECT_EQ(captions(Main().Recent1), expected);

  // A later session offers the same, and choosing one opens it.
  TFrmMain next;
  EXPECT_EQ(captions(next.Recent1), expected);
  Main().Recent1->Items(3)->Click();
  EXPECT_THAT(ListLines(), ElementsAre("1,0,0,4,1"));
  EXPECT_EQ(captions(Main().Recent1).front(), files[3]);

  // A relative name is kept as the absolute path it named.
  const std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  Main().ImportDrawing("d0.dxf");
  std::filesystem::current_path(cwd);
  EXPECT_EQ(captions(Main().Recent1).front(), files[0]);
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
