// TMainMenu: the menu bar of a form, a tree of TMenuItem.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/forms/Component.h"
#include "platform/vcl/AnsiString.h"

class Fl_Menu_Bar;

// A key that chooses a menu item from anywhere in its form: a key with its modifiers, 0 for none.
using TShortCut = int;
// The shortcut that a text such as "Ctrl+S" or "Ctrl+Shift+P" names: modifiers Ctrl, Shift and Alt,
// then one letter or digit. 0 for a text that names none.
TShortCut TextToShortCut(const AnsiString& text);

class TMenuItem {
 public:
  explicit TMenuItem(const AnsiString& caption) : caption_(caption) {}
  AnsiString Caption() const { return caption_; }
  TShortCut ShortCut() const { return shortCut_; }
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const { return items_.at(static_cast<size_t>(index)).get(); }
  // What choosing the item does: OnClick, guarded.
  void Click();
  std::function<void()> OnClick;

 private:
  friend class TMainMenu;
  AnsiString caption_;
  TShortCut shortCut_ = 0;
  std::vector<std::unique_ptr<TMenuItem>> items_;
};

class TMainMenu : public TComponent {
 public:
  // The owner's menu bar; the owner's client area moves down by its height.
  explicit TMainMenu(TForm* owner);
  ~TMainMenu() override;

  // A new item at the end of `parent`'s items (null: of the bar), chosen also by `shortCut`.
  TMenuItem* Add(TMenuItem* parent, const AnsiString& caption, TShortCut shortCut = 0);
  TMenuItem* Items() { return &root_; }
  int Height() const;

 private:
  void Rebuild();

  TMenuItem root_{""};
  Fl_Menu_Bar* bar_;
};
