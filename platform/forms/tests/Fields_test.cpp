// The controls of dialogs: text fields, drop-down lists, labels and string grids, the save dialog's
// question before it lets a file be replaced, and menu items chosen by their shortcut keys.
// GoogleTest before Xlib, whose macros None and Bool would spoil its names.
// clang-format off
#include "platform/forms/tests/FormsTest.h"
#include "platform/forms/tests/FormsTestSupport.h"
#include <FL/Fl_Window.H>
#include <X11/keysym.h>
// clang-format on

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/SaveDialog.h"
#include "platform/forms/StringGrid.h"
#include "platform/win/MessageBox.h"

namespace {

TEST_F(FormsTest, ATextFieldHoldsItsText) {
  TForm form(300, 200);
  auto* edit = new TEdit(&form, 10, 10, 100, 22);
  EXPECT_EQ(edit->Text(), "");
  edit->SetText("12.5");
  EXPECT_EQ(edit->Text(), "12.5");
  edit->SetText("");
  EXPECT_EQ(edit->Text(), "");
}

TEST_F(FormsTest, ADropDownListChoosesOneOfItsItems) {
  TForm form(300, 200);
  auto* box = new TComboBox(&form, 10, 10, 150, 22);
  EXPECT_EQ(box->Count(), 0);
  EXPECT_EQ(box->ItemIndex(), -1);
  for (const char* item : {"None: the original program", "mm/min & more", "inch"}) box->AddItem(item);
  EXPECT_EQ(box->Count(), 3);  // "/" and "&" make no submenu and no shortcut
  EXPECT_EQ(box->ItemIndex(), 0);
  box->SetItemIndex(2);
  EXPECT_EQ(box->ItemIndex(), 2);
  box->SetItemIndex(3);
  EXPECT_EQ(box->ItemIndex(), 2);
  box->SetItemIndex(-1);
  EXPECT_EQ(box->ItemIndex(), 2);
}

TEST_F(FormsTest, ALabelShowsItsCaption) {
  TForm form(300, 200);
  auto* label = new TLabel(&form, 10, 10, 200, 22, "Feed");
  EXPECT_EQ(label->Caption(), "Feed");
  label->SetCaption("Feed: must be above 0");
  EXPECT_EQ(label->Caption(), "Feed: must be above 0");
}

// A file that exists is replaced only when the user agrees; the question names it.
TEST_F(FormsTest, TheSaveDialogAsksBeforeAFileIsReplaced) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "draftlux-save-dialog";
  std::filesystem::create_directories(folder);
  const std::string existing = (folder / "plate.ngc").string(), fresh = (folder / "new.ngc").string();
  std::ofstream(existing) << "G90\n";
  std::vector<std::string> asked;
  int answer = IDNO;
  const MessageBoxSink previous = SetMessageBoxSink([&](HWND, const char* text, const char*, UINT type) {
    asked.push_back(text);
    EXPECT_EQ(type & MB_YESNO, MB_YESNO);
    return answer;
  });
  TForm form(300, 200);
  TSaveDialog dialog(&form);
  EXPECT_TRUE(dialog.MayWrite(fresh));
  EXPECT_TRUE(asked.empty());
  EXPECT_FALSE(dialog.MayWrite(existing));
  answer = IDYES;
  EXPECT_TRUE(dialog.MayWrite(existing));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], "\"" + existing + "\" exists. Replace it?");
  dialog.OverwritePrompt = false;
  EXPECT_TRUE(dialog.MayWrite(existing));
  EXPECT_EQ(asked.size(), 2u);
  SetMessageBoxSink(previous);
  std::filesystem::remove_all(folder);
}

TEST(ShortCuts, NamedByText) {
  const struct {
    const char* text;
    TShortCut shortCut;
  } cases[] = {{"Ctrl+S", FL_CTRL | 's'},
               {"Ctrl+Shift+P", FL_CTRL | FL_SHIFT | 'p'},
               {"Alt+4", FL_ALT | '4'},
               {"S", 's'},
               {"Ctrl+", 0},
               {"Ctrl+F12", 0},
               {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(TextToShortCut(c.text), c.shortCut) << c.text;
}

// Ctrl+S typed on the form chooses the item, as choosing it in the menu would.
TEST_F(FormsTest, AShortCutKeyChoosesItsMenuItem) {
  TForm form(300, 200);
  auto* menu = new TMainMenu(&form);
  TMenuItem* file = menu->Add(nullptr, "File");
  int chosen = 0;
  menu->Add(file, "Save G-code...", TextToShortCut("Ctrl+S"))->OnClick = [&] { ++chosen; };
  form.Show();
  ASSERT_TRUE(WaitUntil([&] { return form.Visible(); }));
  Settle();
  MovePointer(fl_xid(Fl::first_window()), 150, 100);
  Settle();
  const auto key = [](KeySym symbol, bool press) {
    XTestFakeKeyEvent(fl_display, XKeysymToKeycode(fl_display, symbol), press ? True : False, CurrentTime);
    XFlush(fl_display);
  };
  key(XK_Control_L, true);
  key(XK_s, true);
  key(XK_s, false);
  key(XK_Control_L, false);
  EXPECT_TRUE(WaitUntil([&] { return chosen == 1; }, 5));
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(FormsTest, AStringGridHoldsItsCellsAndTheRowChosen) {
  TForm form(300, 200);
  auto* grid = new TStringGrid(&form, 10, 10, 280, 180);
  int chosen = 0;
  grid->OnSelect = [&] { ++chosen; };
  grid->SetColumns({{"Layer", 100}, {"Colour", 60}});
  grid->SetRowCount(3);
  EXPECT_EQ(grid->ColCount(), 2);
  EXPECT_EQ(grid->RowCount(), 3);
  EXPECT_EQ(grid->Row(), -1);
  grid->SetCell(0, 2, "HOLES");
  grid->SetSwatch(1, 2, 0xff0000);
  EXPECT_EQ(grid->Cell(0, 2), "HOLES");
  EXPECT_EQ(grid->Cell(0, 1), "");
  EXPECT_EQ(grid->Swatch(1, 2), 0xff0000u);
  EXPECT_EQ(grid->Swatch(0, 2), std::nullopt);
  // Outside the grid: nothing there, and nothing set.
  grid->SetCell(2, 0, "x");
  grid->SetCell(0, 3, "x");
  EXPECT_EQ(grid->Cell(2, 0), "");
  EXPECT_EQ(grid->Cell(0, -1), "");

  grid->SetRow(2);
  EXPECT_EQ(grid->Row(), 2);
  grid->SetRow(3);
  EXPECT_EQ(grid->Row(), 2) << "no such row";
  EXPECT_EQ(chosen, 1);
  // More columns keep the cells; fewer rows drop the chosen one with theirs.
  grid->SetColumns({{"Layer", 100}, {"Colour", 60}, {"Entities", 60}});
  EXPECT_EQ(grid->Cell(0, 2), "HOLES");
  grid->SetRowCount(2);
  EXPECT_EQ(grid->Row(), -1);
  EXPECT_EQ(grid->Cell(0, 2), "");
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(FormsTest, AClickOnARowOfAStringGridChoosesIt) {
  TForm form(300, 200);
  auto* grid = new TStringGrid(&form, 0, 0, 300, 200);
  grid->SetColumns({{"Layer", 200}});
  grid->SetRowCount(4);
  for (int row = 0; row < 4; ++row) grid->SetCell(0, row, std::string("L").append(std::to_string(row)));
  std::vector<int> chosen;
  grid->OnSelect = [&] { chosen.push_back(grid->Row()); };
  form.Show();
  ASSERT_TRUE(WaitUntil([&] { return form.Visible(); }));
  Settle();
  // Below the titles (one row high), the second row.
  MovePointer(fl_xid(Fl::first_window()), 50, 20 + 20 + 10);
  PressButton(1, true);
  PressButton(1, false);
  ASSERT_TRUE(WaitUntil([&] { return !chosen.empty(); }));
  EXPECT_EQ(chosen, std::vector<int>{1});
}

}  // namespace
