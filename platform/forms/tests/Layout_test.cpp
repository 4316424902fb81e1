// Forms and controls where they were designed, on the X server; the panel's native window and its visual.
#include "platform/forms/ListBox.h"
#include "platform/forms/Menu.h"
#include "platform/forms/Panel.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/tests/FormsTest.h"
#include "platform/forms/tests/FormsTestSupport.h"
#include "platform/win/PixelFormat.h"

namespace {

// Asks the X server itself, so the tests check the real window and not the toolkit's record of it.
// The x and y in the result are relative to the parent window.
XWindowAttributes AttributesOf(Window window) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(fl_display, window, &attributes);
  return attributes;
}

TEST_F(FormsTest, ControlsSitAtTheirDesignedPlacesBelowTheMenuBar) {
  TForm form(300, 200);
  form.SetCaption("Layout");
  auto* menu = new TMainMenu(&form);
  menu->Add(nullptr, "File");
  auto* panel = new TPanel(&form, 8, 8, 100, 80);
  auto* list = new TListBox(&form, 120, 8, 100, 80);
  auto* status = new TStatusBar(&form, 0, 181, 300, 19);
  EXPECT_EQ(panel->Handle(), nullptr);  // no native window before the form is shown

  form.SetPosition(40, 30);
  form.Show();
  ASSERT_TRUE(WaitUntil([&] { return form.Visible(); }));
  EXPECT_EQ(form.Caption(), "Layout");
  EXPECT_EQ(form.Left(), 40);
  EXPECT_EQ(form.Top(), 30);
  EXPECT_EQ(form.Width(), 300);
  // The form's height takes in the menu bar while its client height does not, so adding a menu
  // leaves the designed 200 for the controls.
  EXPECT_EQ(form.Height(), 200 + menu->Height());
  EXPECT_EQ(form.ClientHeight(), 200);

  const HWND handle = panel->Handle();
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->display, fl_display);
  const XWindowAttributes panelWindow = AttributesOf(handle->window);
  EXPECT_EQ(panelWindow.x, 8);
  // The server counts from the top of the form's window, menu bar included, whereas a control's
  // own Top, as for the list below, counts from under the bar.
  EXPECT_EQ(panelWindow.y, 8 + menu->Height());
  EXPECT_EQ(panelWindow.width, 100);
  EXPECT_EQ(panelWindow.height, 80);
  // A window's visual is fixed when it is created, so the panel must be created with the one that
  // suits OpenGL. IDs are compared because that is what NearestGlxVisual yields.
  EXPECT_EQ(XVisualIDFromVisual(panelWindow.visual),
            NearestGlxVisual(fl_display, fl_screen, OpenGLWindowFormat()));

  EXPECT_EQ(list->Left(), 120);
  EXPECT_EQ(list->Top(), 8);
  EXPECT_EQ(status->Top(), 181);
  list->SetBounds(130, 10, 90, 70);
  EXPECT_EQ(list->Left(), 130);
  EXPECT_EQ(list->Width(), 90);
  // Larger than the form on purpose: the size must come back whole, not clipped to the parent, and
  // without events being dispatched first.
  panel->SetBounds(8, 8, 713, 633);
  const TPanelSize size = panel->ClientSize();  // what the OpenGL library sizes its projection by
  EXPECT_EQ(size.Width, 713);
  EXPECT_EQ(size.Height, 633);
}

TEST_F(FormsTest, ControlsFollowTheirAnchorsWhenASizeableFormIsResized) {
  TForm form(300, 200);
  auto* menu = new TMainMenu(&form);
  menu->Add(nullptr, "File");
  form.SetSizeable(150, 120);
  // The order matters: controls[i] is checked against cases[i], and the shrinking step below picks
  // the stretched control by its index, 2.
  const struct {
    const char* name;
    TAnchors anchors;
    int left, top, width, height;  // after the client area grew by 100 x 50
  } cases[] = {
      {"left top (as unless set)", akLeft | akTop, 10, 10, 50, 40},
      {"right", akTop | akRight, 110, 10, 50, 40},
      {"left right: stretched", akLeft | akTop | akRight, 10, 10, 150, 40},
      {"bottom", akLeft | akBottom, 10, 60, 50, 40},
      {"all four", akLeft | akTop | akRight | akBottom, 10, 10, 150, 90},
      {"right bottom", akRight | akBottom, 110, 60, 50, 40},
  };
  std::vector<TControl*> controls;
  for (const auto& c : cases) {
    // All start from the same bounds, so only the anchors can make their results differ.
    controls.push_back(new TListBox(&form, 10, 10, 50, 40));
    controls.back()->SetAnchors(c.anchors);
  }
  int resized = 0;
  form.OnResize = [&] { ++resized; };
  form.Show();
  ASSERT_TRUE(WaitUntil([&] { return form.Visible(); }));

  form.SetClientSize(400, 250);
  // Gives late resize events time to arrive, so that a second OnResize for the same change would
  // show in the count.
  Settle();
  EXPECT_EQ(resized, 1);
  EXPECT_EQ(form.ClientWidth(), 400);
  EXPECT_EQ(form.ClientHeight(), 250);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(controls[i]->Left(), cases[i].left) << cases[i].name;
    EXPECT_EQ(controls[i]->Top(), cases[i].top) << cases[i].name;
    EXPECT_EQ(controls[i]->Width(), cases[i].width) << cases[i].name;
    EXPECT_EQ(controls[i]->Height(), cases[i].height) << cases[i].name;
  }
  // As the window manager sees it: no smaller than allowed, the menu bar included.
  XSizeHints hints{};
  long supplied = 0;
  XGetWMNormalHints(fl_display, fl_xid(Fl::first_window()), &hints, &supplied);
  EXPECT_EQ(hints.min_width, 150);
  EXPECT_EQ(hints.min_height, 120 + menu->Height());
  // No upper limit may appear as 0 or as a large number; both pass.
  EXPECT_TRUE(hints.max_width == 0 || hints.max_width > 400);

  // Smaller than allowed: the smallest allowed. Back: everything where it began.
  form.SetClientSize(10, 10);
  EXPECT_EQ(form.ClientWidth(), 150);
  EXPECT_EQ(form.ClientHeight(), 120);
  EXPECT_EQ(controls[2]->Width(), 0);  // stretched to nothing, not below
  form.SetClientSize(300, 200);
  for (TControl* control : controls) {
    // Places must be worked out from the designed bounds, not step by step from the current ones.
    // The stretched control would need 50 - 150 = -100 and is held at 0; adding the 150 back to
    // that 0 would give 150, not 50.
    EXPECT_EQ(control->Left(), 10);
    EXPECT_EQ(control->Top(), 10);
    EXPECT_EQ(control->Width(), 50);
    EXPECT_EQ(control->Height(), 40);
  }
  // One call for each SetClientSize, to 400 x 250, 150 x 120 and 300 x 200; showing the form adds
  // none.
  EXPECT_EQ(resized, 3);
}

TEST_F(FormsTest, AFormIsOfFixedSizeUnlessMadeSizeable) {
  TForm form(200, 100);
  form.Show();
  ASSERT_TRUE(WaitUntil([&] { return form.Visible(); }));
  XSizeHints hints{};
  long supplied = 0;
  XGetWMNormalHints(fl_display, fl_xid(Fl::first_window()), &hints, &supplied);
  // Equal minimum and maximum hints are how a window manager is told that a window cannot be
  // resized.
  EXPECT_EQ(hints.min_width, 200);
  EXPECT_EQ(hints.max_width, 200);
  EXPECT_EQ(hints.min_height, 100);
  EXPECT_EQ(hints.max_height, 100);
}

TEST_F(FormsTest, AFormCentredOnTheScreen) {
  TForm form(200, 100);
  form.Position = poScreenCenter;
  form.Show();
  ASSERT_TRUE(WaitUntil([&] { return form.Visible(); }));
  // On a screen of 1280 x 1024 this would be 540, 462.
  EXPECT_EQ(form.Left(), (Fl::w() - 200) / 2);
  EXPECT_EQ(form.Top(), (Fl::h() - 100) / 2);
}

}  // namespace
