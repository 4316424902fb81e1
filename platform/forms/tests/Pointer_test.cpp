// Real pointer input (through the X server's test extension) reaching the panel's and the form's
// handlers. The pointer is the display's only one: these tests have an X server of their own.
#include "platform/forms/Form.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Panel.h"
#include "platform/forms/tests/FormsTest.h"
#include "platform/forms/tests/FormsTestSupport.h"
#include "platform/forms/tests/PrivateXServer.h"

namespace {

const PrivateXServer server;

TEST_F(FormsTest, TheMouseOverThePanelReachesItsHandlers) {
  TForm form(200, 150);
  auto* panel = new TPanel(&form, 10, 10, 120, 100);
  std::vector<std::string> events;
  panel->OnMouseDown = [&](TMouseButton button, int x, int y) {
    events.push_back("down " + std::to_string(button) + " " + std::to_string(x) + "," + std::to_string(y));
  };
  panel->OnMouseUp = [&](TMouseButton button, int x, int y) {
    events.push_back("up " + std::to_string(button) + " " + std::to_string(x) + "," + std::to_string(y));
  };
  panel->OnMouseMove = [&](int x, int y) {
    events.push_back("move " + std::to_string(x) + "," + std::to_string(y));
  };
  int paints = 0;
  panel->OnPaint = [&] { ++paints; };
  form.Show();
  const Window window = panel->Handle()->window;
  ASSERT_TRUE(WaitUntil([&] { return paints > 0; }));  // exposed when it appeared

  const auto step = [&](auto input, size_t events_after) {
    input();
    ASSERT_TRUE(WaitUntil([&] { return events.size() >= events_after; })) << testing::PrintToString(events);
  };
  step([&] { MovePointer(window, 5, 6); }, 1);
  step([&] { MovePointer(window, 10, 20); }, 2);
  step([&] { PressButton(1, true); }, 3);
  step([&] { MovePointer(window, 150, 25); }, 4);  // dragged beyond the panel: still the panel's
  step([&] { PressButton(1, false); }, 5);
  // Coming back in is an enter, not a move; the moves after it are.
  MovePointer(window, 40, 50);
  Settle(0.3);
  EXPECT_EQ(events.size(), 5u);
  step([&] { MovePointer(window, 45, 55); }, 6);
  step([&] { PressButton(3, true); }, 7);
  step([&] { PressButton(3, false); }, 8);
  // FLTK follows a release with a move to the same place, though the mouse did not move: not reported.
  Settle(0.3);
  step([&] { MovePointer(window, 46, 55); }, 9);
  EXPECT_THAT(events,
              testing::ElementsAre("move 5,6", "move 10,20", "down 0 10,20", "move 150,25", "up 0 150,25",
                                   "move 45,55", "down 1 45,55", "up 1 45,55", "move 46,55"));

  // An exception in a handler goes to the exception box; the panel goes on working.
  panel->OnMouseMove = [](int, int) { throw std::runtime_error("cannot move"); };
  MovePointer(window, 7, 8);
  ASSERT_TRUE(WaitUntil([&] { return !exceptions.empty(); }));
  EXPECT_EQ(exceptions[0], "cannot move");
  EXPECT_TRUE(form.Visible());
}

TEST_F(FormsTest, TheWheelAnywhereOverTheFormIsTheFormsOnce) {
  TForm form(300, 150);
  auto* panel = new TPanel(&form, 10, 10, 120, 100);
  new TListBox(&form, 150, 10, 120, 100);
  std::vector<std::vector<int>> wheel;
  form.OnMouseWheel = [&](int delta, int x, int y) { wheel.push_back({delta, x, y}); };
  form.SetPosition(20, 40);
  form.Show();
  ASSERT_TRUE(WaitUntil([&] { return form.Visible(); }));
  const Window view = panel->Handle()->window;
  Window root = 0, frame = 0, *children = nullptr;
  unsigned count = 0;
  XQueryTree(fl_display, view, &root, &frame, &children, &count);
  XFree(children);

  MovePointer(view, 30, 20);
  PressButton(4, true);  // away from the user
  PressButton(4, false);
  ASSERT_TRUE(WaitUntil([&] { return wheel.size() == 1; }));
  Settle();
  int rootX = 0, rootY = 0;
  RootPosition(view, 30, 20, rootX, rootY);
  EXPECT_THAT(wheel, testing::ElementsAre(testing::ElementsAre(120, rootX, rootY)));

  MovePointer(frame, 200, 50);  // over the list box
  PressButton(5, true);         // towards the user
  PressButton(5, false);
  ASSERT_TRUE(WaitUntil([&] { return wheel.size() == 2; }));
  Settle();
  EXPECT_EQ(wheel.size(), 2u);
  EXPECT_EQ(wheel[1][0], -120);
  EXPECT_EQ(wheel[1][1], 220);
  EXPECT_EQ(wheel[1][2], 90);
}

}  // namespace
