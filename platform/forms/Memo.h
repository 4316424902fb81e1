// TMemo: a multi-line text editor whose text is read and written as lines.
#pragma once

#include <functional>
#include <memory>

#include "platform/forms/Control.h"
#include "platform/forms/Strings.h"

class TMemo : public TControl {
 public:
  TMemo(TForm* owner, int left, int top, int width, int height);
  ~TMemo() override;

  TStrings* Lines() { return lines_.get(); }
  // The whole text; every line added ends with a line feed.
  AnsiString Text() const;
  void SetText(const AnsiString& text);
  // Selects line `index` (0 the first) and scrolls it into view.
  void SelectLine(int index);
  // The line the text cursor is on, 0 the first.
  int CaretLine() const;
  // The user clicked into the text (the cursor is where the click put it): OnClick, guarded.
  void Click();
  std::function<void()> OnClick;

 private:
  std::unique_ptr<TStrings> lines_;
};
