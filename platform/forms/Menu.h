// TMainMenu: the menu bar of a form, a tree of TMenuItem.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/forms/Component.h"
#include "platform/vcl/AnsiString.h"

class Fl_Menu_Bar;
class TMainMenu;

// A key that chooses a menu item from anywhere in its form: a key with its modifiers, 0 for none.
using TShortCut = int;
// The shortcut that a text such as "Ctrl+S" or "Ctrl+Shift+P" names: modifiers Ctrl, Shift and Alt,
// then one letter or digit. 0 for a text that names none.
TShortCut TextToShortCut(const AnsiString& text);

class TMenuItem {
 public:
  TMenuItem(TMainMenu* menu, const AnsiString& caption) : menu_(menu), caption_(caption) {}
  AnsiString Caption() const { return caption_; }
  TShortCut ShortCut() const { return shortCut_; }
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const { return items_.at(static_cast<size_t>(index)).get(); }
  // Deletes the items below this one.
  void Clear();

  // A check item shows a tick while Checked; with AutoCheck, choosing it turns the tick over first.
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  bool AutoCheck = false;
  // A disabled item is shown greyed and cannot be chosen.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // What choosing the item does: the tick turned over (AutoCheck), then OnClick, guarded.
  void Click();
  std::function<void()> OnClick;

 private:
  friend class TMainMenu;
  TMainMenu* menu_;
  AnsiString caption_;
  TShortCut shortCut_ = 0;
  bool checked_ = false;
  bool enabled_ = true;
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
  friend class TMenuItem;
  void Rebuild();
  static void RebuildLater(void* menu);

  TMenuItem root_{this, ""};
  Fl_Menu_Bar* bar_;
};
