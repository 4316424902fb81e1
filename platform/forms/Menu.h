// TMainMenu: the menu bar of a form, a tree of TMenuItem.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/forms/Component.h"
#include "platform/vcl/AnsiString.h"

class Fl_Menu_Bar;

class TMenuItem {
 public:
  explicit TMenuItem(const AnsiString& caption) : caption_(caption) {}
  AnsiString Caption() const { return caption_; }
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const { return items_.at(static_cast<size_t>(index)).get(); }
  // What choosing the item does: OnClick, guarded.
  void Click();
  std::function<void()> OnClick;

 private:
  friend class TMainMenu;
  AnsiString caption_;
  std::vector<std::unique_ptr<TMenuItem>> items_;
};

class TMainMenu : public TComponent {
 public:
  // The owner's menu bar; the owner's client area moves down by its height.
  explicit TMainMenu(TForm* owner);
  ~TMainMenu() override;

  // A new item at the end of `parent`'s items (null: of the bar).
  TMenuItem* Add(TMenuItem* parent, const AnsiString& caption);
  TMenuItem* Items() { return &root_; }
  int Height() const;

 private:
  void Rebuild();

  TMenuItem root_{""};
  Fl_Menu_Bar* bar_;
};
