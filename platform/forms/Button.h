// TButton: a push button with a caption.
#pragma once

#include <functional>

#include "platform/forms/Control.h"
#include "platform/forms/Font.h"
#include "platform/vcl/AnsiString.h"

class TButton : public TControl {
 public:
  TButton(TForm* owner, int left, int top, int width, int height, const AnsiString& caption);

  AnsiString Caption() const;
  void SetFont(const TFont& font);
  // What a click does: OnClick, guarded.
  void Click();
  std::function<void()> OnClick;
};
