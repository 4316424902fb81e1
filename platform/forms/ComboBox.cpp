// The drop-down list on an FLTK choice.
#include "platform/forms/ComboBox.h"

#include <FL/Fl_Choice.H>

#include <algorithm>
#include <string>

namespace {

Fl_Choice* Choice(Fl_Widget* widget) { return static_cast<Fl_Choice*>(widget); }

}  // namespace

TComboBox::TComboBox(TForm* owner, int left, int top, int width, int height)
    : TControl(owner, new Fl_Choice(0, 0, 1, 1), left, top, width, height) {
  Choice(widget_)->textsize(11);
}

void TComboBox::AddItem(const AnsiString& item) {
  // A menu item's text would read "/" as a submenu and "&" as a shortcut mark.
  std::string escaped;
  for (char c : item) {
    if (c == '/' || c == '\\' || c == '&' || c == '_') escaped += '\\';
    escaped += c;
  }
  Choice(widget_)->add(escaped.c_str());
  if (Choice(widget_)->value() < 0) Choice(widget_)->value(0);
}

// FLTK counts the menu's end mark too, once there is an item.
int TComboBox::Count() const { return std::max(Choice(widget_)->size() - 1, 0); }

int TComboBox::ItemIndex() const { return Choice(widget_)->value(); }

void TComboBox::SetItemIndex(int index) {
  if (index >= 0 && index < Count()) Choice(widget_)->value(index);
}
