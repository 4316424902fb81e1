// TListBox: a list of text lines, one item per line. The lines are held, or made by a function when
// they are shown, so that a list of a million lines costs nothing until it is scrolled. Disabled, it
// takes no input and is drawn as it is when enabled.
#pragma once

#include <functional>
#include <memory>

#include "platform/forms/Control.h"
#include "platform/forms/Strings.h"

class TListBox : public TControl {
 public:
  TListBox(TForm* owner, int left, int top, int width, int height);
  ~TListBox() override;

  TStrings* Items() { return items_.get(); }
  int ItemHeight() const;
  // Takes the largest text size whose lines are at most `height` pixels high.
  void SetItemHeight(int height);
  // The list becomes `count` lines, line i being `line(i)`, made only when the line is shown or read
  // through Items(). Items()->Clear() or Add() turn it back into lines of its own.
  void SetLines(int count, std::function<AnsiString(int index)> line);

 private:
  std::unique_ptr<TStrings> items_;
};
