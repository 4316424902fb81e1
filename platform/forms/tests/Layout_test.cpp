// Forms and controls where they were designed, on the X server; the panel's native window and its visual.
#include "platform/forms/ListBox.h"
#include "platform/forms/Menu.h"
#include "platform/forms/Panel.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/tests/FormsTest.h"
#include "platform/forms/tests/FormsTestSupport.h"
#include "platform/win/PixelFormat.h"

namespace {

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
  EXPECT_EQ(form.Height(), 200 + menu->Height());
  EXPECT_EQ(form.ClientHeight(), 200);

  const HWND handle = panel->Handle();
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->display, fl_display);
  const XWindowAttributes panelWindow = AttributesOf(handle->window);
  EXPECT_EQ(panelWindow.x, 8);
  EXPECT_EQ(panelWindow.y, 8 + menu->Height());
  EXPECT_EQ(panelWindow.width, 100);
  EXPECT_EQ(panelWindow.height, 80);
  EXPECT_EQ(XVisualIDFromVisual(panelWindow.visual),
            NearestGlxVisual(fl_display, fl_screen, OpenGLWindowFormat()));

  EXPECT_EQ(list->Left(), 120);
  EXPECT_EQ(list->Top(), 8);
  EXPECT_EQ(status->Top(), 181);
  list->SetBounds(130, 10, 90, 70);
  EXPECT_EQ(list->Left(), 130);
  EXPECT_EQ(list->Width(), 90);
  panel->SetBounds(8, 8, 713, 633);
  const TPanelSize size = panel->ClientSize();  // what the OpenGL library sizes its projection by
  EXPECT_EQ(size.Width, 713);
  EXPECT_EQ(size.Height, 633);
}

TEST_F(FormsTest, AFormCentredOnTheScreen) {
  TForm form(200, 100);
  form.Position = poScreenCenter;
  form.Show();
  ASSERT_TRUE(WaitUntil([&] { return form.Visible(); }));
  EXPECT_EQ(form.Left(), (Fl::w() - 200) / 2);
  EXPECT_EQ(form.Top(), (Fl::h() - 100) / 2);
}

}  // namespace
