// TMemo: a multi-line text editor whose text is read and written as lines.
#pragma once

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

 private:
  std::unique_ptr<TStrings> lines_;
};
