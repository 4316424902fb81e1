// TListBox: a list of text lines, one item per line.
#pragma once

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

 private:
  std::unique_ptr<TStrings> items_;
};
