// The main menu on an FLTK menu bar, rebuilt from the item tree when an item is added, removed or
// changes its state.
#include "platform/forms/Menu.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Bar.H>

#include <cctype>
#include <string>
#include <string_view>

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"

namespace {

constexpr int kBarHeight = 25;

// FLTK's menus must not be rebuilt while they run an item's callback: a rebuild asked for meanwhile
// waits until the callback has returned.
int callbacksRunning = 0;

// FLTK reads "/" in a menu path as a submenu separator and "_" as a divider mark; "&" marks the
// shortcut letter, as it does in the captions of the system's menus, and stays.
std::string Escaped(const AnsiString& caption) {
  std::string escaped;
  for (char c : caption) {
    if (c == '/' || c == '_' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

void AddItems(Fl_Menu_Bar* bar, const TMenuItem& parent, const std::string& path) {
  for (int i = 0; i < parent.Count(); ++i) {
    TMenuItem* item = parent.Items(i);
    const std::string itemPath = path + Escaped(item->Caption());
    const int inactive = item->Enabled() ? 0 : FL_MENU_INACTIVE;
    if (item->Count() > 0) {
      bar->add(itemPath.c_str(), 0, nullptr, nullptr, FL_SUBMENU | inactive);
      AddItems(bar, *item, itemPath + "/");
    } else {
      const int check = item->AutoCheck || item->Checked() ? FL_MENU_TOGGLE : 0;
      const int ticked = item->Checked() ? FL_MENU_VALUE : 0;
      bar->add(
          itemPath.c_str(), item->ShortCut(),
          [](Fl_Widget*, void* chosen) {
            // FLTK has turned its tick over already; the item's own follows in Click.
            ++callbacksRunning;
            static_cast<TMenuItem*>(chosen)->Click();
            --callbacksRunning;
          },
          item, check | ticked | inactive);
    }
  }
}

}  // namespace

TShortCut TextToShortCut(const AnsiString& text) {
  static constexpr struct {
    std::string_view Name;
    int Modifier;
  } kModifiers[] = {{"Ctrl+", FL_CTRL}, {"Shift+", FL_SHIFT}, {"Alt+", FL_ALT}};
  std::string_view rest = text;
  int modifiers = 0;
  for (bool found = true; found;) {
    found = false;
    for (const auto& m : kModifiers) {
      if (rest.starts_with(m.Name)) {
        modifiers |= m.Modifier;
        rest.remove_prefix(m.Name.size());
        found = true;
      }
    }
  }
  if (rest.size() != 1 || !std::isalnum(static_cast<unsigned char>(rest[0]))) return 0;
  return modifiers | std::tolower(static_cast<unsigned char>(rest[0]));
}

void TMenuItem::Clear() {
  items_.clear();
  menu_->Rebuild();
}

void TMenuItem::SetChecked(bool checked) {
  checked_ = checked;
  menu_->Rebuild();
}

void TMenuItem::SetEnabled(bool enabled) {
  enabled_ = enabled;
  menu_->Rebuild();
}

void TMenuItem::Click() {
  if (AutoCheck) SetChecked(!checked_);
  // A copy: the handler may delete this item (a list of recent files made anew, say).
  if (const std::function<void()> handler = OnClick) Guarded(handler);
}

TMainMenu::TMainMenu(TForm* owner) : TComponent(owner), bar_(new Fl_Menu_Bar(0, 0, 1, kBarHeight)) {
  bar_->textsize(12);
  bar_->box(FL_FLAT_BOX);
  owner->SetMenuBar(bar_, kBarHeight);
}

TMainMenu::~TMainMenu() {
  Fl::remove_timeout(RebuildLater, this);
  delete bar_;
}

TMenuItem* TMainMenu::Add(TMenuItem* parent, const AnsiString& caption, TShortCut shortCut) {
  TMenuItem* into = parent ? parent : &root_;
  into->items_.push_back(std::make_unique<TMenuItem>(this, caption));
  into->items_.back()->shortCut_ = shortCut;
  Rebuild();
  return into->items_.back().get();
}

int TMainMenu::Height() const { return kBarHeight; }

void TMainMenu::RebuildLater(void* menu) { static_cast<TMainMenu*>(menu)->Rebuild(); }

void TMainMenu::Rebuild() {
  if (callbacksRunning > 0) {
    Fl::remove_timeout(RebuildLater, this);
    Fl::add_timeout(0, RebuildLater, this);
    return;
  }
  bar_->clear();
  AddItems(bar_, root_, "");
  bar_->redraw();
}
